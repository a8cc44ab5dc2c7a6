// The shared pieces of the overlay's look.
#include "hosts/desktop/overlay_look.h"

#include <algorithm>
#include <utility>

#include "engine/render/renderer.h"

namespace lume {

// Alpha is scaled by an opacity clamped to 0 to 1 and rounded to nearest: 255 at 0.5 gives 128.
// drawButton() fades its fill this way and hands the same opacity to TextLine::draw(), so box and
// text fade together.
Color4B look::faded(Color4B color, float opacity) {
    color.a = static_cast<std::uint8_t>(std::clamp(opacity, 0.0f, 1.0f) * static_cast<float>(color.a) + 0.5f);
    return color;
}

TextLine::TextLine(std::string text, float fontSize, Color4B color)
    : text_(std::move(text)), fontSize_(fontSize), color_(color) {}

void TextLine::draw(Renderer& renderer, Vec2 centre, float opacity) {
    if (!label_) {
        label_.reset(Label::createWithTTF(text_, look::kFontFile, fontSize_));
        // Without a label nothing is drawn, and label_ stays empty, so the next draw tries again.
        if (!label_) return;
        label_->setTextColor(color_);
    }
    label_->setPosition(centre);
    label_->setOpacity(static_cast<std::uint8_t>(std::clamp(opacity, 0.0f, 1.0f) * 255.0f + 0.5f));
    label_->visit(renderer, AffineTransform::identity());
}

void drawButton(Renderer& renderer, const Rect& area, Color4B fill, TextLine& text, float opacity) {
    renderer.fillRect(area, look::faded(fill, opacity), AffineTransform::identity());
    text.draw(renderer, Vec2(area.getMidX(), area.getMidY()), opacity);
}

}  // namespace lume
