// Pictures decoded on use under an opaque layer: not decoded for frames that only paint them over, decoded once
// the layer opens over them, and let go when they have lain hidden a while; the frame's pixels the same.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/frame_buffer.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_data.h"
#include "engine/render/under_cover.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/harness.h"

using namespace lume;

namespace {

constexpr int kW = 100, kH = 80;
constexpr std::uint32_t kInk = 0xff336699u, kCoverInk = 0xff00ff00u;

// A 40 x 30 picture of kInk that holds only its file until its pixels are needed.
Texture2D* pictureDecodedOnUse() {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("starlume-under-cover-" + std::to_string(::getpid()) + ".png"))
            .string();
    const std::vector<std::uint32_t> pixels(40 * 30, kInk);
    std::string error;
    EXPECT_TRUE(encodePngFile(path, 40, 30, pixels.data(), error)) << error;
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(path);
    Texture2D* t = Texture2D::createDecodedOnUse(40, 30, std::move(bytes), "under.png");
    t->retain();
    return t;
}

class UnderCover : public ::testing::Test {
protected:
    UnderCover() : picture_(pictureDecodedOnUse()), cover_(test::solidTexture(kW, kH, kCoverInk)) {
        frame_.resize(kW, kH);
    }
    ~UnderCover() override {
        picture_->release();
        cover_->release();
    }
    // One frame: the picture at (10, 10), the cover over the whole frame when asked.
    void draw(bool covered) {
        r_.beginFrame(frame_.target(), false);
        r_.pushTarget(frame_.target(), AffineTransform{1, 0, 0, -1, 0, static_cast<float>(kH)});
        r_.drawTexture(*picture_, AffineTransform::translation(10, 10), 255, kBlendAlphaPremultiplied, false);
        if (covered) r_.drawTexture(*cover_, AffineTransform::identity(), 255, kBlendAlphaPremultiplied, false);
        r_.popTarget();
        r_.endFrame(Color4B{0, 0, 0, 255});
    }
    std::uint32_t pixelAt(int x, int yFromTop) const { return frame_.pixels()[yFromTop * kW + x]; }

    test::Harness h_;
    Texture2D* picture_;
    Texture2D* cover_;
    FrameBuffer frame_;
    Renderer r_;
};

TEST_F(UnderCover, APictureUnderAnOpaqueLayerIsNotDecodedUntilTheLayerOpensOverIt) {
    for (int f = 0; f < 3; ++f) draw(true);
    EXPECT_FALSE(picture_->isDecoded());
    EXPECT_EQ(pixelAt(20, 60), kCoverInk);
    // A hole in the cover over the picture (it lies at 10..50 x 10..40 from the bottom, 40..70 from the top).
    std::uint32_t* px = cover_->mutablePixels();
    for (int y = 50; y < 60; ++y)
        for (int x = 15; x < 25; ++x) px[y * kW + x] = 0;
    cover_->pixelsChanged();
    draw(true);
    EXPECT_TRUE(picture_->isDecoded());
    EXPECT_EQ(pixelAt(20, 55), kInk);
    EXPECT_EQ(pixelAt(30, 55), kCoverInk);
    EXPECT_EQ(pixelAt(20, 45), kCoverInk);
}

TEST_F(UnderCover, APictureHiddenForAWhileGoesBackToItsFileAndAShowingStartsTheWhileAgain) {
    draw(false);
    ASSERT_TRUE(picture_->isDecoded());
    EXPECT_EQ(pixelAt(20, 55), kInk);
    for (int f = 0; f < kFramesUnderCoverBeforeLetGo - 1; ++f) draw(true);
    EXPECT_TRUE(picture_->isDecoded());
    draw(false);  // shown: the count starts again
    for (int f = 0; f < kFramesUnderCoverBeforeLetGo - 1; ++f) draw(true);
    EXPECT_TRUE(picture_->isDecoded());
    draw(true);
    EXPECT_FALSE(picture_->isDecoded());
    EXPECT_TRUE(picture_->foundUnderCover());
    draw(false);  // uncovered: decoded again, and drawn as before
    EXPECT_TRUE(picture_->isDecoded());
    EXPECT_FALSE(picture_->foundUnderCover());
    EXPECT_EQ(pixelAt(20, 55), kInk);
}

TEST_F(UnderCover, APictureStampedIntoACanvasEveryFrameStaysDecodedThoughTheFrameHidesIt) {
    // A brush lies under the canvas it paints: the frame never shows it, but every stamp reads its pixels.
    FrameBuffer canvas;
    canvas.resize(kW, kH);
    draw(false);
    for (int f = 0; f < 2 * kFramesUnderCoverBeforeLetGo; ++f) {
        r_.pushTarget(canvas.target(), AffineTransform::identity());
        r_.drawTexture(*picture_, AffineTransform::translation(10, 10), 255, kBlendAlphaPremultiplied, false);
        r_.popTarget();
        draw(true);
        ASSERT_TRUE(picture_->isDecoded()) << "let go after frame " << f;
    }
}

TEST_F(UnderCover, APictureLeftUnderCoverGoesToItsFileAtOnceAndOneDrawnIntoKeepsItsPixels) {
    picture_->data();
    picture_->leaveUnderCover();
    EXPECT_FALSE(picture_->isDecoded());
    EXPECT_TRUE(picture_->foundUnderCover());
    picture_->mutablePixels();  // drawn into: its file no longer gives its pixels
    picture_->leaveUnderCover();
    EXPECT_TRUE(picture_->isDecoded());
}

// A canvas drawn in one pass (a snapshot): the picture, then the cover, of the cover's density (a dense cover is
// drawn at half its pixels, from a copy made for the pass), or no cover. The picture is decoded for the pass only
// where it shows, and goes back to its file after it; the canvas holds what drawing each draw at once gives.
struct OnePassCase {
    const char* name;
    int coverDensity;  // 0: no cover
};

class OnePass : public UnderCover, public ::testing::WithParamInterface<OnePassCase> {
protected:
    std::vector<std::uint32_t> drawCanvas(bool inOnePass, Texture2D* cover) {
        FrameBuffer canvas;
        canvas.resize(kW, kH);
        const AffineTransform canvasPixels{1, 0, 0, -1, 0, static_cast<float>(kH)};
        if (inOnePass)
            r_.pushOnePassTarget(canvas.target(), canvasPixels);
        else
            r_.pushTarget(canvas.target(), canvasPixels);
        r_.drawTexture(*picture_, AffineTransform::translation(10, 10), 255, kBlendAlphaPremultiplied, false);
        if (cover) r_.drawTexture(*cover, AffineTransform::identity(), 255, kBlendAlphaPremultiplied, false);
        if (inOnePass)
            r_.popOnePassTarget();
        else
            r_.popTarget();
        return std::vector<std::uint32_t>(canvas.pixels(), canvas.pixels() + kW * kH);
    }
};

TEST_P(OnePass, LeavesOutWhatALaterOpaqueDrawHidesAndLetsGoOfWhatItDecoded) {
    const int density = GetParam().coverDensity;
    Texture2D* cover = density ? test::solidTexture(kW * density, kH * density, kCoverInk) : nullptr;
    if (cover) cover->setDensity(density);
    // Each decode, and each going back to the file, gives the picture new pixels with a serial of their own.
    const std::uint64_t inItsFile = picture_->dataAsItIs().serial;
    const std::vector<std::uint32_t> pass = drawCanvas(true, cover);
    EXPECT_EQ(picture_->dataAsItIs().serial == inItsFile, density != 0) << "decoded only where it shows";
    EXPECT_FALSE(picture_->isDecoded());
    const std::vector<std::uint32_t> atOnce = drawCanvas(false, cover);
    EXPECT_EQ(pass, atOnce);
    EXPECT_EQ(atOnce[55 * kW + 20], density ? kCoverInk : kInk);
    if (cover) cover->release();
}

INSTANTIATE_TEST_SUITE_P(Covers, OnePass,
                         ::testing::Values(OnePassCase{"uncovered", 0}, OnePassCase{"cover", 1},
                                           OnePassCase{"denseCoverAtHalf", 2}),
                         [](const ::testing::TestParamInfo<OnePassCase>& info) { return info.param.name; });

}  // namespace
