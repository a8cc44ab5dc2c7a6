// The PNG writer: pictures copied when asked, written whole (on its thread or in slices), reported in order on the
// caller's thread.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/derived_budget.h"
#include "engine/render/image.h"
#include "engine/render/image_writer.h"
#include "engine/render/texture_cache.h"
#include "engine/render/texture_data.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/harness.h"

using namespace lume;

namespace {

// Queues small pictures on the writer and checks what lands on disk, what is reported and when.
// The writer's callback appends outcomes to a list, which stays empty until finish or finishAll is
// called; a write that is refused adds nothing to it. The callback holds its owner's address, so a
// Recorder must stay where it was built, and the list is declared first so that it outlives the
// writer.
struct Recorder {
    std::vector<ImageWriter::Outcome> outcomes;
    ImageWriter writer{[this](const ImageWriter::Outcome& o) { outcomes.push_back(o); }};
};

}  // namespace

TEST(ImageWriter, WritesACopyOfThePixelsAndReportsEachFileInOrderWhenFinished) {
    test::Harness h;
    Recorder r;
    std::vector<std::uint32_t> px(5 * 3, 0x80402010u);
    std::string error;
    const std::string a = h.writableDir() + "/a.png", b = h.writableDir() + "/b.png";
    ASSERT_TRUE(r.writer.write(a, "a.png", 5, 3, px.data(), true, error)) << error;
    std::fill(px.begin(), px.end(), 0xff00ff00u);  // the writer took its own copy
    ASSERT_TRUE(r.writer.write(b, "b.png", 5, 3, px.data(), false, error)) << error;
    EXPECT_TRUE(r.outcomes.empty());  // reported only from finish, on this thread
    EXPECT_TRUE(r.writer.hasPending());
    r.writer.finishAll();
    EXPECT_FALSE(r.writer.hasPending());
    ASSERT_EQ(r.outcomes.size(), 2u);
    EXPECT_EQ(r.outcomes[0].name, "a.png");
    EXPECT_EQ(r.outcomes[1].path, b);
    EXPECT_TRUE(r.outcomes[0].written && r.outcomes[1].written);
    DecodedImage first, second;
    ASSERT_TRUE(decodeImage(test::readBytes(a), first, error)) << error;
    ASSERT_TRUE(decodeImage(test::readBytes(b), second, error)) << error;
    // Index 14 is 2 * 5 + 4, the last of the 15 pixels. Its old colour shows that refilling the
    // buffer after write did not reach the picture already queued.
    EXPECT_EQ(first.pixels[14], 0x80402010u);
    EXPECT_EQ(second.pixels[0], 0xff00ff00u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(h.writableDir()), {}), 2);  // no temporary left
}

TEST(ImageWriter, FinishingOnePathReportsItAndWhatCameBeforeItOnly) {
    test::Harness h;
    Recorder r;
    std::vector<std::uint32_t> px(4, 0xffffffffu);
    std::string error;
    for (const char* name : {"1.png", "2.png", "3.png"})
        ASSERT_TRUE(r.writer.write(h.writableDir() + "/" + name, name, 2, 2, px.data(), true, error));
    // Reports keep the order of the writes, so asking for 2.png brings out 1.png first and leaves
    // 3.png unreported, however far its own write has got.
    r.writer.finish(h.writableDir() + "/2.png");
    ASSERT_EQ(r.outcomes.size(), 2u);
    EXPECT_EQ(r.outcomes[1].name, "2.png");
    EXPECT_TRUE(std::filesystem::exists(h.writableDir() + "/2.png"));
    r.writer.finish(h.writableDir() + "/other.png");  // nothing pending there: returns at once
    EXPECT_EQ(r.outcomes.size(), 2u);
    // Only 3.png is still owed; a total of 3 also shows that the first two are not reported twice.
    r.writer.finishAll();
    EXPECT_EQ(r.outcomes.size(), 3u);
}

TEST(ImageWriter, APathThatCannotBeOpenedFailsAtOnceAndQueuesNothing) {
    test::Harness h;
    Recorder r;
    std::vector<std::uint32_t> px(4, 0xffffffffu);
    std::string error;
    EXPECT_FALSE(r.writer.write("/nonexistent-folder/x.png", "x.png", 2, 2, px.data(), true, error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
    std::filesystem::create_directory(h.writableDir() + "/dir.png");
    EXPECT_FALSE(r.writer.write(h.writableDir() + "/dir.png", "dir.png", 2, 2, px.data(), true, error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos);
    // The folder is writable here, so the zero width alone must cause the refusal.
    EXPECT_FALSE(r.writer.write(h.writableDir() + "/empty.png", "empty.png", 0, 2, px.data(), true, error));
    EXPECT_FALSE(r.writer.hasPending());
    r.writer.finishAll();
    EXPECT_TRUE(r.outcomes.empty());
}

namespace {

// Translucent pixels of every alpha, some with colours above their alpha (which the file's straight alpha clamps).
std::vector<std::uint32_t> translucentPixels(int count) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const std::uint32_t a = i & 0xff, c = (i * 7u) % (a + 1);
        px[i] = (a << 24) | (c << 16) | (((i >> 8) * 29u) % 256 << 8) | (a - c);
    }
    return px;
}

std::vector<std::uint32_t> decodedPixels(const std::string& path) {
    DecodedImage image;
    std::string error;
    EXPECT_TRUE(decodeImage(test::readBytes(path), image, error)) << error;
    return std::vector<std::uint32_t>(image.pixels.get(), image.pixels.get() + image.width * image.height);
}

}  // namespace

// Where there are no threads, a picture is encoded in slices of the frames' spare time: each frame gives one band
// at least (the second measures the picture for its first showing instead, halvings and all), the file and its
// report come when it is whole, and meanwhile the picture can be shown as it will read back. Finishing (a load of
// the file, the end of the game) does the rest at once.
TEST(ImageWriter, InSlicesAPictureIsWrittenOverFramesAndCanBeShownMeanwhile) {
    test::Harness h;
    std::vector<ImageWriter::Outcome> outcomes;
    ImageWriter writer([&](const ImageWriter::Outcome& o) { outcomes.push_back(o); }, ImageWriter::Pace::InFrameSlices);
    constexpr int kWidth = 64, kHeight = 6 * SlicedPngEncoder::kBandRows;
    const std::vector<std::uint32_t> px = translucentPixels(kWidth * kHeight);
    const std::string a = h.writableDir() + "/a.png", b = h.writableDir() + "/b.png";
    std::string error;
    ASSERT_TRUE(writer.write(a, "a.png", kWidth, kHeight, px.data(), true, error)) << error;
    EXPECT_TRUE(writer.encodesInSlices());
    int frames = 0;
    for (; outcomes.empty() && frames < 2 * kHeight; ++frames) {
        writer.beginFrame();
        EXPECT_EQ(std::filesystem::exists(a), !outcomes.empty()) << "the file appears whole, when it is reported";
        writer.useSpareTime(std::chrono::steady_clock::now());  // no spare time: one band
    }
    EXPECT_EQ(frames, kHeight / SlicedPngEncoder::kBandRows + 2);
    ASSERT_EQ(outcomes.size(), 1u);
    ASSERT_TRUE(outcomes[0].written) << outcomes[0].error;
    ASSERT_TRUE(outcomes[0].picture);
    DerivedImageBudget budget;
    outcomes[0].picture->data().noteShown(budget);
    EXPECT_GT(budget.bytes(), 0u) << "the halvings of its first showing were made while it was written";
    const std::vector<std::uint32_t> file = decodedPixels(a);
    EXPECT_NE(file, px) << "the fixture must hold pixels the file changes";
    EXPECT_TRUE(std::equal(file.begin(), file.end(), outcomes[0].picture->pixels()));

    // Shown while being written: the newest write of the name, exactly as its file reads back; the outcome
    // then carries no second copy. A finish completes the file at once.
    ASSERT_TRUE(writer.write(b, "b.png", kWidth, kHeight, px.data(), true, error)) << error;
    const std::vector<std::uint32_t> other(px.size(), 0xff123456u);
    ASSERT_TRUE(writer.write(b, "b.png", kWidth, kHeight, other.data(), true, error)) << error;
    TextureCache cache;
    cache.waitForWritesOf(&writer);
    Texture2D* shown = cache.addImage(b);
    EXPECT_TRUE(writer.hasPending()) << "shown without waiting for the file";
    ASSERT_EQ(shown->getPixelsWide(), kWidth);
    EXPECT_EQ(shown->pixels()[0], 0xff123456u);
    EXPECT_EQ(writer.pictureBeingWritten(a), nullptr);
    writer.finish(b);
    EXPECT_EQ(outcomes.size(), 3u);
    EXPECT_FALSE(writer.hasPending());
    EXPECT_TRUE(outcomes[1].picture) << "the first write of b was never shown";
    EXPECT_FALSE(outcomes[2].picture);
    EXPECT_TRUE(std::equal(other.begin(), other.end(), decodedPixels(b).begin()));
}

TEST(ImageWriter, InSlicesWritesLeftWhenTheWriterGoesAreCompleted) {
    test::Harness h;
    const std::string path = h.writableDir() + "/left.png";
    const std::vector<std::uint32_t> px(32 * 32, 0xff00ff00u);
    {
        ImageWriter writer({}, ImageWriter::Pace::InFrameSlices);
        std::string error;
        ASSERT_TRUE(writer.write(path, "left.png", 32, 32, px.data(), false, error)) << error;
        writer.useSpareTime(std::chrono::steady_clock::now());
    }
    EXPECT_EQ(decodedPixels(path), px);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(h.writableDir()), {}), 1);  // no temporary left
}
