// The activity chooser opens each activity directly (no loading screen, LEVEL untouched); every visit asks
// for a full-screen ad.
#include "Classes/Level_Screen.h"

#include <cmath>

#include "Classes/GameState.h"
#include "Classes/Navigation.h"
#include "Classes/SceneKit.h"
#include "engine/base/log.h"
#include "engine/input/touch.h"
#include "engine/platform/director.h"
#include "engine/platform/services.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/menu.h"
#include "engine/ui/scroll_view.h"

using namespace lume;

namespace {
constexpr const char* kButtonEffect = "Button.mp3";
constexpr const char* kMoreEffect = "Bottoms.mp3";
constexpr float kOpenFadeSeconds = 1.0f;
constexpr float kHomeFadeSeconds = 1.0f;
constexpr float kBackFadeSeconds = 0.5f;

// The strip: a view 900 design points wide over a container three views wide and two views high.
constexpr float kViewWidth = 900;
constexpr float kInnerWidths = 3;
constexpr float kInnerHeights = 2;
// The pictures' touch area, and their height above the container's middle (container points, unscaled).
constexpr Size kPictureArea{100, 100};
constexpr float kPictureRise = 512;

constexpr float kHomeScale = 0.8f;  // of avg
constexpr float kMorePressLow = 0.9f;
constexpr int kControlsZ = 50;

// The guide's swipe along the strip (design points), shown until the strip has moved this far.
constexpr float kSwipeFromX = 620, kSwipeToX = 180, kSwipeY = 300;
constexpr float kStripMovedPoints = 40;
}  // namespace

Scene* Level_Screen::createScene() { return kit::sceneWith<Level_Screen>(); }

Level_Screen* Level_Screen::create() { return createAutoreleased<Level_Screen>(); }

bool Level_Screen::init() {
    if (!Layer::init()) return false;
    AdsShare::getInstance().showFullScreenAd();

    const kit::DesignSpace d = kit::readDesignSpace();
    visibleSize = d.visibleSize;
    scaleX = d.scaleX;
    scaleY = d.scaleY;
    log("WIDTH==%f", visibleSize.width);
    log("HEIGHT==%f", visibleSize.height);

    background = kit::addSprite(this, "ls_bg.jpg", Vec2(visibleSize.width / 2, visibleSize.height / 2), scaleX,
                                scaleY, 0);
    // Reads visibleSize and the scales stored above, so it can't move up. The controls added next
    // get a higher z and stay in front of the sliding pictures.
    addStrip();
    addControls();

    setTouchEnabled(true);
    setKeypadEnabled(true);
    return true;
}

void Level_Screen::addStrip() {
    scrollView = ui::ScrollView::create();
    scrollView->setContentSize(Size(kViewWidth * scaleX, visibleSize.height));
    scrollView->setPosition(Vec2(0, 0));
    scrollView->setScale(scaleX, scaleY);
    scrollView->setDirection(ui::ScrollView::Direction::Horizontal);
    scrollView->setScrollBarEnabled(false);
    scrollView->setBounceEnabled(true);
    scrollView->setTouchEnabled(true);
    const Size view = scrollView->getContentSize();
    // Kept in a member because addActivityButton takes its height from it, so this must come
    // before the buttons. A view of 900 by 1024 gives a container of 2700 by 2048.
    innerSize = Size(kInnerWidths * view.width, kInnerHeights * view.height);
    scrollView->setInnerContainerSize(innerSize);
    addChild(scrollView);

    // With scaleX at 1 each third of the 2700-point container gets one picture: 350 lies in the
    // first 900 points, 1180 in the second, 2080 in the third.
    spaButton = addActivityButton("ls_spaview.png", 350);
    makeupButton = addActivityButton("ls_makeupview.png", 1180);
    dressupButton = addActivityButton("ls_dressupview.png", 2080);
}

// Routes the picture's touches to event, which tells the three apart by pointer; the caller must
// store the returned button in its member or its touches are ignored.
ui::Button* Level_Screen::addActivityButton(const char* image, float x) {
    ui::Button* button = ui::Button::create(image, "", "", ui::TextureResType::Local);
    button->setContentSize(kPictureArea);
    scrollView->addChild(button);
    // The container's own points: the view's scale already applies to it.
    button->setPosition(Vec2(x, innerSize.height / 2 + kPictureRise));
    button->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) { event(sender, type); });
    return button;
}

// Home and more are children of the layer, not of the strip, so they stay put while it scrolls.
// The menu, not the item inside it, is placed at the design point.
void Level_Screen::addControls() {
    const kit::DesignSpace d = kit::readDesignSpace();
    const float avg = d.avg();
    homeItem = MenuItemImage::create("home_btn.png", "home_btn.png", [this](Ref*) { Home_Method(); });
    homeItem->setScale(kHomeScale * avg);
    homeMenu = Menu::create(homeItem, nullptr);
    homeMenu->setPosition(d.at(692, 877));
    addChild(homeMenu, kControlsZ);

    moreItem = MenuItemImage::create("more_btn.png", "more_btn.png", [this](Ref*) { more_method(); });
    moreItem->setScale(avg);
    moreMenu = Menu::create(moreItem, nullptr);
    moreMenu->setPosition(d.at(82, 877));
    addChild(moreMenu, kControlsZ);
}

// Suggests the swipe while the strip is near its start and a picture after that, so scrolling back
// brings the swipe back. At scaleX 1.5 the limit is 60 points; abs also covers a strip pulled the
// other way by the bounce.
guide::Hint Level_Screen::guideHint(const guide::Seen&) {
    const bool atStart = std::abs(scrollView->getInnerContainerPosition().x) < kStripMovedPoints * scaleX;
    if (atStart)
        return guide::Hint::drag(Vec2(kSwipeFromX * scaleX, kSwipeY * scaleY), Vec2(kSwipeToX * scaleX, kSwipeY * scaleY));
    const Vec2 middle(visibleSize.width / 2, visibleSize.height / 2);
    // Only the sideways distance counts. With the middle at 384 and centres at -550, 280 and 1180,
    // the distances are 934, 104 and 796, so makeup wins. The first card is taken without
    // comparing, so the result is not null, and a tie keeps the earlier card.
    const ui::Button* nearest = nullptr;
    for (const ui::Button* card : {spaButton, makeupButton, dressupButton})
        if (!nearest || std::abs(guide::centreOf(card).x - middle.x) < std::abs(guide::centreOf(nearest).x - middle.x))
            nearest = card;
    return guide::tapOn(nearest);
}

void Level_Screen::event(Ref* sender, ui::Widget::TouchEventType type) {
    // Reports of the other touch phases are dropped here, so pressing or sliding over a picture
    // opens nothing by itself.
    if (type != ui::Widget::TouchEventType::Ended) return;
    nav::Destination to;
    if (sender == spaButton) {
        to = nav::Destination::Spa;
    } else if (sender == makeupButton) {
        to = nav::Destination::Makeup;
    } else if (sender == dressupButton) {
        to = nav::Destination::Dressup;
    } else {
        // Leaves before the sound and nav::open, since the destination has no value for an unknown
        // sender.
        return;
    }
    kit::playEffect(kButtonEffect);
    nav::open(to, kOpenFadeSeconds);
}

void Level_Screen::Home_Method() {
    kit::playEffect(kButtonEffect);
    nav::open(nav::Destination::Home, kHomeFadeSeconds);
}

void Level_Screen::more_method() {
    kit::playEffect(kMoreEffect);
    const float avg = (scaleX + scaleY) / 2;
    // avg repeats the resting scale set in addControls; the two have to change together.
    moreItem->runAction(kit::pressAnimation(kMorePressLow * avg, avg));
    AdsShare::getInstance().showFullScreenAd();
}

void Level_Screen::onKeyReleased(KeyCode keyCode, Event*) {
    if (keyCode != KeyCode::Back) return;
    log("you pressed keyback");
    // Leads where the home button does, but with no click sound and half the fade time.
    nav::open(nav::Destination::Home, kBackFadeSeconds);
}
