// Layer: a full-screen node that can hear touches and released keys.
#include "engine/scene/layer.h"

#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/platform/director.h"

namespace lume {

Layer::Layer() = default;

Layer::~Layer() {
    if (keyListener_) keyListener_->release();
    if (touchListener_) touchListener_->release();
}

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
    setAnchorPoint({0, 0});
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

void Layer::setKeypadEnabled(bool enabled) {
    EventDispatcher& dispatcher = Director::getInstance()->getEventDispatcher();
    if (enabled && !keyListener_) {
        keyListener_ = EventListenerKeyboard::create();
        keyListener_->retain();
        keyListener_->onKeyReleased = [this](KeyCode key, Event* event) { onKeyReleased(key, event); };
        dispatcher.addEventListenerWithSceneGraphPriority(keyListener_, this);
    } else if (!enabled && keyListener_) {
        dispatcher.removeEventListener(keyListener_);
        keyListener_->release();
        keyListener_ = nullptr;
    }
}

void Layer::setTouchEnabled(bool enabled, bool swallow) {
    EventDispatcher& dispatcher = Director::getInstance()->getEventDispatcher();
    if (touchListener_) {
        dispatcher.removeEventListener(touchListener_);
        touchListener_->release();
        touchListener_ = nullptr;
    }
    if (!enabled) return;
    touchListener_ = EventListenerTouchOneByOne::create();
    touchListener_->retain();
    touchListener_->setSwallowTouches(swallow);
    touchListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    touchListener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    touchListener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    touchListener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    dispatcher.addEventListenerWithSceneGraphPriority(touchListener_, this);
}

}  // namespace lume
