// The frame the activity scenes share: home and more controls, the next control's press, the back key to the
// chooser, the way on through the loading screen, tool-bar slides and the one-shot touch gates.
// Each scene keeps its own named methods (replay_method, nxt_method, bottom_panel_t, ...) and calls these.
#pragma once
#include <cstdint>
#include <functional>

#include "Classes/SceneKit.h"
#include "engine/scene/layer.h"

namespace lume {
class Menu;
class MenuItemImage;
class Node;
class Scene;
class Sprite;
}  // namespace lume

namespace frame {

constexpr float kSceneFadeSeconds = 1.0f;  // every scene change but the back key's
constexpr float kBackKeyFadeSeconds = 0.5f;
constexpr float kSlideSeconds = 1.0f;   // panel and tool-bar slides
constexpr float kMoreRestScale = 0.8f;  // of the mean scale
constexpr float kMorePressedScale = 0.7f;
constexpr float kNextPressedScale = 0.9f;
constexpr float kMorePulseWaitSeconds = 2.0f;
constexpr float kHomeItemScale = 0.8f;  // of the mean scale

struct HomeControl {
    lume::MenuItemImage* item = nullptr;
    lume::Menu* menu = nullptr;
};
// "home_btn.png" as normal and selected image, the item scaled kHomeItemScale x mean, in a one-item menu at
// the design point menuAt, added to layer at z; onPress runs when a tap ends on it.
HomeControl addHomeControl(lume::Node* layer, const kit::DesignSpace& ds, lume::Vec2 menuAt, int z,
                           std::function<void()> onPress);

// "more_btn.png" at kMoreRestScale x mean at the design point, beating forever: wait 2 s, then down, up,
// down, up in 0.1 s steps.
lume::Sprite* addMoreControl(lume::Node* layer, const kit::DesignSpace& ds, lume::Vec2 at, int z);

// The more-control press: "Bottoms.mp3" (sound on), the press animation, and the banner hidden without a code.
void pressMore(lume::Node* moreButton, float avg);
// The next control's press: "Bottoms.mp3" (sound on) and the press animation down to 0.9 of avg and back.
void pressNext(lume::Node* nextButton, float avg);

// The activity chooser, through a one-second fade.
void openChooser();
// Sets LEVEL and opens the loading screen, which then opens the scene LEVEL names.
void goOnThroughLoading(std::int32_t level);
// The back key of every activity: on key 6 logs "you pressed keyback" and returns to the chooser through
// a half-second fade; other keys are ignored. True when it acted.
bool backKeyToChooser(lume::KeyCode key);

// Slides node to (x * scaleX, its current Y) in kSlideSeconds, without stopping what already runs on it;
// with easeBackOut the slide overshoots and settles.
void slideToX(lume::Node* node, float x, float scaleX, bool easeBackOut);

// A touch gate: closed (returns true and sets busy to 1, with reset scheduled once on the scene after
// seconds) when it was open; returns false and changes nothing while it is closed.
template <class T>
bool closeGate(std::int32_t& busy, T* scene, void (T::*reset)(float), float seconds) {
    if (busy != 0) return false;
    busy = 1;
    scene->scheduleOnce(reset, seconds);
    return true;
}

}  // namespace frame
