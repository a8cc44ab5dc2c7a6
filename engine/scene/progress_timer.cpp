// Progress timer of bar type: the covered span per axis, taken to whole pixels and drawn as a part of the picture.
#include "engine/scene/progress_timer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"

namespace lume {

namespace {

constexpr float kFullPercentage = 100.0f;

struct Span {
    int begin, end;  // pixels along one axis
};

// The shown span of an axis of `length` pixels: it grows from the midpoint outwards in proportion to the part;
// an axis whose rate is 0 is always whole.
Span coveredSpan(int length, float midpoint, float rate, float part) {
    const float shown = std::clamp(rate * part + (1.0f - rate), 0.0f, 1.0f);
    const float m = std::clamp(midpoint, 0.0f, 1.0f);
    const int begin = static_cast<int>(std::lround((m - m * shown) * static_cast<float>(length)));
    const int end = static_cast<int>(std::lround((m + (1.0f - m) * shown) * static_cast<float>(length)));
    return {begin, end};
}

}  // namespace

ProgressTimer::ProgressTimer() { setAnchorPoint({0.5f, 0.5f}); }

ProgressTimer::~ProgressTimer() = default;  // here, where Sprite is complete

ProgressTimer* ProgressTimer::create(Sprite* sprite) { return createAutoreleased<ProgressTimer>(sprite); }

bool ProgressTimer::init(Sprite* sprite) {
    sprite_.reset(sprite);
    if (sprite_) setContentSize(sprite_->getContentSize());
    return true;
}

void ProgressTimer::setMidpoint(Vec2 midpoint) {
    midpoint_ = Vec2{std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f)};
}

void ProgressTimer::setBarChangeRate(Vec2 rate) {
    rate_ = Vec2{std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f)};
}

void ProgressTimer::setPercentage(float percentage) { percentage_ = std::clamp(percentage, 0.0f, kFullPercentage); }

Rect ProgressTimer::coveredPixels() const {
    Texture2D* texture = sprite_ ? sprite_->getTexture() : nullptr;
    if (!texture || texture->isEmpty()) return Rect();
    const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    if (type_ != Type::Bar) return Rect(0, 0, static_cast<float>(w), static_cast<float>(h));
    const float part = percentage_ / kFullPercentage;
    const Span x = coveredSpan(w, midpoint_.x, rate_.x, part);
    // The midpoint counts y upwards; picture rows count downwards.
    const Span yUp = coveredSpan(h, midpoint_.y, rate_.y, part);
    return Rect(static_cast<float>(x.begin), static_cast<float>(h - yUp.end), static_cast<float>(x.end - x.begin),
                static_cast<float>(yUp.end - yUp.begin));
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    Texture2D* texture = sprite_ ? sprite_->getTexture() : nullptr;
    if (!texture || texture->isEmpty() || getOpacity() == 0) return;
    const Rect part = coveredPixels();
    if (part.size.width <= 0 || part.size.height <= 0) return;
    // The part sits where it lies in the whole picture: its bottom-left corner in node space.
    const float h = static_cast<float>(texture->getPixelsHigh());
    const float texel = texture->pointsPerPixel();  // the part is in the picture's pixels, the node in points
    const AffineTransform toPart = AffineTransform::translation(part.getMinX() * texel, (h - part.getMaxY()) * texel);
    renderer.drawTextureRect(*texture, part, nodeToWorld * toPart, getOpacity(), sprite_->getBlendFunc(),
                             sprite_->isFlippedX());
}

std::string ProgressTimer::describeForDump() const {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, " percentage=%g", static_cast<double>(percentage_));
    return buffer;
}

}  // namespace lume
