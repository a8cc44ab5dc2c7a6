// The makeup scene. For now only its background and its back key, so that every path of the game runs
// end to end; its own issue builds the rest.
#pragma once
#include "engine/scene/layer.h"

namespace lume {
class Scene;
class Sprite;
}  // namespace lume

class MakeUp_Girl : public lume::Layer {
public:
    static lume::Scene* createScene();
    static MakeUp_Girl* create();
    bool init() override;

    void onKeyReleased(lume::KeyCode keyCode, lume::Event* event) override;

private:
    float scaleX = 1, scaleY = 1;
    lume::Sprite* background = nullptr;
};
