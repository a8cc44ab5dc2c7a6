// The title screen: the girl, the glow and the title, and the play, more and sound controls.
#pragma once
#include "Classes/GuideSource.h"
#include "engine/base/geometry.h"
#include "engine/scene/layer.h"

namespace lume {
class Scene;
class Sprite;
class Touch;
}  // namespace lume

class HelloWorld : public lume::Layer, public GuideSource {
public:
    static lume::Scene* createScene();
    static HelloWorld* create();
    bool init() override;

    // One-shot: on to the activity chooser.
    void replace(float dt);
    // Asks the host activity to end the game.
    void call_java_func();

    void onKeyReleased(lume::KeyCode keyCode, lume::Event* event) override;

    // Play, until it is pressed; she blinks all the while.
    guide::Hint guideHint(const guide::Seen& seen) override;
    guide::Blink guideBlink() override;

private:
    bool onTouchBegan(lume::Touch* touch, lume::Event* event) override;
    void onTouchEnded(lume::Touch* touch, lume::Event* event) override;
    void toggleSound();
    void popIn(lume::Sprite* control);
    void press(lume::Sprite* control);

    lume::Size visibleSize;
    float scaleX = 1, scaleY = 1;
    lume::Sprite* background = nullptr;
    lume::Sprite* girl = nullptr;
    lume::Sprite* playButton = nullptr;
    lume::Sprite* moreButton = nullptr;
    lume::Sprite* soundButton = nullptr;
    lume::Sprite* glow = nullptr;
    lume::Sprite* titleText = nullptr;
    int playPressed = 0;
};
