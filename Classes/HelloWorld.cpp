// The title screen. Play leads to the chooser once per visit; sound is the game's only sound switch;
// the back key leaves the game through the host activity.
#include "Classes/HelloWorld.h"

#include "Classes/GameState.h"
#include "Classes/Navigation.h"
#include "Classes/SceneKit.h"
#include "engine/actions/interval_actions.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/input/touch.h"
#include "engine/platform/director.h"
#include "engine/platform/services.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

using namespace lume;

namespace {
constexpr const char* kMusicFile = "BG_Sound.mp3";
constexpr const char* kClickFile = "click.mp3";
constexpr const char* kSoundOnImage = "sound_btn.png";
constexpr const char* kSoundOffImage = "mute_btn.png";
constexpr const char* kClosedEyesImage = "closed_eyes_home.png";  // centred on the girl's picture
// The Java activity that hosts the game; the host bridge resolves it.
constexpr const char* kHostActivityClass = "org/starlume/game/AppActivity";

constexpr float kChooserDelaySeconds = 1.0f;
constexpr float kFadeSeconds = 1.0f;
constexpr float kSwaySeconds = 1.0f;
constexpr float kSwayPoints = 1.0f;  // not scaled: one point either way
constexpr float kGlowFadeSeconds = 1.0f;
constexpr float kGlowHoldSeconds = 1.0f;
constexpr float kTitleBreathSeconds = 1.0f;
constexpr float kTitleBreathScale = 1.05f;
// The buttons reach their resting size 1.8 s after their actions start: the delay, then four steps
// of 0.2 s.
constexpr float kPopInDelaySeconds = 1.0f;
constexpr float kPopInStepSeconds = 0.2f;
constexpr float kPopInOvershoot = 1.1f;
constexpr float kPressLow = 0.9f;
constexpr float kMusicOnVolume = 1.0f;
constexpr float kMusicOffVolume = 0.0f;
}  // namespace

Scene* HelloWorld::createScene() { return kit::sceneWith<HelloWorld>(); }

HelloWorld* HelloWorld::create() { return createAutoreleased<HelloWorld>(); }

bool HelloWorld::init() {
    if (!Layer::init()) return false;
    LEVEL = 0;

    const kit::DesignSpace d = kit::readDesignSpace();
    visibleSize = d.visibleSize;
    scaleX = d.scaleX;
    scaleY = d.scaleY;

    setTouchEnabled(true);
    setKeypadEnabled(true);

    background = kit::addSprite(this, "ms_bg.jpg", d.at(384, 512), scaleX, scaleY, 0);

    girl = kit::addSprite(this, "ms_girl.png", d.at(260, 304), scaleX, scaleY, 1);
    // The two moves are relative and cancel out, so the girl doesn't drift however long the loop
    // runs.
    girl->runAction(RepeatForever::create(Sequence::create(MoveBy::create(kSwaySeconds, Vec2(kSwayPoints, 0)),
                                                           MoveBy::create(kSwaySeconds, Vec2(-kSwayPoints, 0)))));

    glow = kit::addSprite(this, "start_blink.png", d.at(384, 512), scaleX, scaleY, 0);
    glow->runAction(RepeatForever::create(Sequence::create(FadeTo::create(kGlowFadeSeconds, 255),
                                                           DelayTime::create(kGlowHoldSeconds),
                                                           FadeTo::create(kGlowFadeSeconds, 0))));

    titleText = kit::addSprite(this, "girl_txt.png", d.at(383, 741), scaleX, scaleY, 0);
    // ScaleTo sets an absolute scale, so the design scale is multiplied in; without it the title
    // would lose its fit to the screen during the first breath.
    titleText->runAction(RepeatForever::create(Sequence::create(
        ScaleTo::create(kTitleBreathSeconds, kTitleBreathScale * scaleX, kTitleBreathScale * scaleY),
        ScaleTo::create(kTitleBreathSeconds, scaleX, scaleY))));

    // Starts at scale 0, unseen, and relies on popIn to bring it up; the other two controls do the
    // same.
    playButton = kit::addSprite(this, "play_btn.png", d.at(600, 450), 0, 0, 0);
    popIn(playButton);

    const char* soundImage = kSoundOffImage;
    // MUSIC outlives the scene, so a return with sound off shows the mute picture and starts no
    // track here.
    if (MUSIC == 0) {
        AudioEngine::getInstance().playBackgroundMusic(kMusicFile, true);
        soundImage = kSoundOnImage;
    }
    soundButton = kit::addSprite(this, soundImage, d.at(688, 60), 0, 0, 0);
    popIn(soundButton);

    moreButton = kit::addSprite(this, "more_btn.png", d.at(600, 300), 0, 0, 0);
    popIn(moreButton);
    return true;
}

void HelloWorld::popIn(Sprite* control) {
    const float avg = (scaleX + scaleY) / 2;
    control->runAction(Sequence::create(DelayTime::create(kPopInDelaySeconds),
                                        ScaleTo::create(kPopInStepSeconds, kPopInOvershoot * avg),
                                        ScaleTo::create(kPopInStepSeconds, avg),
                                        ScaleTo::create(kPopInStepSeconds, kPopInOvershoot * avg),
                                        ScaleTo::create(kPopInStepSeconds, avg)));
}

void HelloWorld::press(Sprite* control) {
    const float avg = (scaleX + scaleY) / 2;
    control->runAction(kit::pressAnimation(kPressLow * avg, avg));
}

// The three tests stand alone rather than as a chain, so a point inside two controls acts on both.
// Returning true claims the touch even when it hits nothing, and onTouchEnded then gets its end.
bool HelloWorld::onTouchBegan(Touch* touch, Event*) {
    const Vec2 location = touch->getLocation();
    // playPressed stays 1 for the rest of the visit, so a second tap during the one-second wait
    // can't schedule another change of scene.
    if (kit::hits(playButton, location) && playPressed == 0) {
        press(playButton);
        kit::playEffect(kClickFile);
        playPressed = 1;
        scheduleOnce(&HelloWorld::replace, kChooserDelaySeconds);
    }
    if (kit::hits(moreButton, location)) {
        press(moreButton);
        kit::playEffect(kClickFile);
        AdsShare::getInstance().hideBanner();
    }
    if (kit::hits(soundButton, location)) {
        press(soundButton);
        toggleSound();
    }
    return true;
}

// Volume, picture and MUSIC change together: the next init reads MUSIC to choose the picture, so
// leaving it behind would show the wrong one on return.
void HelloWorld::toggleSound() {
    // Sound off is a silent volume, not a pause: the music runs on and comes back where it has got to.
    if (MUSIC == 0) {
        AudioEngine::getInstance().setBackgroundMusicVolume(kMusicOffVolume);
        soundButton->setTexture(kSoundOffImage);
        MUSIC = 1;
    } else {
        AudioEngine::getInstance().setBackgroundMusicVolume(kMusicOnVolume);
        soundButton->setTexture(kSoundOnImage);
        MUSIC = 0;
    }
}

void HelloWorld::onTouchEnded(Touch* touch, Event*) {
    const Vec2 location = touch->getLocation();
    log("%f %f", location.x, location.y);
}

// Fired once by the timer set in onTouchBegan, so the fade is asked for a second after the press
// and takes another second.
void HelloWorld::replace(float) {
    nav::open(nav::Destination::Chooser, kFadeSeconds);
}

// The method name and the signature ()V, meaning no arguments and no result, must match a static
// method of the Java class, so a rename has to be made on both sides.
void HelloWorld::call_java_func() {
    // An unknown method does nothing; the bridge holds no class reference past the call.
    HostActivity::getInstance().callStaticVoidMethod(kHostActivityClass, "exitByBackKey", "()V");
}

// Once play is pressed there is nothing left to suggest; the empty hint makes the guide skip its
// turn.
guide::Hint HelloWorld::guideHint(const guide::Seen&) {
    return playPressed == 0 ? guide::tapOn(playButton) : guide::Hint{};
}

// The position is read on each call, so the lids follow the sway, and they take the same scales as
// the girl's picture.
guide::Blink HelloWorld::guideBlink() { return {kClosedEyesImage, girl->getPosition(), Vec2(scaleX, scaleY), true}; }

void HelloWorld::onKeyReleased(KeyCode keyCode, Event*) {
    if (keyCode != KeyCode::Back) return;
    log("you pressed keyback");
    call_java_func();
}
