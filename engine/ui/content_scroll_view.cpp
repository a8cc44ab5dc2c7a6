// The content-offset scroll view: claimed touches drive one scroll gesture; the frame clock runs its fling.
#include "engine/ui/content_scroll_view.h"

#include <algorithm>

#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/input/touch.h"
#include "engine/ui/ui_helpers.h"

namespace lume {

namespace {
// Turns claimed touches, wheel travel and frame ticks into calls on _motion, then copies its
// offset to the container's position. applyOffset does that copy and tells the delegate. Touch
// handlers stamp positions with _clock, which tick advances, so gestures and flings run on the
// same time. Bounds are recomputed in tick and before presses, wheel steps and offset changes,
// because the container can be resized or scaled directly.
constexpr const char* kTickKey = "lume.ScrollView.tick";
// One finger scrolls; a second is claimed (it stops the drag); more are refused.
constexpr std::size_t kMaxClaimedTouches = 2;
}  // namespace

ScrollView* ScrollView::create(Size viewSize, Node* container) {
    ScrollView* view = new (std::nothrow) ScrollView();
    if (view && view->initWithViewSize(viewSize, container)) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

ScrollView::ScrollView() = default;
ScrollView::~ScrollView() = default;

bool ScrollView::init() { return initWithViewSize(Size(200, 200), nullptr); }

bool ScrollView::initWithViewSize(Size viewSize, Node* container) {
    if (!Node::init()) return false;
    // The container goes in first; setViewSize then recomputes the bounds with the real view size.
    setContainer(container ? container : Node::create());
    setViewSize(viewSize);
    setTouchEnabled(true);
    attachScrollListener(this, &ScrollView::onScroll);
    // Interval 0 runs tick on every frame, which both advances _clock and moves flings and glides.
    schedule([this](float dt) { tick(dt); }, 0, kTickKey);
    return true;
}

void ScrollView::setContainer(Node* container) {
    // A null container is ignored, so the view keeps the one it has.
    if (!container || container == _container) return;
    if (_container) removeChild(_container.get(), true);
    _container.reset(container);
    _container->setAnchorPoint({0, 0});
    _container->setPosition({0, 0});
    addChild(_container.get());
    // The motion keeps its own offset, so it is set to zero along with the new container's
    // position; otherwise it would still hold the old container's offset. The delegate is not told
    // of this reset.
    _motion.setOffset({0, 0});
    syncMotionBounds();
}

void ScrollView::setViewSize(Size size) {
    _viewSize = size;
    Node::setContentSize(size);
    syncMotionBounds();
}

void ScrollView::setContainerSize(Size size) {
    if (!_container) return;
    _container->setContentSize(size);
    syncMotionBounds();
}

Size ScrollView::getContainerSize() const { return _container ? _container->getContentSize() : Size(); }

void ScrollView::setBounceable(bool bounceable) {
    _bounceable = bounceable;
    _motion.setBounceEnabled(bounceable);
}

void ScrollView::setTouchEnabled(bool enabled) {
    // The listener itself is the flag, so a repeated call cannot attach a second one.
    if (enabled == isTouchEnabled()) return;
    if (!enabled) {
        detachTouchListener(_touchListener);
        // The gesture is forgotten with the listener: touches left in the list would count against
        // the limit in onTouchBegan and make onScroll refuse the wheel.
        _touches.clear();
        _dragging = _touchMoved = false;
        _motion.letGo();
        return;
    }
    _touchListener = attachTouchListener(this, _swallowTouches, &ScrollView::onTouchBegan, &ScrollView::onTouchMoved,
                                         &ScrollView::onTouchEnded, &ScrollView::onTouchCancelled);
}

void ScrollView::setSwallowTouches(bool swallow) {
    // Kept even without a listener, since setTouchEnabled passes it to the next one it attaches.
    _swallowTouches = swallow;
    if (_touchListener) _touchListener->setSwallowTouches(swallow);
}

// Uses the scaled content size. A 200 by 200 view over 500 by 800 content at scale 1 gives (-300,
// -600); content smaller than the view gives positive values.
Vec2 ScrollView::minContainerOffset() const {
    const Size content = getContainerSize();
    const float sx = _container ? _container->getScaleX() : 1;
    const float sy = _container ? _container->getScaleY() : 1;
    return {_viewSize.width - content.width * sx, _viewSize.height - content.height * sy};
}

Vec2 ScrollView::maxContainerOffset() const { return {0, 0}; }

void ScrollView::syncMotionBounds() {
    const Vec2 lo = minContainerOffset();
    const Vec2 hi = maxContainerOffset();
    // Content smaller than the view rests at its top-left corner.
    _motion.setBounds({std::min(lo.x, hi.x), lo.y}, {hi.x, std::max(lo.y, hi.y)});
    _motion.setAxes(_direction == Direction::Horizontal || _direction == Direction::Both,
                    _direction == Direction::Vertical || _direction == Direction::Both);
}

Vec2 ScrollView::getContentOffset() const { return _container ? _container->getPosition() : Vec2(); }

void ScrollView::applyOffset(Vec2 offset) {
    if (!_container) return;
    // The position is set before the delegate is called, so getContentOffset already gives the new
    // value there.
    _container->setPosition(offset);
    if (_delegate) _delegate->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    syncMotionBounds();
    if (animated) {
        setContentOffsetInDuration(offset, kAnimatedScrollSeconds);
        return;
    }
    // Only the immediate, bounce-free path clamps here: with a lower x bound of -300, an offset of
    // -350 becomes -300. With bounce on, the offset is applied as given. std::clamp needs ordered
    // limits, which syncMotionBounds provides.
    if (!_bounceable) {
        const Vec2 lo = _motion.lowerBound(), hi = _motion.upperBound();
        offset = {std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y)};
    }
    _motion.setOffset(offset);
    applyOffset(offset);
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds) {
    syncMotionBounds();
    // Only starts the glide; the container moves in later ticks.
    _motion.animateTo(offset, seconds);
}

Rect ScrollView::getViewRect() const { return worldRectOf(this); }

Vec2 ScrollView::fingerInView(Touch* touch) const { return convertToNodeSpace(touch->getLocation()); }

void ScrollView::tick(float dt) {
    _clock += dt;
    syncMotionBounds();
    // The container is written and the delegate told only when step returns true.
    if (_motion.step(dt)) applyOffset(_motion.offset());
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    if (!isShownInTree(this) || !_container) return false;
    // Once the drag has scrolled, _touchMoved turns further fingers away, so a late second touch
    // cannot stop it.
    if (_touches.size() >= kMaxClaimedTouches || _touchMoved || !getViewRect().containsPoint(touch->getLocation()))
        return false;
    if (std::find(_touches.begin(), _touches.end(), touch) == _touches.end()) {
        _touches.emplace_back(touch);
    }
    if (_touches.size() == 1) {
        _dragging = true;
        _touchMoved = false;
        syncMotionBounds();
        _motion.press(fingerInView(touch), _clock);
    } else {
        // No pinch zoom: a second finger ends the drag where it is.
        _dragging = false;
        _motion.letGo();
    }
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    if (std::find(_touches.begin(), _touches.end(), touch) == _touches.end()) return;
    // After a second finger has come and gone, one touch is left but _dragging stays false. The
    // remaining finger cannot take the drag up again; all touches must end before a new one
    // starts.
    if (_touches.size() != 1 || !_dragging) return;
    if (_motion.drag(fingerInView(touch), _clock)) {
        _touchMoved = true;
        // The delegate hears of a move only when the offset differs from the container's position.
        if (!(_motion.offset() == getContentOffset())) applyOffset(_motion.offset());
    }
}

// Unlike onTouchEnded, this passes no final finger position to the motion and applies no offset.
void ScrollView::forgetTouch(Touch* touch) {
    auto it = std::find(_touches.begin(), _touches.end(), touch);
    if (it == _touches.end()) return;
    _touches.erase(it);
    if (_touches.empty()) {
        _dragging = false;
        _touchMoved = false;
        _motion.letGo();
    }
}

void ScrollView::onTouchEnded(Touch* touch, Event*) {
    auto it = std::find(_touches.begin(), _touches.end(), touch);
    if (it == _touches.end()) return;
    // With two touches held, or after a second one ended the drag, release is skipped, as
    // onTouchBegan has already called letGo.
    if (_touches.size() == 1 && _dragging) {
        _motion.release(fingerInView(touch), _clock);
        if (!(_motion.offset() == getContentOffset())) applyOffset(_motion.offset());
    }
    _touches.erase(it);
    if (_touches.empty()) {
        _dragging = false;
        _touchMoved = false;
    }
}

void ScrollView::onTouchCancelled(Touch* touch, Event*) { forgetTouch(touch); }

bool ScrollView::onScroll(Vec2 location, Vec2 travel) {
    // The scroll listener is attached in initWithViewSize and setTouchEnabled leaves it alone, so
    // the enabled state has to be tested here.
    if (!isTouchEnabled() || !isShownInTree(this) || !_container || !_touches.empty()) return false;
    if (!getViewRect().containsPoint(location)) return false;
    syncMotionBounds();
    // The result is true even when scrollBy reports no movement, as at the end of the content.
    if (_motion.scrollBy(travel)) applyOffset(_motion.offset());
    return true;
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    visitScrollView(*this, _container.get(), _viewSize, renderer, parentToWorld);
}

std::string ScrollView::describeForDump() const { return offsetForDump(getContentOffset()); }

}  // namespace lume
