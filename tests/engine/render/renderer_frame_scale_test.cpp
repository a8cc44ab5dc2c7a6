// Layers drawn at the frame's scale come from copies resampled once per size and land on whole pixels: the
// picture is today's filtered one with each edge moved by at most half a pixel, a canvas painted between frames
// keeps its copy exactly as a fresh resampling makes it, and a large copy made band by band as it shows is the
// copy made whole.
#include <gtest/gtest.h>
#include <pixman.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/render/frame_buffer.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_data.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/harness.h"

using namespace lume;

namespace {

constexpr int kFrameW = 160;
constexpr int kFrameH = 120;
constexpr Color4B kBackground{0x14, 0x20, 0x30, 0xff};
constexpr std::uint32_t kBackgroundPixel = 0xff142030u;
constexpr float kFrameScales[] = {0.5f, 0.75f, 1.0f, 1.5f, 2.0f, 1.3333f};
// Rounding in the filters: a channel may miss the range of its neighbours by this much.
constexpr int kRoundingSlack = 3;
// Two pixman drawings of one picture whose sample positions round apart in fixed point differ by this much.
constexpr int kWeightRounding = 1;

using Rng = std::mt19937;

float uniformReal(Rng& rng, float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
int uniform(Rng& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

// Smooth ramps in colour and alpha: a shift of half a pixel moves each value by little, and only towards a
// neighbour's, which is what the bound below can test.
Texture2D* rampTexture(Rng& rng) {
    const int w = uniform(rng, 6, 90), h = uniform(rng, 6, 70);
    const float alphaLow = uniformReal(rng, 0, 1);
    std::unique_ptr<std::uint32_t[]> px(new std::uint32_t[static_cast<std::size_t>(w) * h]);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(w), v = static_cast<float>(y) / h;
            const auto a = static_cast<std::uint32_t>(std::lround(255 * (alphaLow + (1 - alphaLow) * v)));
            const auto r = static_cast<std::uint32_t>(std::lround(255 * u)) * a / 255;
            const auto g = static_cast<std::uint32_t>(std::lround(255 * v)) * a / 255;
            px[static_cast<std::size_t>(y) * w + x] = (a << 24) | (r << 16) | (g << 8) | (a / 2);
        }
    }
    Texture2D* t = Texture2D::createWithPixels(w, h, std::move(px));
    t->retain();
    return t;
}

std::vector<std::uint32_t> backgroundFrame() {
    return std::vector<std::uint32_t>(static_cast<std::size_t>(kFrameW) * kFrameH, kBackgroundPixel);
}

// The texture as a pixman source, bilinear, scaled by (sx, sy) and placed at (x, y); with pad, its edge pixels
// repeat outwards.
pixman_image_t* scaledSource(Texture2D& t, double sx, double sy, double x, double y, bool pad) {
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, t.getPixelsWide(), t.getPixelsHigh(),
                                                   t.mutablePixels(), t.getPixelsWide() * 4);
    pixman_f_transform_t f{}, inv{};
    f.m[0][0] = sx; f.m[0][2] = x;
    f.m[1][1] = sy; f.m[1][2] = y;
    f.m[2][2] = 1;
    pixman_f_transform_invert(&inv, &f);
    pixman_transform_t fixed;
    pixman_transform_from_pixman_f_transform(&fixed, &inv);
    pixman_image_set_transform(src, &fixed);
    pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    if (pad) pixman_image_set_repeat(src, PIXMAN_REPEAT_PAD);
    return src;
}

// pixman's bilinear drawing of a whole texture scaled by (sx, sy) and placed at (x, y) in frame pixels, over the
// background. Today's picture repeats nothing beyond the edges (they fade over the edge pixel); with pad, the
// edge pixels repeat outwards and the draw is cut to the rectangle (x0, y0)-(x1, y1) instead.
std::vector<std::uint32_t> filteredDraw(Texture2D& t, double sx, double sy, double x, double y, bool pad,
                                        const PixelRect& cut) {
    std::vector<std::uint32_t> out = backgroundFrame();
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, kFrameW, kFrameH, out.data(), kFrameW * 4);
    pixman_image_t* src = scaledSource(t, sx, sy, x, y, pad);
    const PixelRect r = cut.intersect(PixelRect{0, 0, kFrameW, kFrameH});
    if (!r.empty())
        pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, r.x0, r.y0, 0, 0, r.x0, r.y0, r.width(),
                                 r.height());
    pixman_image_unref(src);
    pixman_image_unref(dst);
    return out;
}

std::vector<std::uint32_t> rendererDraw(Renderer& r, FrameBuffer& frame, Texture2D& t, float frameScale, Vec2 at,
                                        bool flippedX = false) {
    frame.clear(kBackground);
    r.pushTarget(frame.target(), AffineTransform{frameScale, 0, 0, -frameScale, 0, static_cast<float>(kFrameH)});
    r.drawTexture(t, AffineTransform::translation(at.x, at.y), 255, kBlendAlphaPremultiplied, flippedX);
    r.popTarget();
    return std::vector<std::uint32_t>(frame.pixels(), frame.pixels() + kFrameW * kFrameH);
}

int channel(std::uint32_t p, int c) { return static_cast<int>((p >> (8 * c)) & 0xff); }

// A frame of the tests' size, a renderer and the seeded draws' random numbers.
struct SeededFrame {
    explicit SeededFrame(unsigned seed) : rng(seed) { frame.resize(kFrameW, kFrameH); }
    test::Harness harness;  // drains what the test autoreleased when it ends
    Rng rng;
    FrameBuffer frame;
    Renderer r;
};

TEST(RendererFrameScale, SeededDrawsAreTheFilteredPictureWithEdgesOnWholePixels) {
    SeededFrame f(1606);
    Rng& rng = f.rng;
    FrameBuffer& frame = f.frame;
    Renderer& r = f.r;
    long changed = 0;
    for (int k = 0; k < 120; ++k) {
        Texture2D* t = rampTexture(rng);
        const int w = t->getPixelsWide(), th = t->getPixelsHigh();
        const float s = kFrameScales[k % std::size(kFrameScales)];
        const Vec2 at{uniformReal(rng, -20, 90), uniformReal(rng, 0, 100)};
        const std::vector<std::uint32_t> now = rendererDraw(r, frame, *t, s, at);
        // Where the edges fall today, in frame pixels, and the whole pixels nearest them.
        const double ex0 = s * at.x, ey0 = kFrameH - s * (at.y + static_cast<float>(th));
        const double ex1 = ex0 + s * w, ey1 = ey0 + s * th;
        const PixelRect snapped{static_cast<int>(std::lround(ex0)), static_cast<int>(std::lround(ey0)),
                                static_cast<int>(std::lround(ex1)), static_cast<int>(std::lround(ey1))};
        for (double shift : {snapped.x0 - ex0, snapped.y0 - ey0, snapped.x1 - ex1, snapped.y1 - ey1})
            ASSERT_LE(std::fabs(shift), 0.5 + 1e-3);
        // Exactly the filtered picture stretched to the snapped edges, its edge pixels kept hard.
        const std::vector<std::uint32_t> onWholePixels = filteredDraw(
            *t, static_cast<double>(snapped.width()) / w, static_cast<double>(snapped.height()) / th, snapped.x0,
            snapped.y0, true, snapped);
        // The same up to the rounding of the filter's weights (a copy resampled first, then placed, rounds its
        // sample positions apart from the placement). Below one half the copy comes through the halvings, as
        // every such draw does: the band check below covers it.
        const bool halved = snapped.width() * 2 < w || snapped.height() * 2 < th;
        for (std::size_t i = 0; i < now.size() && !halved; ++i) {
            for (int c = 0; c < 4; ++c)
                ASSERT_LE(std::abs(channel(now[i], c) - channel(onWholePixels[i], c)), kWeightRounding)
                    << "draw " << k << " at scale " << s << ", pixel " << i % kFrameW << "," << i / kFrameW;
        }
        // And against today's picture: inside, each pixel lies within what today holds one pixel around it.
        const std::vector<std::uint32_t> today =
            filteredDraw(*t, s, s, ex0, ey0, false, PixelRect{0, 0, kFrameW, kFrameH});
        for (int y = std::max(1, static_cast<int>(std::ceil(ey0)) + 1);
             y < std::min(kFrameH - 1, static_cast<int>(std::floor(ey1)) - 1); ++y) {
            for (int x = std::max(1, static_cast<int>(std::ceil(ex0)) + 1);
                 x < std::min(kFrameW - 1, static_cast<int>(std::floor(ex1)) - 1); ++x) {
                const std::uint32_t p = now[static_cast<std::size_t>(y) * kFrameW + x];
                if (p != today[static_cast<std::size_t>(y) * kFrameW + x]) ++changed;
                for (int c = 0; c < 4; ++c) {
                    int lo = 255, hi = 0;
                    for (int dy = -1; dy <= 1; ++dy) {
                        for (int dx = -1; dx <= 1; ++dx) {
                            const int v = channel(today[static_cast<std::size_t>(y + dy) * kFrameW + x + dx], c);
                            lo = std::min(lo, v);
                            hi = std::max(hi, v);
                        }
                    }
                    ASSERT_GE(channel(p, c), lo - kRoundingSlack) << "draw " << k << " at " << x << "," << y;
                    ASSERT_LE(channel(p, c), hi + kRoundingSlack) << "draw " << k << " at " << x << "," << y;
                }
            }
        }
        t->release();
    }
    EXPECT_GT(changed, 0) << "every picture came out as today's: the draws never took the new path";
}

// A draw through the filter (scaled by its node, turned) asked for again is drawn from its copy filtered once: the
// same pixels to the bit as the filter gives, at every opacity, on fractional positions and through the halvings,
// and again when it has moved by whole pixels.
TEST(RendererFrameScale, ADrawAskedForAgainIsItsFilteredPictureFromACopy) {
    SeededFrame f(4242);
    Rng& rng = f.rng;
    FrameBuffer& frame = f.frame;
    Renderer& r = f.r;
    constexpr std::uint8_t kOpacities[] = {255, 181, 64};
    for (int k = 0; k < 60; ++k) {
        Texture2D* t = rampTexture(rng);
        const float s = kFrameScales[k % std::size(kFrameScales)];
        // No more than 60 frame pixels across, turned too: the copies are for button-sized draws. Not at unit scale,
        // which lands on whole pixels.
        const auto side = static_cast<float>(std::max(t->getPixelsWide(), t->getPixelsHigh()));
        float nodeScale = std::min(uniformReal(rng, 0.2f, 1.7f), 60 / (s * side));
        if (std::fabs(s * nodeScale - 1) < 0.01f) nodeScale *= 0.9f;
        const float turn = k % 5 == 0 ? uniformReal(rng, -0.5f, 0.5f) : 0.0f;  // radians
        const Vec2 at{uniformReal(rng, 0, 90), uniformReal(rng, 0, 80)};
        const std::uint8_t opacity = kOpacities[k % std::size(kOpacities)];
        auto drawn = [&](Vec2 where, Renderer& by) {
            frame.clear(kBackground);
            by.pushTarget(frame.target(), AffineTransform{s, 0, 0, -s, 0, static_cast<float>(kFrameH)});
            const float c = std::cos(turn) * nodeScale, sn = std::sin(turn) * nodeScale;
            by.drawTexture(*t, AffineTransform{c, sn, -sn, c, where.x, where.y}, opacity, kBlendAlphaPremultiplied,
                           false);
            by.popTarget();
            return std::vector<std::uint32_t>(frame.pixels(), frame.pixels() + kFrameW * kFrameH);
        };
        const std::vector<std::uint32_t> filtered = drawn(at, r);
        const std::size_t before = t->data().keptCopyCount();
        EXPECT_EQ(drawn(at, r), filtered) << "draw " << k << ": the copy's first drawing";
        EXPECT_GT(t->data().keptCopyCount(), before) << "draw " << k << " made no copy";
        EXPECT_EQ(drawn(at, r), filtered) << "draw " << k << ": the kept copy";
        // Moved by whole pixels: from the same copy where the fixed-point transform moved exactly, else filtered
        // again; either way what a renderer that never saw it draws.
        const Vec2 there{at.x + 2 / s, at.y - 1 / s};
        const std::vector<std::uint32_t> moved = drawn(there, r);
        Renderer fresh;
        EXPECT_EQ(drawn(there, fresh), moved) << "draw " << k << " moved";
        t->release();
    }
}

// A flipped sprite lands where its upright twin does and is its mirror image there, pixel for pixel, at every frame
// scale and on whole or fractional positions (the tray's next arrow is its previous arrow flipped).
TEST(RendererFrameScale, AFlippedDrawIsTheMirrorOfItsUprightTwin) {
    SeededFrame f(2027);
    Rng& rng = f.rng;
    FrameBuffer& frame = f.frame;
    Renderer& r = f.r;
    int drawn = 0;
    for (int k = 0; k < 48; ++k) {
        Texture2D* t = rampTexture(rng);
        const float s = kFrameScales[k % std::size(kFrameScales)];
        // Wholly inside the frame, so the mirror is taken about the middle of the whole draw.
        const float roomX = kFrameW / s - static_cast<float>(t->getPixelsWide()) - 1;
        const float roomY = kFrameH / s - static_cast<float>(t->getPixelsHigh()) - 1;
        if (roomX < 0 || roomY < 0) {
            t->release();
            continue;
        }
        ++drawn;
        Vec2 at{uniformReal(rng, 0, roomX), uniformReal(rng, 0, roomY)};
        if (k % 2 == 0) at = Vec2(std::floor(at.x), std::floor(at.y));
        const std::vector<std::uint32_t> upright = rendererDraw(r, frame, *t, s, at);
        const std::vector<std::uint32_t> flipped = rendererDraw(r, frame, *t, s, at, true);
        PixelRect box;  // where the upright draw landed
        for (int y = 0; y < kFrameH; ++y)
            for (int x = 0; x < kFrameW; ++x)
                if (upright[static_cast<std::size_t>(y) * kFrameW + x] != kBackgroundPixel)
                    box = box.unite(PixelRect{x, y, x + 1, y + 1});
        ASSERT_FALSE(box.empty()) << "draw " << k;
        for (int y = 0; y < kFrameH; ++y) {
            for (int x = 0; x < kFrameW; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * kFrameW + x;
                const bool inside = x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1;
                const std::uint32_t mirrored =
                    inside ? upright[static_cast<std::size_t>(y) * kFrameW + (box.x0 + box.x1 - 1 - x)] : upright[i];
                ASSERT_EQ(flipped[i], mirrored) << "draw " << k << " at scale " << s << ", pixel " << x << "," << y;
            }
        }
        t->release();
    }
    EXPECT_GE(drawn, 24);
}

// Between fewest and most stamps of the brush or the eraser into the canvas, anywhere from margin pixels before its
// top-left corner.
void paintRandomly(Renderer& painter, Texture2D& canvas, Texture2D& brush, Texture2D& eraser, Rng& rng, int fewest,
                   int most, int margin) {
    const int cw = canvas.getPixelsWide(), ch = canvas.getPixelsHigh();
    painter.pushTarget(canvas.renderTarget(), AffineTransform{1, 0, 0, -1, 0, static_cast<float>(ch)});
    for (int i = uniform(rng, fewest, most); i > 0; --i) {
        const bool erase = uniform(rng, 0, 2) == 0;
        painter.drawTexture(erase ? eraser : brush,
                            AffineTransform::translation(static_cast<float>(uniform(rng, -margin, cw)),
                                                         static_cast<float>(uniform(rng, -margin, ch))),
                            255, erase ? kBlendErase : kBlendAlphaPremultiplied, false);
    }
    painter.popTarget();
}

// A render texture drawn at the frame's scale while random stamps land in it between frames: each frame is
// the one drawing a fresh texture with the same pixels gives, so the copy takes in every change it must.
TEST(RendererFrameScale, APaintedCanvasKeepsItsCopyAsAFreshResamplingMakesIt) {
    test::Harness h;  // drains what the test autoreleased when it ends
    Rng rng(77);
    Texture2D* brush = test::solidTexture(9, 7, 0xc0804020u);
    Texture2D* eraser = test::solidTexture(12, 12, 0xff000000u);
    for (float s : kFrameScales) {
        Texture2D* canvas = rampTexture(rng);
        const int cw = canvas->getPixelsWide(), ch = canvas->getPixelsHigh();
        Renderer painter, r;
        FrameBuffer frame;
        frame.resize(kFrameW, kFrameH);
        const Vec2 at{uniformReal(rng, 0, 30), uniformReal(rng, 0, 30)};
        for (int step = 0; step < 12; ++step) {
            paintRandomly(painter, *canvas, *brush, *eraser, rng, 0, 3, 8);
            const std::vector<std::uint32_t> kept = rendererDraw(r, frame, *canvas, s, at);
            Texture2D* fresh = test::textureOf(cw, ch, std::vector<std::uint32_t>(canvas->pixels(),
                                                                                   canvas->pixels() + cw * ch));
            Renderer other;
            FrameBuffer otherFrame;
            otherFrame.resize(kFrameW, kFrameH);
            EXPECT_EQ(kept, rendererDraw(other, otherFrame, *fresh, s, at)) << "scale " << s << " step " << step;
            fresh->release();
        }
        canvas->release();
    }
    brush->release();
    eraser->release();
}

// A large picture with opaque, translucent and clear blocks, so that its copy has tiles of every kind.
Texture2D* blockTexture(Rng& rng, int w, int h) {
    std::unique_ptr<std::uint32_t[]> px(new std::uint32_t[static_cast<std::size_t>(w) * h]());
    for (int block = 0; block < 40; ++block) {
        const int x0 = uniform(rng, 0, w - 1), y0 = uniform(rng, 0, h - 1);
        const int x1 = std::min(w, x0 + uniform(rng, 8, w / 2)), y1 = std::min(h, y0 + uniform(rng, 8, h / 3));
        const auto a = static_cast<std::uint32_t>(std::array{255, 255, 160, 40}[uniform(rng, 0, 3)]);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const std::uint32_t r = static_cast<std::uint32_t>(x * 255 / w) * a / 255;
                const std::uint32_t g = static_cast<std::uint32_t>(y * 255 / h) * a / 255;
                px[static_cast<std::size_t>(y) * w + x] = (a << 24) | (r << 16) | (g << 8) | (a / 3);
            }
        }
    }
    Texture2D* t = Texture2D::createWithPixels(w, h, std::move(px));
    t->retain();
    return t;
}

// The copy a single resampling of the whole texture gives, as the renderer's transform for that size has it.
std::vector<std::uint32_t> wholeCopy(Texture2D& t, int w, int h) {
    std::vector<std::uint32_t> copy(static_cast<std::size_t>(w) * h);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, copy.data(), w * 4);
    // The scale as the renderer holds it: in single precision.
    pixman_image_t* src = scaledSource(t, static_cast<float>(static_cast<double>(w) / t.getPixelsWide()),
                                       static_cast<float>(static_cast<double>(h) / t.getPixelsHigh()), 0, 0, true);
    pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, 0, 0, 0, 0, 0, 0, w, h);
    pixman_image_unref(src);
    pixman_image_unref(dst);
    return copy;
}

// A copy too large to be made at once is made in bands as its draws show them: an opaque cover hides all but a
// strip of rows that moves from frame to frame, the canvas is painted and erased between frames (over bands made
// and bands not yet made), and each frame is exactly the whole copy placed over the background in the strip.
TEST(RendererFrameScale, ALargeCopyMadeBandByBandAsItShowsIsTheCopyMadeWhole) {
    test::Harness h;  // drains what the test autoreleased when it ends
    constexpr int kW = 1000, kH = 760;
    constexpr std::uint32_t kCoverPixel = 0xff336699u;
    Rng rng(4242);
    Texture2D* brush = test::solidTexture(30, 20, 0xc0804020u);
    Texture2D* eraser = test::solidTexture(40, 40, 0xff000000u);
    Texture2D* cover = test::solidTexture(kW, kH, kCoverPixel);
    for (float s : {2.0f, 1.5f, 1.25f}) {
        Texture2D* canvas = blockTexture(rng, 480, 360);
        const int cw = canvas->getPixelsWide(), ch = canvas->getPixelsHigh();
        const int w = static_cast<int>(std::lround(s * cw)), hh = static_cast<int>(std::lround(s * ch));
        const Vec2 at{16, 12};  // whole pixels at every scale here
        const int x0 = static_cast<int>(std::lround(s * at.x));
        const int y0 = kH - static_cast<int>(std::lround(s * (at.y + static_cast<float>(ch))));
        Renderer painter, r;
        FrameBuffer frame;
        frame.resize(kW, kH);
        constexpr int kSteps = 10;
        for (int step = 0; step < kSteps; ++step) {
            if (step > 0) paintRandomly(painter, *canvas, *brush, *eraser, rng, 1, 4, 20);
            // The strip the covers leave: a few bands, anywhere; the last frame shows everything.
            const bool last = step == kSteps - 1;
            const int stripTop = last ? 0 : uniform(rng, 0, kH - 1);
            const int stripBottom = last ? kH : std::min(kH, stripTop + uniform(rng, 1, 150));
            frame.clear(kBackground);
            r.pushTarget(frame.target(), AffineTransform{s, 0, 0, -s, 0, static_cast<float>(kH)});
            r.drawTexture(*canvas, AffineTransform::translation(at.x, at.y), 255, kBlendAlphaPremultiplied, false);
            // The covers at unit pixel scale, one moved up to end at the strip's top, one down to start at its
            // bottom.
            const float toPoints = 1.0f / s;
            for (float up : {static_cast<float>(kH - stripTop), static_cast<float>(-stripBottom)}) {
                if (last) break;
                r.drawTexture(*cover, AffineTransform{toPoints, 0, 0, toPoints, 0, up * toPoints}, 255,
                              kBlendAlphaPremultiplied, false);
            }
            r.popTarget();
            // What it must be: the cover outside the strip; inside, the whole copy over the background.
            std::vector<std::uint32_t> expected(static_cast<std::size_t>(kW) * kH, kCoverPixel);
            std::fill(expected.begin() + static_cast<std::ptrdiff_t>(stripTop) * kW,
                      expected.begin() + static_cast<std::ptrdiff_t>(stripBottom) * kW, kBackgroundPixel);
            std::vector<std::uint32_t> copy = wholeCopy(*canvas, w, hh);
            pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, expected.data(), kW * 4);
            pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, hh, copy.data(), w * 4);
            const PixelRect strip =
                PixelRect{x0, y0, x0 + w, y0 + hh}.intersect(PixelRect{0, stripTop, kW, stripBottom});
            if (!strip.empty())
                pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, strip.x0 - x0, strip.y0 - y0, 0, 0,
                                         strip.x0, strip.y0, strip.width(), strip.height());
            pixman_image_unref(src);
            pixman_image_unref(dst);
            ASSERT_TRUE(std::equal(expected.begin(), expected.end(), frame.pixels()))
                << "scale " << s << " step " << step << ", strip " << stripTop << " to " << stripBottom;
            // Only the bands shown so far hold pixels, until the last frame shows them all.
            const std::shared_ptr<DerivedImage> made = canvas->data().scaledCopy(w, hh);
            ASSERT_TRUE(made);
            const std::size_t whole = static_cast<std::size_t>(w) * hh * 4;
            if (step == 0) {
                EXPECT_LT(made->madeBytes(), whole / 2) << "scale " << s;
            }
            if (last) {
                EXPECT_EQ(made->madeBytes(), whole) << "scale " << s;
            }
        }
        canvas->release();
    }
    brush->release();
    eraser->release();
    cover->release();
}

}  // namespace
