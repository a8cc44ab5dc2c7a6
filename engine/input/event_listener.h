// Listeners: what a node wants to hear of touches and keys.
#pragma once
#include <functional>

#include "engine/base/ref.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"

namespace lume {

class Node;

class EventListener : public Ref {
public:
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    Node* getAssociatedNode() const { return node_; }
    bool isRegistered() const { return registered_; }

protected:
    EventListener() = default;

private:
    friend class EventDispatcher;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool registered_ = false;
};

// One touch at a time: a listener claims a touch by answering true to its began, and then alone
// (with the other claimers) hears that touch's moves and its end or cancel.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    // A swallowing listener that claims stops the listeners behind it from seeing the touch.
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    EventListenerTouchOneByOne() = default;
    bool swallow_ = false;
};

// A wheel or a touchpad's two-finger scroll at a world point, as the finger travel (points) a drag would make
// to move content the same way. The front-most listener that answers true takes it; nobody behind hears it.
class EventListenerScroll : public EventListener {
public:
    static EventListenerScroll* create();
    std::function<bool(Vec2 location, Vec2 travel)> onScroll;

private:
    EventListenerScroll() = default;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() = default;
};

}  // namespace lume
