// Clipping: a pushed clip narrows drawing to a node-space rectangle until it is popped.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/render/frame_buffer.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "tests/support/harness.h"

using namespace lume;

TEST(RendererClip, DrawsOnlyInsideThePushedRectangleAndAllAgainAfterThePop) {
    test::Harness h;
    const int w = 8, hgt = 8;
    auto pixels = std::make_unique<std::uint32_t[]>(w * hgt);
    std::fill(pixels.get(), pixels.get() + w * hgt, 0xffffffffu);
    // The texture is not retained here, so it lives until the harness drains the autoreleased
    // objects at the end of the test.
    Texture2D* white = Texture2D::createWithPixels(w, hgt, std::move(pixels));
    FrameBuffer frame;
    frame.resize(8, 8);
    frame.clear(Color4B{0, 0, 0, 255});
    Renderer r;
    r.pushTarget(frame.target(), AffineTransform{1, 0, 0, -1, 0, 8});  // world y up, rows from the top
    r.pushClip(Rect(2, 2, 4, 4), AffineTransform::translation(1, 0));  // world x 3..7, y 2..6
    r.drawTexture(*white, AffineTransform::identity(), 255, kBlendAlphaPremultiplied, false);
    r.popClip();
    const std::uint32_t* px = frame.pixels();
    // Rows are stored from the top, so world row 2 is frame row 5 and at(3, 2) reads index 5 * 8 +
    // 3 = 43.
    auto at = [&](int x, int worldY) { return px[(7 - worldY) * 8 + x]; };
    // Opposite corners of the clip: its far edges are exclusive, so the last pixel drawn is (6,
    // 5), not (7, 6).
    EXPECT_EQ(at(3, 2), 0xffffffffu);
    EXPECT_EQ(at(6, 5), 0xffffffffu);
    // One pixel beyond each edge, in the order left, right, top, bottom, still holds the clear
    // colour.
    EXPECT_EQ(at(2, 3), 0xff000000u);
    EXPECT_EQ(at(7, 3), 0xff000000u);
    EXPECT_EQ(at(4, 6), 0xff000000u);
    EXPECT_EQ(at(4, 1), 0xff000000u);
    r.drawTexture(*white, AffineTransform::identity(), 255, kBlendAlphaPremultiplied, false);
    // Index 0 is world pixel (0, 7), outside the popped clip, so white here shows that the clip no
    // longer applies.
    EXPECT_EQ(frame.pixels()[0], 0xffffffffu);
    r.popTarget();
}

TEST(RendererClip, ARectangleReachesTheTargetOnlyWhenItMeetsTheClip) {
    test::Harness h;
    FrameBuffer frame;
    frame.resize(100, 100);
    Renderer r;
    EXPECT_FALSE(r.reaches(Rect(0, 0, 10, 10), AffineTransform::identity()));  // no target
    r.pushTarget(frame.target(), AffineTransform{1, 0, 0, -1, 0, 100});
    r.pushClip(Rect(20, 20, 30, 30), AffineTransform::identity());
    // Partial overlap is enough: 45..55 meets the clip's 20..50 in 45..50 on both axes.
    EXPECT_TRUE(r.reaches(Rect(45, 45, 10, 10), AffineTransform::identity()));
    EXPECT_FALSE(r.reaches(Rect(70, 70, 10, 10), AffineTransform::identity()));
    EXPECT_FALSE(r.reaches(Rect(0, 0, 10, 10), AffineTransform::translation(1000000, 100000)));  // parked
    r.popClip();
    // The same rectangle failed above only because of the clip, as 70..80 lies within the 100 by
    // 100 target.
    EXPECT_TRUE(r.reaches(Rect(70, 70, 10, 10), AffineTransform::identity()));
    r.popTarget();
}
