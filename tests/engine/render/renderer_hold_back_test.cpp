// Held-back frame draws: an opaque draw spares what it covers beneath it, and the frame comes out exactly as
// drawing each in turn makes it (seeded scenes against the renderer with holding back switched off), at the
// design scale and at the other scales of a screen, where layers come from resampled copies.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <memory>
#include <random>
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/frame_buffer.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "tests/engine/render/random_scene.h"
#include "tests/engine/render/render_fixture.h"
#include "tests/support/harness.h"

using namespace lume;
using namespace lume::test::random_scene;

namespace {

// The frame's scales the scenes take turns at: the design size, a phone, the desktop window, tablets.
constexpr float kFrameScales[] = {1.0f, 0.5f, 0.75f, 1.5f, 2.0f};
constexpr int kScenes = 60 * static_cast<int>(std::size(kFrameScales));

// With asParticles, each run of tinted draws of one texture and blend goes as one particle system.
std::vector<std::uint32_t> drawScene(const std::vector<Draw>& scene, float frameScale, bool holdBack,
                                     unsigned long long* composites, bool asParticles = false) {
    FrameBuffer frame;
    frame.resize(kFrameW, kFrameH);
    frame.clear(Color4B{10, 20, 30, 255});
    Renderer r;
    r.setHoldBack(holdBack);
    r.pushTarget(frame.target(), AffineTransform{frameScale, 0, 0, -frameScale, 0, static_cast<float>(kFrameH)});
    std::vector<ParticleQuad> system;
    const Draw* systemDraw = nullptr;
    auto endSystem = [&] {
        if (systemDraw) r.drawParticles(*systemDraw->texture, system, systemDraw->blend);
        system.clear();
        systemDraw = nullptr;
    };
    for (const Draw& d : scene) {
        if (d.tinted) {
            // Particles, held with the other draws: white ones are plain copies, the others tinted as they land.
            const Color4F tint = d.opacity % 2 ? Color4F{1, 1, 1, 1} : Color4F{1, 0.5f, 0.25f, 0.75f};
            if (!asParticles) {
                r.drawTextureTinted(*d.texture, d.placement, tint, d.blend);
                continue;
            }
            if (systemDraw && (systemDraw->texture != d.texture || !(systemDraw->blend == d.blend))) endSystem();
            systemDraw = &d;
            system.push_back(ParticleQuad{d.placement, tint});
        } else {
            endSystem();
            r.drawTexture(*d.texture, d.placement, d.opacity, d.blend, d.flipped);
        }
    }
    endSystem();
    r.popTarget();
    if (composites) *composites = r.compositeCount();
    return std::vector<std::uint32_t>(frame.pixels(), frame.pixels() + kFrameW * kFrameH);
}

TEST(RendererHoldBack, SeededScenesComeOutAsDrawingEachInTurn) {
    test::Harness h;  // drains what the test autoreleased when it ends
    Rng rng(20261223);
    Texture2D* brush = test::solidTexture(20, 20, 0xff000000u);
    unsigned long long spared[2] = {0, 0};  // at the design scale, at the others
    for (int scene = 0; scene < kScenes; ++scene) {
        std::vector<Texture2D*> textures;
        for (int i = 0; i < 5; ++i) textures.push_back(randomTexture(rng));
        textures.push_back(erasedCanvas(rng, brush));
        const std::vector<Draw> draws = randomScene(rng, textures);
        const float frameScale = kFrameScales[scene % std::size(kFrameScales)];
        unsigned long long held = 0, plain = 0;
        const std::vector<std::uint32_t> expected = drawScene(draws, frameScale, false, &plain);
        const std::vector<std::uint32_t> actual = drawScene(draws, frameScale, true, &held);
        for (const bool asParticles : {false, true}) {
            const std::vector<std::uint32_t>& got =
                asParticles ? drawScene(draws, frameScale, true, nullptr, true) : actual;
            std::size_t differing = 0, first = 0;
            for (std::size_t i = 0; i < expected.size(); ++i) {
                if (expected[i] != got[i] && differing++ == 0) first = i;
            }
            EXPECT_EQ(differing, 0u) << "scene " << scene << " at scale " << frameScale
                                     << (asParticles ? " as particle systems" : "") << ": first at x "
                                     << first % kFrameW << ", y " << first / kFrameW;
        }
        if (held < plain) ++spared[frameScale == 1.0f ? 0 : 1];
        for (Texture2D* t : textures) t->release();
    }
    brush->release();
    EXPECT_GT(spared[0], 0u) << "no scene let an opaque draw spare anything: the comparison proves nothing";
    EXPECT_GT(spared[1], 0u) << "no scaled scene let an opaque copy spare anything";
}

// An opaque picture filtered upright (the snapshot panel as it grows), at scales down to a shrink and up past
// double, on fractional places and at the screen's scales, over a scene: held, its inside is drawn as a source copy
// and its edge over, and the frame is the one drawing it at once gives.
TEST(RendererHoldBack, AnOpaquePictureScaledUprightComesOutAsDrawingItAtOnce) {
    test::Harness h;
    Rng rng(20270103);
    constexpr float kScales[] = {0.55f, 0.7f, 0.93f, 1.07f, 1.37f, 2.5f};
    constexpr int kPictureW = 61, kPictureH = 47;
    std::unique_ptr<std::uint32_t[]> px(new std::uint32_t[kPictureW * kPictureH]);
    for (int i = 0; i < kPictureW * kPictureH; ++i)
        px[static_cast<std::size_t>(i)] = 0xff000000u | (static_cast<std::uint32_t>(i) * 2654435761u >> 8);
    Texture2D* picture = Texture2D::createWithPixels(kPictureW, kPictureH, std::move(px));
    picture->retain();
    Texture2D* ground = randomTexture(rng);
    for (const float frameScale : kFrameScales) {
        for (const float scale : kScales) {
            const float x = static_cast<float>(uniform(rng, -20, 80)) + 0.37f;
            const float y = static_cast<float>(uniform(rng, -20, 60)) + 0.61f;
            const std::vector<Draw> draws = {
                Draw{ground, AffineTransform{1.3f, 0, 0, 1.3f, 0, 0}, 255, kBlendAlphaPremultiplied, false, false},
                Draw{picture, AffineTransform{scale, 0, 0, scale, x, y}, 255, kBlendAlphaPremultiplied, false, false}};
            const std::vector<std::uint32_t> expected = drawScene(draws, frameScale, false, nullptr);
            const std::vector<std::uint32_t> got = drawScene(draws, frameScale, true, nullptr);
            std::size_t differing = 0, first = 0;
            for (std::size_t i = 0; i < expected.size(); ++i)
                if (expected[i] != got[i] && differing++ == 0) first = i;
            EXPECT_EQ(differing, 0u) << "scale " << scale << " at (" << x << ", " << y << "), frame scale "
                                     << frameScale << ": first at x " << first % kFrameW << ", y " << first / kFrameW;
        }
    }
    picture->release();
    ground->release();
}

// What a texture says is opaque must be opaque in every pixel, also after erasing stamps.
TEST(RendererHoldBack, OpaqueRectanglesAreOpaqueInEveryPixel) {
    test::Harness h;  // drains what the test autoreleased when it ends
    Rng rng(7);
    Texture2D* brush = test::solidTexture(7, 9, 0x80000000u);
    int opaqueFound = 0;
    for (int k = 0; k < 20; ++k) {
        for (Texture2D* t : {randomTexture(rng), erasedCanvas(rng, brush)}) {
            const int w = t->getPixelsWide(), h = t->getPixelsHigh();
            for (int i = 0; i < 200; ++i) {
                const int x0 = uniform(rng, 0, w - 1), y0 = uniform(rng, 0, h - 1);
                const int x1 = uniform(rng, x0 + 1, std::min(w, x0 + 40));
                const int y1 = uniform(rng, y0 + 1, std::min(h, y0 + 40));
                if (!t->isOpaqueOver(Rect(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                                          static_cast<float>(y1 - y0))))
                    continue;
                ++opaqueFound;
                for (int y = y0; y < y1; ++y) {
                    for (int x = x0; x < x1; ++x) ASSERT_EQ(t->pixels()[y * w + x] >> 24, 255u) << x << "," << y;
                }
            }
            EXPECT_FALSE(t->isOpaqueOver(Rect(-1, 0, 2, 2))) << "outside the texture is never opaque";
            t->release();
        }
    }
    EXPECT_GT(opaqueFound, 0);
    brush->release();
}

TEST(RendererHoldBack, ADrawUnderAnOpaqueCopyCostsNothingAndReadsSeeEveryDraw) {
    test::Harness h;  // drains what the test autoreleased when it ends
    Texture2D* below = test::solidTexture(64, 64, 0x80400000u);
    Texture2D* cover = test::solidTexture(96, 96, 0xff00ff00u);
    FrameBuffer frame;
    frame.resize(100, 100);
    frame.clear(Color4B{0, 0, 0, 255});
    Renderer r;
    r.pushTarget(frame.target(), AffineTransform{1, 0, 0, -1, 0, 100});
    r.drawTexture(*below, AffineTransform::translation(10, 10), 255, kBlendAlphaPremultiplied, false);
    r.drawTexture(*cover, AffineTransform::translation(2, 2), 255, kBlendAlphaPremultiplied, false);
    EXPECT_EQ(r.compositeCount(), 1u);
    EXPECT_EQ(frame.pixels()[50 * 100 + 50], 0xff00ff00u);
    EXPECT_EQ(frame.pixels()[0], 0xff000000u) << "the clear still shows where nothing covers it";
    r.drawTexture(*below, AffineTransform::translation(0, 0), 255, kBlendAlphaPremultiplied, false);
    EXPECT_EQ(frame.pixels()[99 * 100 + 0], 0xff400000u) << "a read settles what was held back";
    r.popTarget();
    below->release();
    cover->release();
}

}  // namespace

namespace {

TEST(RendererHoldBack, ATextureLetGoOfWhileHeldIsStillDrawn) {
    test::Harness h;  // drains what the test autoreleased when it ends
    Texture2D* t = test::solidTexture(8, 8, 0xff112233u);
    AutoreleasePool::instance().drain();  // our reference is the last one
    FrameBuffer frame;
    frame.resize(8, 8);
    frame.clear(Color4B{0, 0, 0, 255});
    Renderer r;
    r.pushTarget(frame.target(), AffineTransform{1, 0, 0, -1, 0, 8});
    r.drawTexture(*t, AffineTransform::identity(), 255, kBlendAlphaPremultiplied, false);
    t->release();
    r.popTarget();
    EXPECT_EQ(frame.pixels()[0], 0xff112233u);
}

}  // namespace

namespace {

// Rows of a hard-edged shape that end short of its bounds leave clear pixels inside them: the shape is not
// opaque, and those pixels stay as they were, whether draws are held back or not.
TEST(RendererHoldBack, AHardEdgedShapeLeavesTheClearCornersOfItsBoundsAlone) {
    test::Harness h;
    constexpr int kSide = 64;
    std::unique_ptr<std::uint32_t[]> px(new std::uint32_t[kSide * kSide]);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) px[y * kSide + x] = (y < kSide / 2 || x < kSide / 2) ? 0xff3060c0u : 0u;
    Texture2D* shape = Texture2D::createWithPixels(kSide, kSide, std::move(px));
    EXPECT_FALSE(shape->isOpaqueOver(Rect(0, 0, kSide, kSide)));
    for (bool holdBack : {false, true}) {
        FrameBuffer frame;
        frame.resize(kSide, kSide);
        frame.clear(Color4B{10, 20, 30, 255});
        Renderer r;
        r.setHoldBack(holdBack);
        r.pushTarget(frame.target(), AffineTransform{1, 0, 0, -1, 0, kSide});
        r.drawTexture(*shape, AffineTransform::identity(), 255, kBlendAlphaPremultiplied, false);
        r.popTarget();
        EXPECT_EQ(frame.pixels()[(kSide - 1) * kSide + kSide - 1], 0xff0a141eu) << "held back: " << holdBack;
        EXPECT_EQ(frame.pixels()[0], 0xff3060c0u);
    }
}

}  // namespace

// A particle drawn straight into a render texture from a copy large enough to be made band by band reads the
// rows it covers made, as a lone tinted draw does.
TEST(RendererHoldBack, AParticleDrawnAtOnceFromALargeCopyReadsItsRowsMade) {
    test::Harness h;
    constexpr int kSide = 64, kDrawn = 600;  // a 600 x 600 copy is past the size made whole at once
    constexpr float kScale = static_cast<float>(kDrawn) / kSide;
    const AffineTransform placing{kScale, 0, 0, kScale, 10, 10};
    const Color4F tint{1, 0.5f, 0.25f, 0.75f};
    Texture2D* alone = test::solidTexture(kSide, kSide, 0xff336699u);
    Texture2D* asParticle = test::solidTexture(kSide, kSide, 0xff336699u);
    test::Canvas expected(640, 640), got(640, 640);
    expected.renderer().drawTextureTinted(*alone, placing, tint, kBlendAlphaPremultiplied);
    got.renderer().drawParticles(*asParticle, {ParticleQuad{placing, tint}}, kBlendAlphaPremultiplied);
    EXPECT_NE(expected.at(300, 300), 0u);
    EXPECT_TRUE(std::equal(expected.pixels(), expected.pixels() + 640 * 640, got.pixels()));
    alone->release();
    asParticle->release();
}
