// Widget touch flow: claim on a hit, report began/moved/ended/cancelled, share the touch with an enclosing scroll view.
#include "engine/ui/widget.h"

#include "engine/ui/ui_helpers.h"

namespace lume::ui {

// Turns the raw touches from a listener into one callback stream of began, moved, ended and
// cancelled. Each handler also shows the touch to the nearest enclosing widget, which may answer
// by calling cancelTrackedTouch on this one. From then on trackingCancelled_ keeps the callback
// quiet, while the enclosing widget goes on hearing the touch until it ends.
Widget::Widget() { setAnchorPoint({0.5f, 0.5f}); }

Widget::~Widget() = default;  // here, where the listener's class is complete

bool Widget::init() {
    if (!Node::init()) return false;
    setTouchEnabled(true);
    return true;
}

void Widget::setTouchEnabled(bool enabled) {
    // The listener itself is the enabled state, so this return also prevents registering a second
    // one.
    if (enabled == isTouchEnabled()) return;
    if (!enabled) {
        detachTouchListener(touchListener_);
        return;
    }
    // The stored swallow_ is applied here, so setSwallowTouches also works before touches are
    // enabled.
    touchListener_ = attachTouchListener(this, swallow_, &Widget::onTouchBegan, &Widget::onTouchMoved,
                                         &Widget::onTouchEnded, &Widget::onTouchCancelled);
}

void Widget::setSwallowTouches(bool swallow) {
    swallow_ = swallow;
    if (touchListener_) touchListener_->setSwallowTouches(swallow);
}

Rect Widget::touchAreaInNode() const {
    const Size size = getContentSize();
    return Rect(0, 0, size.width, size.height);
}

bool Widget::hitTest(Vec2 worldPoint) const {
    if (!getNodeToWorldTransform().apply(touchAreaInNode()).containsPoint(worldPoint)) return false;
    for (const Widget* w = getWidgetParent(); w; w = w->getWidgetParent()) {
        Rect clip;
        // A child scrolled out of view keeps its world rectangle. If the view spans y 200 to 750,
        // a button at 760 to 800 contains a touch at 770 but must not claim it.
        if (w->clipRectInWorld(clip) && !clip.containsPoint(worldPoint)) return false;
    }
    return true;
}

Widget* Widget::getWidgetParent() const {
    for (Node* n = getParent(); n; n = n->getParent())
        if (auto* w = dynamic_cast<Widget*>(n)) return w;
    return nullptr;
}

void Widget::setHighlighted(bool highlighted) {
    // onTouchMoved calls this on every move; the hook runs only when the state really changes.
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    onPressStateChanged();
}

void Widget::fire(TouchEventType type) {
    // Keep ourselves alive through a callback that might remove us from the scene.
    const RefPtr<Widget> keepAlive(this);
    if (touchCallback_) touchCallback_(this, type);
}

void Widget::propagateTouchEvent(TouchEventType type, Touch* touch) {
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, this, touch);
}

void Widget::cancelTrackedTouch() {
    if (trackingCancelled_) return;
    // Set before the callback fires, so a nested call returns at once and Cancelled is reported
    // once.
    trackingCancelled_ = true;
    setHighlighted(false);
    fire(TouchEventType::Cancelled);
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    if (!enabled_ || !isShownInTree(this) || !hitTest(touch->getLocation())) return false;
    trackingCancelled_ = false;
    setHighlighted(true);
    fire(TouchEventType::Began);
    propagateTouchEvent(TouchEventType::Began, touch);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    // The parent goes first: if it takes the touch over during this call, the check below stops a
    // Moved from following the Cancelled.
    propagateTouchEvent(TouchEventType::Moved, touch);
    if (trackingCancelled_) return;
    setHighlighted(hitTest(touch->getLocation()));
    fire(TouchEventType::Moved);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    propagateTouchEvent(TouchEventType::Ended, touch);
    if (trackingCancelled_) {
        // The callback has already heard Cancelled, so only the flag is cleared for the next
        // touch.
        trackingCancelled_ = false;
        return;
    }
    const bool inside = hitTest(touch->getLocation());
    setHighlighted(false);
    // A release outside the widget counts as Cancelled, so Ended can be treated as a tap.
    fire(inside ? TouchEventType::Ended : TouchEventType::Cancelled);
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    propagateTouchEvent(TouchEventType::Cancelled, touch);
    if (trackingCancelled_) {
        trackingCancelled_ = false;
        return;
    }
    setHighlighted(false);
    fire(TouchEventType::Cancelled);
}

}  // namespace lume::ui
