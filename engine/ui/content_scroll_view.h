// lume::ScrollView: the content-offset scroll view under the table view. A view rectangle over a container
// node whose position is the content offset; every change of the offset is told to the scroll listener.
#pragma once
#include <vector>

#include "engine/base/ref_ptr.h"
#include "engine/scene/node.h"
#include "engine/ui/scroll_motion.h"

namespace lume {

class Event;
class EventListenerTouchOneByOne;
class ScrollView;
class Touch;

// The scroll listener.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) {}
    virtual void scrollViewDidZoom(ScrollView* view) {}
};

class ScrollView : public Node {
public:
    enum class Direction { None = -1, Horizontal = 0, Vertical = 1, Both = 2 };

    // Glide time of an animated setContentOffset.
    static constexpr float kAnimatedScrollSeconds = 0.15f;

    static ScrollView* create(Size viewSize, Node* container = nullptr);
    ~ScrollView() override;
    bool init() override;
    // The container (a new empty node when null) is added as the only scrolled child.
    virtual bool initWithViewSize(Size viewSize, Node* container = nullptr);

    // The container's position in the view. Without bounce the offset is held inside the limits.
    void setContentOffset(Vec2 offset, bool animated = false);
    Vec2 getContentOffset() const;
    void setContentOffsetInDuration(Vec2 offset, float seconds);
    // The offsets at which the container's top-right / bottom-left corners meet the view's.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    void setViewSize(Size size);
    Size getViewSize() const { return _viewSize; }
    // The node's own content size is the view size.
    void setContentSize(Size size) override { setViewSize(size); }
    // The scrolled content's size (the container's content size).
    void setContainerSize(Size size);
    Size getContainerSize() const;
    Node* getContainer() const { return _container.get(); }
    void setContainer(Node* container);

    virtual void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    void setBounceable(bool bounceable);
    bool isBounceable() const { return _bounceable; }
    // Off: no listener, no touch reaches the view (nor a subclass's handlers).
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchListener != nullptr; }
    void setSwallowTouches(bool swallow);

    bool isDragging() const { return _dragging; }
    // The touch in progress has travelled far enough to scroll.
    bool isTouchMoved() const { return _touchMoved; }
    // A fling, bounce or glide is under way.
    bool isScrolling() const { return _motion.isMoving(); }

    void setDelegate(ScrollViewDelegate* delegate) { _delegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return _delegate; }

    // The view rectangle in world points.
    Rect getViewRect() const;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // A wheel over the view while it takes touches and no finger holds it moves it as a drag of the same travel
    // would, within the same bounds, and it settles the same way.
    bool onScroll(Vec2 location, Vec2 travel);

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    std::string describeForDump() const override;

protected:
    ScrollView();  // out of line, like the destructor, where Touch and the listener's class are complete
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);

    // Drops a touch from the in-progress list with no scrolling and no notification.
    void forgetTouch(Touch* touch);
    // Moves the container and tells the listener.
    void applyOffset(Vec2 offset);
    void syncMotionBounds();
    void tick(float dt);
    Vec2 fingerInView(Touch* touch) const;

    RefPtr<Node> _container;
    Size _viewSize;
    Direction _direction = Direction::Both;
    bool _bounceable = true;
    bool _dragging = false;
    bool _touchMoved = false;
    std::vector<RefPtr<Touch>> _touches;  // the touches this view claimed, in order of beginning
    ScrollViewDelegate* _delegate = nullptr;
    RefPtr<EventListenerTouchOneByOne> _touchListener;
    bool _swallowTouches = true;
    ScrollMotion _motion;
    double _clock = 0;
};

}  // namespace lume
