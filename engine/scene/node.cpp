// Node: the tree, its drawing order, placement maths, and the glue to timers, actions and listeners.
#include "engine/scene/node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "engine/actions/action.h"
#include "engine/actions/action_manager.h"
#include "engine/base/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/platform/director.h"
#include "engine/render/renderer.h"
#include "engine/schedule/scheduler.h"

namespace lume {

namespace {
// Keeps a tree of reference-counted children and passes timers, actions, listeners and drawing on
// to the objects the Director owns. Adding a child retains it, stamps it from this shared counter
// and marks the list dirty; sorting waits until getChildren is called, as visit does. onEnter and
// onExit carry the running state down the subtree, resuming or pausing timers and actions, while
// cleanup removes them. Transforms are not cached: each call works them out from the current
// fields and the chain of parents.
std::uint64_t g_arrivalCounter = 0;
}

Node::Node() = default;

Node* Node::create() { return createAutoreleased<Node>(); }

Node::~Node() {
    // Children may outlive us if someone else holds them; they must not point back at a dead parent.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    Director* director = Director::getInstance();
    // These calls identify the node by its address, so they must come before its memory goes.
    director->getActionManager().removeAllActionsFromTarget(this);
    director->getScheduler().unscheduleAll(this);
    director->getEventDispatcher().removeEventListenersForNode(this);
}

void Node::setPosition(Vec2 position) { position_ = position; }

// The child keeps the z-order and tag it already has; reading them is why null is tested here as
// well as in insertChild.
void Node::addChild(Node* child) {
    if (child) insertChild(child, child->localZOrder_, child->tag_);
}

void Node::addChild(Node* child, int localZOrder) {
    if (child) insertChild(child, localZOrder, child->tag_);
}

void Node::addChild(Node* child, int localZOrder, int tag) { insertChild(child, localZOrder, tag); }

void Node::insertChild(Node* child, int localZOrder, int tag) {
    if (!child || child == this) return;
    if (child->parent_) {
        logError("Node::addChild: the child already has a parent; not added");
        return;
    }
    // This reference is the tree's own; detachChild or the destructor gives it back.
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->tag_ = tag;
    // A child added again gets a new stamp, so it goes after siblings of equal z-order.
    child->orderOfArrival_ = ++g_arrivalCounter;
    children_.push_back(child);
    childrenDirty_ = true;
    // Comes last so that onEnter finds the child linked and listed. Under a parent that is not
    // running, the child waits for the parent's own onEnter.
    if (running_) child->onEnter();
}

void Node::detachChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // onExit and cleanup run while parent_ is still set, so overrides can reach the parent.
    if (running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    children_.erase(it);
    // May free the child, so nothing may touch it afterwards.
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child) detachChild(child, cleanup);
}

void Node::removeFromParent() {
    if (parent_) parent_->removeChild(this, true);
}

void Node::removeAllChildren() {
    // detachChild erases from children_, which would upset a loop over the list itself.
    std::vector<Node*> copy = children_;
    for (Node* child : copy) detachChild(child, true);
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_) return;
    // Children with z-orders 1, 0, 0 and arrivals 5, 6, 7 end up in arrival order 6, 7, 5.
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenDirty_ = false;
}

// The reference is to the live list: adding or removing children can invalidate iterators into it,
// so callers that do so must loop over a copy.
const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

// Looks at direct children only and does not sort first, so among duplicate tags the winner
// depends on the list's present order.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    // Setting the same z-order again keeps the node's place among its equals.
    if (z == localZOrder_) return;
    localZOrder_ = z;
    orderOfArrival_ = ++g_arrivalCounter;
    if (parent_) parent_->childrenDirty_ = true;
}

// The anchor lands on the position. With size 100x50, anchor (0.5, 0.5), scale 2 and position (10,
// 20), the translation is (-90, -30), which carries content point (50, 25) to (10, 20).
AffineTransform Node::getNodeToParentTransform() const {
    const float ax = anchor_.x * contentSize_.width;
    const float ay = anchor_.y * contentSize_.height;
    return {scaleX_, 0, 0, scaleY_, position_.x - scaleX_ * ax, position_.y - scaleY_ * ay};
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each parent multiplies from the left, so the node's own transform is applied first and the
    // root's last.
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
    // Set before the children are entered: one added meanwhile is entered by insertChild, and the
    // copy below keeps it from being entered twice.
    running_ = true;
    Director* director = Director::getInstance();
    director->getScheduler().resumeTarget(this);
    director->getActionManager().resumeTarget(this);
    std::vector<Node*> copy = getChildren();
    for (Node* child : copy) child->onEnter();
}

void Node::onExit() {
    running_ = false;
    Director* director = Director::getInstance();
    director->getScheduler().pauseTarget(this);
    director->getActionManager().pauseTarget(this);
    std::vector<Node*> copy = children_;
    for (Node* child : copy) child->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Director::getInstance()->getEventDispatcher().removeEventListenersForNode(this);
    std::vector<Node*> copy = children_;
    for (Node* child : copy) child->cleanup();
}

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // The last argument reports a node that is not running; onEnter later calls resumeTarget for
    // it.
    Director::getInstance()->getActionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { Director::getInstance()->getActionManager().removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) {
    if (action) Director::getInstance()->getActionManager().removeAction(action);
}

std::size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager().numberOfRunningActions(this);
}

void Node::schedule(ScheduleCallback callback, float interval, const std::string& key) {
    Director::getInstance()->getScheduler().schedule(this, std::move(callback), interval, key, !running_);
}

void Node::scheduleOnce(ScheduleCallback callback, float delay, const std::string& key) {
    Director::getInstance()->getScheduler().scheduleOnce(this, std::move(callback), delay, key, !running_);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler().unschedule(this, key); }

void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler().unscheduleAll(this); }

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler().isScheduled(this, key);
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!visible_) return;
    const AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    // A reference to children_ itself, so draw and the children's visits must not add or remove
    // children of this node.
    const std::vector<Node*>& kids = getChildren();
    std::size_t i = 0;
    // Relies on the sorted order: with z-orders -1, 0 and 2, the first is drawn before the node,
    // the other two after it.
    for (; i < kids.size() && kids[i]->localZOrder_ < 0; ++i) kids[i]->visit(renderer, toWorld);
    draw(renderer, toWorld);
    for (; i < kids.size(); ++i) kids[i]->visit(renderer, toWorld);
}

void Node::visit() {
    const AffineTransform parentToWorld = parent_ ? parent_->getNodeToWorldTransform() : AffineTransform::identity();
    visit(Director::getInstance()->getRenderer(), parentToWorld);
}

std::string Node::getKindName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // If demangling fails, the raw type name stands in.
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    // __cxa_demangle allocates its result with malloc, so it is freed here; free accepts null.
    std::free(demangled);
    const auto colon = name.rfind("::");
    // "lume::Sprite" becomes "Sprite"; a name without "::" is kept whole.
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace lume
