// Frame damage: a frame drawn only in the rectangles that changed, over the last one, comes out pixel for pixel
// as the frame drawn whole, through seeded runs of random scenes that move, fade, swap, add, remove, clip, paint
// and take another scale; a veil fading and a panel growing over a still scene, drawn from the settled copy of
// what lies under them, the same; and a frame where nothing changed draws nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "engine/render/frame_buffer.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "tests/engine/render/random_scene.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/harness.h"

using namespace lume;
using namespace lume::test::random_scene;

namespace {

constexpr float kFrameScales[] = {1.0f, 0.5f, 0.75f, 1.5f, 2.0f};
constexpr int kRuns = 12 * static_cast<int>(std::size(kFrameScales));
constexpr int kFramesPerRun = 30;
// Every so many frames a spray of tiny draws appears (the tinted ones as one particle system), moves in the next
// and then goes: more changed boxes than a frame merges one by one, most in one corner and a few anywhere (water
// on the face, a spark elsewhere), so the frame redraws the tiles of a grid they touch, not their bounding box.
constexpr int kSprayEvery = 7;
constexpr int kSprayDraws = 70;
constexpr Color4B kClear{10, 20, 30, 255};

struct World {
    std::vector<Draw> draws;
    Rect clip;          // the scroll-view clip around the draws from clipFrom on
    std::size_t clipFrom = 0;
    float frameScale = 1;
    std::vector<Draw> spray;  // drawn last, outside the clip
};

void drawWorld(Renderer& r, RenderTarget* target, const World& w) {
    r.pushTarget(target, AffineTransform{w.frameScale, 0, 0, -w.frameScale, 0, static_cast<float>(kFrameH)});
    for (std::size_t i = 0; i < w.draws.size(); ++i) {
        if (i == w.clipFrom) r.pushClip(w.clip, AffineTransform::identity());
        const Draw& d = w.draws[i];
        if (d.tinted) {
            r.drawTextureTinted(*d.texture, d.placement, Color4F{1, 0.5f, 0.25f, 0.75f}, d.blend);
        } else {
            r.drawTexture(*d.texture, d.placement, d.opacity, d.blend, d.flipped);
        }
    }
    if (w.clipFrom < w.draws.size()) r.popClip();
    // The tinted drops as one particle system, the others one by one.
    std::vector<ParticleQuad> particles;
    for (const Draw& d : w.spray) {
        if (d.tinted) {
            particles.push_back(ParticleQuad{d.placement, Color4F{0.2f, 1, 0.5f, d.opacity / 255.0f}});
        } else {
            r.drawTexture(*d.texture, d.placement, d.opacity, d.blend, d.flipped);
        }
    }
    if (!w.spray.empty()) r.drawParticles(*w.spray.front().texture, particles, kBlendAdditive);
    r.fillRect(Rect(5, 5, 20, 10), Color4B{200, 0, 0, 128}, AffineTransform::identity());
    r.popTarget();
}

std::vector<std::uint32_t> drawWhole(const World& w) {
    FrameBuffer frame;
    frame.resize(kFrameW, kFrameH);
    frame.clear(kClear);
    Renderer r;
    drawWorld(r, frame.target(), w);
    return std::vector<std::uint32_t>(frame.pixels(), frame.pixels() + kFrameW * kFrameH);
}

// A run's textures (four random ones and an erased canvas, the last) and its random scene at a frame scale of its
// own; the textures are the caller's to release.
World randomWorld(Rng& rng, Texture2D* brush, int run, std::vector<Texture2D*>& textures) {
    for (int i = 0; i < 4; ++i) textures.push_back(randomTexture(rng));
    textures.push_back(erasedCanvas(rng, brush));
    World w;
    w.draws = randomScene(rng, textures);
    w.clipFrom = static_cast<std::size_t>(uniform(rng, 0, kDrawsPerScene));
    w.clip = Rect(20, 10, 80, 70);
    w.frameScale = kFrameScales[static_cast<std::size_t>(run) % std::size(kFrameScales)];
    return w;
}

// The frame against the world drawn whole: the first pixel that differs, if one does.
::testing::AssertionResult sameAsWhole(const FrameBuffer& frame, const World& w) {
    const std::vector<std::uint32_t> expected = drawWhole(w);
    std::size_t differing = 0, first = 0;
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (expected[i] != frame.pixels()[i] && differing++ == 0) first = i;
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at scale " << w.frameScale << ", first at x " << first % kFrameW
                                         << ", y " << first / kFrameW;
}

// One change of the kinds a game frame makes; sometimes none. True when the frame must be drawn whole: the window
// took another scale, as the director draws a frame whole when its design-to-pixels transform changes.
bool change(Rng& rng, World& w, const std::vector<Texture2D*>& textures, Texture2D* brush, Texture2D* canvas) {
    if (w.draws.empty()) return false;
    auto any = [&rng](std::size_t count) {
        return static_cast<std::size_t>(uniform(rng, 0, static_cast<int>(count) - 1));
    };
    Draw& d = w.draws[any(w.draws.size())];
    switch (uniform(rng, 0, 10)) {
        case 0: d.placement = randomPlacement(rng); break;
        case 1: d.placement.tx += static_cast<float>(uniform(rng, -3, 3)) * 0.5f; break;
        case 2: d.opacity = static_cast<std::uint8_t>(uniform(rng, 0, 255)); break;
        case 3: d.texture = textures[any(textures.size())]; break;
        case 4: std::swap(d, w.draws[any(w.draws.size())]); break;
        case 5: w.draws.erase(w.draws.begin() + uniform(rng, 0, static_cast<int>(w.draws.size()) - 1)); break;
        case 6: w.draws.insert(w.draws.begin() + uniform(rng, 0, static_cast<int>(w.draws.size())), d); break;
        case 7: {
            // A stroke on the canvas: one stamp, erasing, as the spa's face canvas is painted.
            const int cw = canvas->getPixelsWide(), ch = canvas->getPixelsHigh();
            Renderer painter;
            painter.pushTarget(canvas->renderTarget(), AffineTransform{1, 0, 0, -1, 0, static_cast<float>(ch)});
            painter.drawTexture(*brush, AffineTransform::translation(static_cast<float>(uniform(rng, -10, cw)),
                                                                     static_cast<float>(uniform(rng, -10, ch))),
                                static_cast<std::uint8_t>(uniform(rng, 1, 255)), kBlendErase, false);
            painter.popTarget();
            break;
        }
        case 8:
            w.clip = Rect(static_cast<float>(uniform(rng, 0, 60)), static_cast<float>(uniform(rng, 0, 60)),
                          static_cast<float>(uniform(rng, 10, 90)), static_cast<float>(uniform(rng, 10, 90)));
            break;
        case 9: {
            const float scale = kFrameScales[any(std::size(kFrameScales))];
            if (scale == w.frameScale) return false;
            w.frameScale = scale;
            return true;
        }
        default: break;  // nothing changed
    }
    return false;
}

}  // namespace

TEST(RendererDamage, SeededRunsComeOutAsTheWholeFrameEveryFrame) {
    test::Harness h;  // drains what the test autoreleased when it ends
    Rng rng(20261224);
    Texture2D* brush = test::solidTexture(12, 12, 0xff000000u);
    Texture2D* drop = test::solidTexture(3, 2, 0xc0806040u);
    int unchangedFrames = 0, partialFrames = 0, sprayFrames = 0;
    for (int run = 0; run < kRuns; ++run) {
        std::vector<Texture2D*> textures;
        World w = randomWorld(rng, brush, run, textures);
        Texture2D* canvas = textures.back();
        FrameBuffer frame;
        frame.resize(kFrameW, kFrameH);
        Renderer r;
        for (int f = 0; f < kFramesPerRun; ++f) {
            // A frame the spray appears in changes nothing else, so its tiles are what the frame redraws.
            const bool whole =
                f == 0 || (f % kSprayEvery != kSprayEvery - 1 && change(rng, w, textures, brush, canvas));
            // The spray stays a frame with its particles moved, then goes.
            if (f % kSprayEvery == 0 && !w.spray.empty()) {
                for (Draw& d : w.spray) {
                    if (d.tinted && uniform(rng, 0, 2) > 0) d.placement.tx += static_cast<float>(uniform(rng, -2, 2));
                }
            } else {
                w.spray.clear();
            }
            if (f % kSprayEvery == kSprayEvery - 1) {
                constexpr BlendFunc kBlends[] = {kBlendAlphaPremultiplied, kBlendAdditive, kBlendErase};
                for (int i = 0; i < kSprayDraws; ++i) {
                    Draw d{};
                    d.texture = drop;
                    const bool stray = i % 35 == 0;
                    d.placement = AffineTransform::translation(
                        static_cast<float>(uniform(rng, 0, stray ? kFrameW : kFrameW / 3)),
                        static_cast<float>(uniform(rng, 0, stray ? kFrameH : kFrameH / 3)));
                    d.opacity = static_cast<std::uint8_t>(uniform(rng, 1, 255));
                    d.blend = kBlends[uniform(rng, 0, 2)];
                    d.tinted = uniform(rng, 0, 1) == 1;
                    w.spray.push_back(d);
                }
            }
            r.beginFrame(frame.target(), whole);
            drawWorld(r, frame.target(), w);
            const std::vector<Rect> damage = r.endFrame(kClear);
            ASSERT_TRUE(sameAsWhole(frame, w)) << "run " << run << " frame " << f;
            if (damage.empty()) ++unchangedFrames;
            if (damage.size() == 1 && damage[0].size.width * damage[0].size.height < kFrameW * kFrameH / 2)
                ++partialFrames;
            // A spray reaches across the frame but leaves most of it alone: drawn in tiles, not its bounding box.
            if (f > 0 && f % kSprayEvery == kSprayEvery - 1) {
                float redrawn = 0;
                for (const Rect& d : damage) redrawn += d.size.width * d.size.height;
                if (redrawn < 0.7f * kFrameW * kFrameH) ++sprayFrames;
            }
        }
        for (Texture2D* t : textures) t->release();
    }
    brush->release();
    drop->release();
    EXPECT_GT(unchangedFrames, kRuns) << "no frame came out unchanged: the comparison proves nothing";
    EXPECT_GT(partialFrames, kRuns) << "no frame was drawn in part";
    EXPECT_GT(sprayFrames, kRuns) << "no spray was drawn in tiles";
}

// A frame-wide veil fading out and a panel growing under it, over a random scene that now and then changes (or
// the frame its scale): the scene's pixels come from the copy settled under them, and every frame is still the
// frame drawn whole. A frame that draws only the copy's rectangles, the panel, the veil and the corner fill is one
// the copy served.
TEST(RendererDamage, AFadeOverAStillSceneFromItsSettledCopyComesOutAsTheWholeFrame) {
    test::Harness h;
    Rng rng(20270102);
    Texture2D* brush = test::solidTexture(12, 12, 0xff000000u);
    Texture2D* veil = test::solidTexture(kFrameW, kFrameH, 0xc0c0c0c0u);
    constexpr int kFadeRuns = 20, kFadeFrames = 36, kFadeStep = 8, kPressFrames = 8;
    constexpr unsigned long long kServedComposites = 8;
    int served = 0;
    for (int run = 0; run < kFadeRuns; ++run) {
        std::vector<Texture2D*> textures;
        World w = randomWorld(rng, brush, run, textures);
        Texture2D* canvas = textures.back();
        Texture2D* panelPicture = textures[0];
        // One draw moves for the first frames, as the camera button's press runs under the flash: the copy holds
        // the draws under it, then is extended over it once it rests.
        const auto pressed = static_cast<std::size_t>(uniform(rng, 0, kDrawsPerScene - 1));
        FrameBuffer frame;
        frame.resize(kFrameW, kFrameH);
        Renderer r;
        for (int f = 0; f < kFadeFrames; ++f) {
            const bool whole = f == 0 || (uniform(rng, 0, 5) == 0 && change(rng, w, textures, brush, canvas));
            if (f < kPressFrames && pressed < w.draws.size()) w.draws[pressed].placement.tx += 1;
            // Drawn after the scene, as the spray is: the panel about the middle, then the veil over the frame.
            const float s = 0.1f + 0.04f * static_cast<float>(f), fs = w.frameScale;
            Draw panel{panelPicture,
                       AffineTransform{s, 0, 0, s, (kFrameW / fs - s * panelPicture->getContentSize().width) / 2,
                                       (kFrameH / fs - s * panelPicture->getContentSize().height) / 2},
                       255, kBlendAlphaPremultiplied, false, false};
            Draw fading{veil, AffineTransform{1 / fs, 0, 0, 1 / fs, 0, 0},
                        static_cast<std::uint8_t>(std::max(0, 250 - kFadeStep * f)), kBlendAlphaPremultiplied, false,
                        false};
            w.spray = {panel, fading};
            const unsigned long long before = r.compositeCount();
            r.beginFrame(frame.target(), whole);
            drawWorld(r, frame.target(), w);
            r.endFrame(kClear);
            if (r.compositeCount() - before <= kServedComposites) ++served;
            ASSERT_TRUE(sameAsWhole(frame, w)) << "run " << run << " frame " << f;
        }
        for (Texture2D* t : textures) t->release();
    }
    brush->release();
    veil->release();
    EXPECT_GT(served, kFadeRuns * kFadeFrames / 2) << "the settled copy served too few frames to prove anything";
}

// The copy is one frame's pixels, made for a fade and let go once the frame has rested a while; a renderer told to
// keep none lets go of it at once and makes none until it is allowed again.
TEST(RendererDamage, TheSettledCopyIsOneFrameGoesWhenTheFrameRestsAndIsKeptOnlyWhileAllowed) {
    test::Harness h;
    Texture2D* ground = test::solidTexture(100, 80, 0xff204080u);
    Texture2D* spot = test::solidTexture(20, 20, 0x80800000u);
    Texture2D* veil = test::solidTexture(100, 80, 0xc0c0c0c0u);
    FrameBuffer frame;
    frame.resize(100, 80);
    Renderer r;
    auto draw = [&](std::uint8_t veilOpacity) {
        r.beginFrame(frame.target(), false);
        r.pushTarget(frame.target(), AffineTransform{1, 0, 0, -1, 0, 80});
        r.drawTexture(*ground, AffineTransform::identity(), 255, kBlendAlphaPremultiplied, false);
        r.drawTexture(*spot, AffineTransform::translation(30.5f, 20), 255, kBlendAlphaPremultiplied, false);
        r.drawTexture(*veil, AffineTransform::identity(), veilOpacity, kBlendAlphaPremultiplied, false);
        r.popTarget();
        r.endFrame(Color4B{0, 0, 0, 255});
    };
    const auto fade = [&](int to) {
        std::size_t most = 0;
        for (int opacity = 250; opacity >= to; opacity -= 10) {
            draw(static_cast<std::uint8_t>(opacity));
            most = std::max(most, r.settledBytes());
        }
        return most;
    };
    EXPECT_EQ(fade(0), 100u * 80 * 4);
    for (int f = 0; f < 90; ++f) draw(0);
    EXPECT_EQ(r.settledBytes(), 0u);
    EXPECT_EQ(fade(130), 100u * 80 * 4);
    r.setSettledCopies(false);
    EXPECT_EQ(r.settledBytes(), 0u);
    EXPECT_EQ(fade(0), 0u);
    r.setSettledCopies(true);
    EXPECT_EQ(fade(0), 100u * 80 * 4);
    ground->release();
    spot->release();
    veil->release();
}

TEST(RendererDamage, AFrameWhereNothingChangedDrawsNothing) {
    test::Harness h;
    Texture2D* t = test::solidTexture(30, 20, 0xff00ff00u);
    FrameBuffer frame;
    frame.resize(100, 80);
    Renderer r;
    auto draw = [&](float x) {
        r.beginFrame(frame.target(), false);
        r.pushTarget(frame.target(), AffineTransform{1, 0, 0, -1, 0, 80});
        r.drawTexture(*t, AffineTransform::translation(x, 10), 255, kBlendAlphaPremultiplied, false);
        r.popTarget();
        return r.endFrame(Color4B{0, 0, 0, 255});
    };
    ASSERT_EQ(draw(10).size(), 1u);  // the first frame is drawn whole
    const unsigned long long before = r.compositeCount();
    EXPECT_TRUE(draw(10).empty());
    EXPECT_EQ(r.compositeCount(), before);
    const std::vector<Rect> moved = draw(15);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_LE(moved[0].size.width, 45);  // the old and the new place (and the reach of filtering), not the frame
    EXPECT_EQ(frame.pixels()[69 * 100 + 12], 0xff000000u);  // where it was is cleared
    EXPECT_EQ(frame.pixels()[69 * 100 + 40], 0xff00ff00u);
    t->release();
}
