// The UI scroll view: a view rectangle over a larger inner container that the finger drags, flings and bounces.
// It starts showing the top-left corner of the container; children added to it go into the container.
#pragma once
#include "engine/ui/scroll_motion.h"
#include "engine/ui/widget.h"

namespace lume::ui {

class ScrollView : public Widget {
public:
    enum class Direction { None = 0, Vertical = 1, Horizontal = 2, Both = 3 };

    static ScrollView* create();
    ~ScrollView() override;

    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }
    // The view size (what is shown). The container is kept at least this large.
    void setContentSize(Size size) override;
    // The scrolling container's size; the view then shows the container's top-left corner.
    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const;
    Node* getInnerContainer() const { return container_; }
    // The container's position in the view (the content offset).
    Vec2 getInnerContainerPosition() const;
    void setInnerContainerPosition(Vec2 position);

    void setBounceEnabled(bool enabled);
    bool isBounceEnabled() const { return bounce_; }
    // No scroll bar is drawn whatever this says; kept so the game can state what it wants.
    void setScrollBarEnabled(bool enabled) { scrollBarEnabled_ = enabled; }
    bool isScrollBarEnabled() const { return scrollBarEnabled_; }

    // Children go into the inner container.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;

    bool clipRectInWorld(Rect& rect) const override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    std::string describeForDump() const override;

    // The gesture, for tests that look at its state.
    const ScrollMotion& motion() const { return motion_; }

    bool init() override;

protected:
    ScrollView() = default;
    template <class T, class... Args>
    friend T* lume::createAutoreleased(Args&&... args);
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    // A wheel over the view while no finger holds it moves it as a drag of the same travel would.
    bool onScroll(Vec2 location, Vec2 travel);

private:
    void syncBounds();
    void applyMotion();
    void tick(float dt);
    void press(Touch* touch);
    // True when the touch has become a scroll.
    bool dragTo(Touch* touch);
    void lift(Touch* touch, bool fling);
    Vec2 fingerInView(Touch* touch) const;

    Node* container_ = nullptr;
    Direction direction_ = Direction::Vertical;
    bool bounce_ = false;
    bool scrollBarEnabled_ = true;
    ScrollMotion motion_;
    RefPtr<Touch> tracked_;  // held while the finger is down
    double clock_ = 0;
};

}  // namespace lume::ui
