// The dress-up scene. For now only its background and its back key, so that every path of the game runs
// end to end; its own issue builds the rest.
#pragma once
#include "engine/scene/layer.h"

namespace lume {
class Scene;
class Sprite;
}  // namespace lume

class Dreesup_View : public lume::Layer {
public:
    static lume::Scene* createScene();
    static Dreesup_View* create();
    bool init() override;

    void onKeyReleased(lume::KeyCode keyCode, lume::Event* event) override;

private:
    float scaleX = 1, scaleY = 1;
    lume::Sprite* background = nullptr;
};
