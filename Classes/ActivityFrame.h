// The frame the activity scenes share: home and more controls, the next control's press, the back key to the
// chooser, the way on through the loading screen, tool-bar slides and the one-shot touch gates.
// Each scene keeps its own named methods (replay_method, nxt_method, bottom_panel_t, ...) and calls these.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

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

// A control picture at kMoreRestScale x mean at the design point, beating forever: wait, then down to
// kMorePressedScale, up, down, up in 0.1 s steps (the more and camera controls).
lume::Sprite* addBeatingControl(lume::Node* layer, const kit::DesignSpace& ds, const char* file, lume::Vec2 at, int z,
                                float waitSeconds);
// "more_btn.png" beating with a 2 s wait.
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

// A tool let go of: whatever runs on it stops, and it moves to home (points) over the given time.
void sendHome(lume::Node* tool, lume::Vec2 home, float seconds);

// The tool bar of four pages: each page's tools rest at their home X; tools of lower pages wait at offLeftX,
// tools of higher pages at offRightX (design X, keeping their Y). The scene keeps the page number and what
// else a page turn does (arrows, sounds); the pager moves the tools.
class ToolBarPager {
public:
    static constexpr int kPages = 4;
    struct Tool {
        lume::Node* node;
        float homeX;
    };
    ToolBarPager(std::array<std::vector<Tool>, kPages> pages, float offLeftX, float offRightX, float scaleX,
                 bool easeBackOut);

    enum class Turn { Moved, PastLast };
    // Direction 2 is the next page, 1 the previous: page moves by one, held within 0 to 3; the page left slides
    // off to its side and the new page slides in. Going past the last page moves nothing (PastLast); going back
    // from the first re-sends its tools home and the second page's off to the right. Any other direction: nothing.
    Turn turn(int direction, std::int32_t& page) const;

private:
    void slidePage(int page, bool home, float offX) const;
    std::array<std::vector<Tool>, kPages> pages_;
    float offLeftX_, offRightX_, scaleX_;
    bool easeBackOut_;
};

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
