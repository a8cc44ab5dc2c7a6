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
    // std::function throws when it is called empty, so the test turns a control made without
    // onPress into one whose tap does nothing.
    home.item = MenuItemImage::create("home_btn.png", "home_btn.png", [onPress = std::move(onPress)](Ref*) {
        if (onPress) onPress();
    });
    home.item->setScale(kHomeItemScale * ds.avg());
    home.menu = Menu::create(home.item, nullptr);
    home.menu->setPosition(ds.at(menuAt.x, menuAt.y));
    layer->addChild(home.menu, z);
    return home;
}

Sprite* addBeatingControl(Node* layer, const kit::DesignSpace& ds, const char* file, Vec2 at, int z,
                          float waitSeconds) {
    // ScaleTo aims at absolute scales, so both ends carry the mean scale: at a mean of 1.5 the
    // control rests at 1.2 and dips to 1.05. The last step ends on rest, which lets the next round
    // start without a jump.
    const float rest = kMoreRestScale * ds.avg();
    const float low = kMorePressedScale * ds.avg();
    Sprite* control = kit::addSprite(layer, file, ds.at(at.x, at.y), rest, rest, z);
    control->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(waitSeconds), ScaleTo::create(kit::kPressSeconds, low),
                         ScaleTo::create(kit::kPressSeconds, rest), ScaleTo::create(kit::kPressSeconds, low),
                         ScaleTo::create(kit::kPressSeconds, rest))));
    return control;
}

Sprite* addMoreControl(Node* layer, const kit::DesignSpace& ds, Vec2 at, int z) {
    return addBeatingControl(layer, ds, "more_btn.png", at, z, kMorePulseWaitSeconds);
}

// avg must be the mean scale the control was made with, or the press would leave it at another
// size than the one it rests at.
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
    // LEVEL is set before the scene change is asked for, because the loading screen goes by it.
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
    // x is a design value and gets scaled, while Y is read back in points and must not be scaled
    // again: x 640 at scaleX 1.5 gives 960. Y is taken at the moment of the call, so a node moving
    // vertically keeps the height it had then as its target.
    ActionInterval* move = MoveTo::create(kSlideSeconds, Vec2(x * scaleX, node->getPositionY()));
    if (easeBackOut) move = EaseBackOut::create(move);
    node->runAction(Sequence::create(move));
}

void sendHome(Node* tool, Vec2 home, float seconds) {
    // An earlier slide left running would go on setting the position and fight the way home.
    tool->stopAllActions();
    tool->runAction(MoveTo::create(seconds, home));
}

ToolBarPager::ToolBarPager(std::array<std::vector<Tool>, kPages> pages, float offLeftX, float offRightX, float scaleX,
                           bool easeBackOut)
    : pages_(std::move(pages)), offLeftX_(offLeftX), offRightX_(offRightX), scaleX_(scaleX), easeBackOut_(easeBackOut) {}

void ToolBarPager::slidePage(int page, bool home, float offX) const {
    // page must be within 0 to 3, as the array is indexed unchecked. offX is not read when home is
    // true, which is why turn passes 0 there.
    for (const Tool& tool : pages_[static_cast<std::size_t>(page)])
        slideToX(tool.node, home ? tool.homeX : offX, scaleX_, easeBackOut_);
}

ToolBarPager::Turn ToolBarPager::turn(int direction, std::int32_t& page) const {
    if (direction == 2) {
        // From page 1 this gives 2: page 1 leaves to the left and page 2 comes home. From page 3
        // it gives 4, which is set back to 3 before returning, so the caller's number stays a
        // valid index.
        page += 1;
        if (page >= kPages) {
            page = kPages - 1;
            return Turn::PastLast;
        }
        slidePage(page - 1, false, offLeftX_);
        slidePage(page, true, 0);
    } else if (direction == 1) {
        // The page is lowered first, so page + 1 names the one being left; from page 0 it stays 0
        // and page + 1 is 1, still within the array.
        page = page > 0 ? page - 1 : 0;
        slidePage(page + 1, false, offRightX_);
        slidePage(page, true, 0);
    }
    return Turn::Moved;
}

}  // namespace frame
