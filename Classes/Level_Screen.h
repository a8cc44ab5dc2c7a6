// The activity chooser: a sideways strip of three pictures (spa, makeup, dress-up), a home and a more control.
#pragma once
#include "Classes/GuideSource.h"
#include "engine/base/geometry.h"
#include "engine/scene/layer.h"
#include "engine/ui/widget.h"

namespace lume {
class Menu;
class MenuItemImage;
class Ref;
class Scene;
class Sprite;
class Touch;
namespace ui {
class Button;
class ScrollView;
}  // namespace ui
}  // namespace lume

class Level_Screen : public lume::Layer, public GuideSource {
public:
    static lume::Scene* createScene();
    static Level_Screen* create();
    bool init() override;

    // Touch callback of the three pictures: acts only when the finger is lifted on one.
    void event(lume::Ref* sender, lume::ui::Widget::TouchEventType type);
    void Home_Method();
    void more_method();

    void onKeyReleased(lume::KeyCode keyCode, lume::Event* event) override;
    // Claims every touch but does nothing with it: the strip, the pictures and the menus have their own.
    bool onTouchBegan(lume::Touch*, lume::Event*) override { return true; }

    // A swipe along the strip while it shows its start, then the picture nearest the middle of the screen.
    guide::Hint guideHint(const guide::Seen& seen) override;

private:
    void addStrip();
    lume::ui::Button* addActivityButton(const char* image, float x);
    void addControls();

    lume::Size visibleSize;
    float scaleX = 1, scaleY = 1;
    lume::Sprite* background = nullptr;
    lume::ui::ScrollView* scrollView = nullptr;
    lume::ui::Button* spaButton = nullptr;
    lume::ui::Button* makeupButton = nullptr;
    lume::ui::Button* dressupButton = nullptr;
    lume::Size innerSize;
    lume::MenuItemImage* homeItem = nullptr;
    lume::MenuItemImage* moreItem = nullptr;
    lume::Menu* homeMenu = nullptr;
    lume::Menu* moreMenu = nullptr;
};
