// Layers: full-screen nodes that take touches and keys; every game scene is one.
#pragma once
#include "engine/base/ref_ptr.h"
#include "engine/input/key_code.h"
#include "engine/scene/node.h"

namespace lume {

class Event;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Touch;

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    // On: released keys reach onKeyReleased.
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keyListener_ != nullptr; }
    virtual void onKeyReleased(KeyCode keyCode, Event* event) {}

    // On: one single-touch listener at this layer's scene-graph priority hands touches to the handlers below;
    // swallowing, the touches the layer claims stop there.
    void setTouchEnabled(bool enabled, bool swallow = false);
    bool isTouchEnabled() const { return touchListener_ != nullptr; }
    // Claims the touch when true; only a claimed touch reaches moved, ended and cancelled.
    virtual bool onTouchBegan(Touch* touch, Event* event) { return false; }
    virtual void onTouchMoved(Touch* touch, Event* event) {}
    virtual void onTouchEnded(Touch* touch, Event* event) {}
    virtual void onTouchCancelled(Touch* touch, Event* event) {}

    Layer();
    ~Layer() override;

private:
    RefPtr<EventListenerKeyboard> keyListener_;
    RefPtr<EventListenerTouchOneByOne> touchListener_;
};

}  // namespace lume
