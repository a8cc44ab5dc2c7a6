// The UI widget base: a node that takes touches through its own listener and reports them to one callback.
// A widget inside a scroll view shows its touches to that view, which may take a drag over.
#pragma once
#include <functional>

#include "engine/base/ref_ptr.h"
#include "engine/scene/node.h"

namespace lume {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace lume

namespace lume::ui {

enum class TextureResType { Local = 0, Plist = 1 };

class Widget : public Node {
public:
    enum class TouchEventType { Began = 0, Moved = 1, Ended = 2, Cancelled = 3 };
    using TouchEventCallback = std::function<void(Ref* sender, TouchEventType type)>;

    ~Widget() override;

    void addTouchEventListener(TouchEventCallback callback) { touchCallback_ = std::move(callback); }

    // A widget that takes no touches has no listener at all.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchListener_ != nullptr; }
    void setSwallowTouches(bool swallow);
    // A disabled widget keeps its listener but claims nothing.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isHighlighted() const { return highlighted_; }

    // True when the world point lies in the widget's content rectangle and no enclosing scroll view clips it away.
    virtual bool hitTest(Vec2 worldPoint) const;
    // The area that takes touches, in the widget's own space: its content rectangle unless a kind says otherwise.
    virtual Rect touchAreaInNode() const;

    // An enclosing scroll view hears the touches its descendants claim, so it can turn one into a drag.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {}
    // The touch this widget follows was taken over (it became a scroll): the callback hears cancelled,
    // and the rest of that touch is ignored.
    void cancelTrackedTouch();

    // The view rectangle (world points) that clips descendants; widgets that do not clip answer false.
    virtual bool clipRectInWorld(Rect& rect) const { return false; }

    bool init() override;

protected:
    Widget();

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // Pressed look on or off.
    virtual void onPressStateChanged() {}

    void setHighlighted(bool highlighted);
    void fire(TouchEventType type);
    // The nearest enclosing widget, or null.
    Widget* getWidgetParent() const;
    void propagateTouchEvent(TouchEventType type, Touch* touch);

private:
    RefPtr<EventListenerTouchOneByOne> touchListener_;
    TouchEventCallback touchCallback_;
    bool swallow_ = true;
    bool enabled_ = true;
    bool highlighted_ = false;
    bool trackingCancelled_ = false;
};

}  // namespace lume::ui
