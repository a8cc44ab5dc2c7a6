// The short message after a share ("Link copied"), drawn at the top of the screen, clear of the snapshot
// panel and its buttons, fading by itself; it may carry an offer to open the pictures folder.
#pragma once
#include <memory>
#include <string>

#include "engine/base/geometry.h"

namespace lume {

class Renderer;
class TextLine;

class ShareNotice {
public:
    static constexpr double kHoldSeconds = 2.0;
    static constexpr double kHoldWithOfferSeconds = 5.0;  // time to reach the offer with the mouse
    static constexpr double kFadeSeconds = 0.6;

    ShareNotice();
    ~ShareNotice();

    // Shows the message from `now` (seconds on any steady clock), with the folder offer when asked.
    void show(const std::string& message, bool offerFolder, double now);
    // 1 while it holds, falling to 0 over the fade, 0 once gone.
    float opacity(double now) const;
    bool isShown(double now) const { return opacity(now) > 0; }
    // A click at a design point on the offer while the message shows.
    bool hitsOffer(Vec2 point, double now) const;
    // The pointer is here: the offer under it shows so.
    void hover(Vec2 point) { hovered_ = offerButton().containsPoint(point); }

    bool paint(Renderer& renderer, double now);

    // Where the message and the offer are, in design points.
    static Rect messageArea(bool withOffer);
    static Rect offerButton();

private:
    std::string message_;
    bool offer_ = false;
    double shownAt_ = 0;
    bool everShown_ = false;
    bool hovered_ = false;
    struct Texts;
    std::unique_ptr<Texts> texts_;  // remade when the message changes
};

}  // namespace lume
