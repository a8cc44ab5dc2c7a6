// The home screen: LEVEL reset and music on each visit, the pop-in that keeps the controls inert for a
// second, play once per visit, more, the sound switch and its round trip, and the back key.
#include "Classes/HelloWorld.h"
#include "Classes/Level_Screen.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/sprite.h"
#include "tests/game/startup/startup_fixture.h"

using namespace lume;

namespace startup_test {
namespace {

constexpr float kPopInSeconds = 1.8f;
const Vec2 kPlay{600, 450}, kMore{600, 300}, kSound{688, 60};
// Inside each control's picture once it has popped in, but not its centre (a box of scale 0 still holds that).
constexpr Vec2 kOffCentre{12, 12};

class HomeTest : public StartupTest {
protected:
    void start() { h.run(HelloWorld::createScene()); }
    void startPoppedIn() {
        start();
        h.advance(kPopInSeconds + 0.1f);
    }
    void tap(Vec2 p) { h.tap(p.x, p.y); }
    const Sprite* soundButton() const {
        for (const char* file : {"sound_btn.png", "mute_btn.png"})
            if (auto* s = dynamic_cast<Sprite*>(h.findByFile(file))) return s;
        return nullptr;
    }
    // From the home screen to the chooser and back through its home control.
    void outToChooserAndBack() {
        tap(kPlay);
        h.advance(1);
        finishFade(1);
        Level_Screen* chooser = running<Level_Screen>();
        ASSERT_NE(chooser, nullptr);
        chooser->Home_Method();
        h.step();
        finishFade(1);
        ASSERT_NE(running<HelloWorld>(), nullptr);
        h.advance(kPopInSeconds + 0.1f);
    }
};

struct SoundCase {
    int music;
    int musicStarts;
    const char* image;
};

class HomeStartsWith : public HomeTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(HomeStartsWith, LevelResetMusicOnlyWithSoundOnAndTheMatchingIcon) {
    MUSIC = GetParam().music;
    LEVEL = 3;
    start();
    EXPECT_EQ(LEVEL, 0);
    EXPECT_EQ(h.countTrace("[audio] music play BG_Sound.mp3 loop"), GetParam().musicStarts);
    ASSERT_NE(soundButton(), nullptr);
    EXPECT_EQ(soundButton()->getFileName(), GetParam().image);
}

INSTANTIATE_TEST_SUITE_P(Sound, HomeStartsWith,
                         ::testing::Values(SoundCase{0, 1, "sound_btn.png"}, SoundCase{1, 0, "mute_btn.png"}));

TEST_F(HomeTest, ControlsAreInertUntilTheyPopInThenRestAtTheMeanScale) {
    start();
    h.advance(0.9f);
    for (Vec2 p : {kPlay, kMore, kSound}) tap(p + kOffCentre);
    h.advance(2);
    EXPECT_EQ(allEffects(), 0);
    EXPECT_TRUE(h.tracesStartingWith("[ads]").empty());
    EXPECT_TRUE(h.tracesStartingWith("[audio] music volume").empty());
    EXPECT_TRUE(replaces().empty());
    EXPECT_EQ(MUSIC, 0);

    for (const char* file : {"play_btn.png", "more_btn.png", "sound_btn.png"}) {
        Node* control = h.findByFile(file);
        ASSERT_NE(control, nullptr) << file;
        EXPECT_FLOAT_EQ(control->getScaleX(), 1) << file;
        EXPECT_FLOAT_EQ(control->getScaleY(), 1) << file;
    }
    tap(kPlay + kOffCentre);
    EXPECT_EQ(effects("click.mp3"), 1) << "play does not act once popped in (is the art there?)";
}

TEST_F(HomeTest, PlayTappedTwiceOpensTheChooserOnceAfterOneSecond) {
    startPoppedIn();
    h.down(kPlay.x, kPlay.y);
    h.step();  // the touch is delivered in this frame: the one-shot counts from the next
    h.up(kPlay.x, kPlay.y);
    h.step();
    tap(kPlay);
    EXPECT_EQ(effects("click.mp3"), 1);
    h.step(59 - 3);  // frames N+1 to N+3 have run
    EXPECT_TRUE(replaces().empty());
    h.step();
    EXPECT_EQ(replaces(), std::vector<std::string>{"[scene] replace Level_Screen 1"});
    tap(kPlay);  // a fade runs: nothing is dispatched
    finishFade(1);
    EXPECT_EQ(replaces().size(), 1u);
    EXPECT_NE(running<Level_Screen>(), nullptr);
}

TEST_F(HomeTest, MoreClicksAndHidesTheBannerWithoutLeaving) {
    startPoppedIn();
    tap(kMore);
    tap(kMore);
    EXPECT_EQ(effects("click.mp3"), 2);
    EXPECT_EQ(h.countTrace("[ads] banner hide"), 2);
    h.advance(2);
    EXPECT_TRUE(replaces().empty());
}

TEST_F(HomeTest, SoundSwitchesVolumeIconAndMusicWithoutAClick) {
    startPoppedIn();
    tap(kSound);
    EXPECT_EQ(MUSIC, 1);
    EXPECT_EQ(h.countTrace("[audio] music volume 0"), 1);
    EXPECT_EQ(soundButton()->getFileName(), "mute_btn.png");
    tap(kSound);
    EXPECT_EQ(MUSIC, 0);
    EXPECT_EQ(h.countTrace("[audio] music volume 1"), 1);
    EXPECT_EQ(soundButton()->getFileName(), "sound_btn.png");
    EXPECT_EQ(allEffects(), 0);
    EXPECT_TRUE(h.tracesStartingWith("[audio] music pause").empty()) << "sound off is a volume, not a pause";
}

TEST_F(HomeTest, SoundOffSurvivesTheChooserAndOnAgainMakesTheRunningMusicAudible) {
    startPoppedIn();
    tap(kSound);
    LEVEL = 2;
    outToChooserAndBack();
    EXPECT_EQ(LEVEL, 0) << "every visit resets LEVEL";
    EXPECT_EQ(soundButton()->getFileName(), "mute_btn.png");
    EXPECT_EQ(h.countTrace("[audio] music play BG_Sound.mp3 loop"), 1) << "the music restarted with sound off";
    tap(kMore);
    tap(kPlay);
    EXPECT_EQ(allEffects(), 0);

    tap(kSound);
    EXPECT_EQ(h.countTrace("[audio] music volume 1"), 1);
    EXPECT_TRUE(AudioEngine::getInstance().isBackgroundMusicPlaying());
}

TEST_F(HomeTest, ComingBackWithSoundOnRequestsTheMusicAgain) {
    startPoppedIn();
    outToChooserAndBack();
    EXPECT_EQ(h.countTrace("[audio] music play BG_Sound.mp3 loop"), 2);
    EXPECT_EQ(soundButton()->getFileName(), "sound_btn.png");
}

TEST_F(HomeTest, BackKeyAsksTheHostActivityToEndTheGame) {
    startPoppedIn();
    h.keyBack();
    h.step();
    EXPECT_EQ(h.countLog("you pressed keyback"), 1);
    EXPECT_EQ(h.countTrace("[jni] exitByBackKey ()V"), 1);
    EXPECT_TRUE(replaces().empty());
}

TEST_F(HomeTest, TouchEndLogsItsLocation) {
    startPoppedIn();
    h.clearLines();
    h.tap(10, 20.5f);
    EXPECT_EQ(h.logLines(), std::vector<std::string>{"10.000000 20.500000"});
}

}  // namespace
}  // namespace startup_test
