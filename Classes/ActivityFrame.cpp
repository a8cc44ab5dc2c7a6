// The shared activity frame: controls, presses, scene changes and slides of the three activity scenes.
#include "Classes/ActivityFrame.h"

#include "Classes/GameState.h"
#include "Classes/Navigation.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/log.h"
#include "engine/platform/director.h"
#include "engine/platform/services.h"
#include "engine/scene/sprite.h"
#include "engine/ui/menu.h"

using namespace lume;

namespace frame {

namespace {
constexpr const char* kPressSound = "Bottoms.mp3";
}

HomeControl addHomeControl(Node* layer, const kit::DesignSpace& ds, Vec2 menuAt, int z, std::function<void()> onPress) {
    HomeControl home;
    home.item = MenuItemImage::create("home_btn.png", "home_btn.png", [onPress = std::move(onPress)](Ref*) {
        if (onPress) onPress();
    });
    home.item->setScale(kHomeItemScale * ds.avg());
    home.menu = Menu::create(home.item, nullptr);
    home.menu->setPosition(ds.at(menuAt.x, menuAt.y));
    layer->addChild(home.menu, z);
    return home;
}

Sprite* addMoreControl(Node* layer, const kit::DesignSpace& ds, Vec2 at, int z) {
    const float rest = kMoreRestScale * ds.avg();
    const float low = kMorePressedScale * ds.avg();
    Sprite* more = kit::addSprite(layer, "more_btn.png", ds.at(at.x, at.y), rest, rest, z);
    more->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(kMorePulseWaitSeconds), ScaleTo::create(kit::kPressSeconds, low),
                         ScaleTo::create(kit::kPressSeconds, rest), ScaleTo::create(kit::kPressSeconds, low),
                         ScaleTo::create(kit::kPressSeconds, rest))));
    return more;
}

void pressMore(Node* moreButton, float avg) {
    kit::playEffect(kPressSound);
    moreButton->runAction(kit::pressAnimation(kMorePressedScale * avg, kMoreRestScale * avg));
    AdsShare::getInstance().hideBanner();
}

void pressNext(Node* nextButton, float avg) {
    kit::playEffect(kPressSound);
    nextButton->runAction(kit::pressAnimation(kNextPressedScale * avg, avg));
}

void openChooser() { nav::open(nav::Destination::Chooser, kSceneFadeSeconds); }

void goOnThroughLoading(std::int32_t level) {
    LEVEL = level;
    nav::open(nav::Destination::Loading, kSceneFadeSeconds);
}

bool backKeyToChooser(KeyCode key) {
    if (key != KeyCode::Back) return false;
    lume::log("you pressed keyback");
    nav::open(nav::Destination::Chooser, kBackKeyFadeSeconds);
    return true;
}

void slideToX(Node* node, float x, float scaleX, bool easeBackOut) {
    ActionInterval* move = MoveTo::create(kSlideSeconds, Vec2(x * scaleX, node->getPositionY()));
    if (easeBackOut) move = EaseBackOut::create(move);
    node->runAction(Sequence::create(move));
}

}  // namespace frame
