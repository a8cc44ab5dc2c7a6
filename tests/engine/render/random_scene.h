// Seeded random scenes for the renderer's proofs: textures with opaque, soft, clear and nearly opaque tiles, an
// erased canvas, and draws of them at every kind of placement, blend and opacity.
#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/render/frame_buffer.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace lume::test::random_scene {

constexpr int kFrameW = 150;
constexpr int kFrameH = 110;
constexpr int kDrawsPerScene = 14;

using Rng = std::mt19937;

inline int uniform(Rng& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

inline std::uint32_t premultiplied(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return (a << 24) | ((r * a / 255) << 16) | ((g * a / 255) << 8) | (b * a / 255);
}

// The side of the squares over which textures keep their opacity (Texture2D::isOpaqueOver).
constexpr int kTileSide = 32;

// Tiles of kTileSide that are opaque, soft, transparent or opaque but for one pixel: the cases that
// decide whether a tile may hide what lies beneath.
inline Texture2D* randomTexture(Rng& rng) {
    const int w = uniform(rng, 1, 3) == 1 ? uniform(rng, 4, 40) : uniform(rng, 40, 130);
    const int h = uniform(rng, 1, 3) == 1 ? uniform(rng, 4, 40) : uniform(rng, 40, 100);
    const int columns = (w + kTileSide - 1) / kTileSide;
    const int rows = (h + kTileSide - 1) / kTileSide;
    std::vector<int> kind(static_cast<std::size_t>(columns) * rows);
    for (int& k : kind) k = uniform(rng, 0, 5);
    std::unique_ptr<std::uint32_t[]> px(new std::uint32_t[static_cast<std::size_t>(w) * h]);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int k = kind[static_cast<std::size_t>(y / kTileSide) * columns + x / kTileSide];
            std::uint32_t a = 255;
            if (k == 3) a = static_cast<std::uint32_t>(uniform(rng, 0, 255));
            if (k == 4) a = 0;
            if (k == 5 && x % kTileSide == 7 && y % kTileSide == 11) a = 254;
            px[static_cast<std::size_t>(y) * w + x] = premultiplied(a, static_cast<std::uint32_t>(uniform(rng, 0, 255)),
                                                                    static_cast<std::uint32_t>(uniform(rng, 0, 255)),
                                                                    static_cast<std::uint32_t>(uniform(rng, 0, 255)));
        }
    }
    Texture2D* t = Texture2D::createWithPixels(w, h, std::move(px));
    t->retain();
    return t;
}

// An opaque canvas with erasing stamps in it, as the spa's face canvas is after a stroke.
inline Texture2D* erasedCanvas(Rng& rng, Texture2D* brush) {
    const int w = uniform(rng, 60, 150), h = uniform(rng, 60, 110);
    std::unique_ptr<std::uint32_t[]> px(new std::uint32_t[static_cast<std::size_t>(w) * h]);
    for (int i = 0; i < w * h; ++i)
        px[static_cast<std::size_t>(i)] = 0xff000000u | (static_cast<std::uint32_t>(i) * 2654435761u >> 8);
    Texture2D* canvas = Texture2D::createWithPixels(w, h, std::move(px));
    canvas->retain();
    // Opacity known before the stamps, so they must take tiles out as they land.
    canvas->isOpaqueOver(Rect(0, 0, 1, 1));
    Renderer r;
    r.pushTarget(canvas->renderTarget(), AffineTransform{1, 0, 0, -1, 0, static_cast<float>(h)});
    for (int i = uniform(rng, 0, 4); i > 0; --i) {
        r.drawTexture(*brush, AffineTransform::translation(static_cast<float>(uniform(rng, -10, w)),
                                                           static_cast<float>(uniform(rng, -10, h))),
                      static_cast<std::uint8_t>(uniform(rng, 1, 255)), kBlendErase, false);
    }
    r.popTarget();
    return canvas;
}

struct Draw {
    Texture2D* texture;
    AffineTransform placement;
    std::uint8_t opacity;
    BlendFunc blend;
    bool flipped;
    bool tinted;
};

inline AffineTransform randomPlacement(Rng& rng) {
    const float x = static_cast<float>(uniform(rng, -30, kFrameW));
    const float y = static_cast<float>(uniform(rng, -30, kFrameH));
    switch (uniform(rng, 0, 5)) {
        case 0: return AffineTransform::translation(x + 0.4f, y + 0.7f);
        case 1: return AffineTransform{0.8f, 0, 0, 0.8f, x, y};
        case 2: return AffineTransform{0.3f, 0, 0, 0.3f, x, y};
        default: return AffineTransform::translation(x, y);  // whole pixels: the draws that may hide others
    }
}

inline std::vector<Draw> randomScene(Rng& rng, const std::vector<Texture2D*>& textures) {
    std::vector<Draw> scene;
    for (int i = 0; i < kDrawsPerScene; ++i) {
        const int blend = uniform(rng, 0, 9);
        scene.push_back(Draw{textures[static_cast<std::size_t>(uniform(rng, 0, static_cast<int>(textures.size()) - 1))],
                             randomPlacement(rng),
                             static_cast<std::uint8_t>(uniform(rng, 0, 2) == 0 ? uniform(rng, 0, 255) : 255),
                             blend == 0 ? kBlendAdditive : (blend == 1 ? kBlendErase : kBlendAlphaPremultiplied),
                             uniform(rng, 0, 7) == 0, uniform(rng, 0, 9) == 0});
    }
    return scene;
}

}  // namespace lume::test::random_scene
