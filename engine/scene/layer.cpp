// Layer: a full-screen node that can hear touches and released keys.
#include "engine/scene/layer.h"

#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/scene/runtime.h"

namespace lume {

// Sizes a node to the visible area and takes input by registering listeners with the event
// dispatcher at the node's scene-graph priority. Each callback captures this and forwards to a
// virtual handler, so a subclass gets input by overriding the handlers. The listener pointers
// double as the on/off state: null means off.
Layer::Layer() = default;

Layer::~Layer() = default;  // here, where the listeners' classes are complete

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
    setAnchorPoint({0, 0});
    setContentSize(Runtime::current().visibleSize());
    return true;
}

void Layer::setKeypadEnabled(bool enabled) {
    EventDispatcher& dispatcher = Runtime::current().eventDispatcher();
    // Enabling twice keeps the first listener, so a released key is not reported twice.
    if (enabled && !keyListener_) {
        keyListener_.reset(EventListenerKeyboard::create());
        keyListener_->onKeyReleased = [this](KeyCode key, Event* event) { onKeyReleased(key, event); };
        dispatcher.addEventListenerWithSceneGraphPriority(keyListener_.get(), this);
    } else if (!enabled && keyListener_) {
        dispatcher.removeEventListener(keyListener_.get());
        keyListener_.reset();
    }
}

void Layer::setTouchEnabled(bool enabled, bool swallow) {
    EventDispatcher& dispatcher = Runtime::current().eventDispatcher();
    // The old listener goes even when enabling again, so a new swallow value takes effect and two
    // touch listeners never coexist.
    if (touchListener_) {
        dispatcher.removeEventListener(touchListener_.get());
        touchListener_.reset();
    }
    if (!enabled) return;
    touchListener_.reset(EventListenerTouchOneByOne::create());
    touchListener_->setSwallowTouches(swallow);
    touchListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    touchListener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    touchListener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    touchListener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    dispatcher.addEventListenerWithSceneGraphPriority(touchListener_.get(), this);
}

}  // namespace lume
