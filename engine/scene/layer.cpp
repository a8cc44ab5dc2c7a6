// Layer: a full-screen node that can hear released keys.
#include "engine/scene/layer.h"

#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/platform/director.h"

namespace lume {

Layer::Layer() = default;

Layer::~Layer() = default;  // here, where the listener's class is complete

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
    setAnchorPoint({0, 0});
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

void Layer::setKeypadEnabled(bool enabled) {
    EventDispatcher& dispatcher = Director::getInstance()->getEventDispatcher();
    if (enabled && !keyListener_) {
        keyListener_.reset(EventListenerKeyboard::create());
        keyListener_->onKeyReleased = [this](KeyCode key, Event* event) { onKeyReleased(key, event); };
        dispatcher.addEventListenerWithSceneGraphPriority(keyListener_.get(), this);
    } else if (!enabled && keyListener_) {
        dispatcher.removeEventListener(keyListener_.get());
        keyListener_.reset();
    }
}

}  // namespace lume
