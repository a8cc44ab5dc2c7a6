// Touch and key dispatch in scene-graph priority: the node drawn front-most hears first.
#include "engine/input/event_dispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/input/event_listener.h"
#include "engine/platform/director.h"
#include "engine/scene/scene.h"

namespace lume {

namespace {

// Nodes in the order they are drawn (negative z-orders before their parent).
void collectInDrawOrder(Node* node, std::vector<Node*>& out) {
    const std::vector<Node*>& kids = node->getChildren();
    std::size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) collectInDrawOrder(kids[i], out);
    out.push_back(node);
    for (; i < kids.size(); ++i) collectInDrawOrder(kids[i], out);
}

// Holds a reference for the length of one dispatch, so callbacks may remove listeners safely.
struct RetainedList {
    std::vector<EventListener*> items;
    ~RetainedList() {
        for (EventListener* l : items) l->release();
    }
};

bool isTouchListener(const EventListener* l) { return dynamic_cast<const EventListenerTouchOneByOne*>(l) != nullptr; }

bool isLive(const EventListener* l) {
    return l->isRegistered() && l->isEnabled() && l->getAssociatedNode() && l->getAssociatedNode()->isRunning();
}

}  // namespace

EventDispatcher::~EventDispatcher() { clear(); }

void EventDispatcher::clear() {
    for (auto& [id, claim] : claims_) {
        for (auto* l : claim.claimers) l->release();
        claim.touch->release();
    }
    claims_.clear();
    std::vector<EventListener*> copy;
    copy.swap(listeners_);
    for (EventListener* l : copy) {
        l->registered_ = false;
        l->release();
    }
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->registered_) return;
    listener->retain();
    listener->node_ = node;
    listener->registered_ = true;
    listeners_.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    listeners_.erase(it);
    listener->registered_ = false;
    listener->node_ = nullptr;
    listener->release();
}

void EventDispatcher::removeEventListenersForNode(Node* node) {
    std::vector<EventListener*> doomed;
    for (EventListener* l : listeners_)
        if (l->node_ == node) doomed.push_back(l);
    for (EventListener* l : doomed) removeEventListener(l);
}

std::vector<EventListener*> EventDispatcher::listenersInPriorityOrder(bool touch) const {
    std::vector<EventListener*> result;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene || listeners_.empty()) return result;
    // Filled in the order listeners were added, so those of one node keep that order.
    std::unordered_map<const Node*, std::vector<EventListener*>> byNode;
    for (EventListener* l : listeners_)
        if (isTouchListener(l) == touch) byNode[l->node_].push_back(l);
    if (byNode.empty()) return result;
    std::vector<Node*> order;
    collectInDrawOrder(scene, order);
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
    touch->retain();
    Claim& claim = claims_[id];
    claim.touch = touch;
    RetainedList ordered{listenersInPriorityOrder(true)};
    for (EventListener* l : ordered.items) l->retain();
    for (EventListener* l : ordered.items) {
        if (!isLive(l)) continue;
        auto* tl = static_cast<EventListenerTouchOneByOne*>(l);
        Event event(Event::Type::Touch);
        const bool claimed = tl->onTouchBegan ? tl->onTouchBegan(touch, &event) : false;
        if (!claims_.count(id)) return;  // the dispatcher was cleared from inside the callback
        if (claimed) {
            tl->retain();
            claims_[id].claimers.push_back(tl);
            if (tl->isSwallowTouches()) break;
        }
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchClaimed(int id, Vec2 location, Phase phase) {
    auto it = claims_.find(id);
    if (it == claims_.end()) return;
    Touch* touch = it->second.touch;
    touch->retain();
    touch->moveTo(location);
    RetainedList claimers{{it->second.claimers.begin(), it->second.claimers.end()}};
    for (EventListener* l : claimers.items) l->retain();
    if (phase != Phase::Moved) {
        // The touch is over before its callbacks run, so a callback sees only the touches still in progress.
        for (auto* l : it->second.claimers) l->release();
        it->second.touch->release();
        claims_.erase(it);
    }
    for (EventListener* l : claimers.items) {
        if (!isLive(l)) continue;
        auto* tl = static_cast<EventListenerTouchOneByOne*>(l);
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
    touch->release();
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

void EventDispatcher::keyReleased(KeyCode key) {
    if (!enabled_) return;
    RetainedList ordered{listenersInPriorityOrder(false)};
    for (EventListener* l : ordered.items) l->retain();
    for (EventListener* l : ordered.items) {
        if (!isLive(l)) continue;
        auto* kl = static_cast<EventListenerKeyboard*>(l);
        Event event(Event::Type::Keyboard);
        if (kl->onKeyReleased) kl->onKeyReleased(key, &event);
        if (event.isStopped()) break;
    }
}

std::vector<Touch*> EventDispatcher::touchesInProgress() const {
    std::vector<Touch*> touches;
    for (const auto& [id, claim] : claims_) touches.push_back(claim.touch);
    return touches;
}

}  // namespace lume
