// The loading screen loads nothing: the bar is a timed presentation of ten seconds, after which the
// scene chosen by LEVEL fades in. It swallows every touch and ignores the back key.
#include "Classes/LoadingScreen.h"

#include <cstdio>

#include "Classes/GameState.h"
#include "Classes/Navigation.h"
#include "Classes/SceneKit.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/log.h"
#include "engine/input/touch.h"
#include "engine/platform/director.h"
#include "engine/platform/services.h"
#include "engine/scene/label.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

using namespace lume;

namespace {
constexpr int kBannerCode = 1;
constexpr float kTickSeconds = 0.1f;
// loadingProcess tests for exactly 100. Whole steps from 0 are exact in a float and reach it on
// the hundredth tick; a new step size must land on 100 just as exactly.
constexpr float kPercentPerTick = 1.0f;
constexpr float kFullPercent = 100.0f;
constexpr float kFadeSeconds = 1.0f;
constexpr const char* kFontFile = "fonts/arial.ttf";
constexpr float kFontSize = 30;

// Each dot waits, shows, waits, hides: every cycle lasts 1.5 s so the three stay in step.
struct DotBlink {
    float x, y;
    float showAfter, hideAfter;
};
// The dots appear one after another at 0.5, 0.8 and 1.0 seconds and all vanish together at 1.5.
constexpr std::array<DotBlink, 3> kDots{{{568, 615, 0.5f, 1.0f}, {588, 615, 0.8f, 0.7f}, {610, 615, 1.0f, 0.5f}}};

// The format must consume exactly one int; a literal percent sign is written as %%. Text beyond 31
// characters is cut off rather than written past the buffer.
std::string percentText(const char* format, int percent) {
    char text[32];
    std::snprintf(text, sizeof text, format, percent);
    return text;
}
}  // namespace

Scene* LoadingScreen::createScene() { return kit::sceneWith<LoadingScreen>(); }

LoadingScreen* LoadingScreen::create() { return createAutoreleased<LoadingScreen>(); }

bool LoadingScreen::init() {
    if (!Layer::init()) return false;
    AdsShare::getInstance().showBanner(kBannerCode);
    percent = 0;

    const kit::DesignSpace d = kit::readDesignSpace();
    log("%3.0f", d.visibleSize.width);
    scaleX = d.scaleX;
    scaleY = d.scaleY;
    const Vec2 centre(d.visibleSize.width / 2, d.visibleSize.height / 2);

    background = kit::addSprite(this, "ms_bg.jpg", centre, scaleX, scaleY, 0);
    portrait = kit::addSprite(this, "loading_portrait.png", centre, scaleX, scaleY, 0);
    // Uses the scale fields, so it has to follow their assignment.
    addDots();

    // Two spaces before the sign until the first tick writes its own text.
    percentLabel = Label::createWithTTF(percentText("%d  %%", percent), kFontFile, kFontSize, Size(0, 0),
                                        TextHAlignment::Left, TextVAlignment::Top);
    percentLabel->setPosition(d.at(392, 540));
    addChild(percentLabel, 0);

    barFrame = kit::addSprite(this, "Loadindbar_1.png", d.at(392, 455), scaleX, scaleY, 0);

    progressBar = ProgressTimer::create(Sprite::create("Loadindbar_2.png"));
    progressBar->setType(ProgressTimer::Type::Bar);
    progressBar->setScale(scaleX, scaleY);
    // The midpoint fixes the left edge, and the change rate below lets only the width grow, so the
    // bar fills from left to right at full height.
    progressBar->setMidpoint(Vec2(0, 0));
    progressBar->setBarChangeRate(Vec2(1, 0));
    progressBar->setPercentage(0);
    progressBar->setPosition(d.at(396, 455));
    addChild(progressBar, 0);

    schedule(&LoadingScreen::loadingProcess, kTickSeconds);
    setTouchEnabled(true, true);
    return true;
}

void LoadingScreen::addDots() {
    const kit::DesignSpace d = kit::readDesignSpace();
    // The loop is bounded by dots, so kDots must have at least as many entries.
    for (std::size_t i = 0; i < dots.size(); ++i) {
        const DotBlink& blink = kDots[i];
        Sprite* dot = Sprite::create("Loadinddot.png");
        dot->setScale(scaleX, scaleY);
        // The blink sequence starts with a wait, so without this the dot would be visible during
        // the first one.
        dot->setVisible(false);
        addChild(dot, 0);
        dot->setPosition(d.at(blink.x, blink.y));
        dot->runAction(RepeatForever::create(Sequence::create(DelayTime::create(blink.showAfter), Show::create(),
                                                              DelayTime::create(blink.hideAfter), Hide::create())));
        dots[i] = dot;
    }
}

void LoadingScreen::onTouchMoved(Touch* touch, Event*) {
    const Vec2 location = touch->getLocation();
    log("%3.0f %3.0f", location.x, location.y);
}

void LoadingScreen::loadingProcess(float) {
    // The bar itself is the counter; percent only feeds the label. The first tick writes 0 and
    // moves the bar to 1, the hundredth writes 99 and moves it to 100, and the next one falls
    // through to the end.
    const float current = progressBar->getPercentage();
    if (current != kFullPercent) {
        // Written before the step, so the label lags the bar by one point and never reads 100.
        percent = static_cast<int>(current);
        percentLabel->setString(percentText("%d %%", percent));
        progressBar->setPercentage(current + kPercentPerTick);
        return;
    }
    // Stopped first, since a further tick would find the bar still full and request the scene
    // change again.
    unschedule(&LoadingScreen::loadingProcess);
    // A zero delay leaves the change to the scheduler instead of making it inside this tick.
    scheduleOnce(&LoadingScreen::replaceScreen, 0);
}

void LoadingScreen::replaceScreen(float) {
    // LEVEL is read only now, when the bar is done, so the value it holds at this moment decides,
    // not the one at creation.
    nav::open(nav::forLevel(LEVEL), kFadeSeconds);
}
