// The message's timing and layout. The snapshot panel fills the middle of the screen (y 150 to 870 at its full
// size) with its buttons in its bottom row, so the message sits above it, near the top edge.
#include "hosts/desktop/share_notice.h"

#include <algorithm>

#include "engine/render/renderer.h"
#include "hosts/desktop/overlay_look.h"

namespace lume {

namespace {
constexpr float kTopGap = 24;          // from the top of the screen to the message's box
constexpr float kWidth = 440;  // clear of the panel's cancel button at its top-right corner
constexpr float kMessageHeight = 64;
constexpr float kOfferHeight = 58;     // the offer's button row added below the message
constexpr float kOfferInset = 10;      // around the offer's button inside the box
constexpr float kMessageFontSize = 32;
constexpr float kOfferFontSize = 28;
const char* const kOfferText = "Open pictures folder";
}  // namespace

struct ShareNotice::Texts {
    explicit Texts(const std::string& message) : message(message, kMessageFontSize, look::kPaper) {}
    TextLine message;
    TextLine offer{kOfferText, kOfferFontSize, look::kPaper};
};

ShareNotice::ShareNotice() = default;
ShareNotice::~ShareNotice() = default;

Rect ShareNotice::messageArea(bool withOffer) {
    const float height = kMessageHeight + (withOffer ? kOfferHeight : 0);
    return Rect((kDesignSize.width - kWidth) / 2, kDesignSize.height - kTopGap - height, kWidth, height);
}

Rect ShareNotice::offerButton() {
    const Rect box = messageArea(true);
    return Rect(box.getMinX() + kOfferInset, box.getMinY() + kOfferInset, box.size.width - 2 * kOfferInset,
                kOfferHeight - kOfferInset);
}

void ShareNotice::show(const std::string& message, bool offerFolder, double now) {
    if (!texts_ || message != message_) texts_ = std::make_unique<Texts>(message);
    message_ = message;
    offer_ = offerFolder;
    shownAt_ = now;
    everShown_ = true;
}

float ShareNotice::opacity(double now) const {
    if (!everShown_ || now < shownAt_) return 0;
    const double hold = offer_ ? kHoldWithOfferSeconds : kHoldSeconds;
    const double fading = now - shownAt_ - hold;
    if (fading <= 0) return 1;
    return static_cast<float>(std::max(0.0, 1.0 - fading / kFadeSeconds));
}

bool ShareNotice::hitsOffer(Vec2 point, double now) const {
    return offer_ && isShown(now) && offerButton().containsPoint(point);
}

bool ShareNotice::paint(Renderer& renderer, double now) {
    const float o = opacity(now);
    if (o <= 0 || !texts_) return false;
    const Rect box = messageArea(offer_);
    renderer.fillRect(box, look::faded(look::kNote, o), AffineTransform::identity());
    texts_->message.draw(renderer, Vec2(box.getMidX(), box.getMaxY() - kMessageHeight / 2), o);
    if (offer_) drawButton(renderer, offerButton(), hovered_ ? look::kAccentHovered : look::kAccent, texts_->offer, o);
    return true;
}

}  // namespace lume
