// UI scroll view: its own touches and those its child widgets share with it drive one scroll gesture.
#include "engine/ui/scroll_view.h"

#include <algorithm>

#include "engine/input/touch.h"
#include "engine/ui/ui_helpers.h"

namespace lume::ui {

namespace {
// Feeds touches, wheel scrolls and frame time into motion_ and copies the resulting offset to the
// container's position. The view's own touch handlers and the events shared by child widgets meet
// in press, dragTo and lift, where tracked_ admits one finger at a time. Between touches, tick
// advances flings and bounces. The bounds come from the view and container sizes, so syncBounds
// runs after a size or direction change and again before each gesture.
constexpr const char* kTickKey = "lume.ui.ScrollView.tick";
}

ScrollView* ScrollView::create() { return createAutoreleased<ScrollView>(); }

ScrollView::~ScrollView() = default;  // here, where Touch is complete

bool ScrollView::init() {
    if (!Widget::init()) return false;
    setAnchorPoint({0, 0});
    container_ = Node::create();
    // The base call is needed because this class's own addChild would put the container inside
    // itself.
    Node::addChild(container_);
    schedule([this](float dt) { tick(dt); }, 0, kTickKey);
    attachScrollListener(this, &ScrollView::onScroll);
    syncBounds();
    return true;
}

void ScrollView::setDirection(Direction direction) {
    direction_ = direction;
    syncBounds();
}

void ScrollView::setContentSize(Size size) {
    Node::setContentSize(size);
    // There is no container to resize until init has created it.
    if (!container_) return;
    // Passing the current size again enlarges a container that is now smaller than the view; it
    // also returns the view to the top-left corner.
    setInnerContainerSize(container_->getContentSize());
}

// The container must have its new size before syncBounds reads it. With a view 300 high and a
// container 1000 high, the final position is y = -700, where the top edges meet.
void ScrollView::setInnerContainerSize(Size size) {
    const Size view = getContentSize();
    size = {std::max(size.width, view.width), std::max(size.height, view.height)};
    container_->setContentSize(size);
    syncBounds();
    // Show the top-left corner: the container's top edge at the view's top edge.
    setInnerContainerPosition({0, view.height - size.height});
}

Size ScrollView::getInnerContainerSize() const { return container_->getContentSize(); }

Vec2 ScrollView::getInnerContainerPosition() const { return container_->getPosition(); }

// Both copies of the offset change together, or the next applyMotion would put the old one back.
// The position is not clamped; on a scrolling axis, tick brings one outside the bounds back.
void ScrollView::setInnerContainerPosition(Vec2 position) {
    motion_.setOffset(position);
    container_->setPosition(position);
}

void ScrollView::setBounceEnabled(bool enabled) {
    bounce_ = enabled;
    motion_.setBounceEnabled(enabled);
}

void ScrollView::addChild(Node* child) { container_->addChild(child); }
void ScrollView::addChild(Node* child, int localZOrder) { container_->addChild(child, localZOrder); }
void ScrollView::addChild(Node* child, int localZOrder, int tag) { container_->addChild(child, localZOrder, tag); }

// A 200 x 300 view over a 500 x 1000 container gives x from -300 to 0 and y from -700 to 0. If the
// container was resized directly to a height of 200, both y bounds become 100, which pins it to
// the top.
void ScrollView::syncBounds() {
    if (!container_) return;
    const Size view = getContentSize();
    const Size inner = container_->getContentSize();
    const bool horizontal = direction_ == Direction::Horizontal || direction_ == Direction::Both;
    const bool vertical = direction_ == Direction::Vertical || direction_ == Direction::Both;
    motion_.setAxes(horizontal, vertical);
    // x from "right edges meet" to "left edges meet"; y from "top edges meet" to "bottom edges meet".
    motion_.setBounds({std::min(0.0f, view.width - inner.width), view.height - inner.height},
                      {0, std::max(0.0f, view.height - inner.height)});
}

bool ScrollView::clipRectInWorld(Rect& rect) const {
    rect = worldRectOf(this);
    return true;
}

// Measured in the view's space because the container moves with the drag, and its own coordinates
// would shift under the finger.
Vec2 ScrollView::fingerInView(Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

void ScrollView::applyMotion() { container_->setPosition(motion_.offset()); }

void ScrollView::tick(float dt) {
    // Gesture times are sums of frame steps, so touches handled between two ticks share the same
    // time.
    clock_ += dt;
    if (motion_.step(dt)) applyMotion();
}

void ScrollView::press(Touch* touch) {
    if (tracked_) return;  // one finger scrolls; others are ignored
    tracked_.reset(touch);
    // The container is reachable through getInnerContainer and may have changed size since the
    // last sync.
    syncBounds();
    motion_.press(fingerInView(touch), clock_);
}

bool ScrollView::dragTo(Touch* touch) {
    if (touch != tracked_) return false;
    const bool scrolling = motion_.drag(fingerInView(touch), clock_);
    if (scrolling) applyMotion();
    return scrolling;
}

// The position is applied even without a fling, since release may have taken in a last finger
// movement. tracked_ is cleared last, which lets the next finger in.
void ScrollView::lift(Touch* touch, bool fling) {
    if (touch != tracked_) return;
    if (fling) motion_.release(fingerInView(touch), clock_);
    else motion_.letGo();
    applyMotion();
    tracked_.reset();
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    switch (type) {
        case TouchEventType::Began:
            // Only the start checks the enabled flags, so a scroll under way still ends properly
            // if the view is disabled meanwhile.
            if (isTouchEnabled() && isEnabled()) press(touch);
            break;
        case TouchEventType::Moved:
            // Once the finger has travelled far enough to scroll, the child's press is over.
            if (dragTo(touch) && sender) sender->cancelTrackedTouch();
            break;
        case TouchEventType::Ended: lift(touch, true); break;
        case TouchEventType::Cancelled: lift(touch, false); break;
    }
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    // The tracked_ test also refuses a touch while one shared by a child is scrolling the view.
    if (!isEnabled() || !isShownInTree(this) || !hitTest(touch->getLocation()) || tracked_) return false;
    press(touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) { dragTo(touch); }

// Returns true whenever the view accepts the wheel, even if the offset did not change, as at an
// end without bounce.
bool ScrollView::onScroll(Vec2 location, Vec2 travel) {
    if (!isTouchEnabled() || !isEnabled() || !isShownInTree(this) || !hitTest(location) || tracked_) return false;
    syncBounds();
    if (motion_.scrollBy(travel)) applyMotion();
    return true;
}
void ScrollView::onTouchEnded(Touch* touch, Event*) { lift(touch, true); }
void ScrollView::onTouchCancelled(Touch* touch, Event*) { lift(touch, false); }

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // Only the container is clipped to the view rectangle; other direct children are drawn
    // unclipped.
    visitScrollView(*this, container_, getContentSize(), renderer, parentToWorld);
}

std::string ScrollView::describeForDump() const { return offsetForDump(getInnerContainerPosition()); }

}  // namespace lume::ui
