// The compositor against hand-checked pixels: blend operators, opacity, mirroring, shrinking, skipped draws.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/harness.h"

using namespace lume;
using test::Canvas;

namespace {

constexpr AffineTransform kIdentity = AffineTransform::identity();

struct BlendCase {
    const char* name;
    std::uint32_t destination;
    std::uint32_t source;  // premultiplied
    BlendFunc blend;
    std::uint8_t opacity;
    std::uint32_t expected;
};

class RendererTest : public ::testing::Test {
protected:
    test::Harness harness;
};

}  // namespace

TEST_F(RendererTest, BlendPairsAndOpacityGiveHandCheckedPixels) {
    const BlendCase cases[] = {
        // half-transparent green over opaque red: red keeps 255 * (1 - 128/255) = 127
        {"over", 0xffff0000, 0x80008000, kBlendAlphaPremultiplied, 255, 0xff7f8000},
        // straight-alpha particle files name (SRC_ALPHA, ONE_MINUS_SRC_ALPHA): still over for premultiplied art
        {"over-straight-name", 0xffff0000, 0x80008000, {blend::SRC_ALPHA, blend::ONE_MINUS_SRC_ALPHA}, 255,
         0xff7f8000},
        // a brush of alpha 64 leaves 255 * (1 - 64/255) = 191 of every channel, alpha included
        {"out-reverse", 0xffff0000, 0x40404040, kBlendErase, 255, 0xbfbf0000},
        // an opaque brush erases completely
        {"out-reverse-opaque", 0xff123456, 0xff000000, kBlendErase, 255, 0x00000000},
        // opacity 128 scales the source, then over onto nothing
        {"opacity", 0x00000000, 0xff0000ff, kBlendAlphaPremultiplied, 128, 0x80000080},
        // add saturates alpha and sums colours
        {"add", 0xff404040, 0x80202020, kBlendAdditive, 255, 0xff606060},
        {"add-one-one", 0xffe0e0e0, 0xff404040, {blend::ONE, blend::ONE}, 255, 0xffffffff},
    };
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(2, 2, c.destination);
        Texture2D* src = test::solidTexture(2, 2, c.source);
        canvas.renderer().drawTexture(*src, kIdentity, c.opacity, c.blend, false);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) EXPECT_EQ(canvas.at(x, y), c.expected) << x << "," << y;
        src->release();
    }
}

TEST_F(RendererTest, OnlyOverOutReverseAndAddAreSupported) {
    using namespace blend;
    EXPECT_TRUE(isSupportedBlend(kBlendAlphaPremultiplied));
    EXPECT_TRUE(isSupportedBlend(kBlendErase));
    EXPECT_TRUE(isSupportedBlend(kBlendAdditive));
    EXPECT_TRUE(isSupportedBlend({ONE, ONE}));
    EXPECT_TRUE(isSupportedBlend({SRC_ALPHA, ONE_MINUS_SRC_ALPHA}));
    EXPECT_FALSE(isSupportedBlend({ZERO, ONE}));
    EXPECT_FALSE(isSupportedBlend({ONE, ZERO}));
    EXPECT_FALSE(isSupportedBlend({ONE_MINUS_SRC_ALPHA, SRC_ALPHA}));
}

TEST_F(RendererTest, PlacementPutsRowZeroAtTheTopAndMirrorsWithinTheContent) {
    // 3 x 2 texture: top row A B C, bottom row D E F.
    const std::vector<std::uint32_t> px = {0xff000001, 0xff000002, 0xff000003, 0xff000004, 0xff000005, 0xff000006};
    Texture2D* tex = test::textureOf(3, 2, px);
    {
        Canvas canvas(5, 4);
        // content origin at world (1, 1): pixels x 1..3, rows 4-3 .. 4-1 = rows 1..2
        canvas.renderer().drawTexture(*tex, AffineTransform::translation(1, 1), 255, kBlendAlphaPremultiplied, false);
        EXPECT_EQ(canvas.at(1, 1), 0xff000001u);
        EXPECT_EQ(canvas.at(3, 1), 0xff000003u);
        EXPECT_EQ(canvas.at(1, 2), 0xff000004u);
        EXPECT_EQ(canvas.at(0, 1), 0u);
        EXPECT_EQ(canvas.at(1, 3), 0u);
    }
    {
        Canvas canvas(3, 2);
        canvas.renderer().drawTexture(*tex, kIdentity, 255, kBlendAlphaPremultiplied, true);
        EXPECT_EQ(canvas.at(0, 0), 0xff000003u);
        EXPECT_EQ(canvas.at(1, 0), 0xff000002u);
        EXPECT_EQ(canvas.at(2, 0), 0xff000001u);
        EXPECT_EQ(canvas.at(0, 1), 0xff000006u);
        EXPECT_EQ(canvas.at(2, 1), 0xff000004u);
    }
    tex->release();
}

TEST_F(RendererTest, ShrinkToNineteenPercentStaysCloseToABoxFilter) {
    // One-pixel stripes are the worst case for a plain bilinear shrink: it picks stripes instead of averaging.
    constexpr int kSize = 400;
    constexpr float kScale = 0.19f;
    std::vector<std::uint32_t> px(kSize * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) px[y * kSize + x] = ((x / 1 + y / 3) % 2) ? 0xffffffffu : 0xff000000u;
    Texture2D* tex = test::textureOf(kSize, kSize, px);
    const int out = static_cast<int>(kSize * kScale);  // 76
    Canvas canvas(out, out);
    canvas.renderer().drawTexture(*tex, AffineTransform::scaling(kScale, kScale), 255, kBlendAlphaPremultiplied,
                                  false);
    double sumError = 0;
    int count = 0;
    for (int y = 1; y < out - 1; ++y) {
        for (int x = 1; x < out - 1; ++x) {
            // The box filter: the mean of the source pixels under this target pixel's footprint.
            const int x0 = static_cast<int>(x / kScale), x1 = static_cast<int>((x + 1) / kScale);
            const int y0 = static_cast<int>(y / kScale), y1 = static_cast<int>((y + 1) / kScale);
            double sum = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) sum += px[sy * kSize + sx] & 0xff;
            const double reference = sum / ((x1 - x0) * (y1 - y0));
            sumError += std::fabs((canvas.at(x, y) & 0xff) - reference);
            ++count;
        }
    }
    EXPECT_LT(sumError / count, 12.0);  // a plain bilinear shrink is off by about 50 here
    tex->release();
}

TEST_F(RendererTest, DrawsOutsideTheTargetOrOfTransparentTexturesCostNothing) {
    Canvas canvas(8, 8);
    Texture2D* tex = test::solidTexture(4, 4, 0xffffffff);
    Texture2D* clear = test::solidTexture(4, 4, 0);
    const unsigned long long before = canvas.renderer().compositeCount();
    canvas.renderer().drawTexture(*tex, AffineTransform::translation(20, 0), 255, kBlendAlphaPremultiplied, false);
    canvas.renderer().drawTexture(*tex, AffineTransform::translation(-4, 0), 255, kBlendAlphaPremultiplied, false);
    canvas.renderer().drawTexture(*clear, kIdentity, 255, kBlendAlphaPremultiplied, false);
    canvas.renderer().drawTexture(*tex, AffineTransform::scaling(0, 1), 255, kBlendAlphaPremultiplied, false);
    EXPECT_EQ(canvas.renderer().compositeCount(), before);
    canvas.renderer().drawTexture(*tex, AffineTransform::translation(6, 6), 255, kBlendAlphaPremultiplied, false);
    EXPECT_EQ(canvas.renderer().compositeCount(), before + 1);
    tex->release();
    clear->release();
}

TEST_F(RendererTest, OpaqueBoundsCoverTheInkedPixelsOnly) {
    std::vector<std::uint32_t> px(6 * 5, 0);
    px[1 * 6 + 2] = 0x01000000;  // the faintest ink still counts
    px[3 * 6 + 4] = 0xffffffff;
    Texture2D* tex = test::textureOf(6, 5, px);
    EXPECT_EQ(tex->getOpaquePixelRect(), Rect(2, 1, 3, 3));
    EXPECT_FALSE(tex->isOpaque());
    tex->release();
}

TEST_F(RendererTest, TintMultipliesEveryChannelForEachOperatorAndScale) {
    const Color4F tint{1.0f, 0.5f, 0.0f, 1.0f};
    // A 2 x 2 white texture at scale 1 and 2 (particles at their texture's size and grown).
    for (float scale : {1.0f, 2.0f}) {
        for (BlendFunc b : {kBlendAlphaPremultiplied, kBlendAdditive}) {
            SCOPED_TRACE(scale);
            Canvas canvas(5, 5, 0xff000000);
            Texture2D* tex = test::solidTexture(2, 2, 0xffffffff);
            canvas.renderer().drawTextureTinted(*tex, AffineTransform::scaling(scale, scale), tint, b);
            const int covered = static_cast<int>(2 * scale);
            for (int y = 5 - covered; y < 5; ++y) {
                for (int x = 0; x < covered; ++x) {
                    const std::uint32_t p = canvas.at(x, y);
                    EXPECT_EQ(p >> 24, 0xffu);
                    EXPECT_EQ((p >> 16) & 0xff, 0xffu);
                    EXPECT_NEAR(static_cast<int>((p >> 8) & 0xff), 128, 1);
                    EXPECT_EQ(p & 0xff, 0u);
                }
            }
            EXPECT_EQ(canvas.at(covered, 4), 0xff000000u);
            EXPECT_EQ(canvas.at(0, 4 - covered), 0xff000000u);
            tex->release();
        }
    }
}

TEST_F(RendererTest, AGrownErasingBrushClearsExactlyItsSquare) {
    Canvas canvas(6, 6, 0xff204060);
    Texture2D* brush = test::solidTexture(2, 2, 0xff000000);
    // Scale 2 from world (1, 1): world (1,1)-(5,5), pixels x 1..4, rows 1..4.
    canvas.renderer().drawTexture(*brush, AffineTransform{2, 0, 0, 2, 1, 1}, 255, kBlendErase, false);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            const bool inside = x >= 1 && x <= 4 && y >= 1 && y <= 4;
            EXPECT_EQ(canvas.at(x, y), inside ? 0u : 0xff204060u) << x << "," << y;
        }
    }
    brush->release();
}

// Positions and sizes no finger can reach: every kind of draw at them leaves the canvas as it was, with
// no integer arithmetic overflowing on the way (the sanitizer build checks that), and costs nothing.
TEST_F(RendererTest, AbsurdPositionsAndScalesDrawNothingAndOverflowNothing) {
    Canvas canvas(8, 8, 0xff204060);
    Texture2D* tex = test::solidTexture(4, 4, 0xff000000);
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const AffineTransform absurd[] = {
        AffineTransform::translation(2147483647.0f, 2147483647.0f),
        AffineTransform::translation(1e30f, 1e30f),
        AffineTransform::translation(-3e38f, 3e38f),
        AffineTransform::translation(inf, 0),
        AffineTransform::translation(nan, nan),
        AffineTransform::scaling(3e38f, 3e38f),
        AffineTransform{1e30f, 0, 0, 1e30f, -1e30f, -1e30f},  // huge, and covering the canvas
    };
    const unsigned long long before = canvas.renderer().compositeCount();
    for (const AffineTransform& m : absurd) {
        Renderer& r = canvas.renderer();
        for (BlendFunc blend : {kBlendErase, kBlendAlphaPremultiplied, kBlendAdditive}) {
            r.drawTexture(*tex, m, 255, blend, false);
            r.drawTexture(*tex, m, 128, blend, true);
            r.drawTextureTinted(*tex, m, Color4F{1, 0.5f, 0.5f, 1}, blend);
            r.drawTextureTinted(*tex, m, Color4F{1, 1, 1, 1}, blend);
        }
        r.drawTextureRect(*tex, Rect(0, 0, 2, 2), m, 255, kBlendAlphaPremultiplied, false);
        r.fillRect(Rect(0, 0, 4, 4), Color4B{255, 255, 255, 255}, m);
        r.pushClip(Rect(0, 0, 4, 4), m);  // may well cover the canvas: it is only rounded safely
        r.fillRect(Rect(0, 0, 4, 4), Color4B{255, 255, 255, 255}, m);
        r.popClip();
        r.drawTextureRect(*tex, Rect(1e30f, -1e30f, 3e38f, 3e38f), kIdentity, 255, kBlendAlphaPremultiplied, false);
    }
    EXPECT_EQ(canvas.renderer().compositeCount(), before);
    for (int i = 0; i < 64; ++i) ASSERT_EQ(canvas.pixels()[i], 0xff204060u) << "pixel " << i;
    tex->release();
}
