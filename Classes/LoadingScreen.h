// The loading screen: a ten-second bar with a percent label and blinking dots, then the scene LEVEL names.
#pragma once
#include <array>

#include "engine/scene/layer.h"

namespace lume {
class Label;
class ProgressTimer;
class Scene;
class Sprite;
class Touch;
}  // namespace lume

class LoadingScreen : public lume::Layer {
public:
    static lume::Scene* createScene();
    static LoadingScreen* create();
    bool init() override;

    // The repeating tick: one point of the bar per tick.
    void loadingProcess(float dt);
    // One-shot: replaces the loading screen by the scene LEVEL names.
    void replaceScreen(float dt);

    // Claims and swallows every touch; a move only logs where the finger is.
    bool onTouchBegan(lume::Touch*, lume::Event*) override { return true; }
    void onTouchMoved(lume::Touch* touch, lume::Event* event) override;

private:
    void addDots();

    float scaleX = 1, scaleY = 1;
    lume::Sprite* background = nullptr;
    lume::Sprite* portrait = nullptr;
    std::array<lume::Sprite*, 3> dots{};
    lume::Sprite* barFrame = nullptr;
    lume::ProgressTimer* progressBar = nullptr;
    int percent = 0;
    lume::Label* percentLabel = nullptr;
};
