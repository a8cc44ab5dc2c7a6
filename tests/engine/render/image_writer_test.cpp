// The PNG writer's thread: pictures copied when asked, written whole, reported in order on the caller's thread.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/image_writer.h"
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
