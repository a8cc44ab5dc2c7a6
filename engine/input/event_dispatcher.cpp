// Touch and key dispatch in scene-graph priority: the node drawn front-most hears first.
#include "engine/input/event_dispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/input/event_listener.h"

namespace lume {

namespace {

// Holds a reference to each listener for the length of one dispatch, so callbacks may remove listeners safely.
template <class T>
std::vector<RefPtr<T>> holdEach(const std::vector<T*>& items) {
    return {items.begin(), items.end()};
}

}  // namespace

bool EventDispatcher::isLive(const EventListener* l) const {
    return l->isRegistered() && l->isEnabled() && l->getAssociatedNode() && stage_ &&
           stage_->isOnStage(l->getAssociatedNode());
}

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() { clear(); }

void EventDispatcher::clear() {
    claims_.clear();
    std::vector<RefPtr<EventListener>> copy;
    copy.swap(listeners_);
    for (RefPtr<EventListener>& l : copy) {
        l->registered_ = false;
        l.reset();
    }
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->registered_) return;
    listener->node_ = node;
    listener->registered_ = true;
    listeners_.emplace_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    const RefPtr<EventListener> held = std::move(*it);  // let go last
    listeners_.erase(it);
    listener->registered_ = false;
    listener->node_ = nullptr;
}

void EventDispatcher::removeEventListenersForNode(Node* node) {
    std::vector<EventListener*> doomed;
    for (const RefPtr<EventListener>& l : listeners_)
        if (l->node_ == node) doomed.push_back(l.get());
    for (EventListener* l : doomed) removeEventListener(l);
}

template <class Kind>
std::vector<Kind*> EventDispatcher::listenersInPriorityOrder() const {
    std::vector<Kind*> result;
    if (!stage_ || listeners_.empty()) return result;
    // Filled in the order listeners were added, so those of one node keep that order.
    std::unordered_map<const Node*, std::vector<Kind*>> byNode;
    for (const RefPtr<EventListener>& l : listeners_)
        if (auto* mine = dynamic_cast<Kind*>(l.get())) byNode[l->node_].push_back(mine);
    if (byNode.empty()) return result;
    std::vector<Node*> order;
    stage_->collectInDrawOrder(order);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto mine = byNode.find(*it);
        if (mine != byNode.end()) result.insert(result.end(), mine->second.begin(), mine->second.end());
    }
    return result;
}

void EventDispatcher::touchBegan(int id, Vec2 location) {
    if (!enabled_) return;
    if (claims_.count(id)) touchCancelled(id, location);  // a lost end: close the old touch first
    Touch* touch = Touch::create(id, location);
    claims_[id].touch.reset(touch);
    const auto ordered = holdEach(listenersInPriorityOrder<EventListenerTouchOneByOne>());
    for (const RefPtr<EventListenerTouchOneByOne>& held : ordered) {
        EventListenerTouchOneByOne* tl = held.get();
        if (!isLive(tl)) continue;
        Event event(Event::Type::Touch);
        const bool claimed = tl->onTouchBegan ? tl->onTouchBegan(touch, &event) : false;
        if (!claims_.count(id)) return;  // the dispatcher was cleared from inside the callback
        if (claimed) {
            claims_[id].claimers.emplace_back(tl);
            if (tl->isSwallowTouches()) break;
        }
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchClaimed(int id, Vec2 location, Phase phase) {
    auto it = claims_.find(id);
    if (it == claims_.end()) return;
    // Copies, held through the callbacks whatever they do to the claim; let go of the touch first, then the claimers.
    const std::vector<RefPtr<EventListenerTouchOneByOne>> claimers = it->second.claimers;
    const RefPtr<Touch> held = it->second.touch;
    Touch* touch = held.get();
    touch->moveTo(location);
    // The touch is over before its callbacks run, so a callback sees only the touches still in progress.
    if (phase != Phase::Moved) claims_.erase(it);
    for (const RefPtr<EventListenerTouchOneByOne>& tl : claimers) {
        if (!isLive(tl.get())) continue;
        Event event(Event::Type::Touch);
        switch (phase) {
            case Phase::Moved:
                if (tl->onTouchMoved) tl->onTouchMoved(touch, &event);
                break;
            case Phase::Ended:
                if (tl->onTouchEnded) tl->onTouchEnded(touch, &event);
                break;
            case Phase::Cancelled:
                if (tl->onTouchCancelled) tl->onTouchCancelled(touch, &event);
                break;
        }
        if (event.isStopped()) break;
    }
}

void EventDispatcher::touchMoved(int id, Vec2 location) {
    if (enabled_) dispatchClaimed(id, location, Phase::Moved);
}

void EventDispatcher::touchEnded(int id, Vec2 location) {
    if (enabled_) dispatchClaimed(id, location, Phase::Ended);
}

void EventDispatcher::touchCancelled(int id, Vec2 location) {
    if (enabled_) dispatchClaimed(id, location, Phase::Cancelled);
}

void EventDispatcher::cancelAllTouches() {
    // One at a time from the front: each dispatch takes its claim out before its callbacks run.
    while (!claims_.empty()) {
        const auto first = claims_.begin();
        dispatchClaimed(first->first, first->second.touch->getLocation(), Phase::Cancelled);
    }
}

void EventDispatcher::keyReleased(KeyCode key) {
    if (!enabled_) return;
    const auto ordered = holdEach(listenersInPriorityOrder<EventListenerKeyboard>());
    for (const RefPtr<EventListenerKeyboard>& held : ordered) {
        EventListenerKeyboard* kl = held.get();
        if (!isLive(kl)) continue;
        Event event(Event::Type::Keyboard);
        if (kl->onKeyReleased) kl->onKeyReleased(key, &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::scrolled(Vec2 location, Vec2 travel) {
    if (!enabled_) return;
    const auto ordered = holdEach(listenersInPriorityOrder<EventListenerScroll>());
    for (const RefPtr<EventListenerScroll>& held : ordered)
        if (isLive(held.get()) && held->onScroll && held->onScroll(location, travel)) return;
}

std::vector<Touch*> EventDispatcher::touchesInProgress() const {
    std::vector<Touch*> touches;
    for (const auto& [id, claim] : claims_) touches.push_back(claim.touch.get());
    return touches;
}

}  // namespace lume
