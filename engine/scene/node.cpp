// Node: the tree, its drawing order, placement maths, and the glue to timers, actions and listeners.
#include "engine/scene/node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "engine/base/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/render/renderer.h"
#include "engine/scene/node_actions.h"
#include "engine/scene/runtime.h"
#include "engine/schedule/scheduler.h"

namespace lume {

namespace {
// Letting go needs no engine: with none running, nothing holds a timer, action or listener of a node.
template <class LetGo>
void ifRunning(LetGo letGo) {
    // installed() may give null, so teardown passes quietly; code that adds children, timers or
    // actions calls current() instead.
    if (Runtime* runtime = Runtime::installed()) letGo(*runtime);
}
}  // namespace

Node::Node() = default;

Node* Node::create() { return createAutoreleased<Node>(); }

// Children get neither onExit nor cleanup from here, unlike those removed through detachChild:
// each loses its parent link and the reference insertChild took.
Node::~Node() {
    // Children may outlive us if someone else holds them; they must not point back at a dead parent.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    ifRunning([this](Runtime& runtime) {
        runtime.actions().removeAllActionsFromTarget(this);
        runtime.scheduler().unscheduleAll(this);
        runtime.eventDispatcher().removeEventListenersForNode(this);
    });
}

void Node::setPosition(Vec2 position) { position_ = position; }

void Node::addChild(Node* child) {
    // The null test stands here because the child's own z-order and tag are read before
    // insertChild can check the pointer.
    if (child) insertChild(child, child->localZOrder_, child->tag_);
}

void Node::addChild(Node* child, int localZOrder) {
    if (child) insertChild(child, localZOrder, child->tag_);
}

void Node::addChild(Node* child, int localZOrder, int tag) { insertChild(child, localZOrder, tag); }

void Node::insertChild(Node* child, int localZOrder, int tag) {
    if (!child || child == this) return;
    // A node has at most one parent: to move it, remove it from the old one first.
    if (child->parent_) {
        logError("Node::addChild: the child already has a parent; not added");
        return;
    }
    // Balanced by the release in detachChild or in the destructor.
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->tag_ = tag;
    child->orderOfArrival_ = Runtime::current().nextOrderOfArrival();
    children_.push_back(child);
    // Sorting waits until someone asks for the order, so adding many children in a row costs one
    // sort.
    childrenDirty_ = true;
    // Last, so that the child's onEnter already finds its parent and place set. Under a node that
    // is not running, the child waits for the parent's onEnter.
    if (running_) child->onEnter();
}

void Node::detachChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // The child leaves and cleans up while still linked to its parent; the release comes last
    // because it may destroy the child.
    if (running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    children_.erase(it);
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child) detachChild(child, cleanup);
}

void Node::removeFromParent() {
    // The parent's release may destroy this node, so nothing may touch its members after this
    // call.
    if (parent_) parent_->removeChild(this, true);
}

void Node::removeAllChildren() {
    // detachChild erases from children_, which would break a loop over the vector itself.
    std::vector<Node*> copy = children_;
    for (Node* child : copy) detachChild(child, true);
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_) return;
    // By z-order, then arrival: (z 0, arrival 5), (z -1, arrival 9), (z 0, arrival 3) become (-1,
    // 9), (0, 3), (0, 5).
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenDirty_ = false;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

// Looks at direct children only. With duplicate tags the first in stored order wins, which need
// not be drawing order while a sort is pending.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    // Setting the same z-order again must not cost the node its place among its equals.
    if (z == localZOrder_) return;
    localZOrder_ = z;
    orderOfArrival_ = Runtime::current().nextOrderOfArrival();
    if (parent_) parent_->childrenDirty_ = true;
}

// With anchor (0.5, 0.5), size 100 x 40, scale 2 and position (10, 20), the translation is (10 - 2
// * 50, 20 - 2 * 20) = (-90, -20). The content's centre (50, 20) then lands on (10, 20), the
// position itself.
AffineTransform Node::getNodeToParentTransform() const {
    const float ax = anchor_.x * contentSize_.width;
    const float ay = anchor_.y * contentSize_.height;
    return {scaleX_, 0, 0, scaleY_, position_.x - scaleX_ * ax, position_.y - scaleY_ * ay};
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor multiplies from the left, so a point passes through the innermost transform
    // first.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

void Node::onEnter() {
    // Set before the children enter: a child added during the loop is missing from the copy, but
    // insertChild sees the flag and enters it.
    running_ = true;
    Runtime& runtime = Runtime::current();
    runtime.scheduler().resumeTarget(this);
    runtime.actions().resumeTarget(this);
    std::vector<Node*> copy = getChildren();
    for (Node* child : copy) child->onEnter();
}

// Timers and actions are only paused here, so a node that enters again carries on with them;
// cleanup is what drops them.
void Node::onExit() {
    running_ = false;
    ifRunning([this](Runtime& runtime) {
        runtime.scheduler().pauseTarget(this);
        runtime.actions().pauseTarget(this);
    });
    std::vector<Node*> copy = children_;
    for (Node* child : copy) child->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    ifRunning([this](Runtime& runtime) { runtime.eventDispatcher().removeEventListenersForNode(this); });
    std::vector<Node*> copy = children_;
    for (Node* child : copy) child->cleanup();
}

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // A node outside a running scene starts its action paused, and onEnter resumes it. The timers
    // below follow the same rule.
    Runtime::current().actions().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    ifRunning([this](Runtime& runtime) { runtime.actions().removeAllActionsFromTarget(this); });
}

void Node::stopAction(Action* action) {
    if (action) ifRunning([action](Runtime& runtime) { runtime.actions().removeAction(action); });
}

std::size_t Node::getNumberOfRunningActions() const {
    Runtime* runtime = Runtime::installed();
    return runtime ? runtime->actions().numberOfRunningActions(this) : 0;
}

void Node::schedule(ScheduleCallback callback, float interval, const std::string& key) {
    Runtime::current().scheduler().schedule(this, std::move(callback), interval, key, !running_);
}

void Node::scheduleOnce(ScheduleCallback callback, float delay, const std::string& key) {
    Runtime::current().scheduler().scheduleOnce(this, std::move(callback), delay, key, !running_);
}

void Node::unschedule(const std::string& key) {
    ifRunning([this, &key](Runtime& runtime) { runtime.scheduler().unschedule(this, key); });
}

void Node::unscheduleAllCallbacks() {
    ifRunning([this](Runtime& runtime) { runtime.scheduler().unscheduleAll(this); });
}

bool Node::isScheduled(const std::string& key) const {
    Runtime* runtime = Runtime::installed();
    return runtime && runtime->scheduler().isScheduled(this, key);
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // Hiding a node hides its whole subtree, since the children are reached only from here.
    if (!visible_) return;
    const AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    // The walk needs the sorted list from getChildren: it draws the node itself at the first child
    // whose z-order is not negative.
    walkInDrawOrder(getChildren(), [&](Node* child) { child->visit(renderer, toWorld); },
                    [&] { draw(renderer, toWorld); });
}

void Node::visit() {
    // The parent's transform, not this node's: the other visit multiplies in the node's own.
    const AffineTransform parentToWorld = parent_ ? parent_->getNodeToWorldTransform() : AffineTransform::identity();
    visit(Runtime::current().renderer(), parentToWorld);
}

std::string Node::getKindName() const {
    // Through the reference to a polymorphic object, typeid gives the most derived class, so
    // subclasses need no override.
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // If demangling fails, the mangled name serves instead. The demangled buffer comes from
    // malloc, hence the free below, which accepts null.
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    std::free(demangled);
    const auto colon = name.rfind("::");
    // "lume::Sprite" has its last "::" at 4, so the name starts at 6: "Sprite".
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace lume
