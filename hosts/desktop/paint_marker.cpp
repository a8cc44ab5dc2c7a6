// The marker's rule and its ring, drawn once into a small texture: a dark edge around a white line, so it shows on
// light skin and dark hair alike.
#include "hosts/desktop/paint_marker.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace lume {

namespace {
constexpr int kRingPixels = 64;  // drawn at this size, shown at kRingDiameterPoints
constexpr float kWhiteRadius = 0.36f, kWhiteHalfWidth = 0.06f;  // of the texture's size
constexpr float kEdgeHalfWidth = 0.11f;
constexpr std::uint8_t kEdgeAlpha = 150;

// Coverage of a band of the given half width around radius r at distance d, with a one-pixel soft edge.
float band(float d, float r, float halfWidth) {
    return std::clamp(halfWidth - std::fabs(d - r) + 0.5f, 0.0f, 1.0f);
}

Texture2D* makeRing() {
    const int n = kRingPixels;
    auto pixels = std::make_unique<std::uint32_t[]>(static_cast<std::size_t>(n * n));
    const float centre = static_cast<float>(n) / 2;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - centre, static_cast<float>(y) + 0.5f - centre);
            const float white = band(d, kWhiteRadius * n, kWhiteHalfWidth * n);
            const float edge = band(d, kWhiteRadius * n, kEdgeHalfWidth * n) * kEdgeAlpha / 255.0f;
            // White over the dark edge, premultiplied.
            const float alpha = white + edge * (1 - white);
            const auto a = static_cast<std::uint32_t>(alpha * 255 + 0.5f);
            const auto v = static_cast<std::uint32_t>(white * 255 + 0.5f);
            pixels[static_cast<std::size_t>(y * n + x)] = a << 24 | v << 16 | v << 8 | v;
        }
    return Texture2D::createWithPixels(n, n, std::move(pixels));
}
}  // namespace

PaintMarker::PaintMarker() = default;
PaintMarker::~PaintMarker() = default;

void PaintMarker::pointerHeld(Vec2 pointer) {
    if (!held_) spot_.reset();
    held_ = true;
    pointer_ = pointer;
}

void PaintMarker::pointerLifted() {
    held_ = false;
    spot_.reset();
}

void PaintMarker::painted(Vec2 spot) {
    if (held_) spot_ = spot;
}

std::optional<Vec2> PaintMarker::shownAt() const {
    if (!held_ || !spot_) return std::nullopt;
    const Rect screen(0, 0, kDesignSize.width, kDesignSize.height);
    if (!screen.containsPoint(*spot_) || spot_->distance(pointer_) <= kNearPointerPoints) return std::nullopt;
    return spot_;
}

bool PaintMarker::paint(Renderer& renderer) {
    const std::optional<Vec2> at = shownAt();
    if (!at) return false;
    if (!ring_) ring_.reset(makeRing());
    if (!ring_) return false;
    const float scale = kRingDiameterPoints / static_cast<float>(kRingPixels);
    const float half = kRingDiameterPoints / 2;
    const AffineTransform place = AffineTransform::translation(at->x - half, at->y - half) *
                                  AffineTransform::scaling(scale, scale);
    renderer.drawTexture(*ring_, place, 255, kBlendAlphaPremultiplied, false);
    return true;
}

}  // namespace lume
