// Layers: full-screen nodes that take touches and keys; every game scene is one.
#pragma once
#include "engine/base/ref_ptr.h"
#include "engine/input/key_code.h"
#include "engine/scene/node.h"

namespace lume {

class Event;
class EventListenerKeyboard;

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    // On: released keys reach onKeyReleased.
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keyListener_ != nullptr; }
    virtual void onKeyReleased(KeyCode keyCode, Event* event) {}

    Layer();
    ~Layer() override;

private:
    RefPtr<EventListenerKeyboard> keyListener_;
};

}  // namespace lume
