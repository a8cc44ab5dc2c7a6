// Listener and touch factories.
#include "engine/input/event_listener.h"

#include <new>

namespace lume {

// Each factory allocates without throwing, hands the new object to the autorelease pool and
// returns null when memory runs out, so a caller keeping the result past the pool's drain must
// retain it.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new (std::nothrow) EventListenerTouchOneByOne();
    if (listener) listener->autorelease();
    return listener;
}

EventListenerScroll* EventListenerScroll::create() {
    auto* listener = new (std::nothrow) EventListenerScroll();
    if (listener) listener->autorelease();
    return listener;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new (std::nothrow) EventListenerKeyboard();
    if (listener) listener->autorelease();
    return listener;
}

Touch* Touch::create(int id, Vec2 location) {
    auto* touch = new (std::nothrow) Touch();
    if (!touch) return nullptr;
    touch->id_ = id;
    // All three points start equal, so getDelta() is zero until the first moveTo().
    touch->location_ = touch->previous_ = touch->start_ = location;
    touch->autorelease();
    return touch;
}

}  // namespace lume
