// The home screen: LEVEL reset and music on each visit, the pop-in that keeps the controls inert for a
// second, play once per visit, more, the sound switch and its round trip, and the back key.
#include "Classes/HelloWorld.h"
#include "Classes/Level_Screen.h"
#include "engine/audio/audio_engine.h"
#include "engine/platform/director.h"
#include "engine/scene/sprite.h"
#include "tests/game/startup/startup_fixture.h"

using namespace lume;

namespace startup_test {
namespace {

// Checks the home screen by running it on the harness clock, touching fixed points and reading
// back nodes, traces, logs and sound effects. Timing matters: the controls start at scale 0 and
// ignore touches, so a test that wants a press to count first waits out the pop-in, and play
// changes the scene only a second after its press. MUSIC and LEVEL are globals that outlive a
// scene. MUSIC is 0 with sound on and 1 with it off, which decides whether a new visit requests
// music and which icon it shows.
constexpr float kPopInSeconds = 1.8f;
const Vec2 kPlay{600, 450}, kMore{600, 300}, kSound{688, 60};
// Inside each control's picture once it has popped in, but not its centre (a box of scale 0 still holds that).
constexpr Vec2 kOffCentre{12, 12};

class HomeTest : public StartupTest {
protected:
    void start() { h.run(HelloWorld::createScene()); }
    // Waits 1.9 s, a little past the end of the pop-in, so that the controls have come to rest at
    // full scale.
    void startPoppedIn() {
        start();
        h.advance(kPopInSeconds + 0.1f);
    }
    void tap(Vec2 p) { h.tap(p.x, p.y); }
    // The switch changes its image when pressed, so it is searched for under both names. Null
    // means that neither image is in the scene.
    const Sprite* soundButton() const {
        for (const char* file : {"sound_btn.png", "mute_btn.png"})
            if (auto* s = dynamic_cast<Sprite*>(h.findByFile(file))) return s;
        return nullptr;
    }
    // From the home screen to the chooser and back through its home control.
    void outToChooserAndBack() {
        tap(kPlay);
        // Play's one-second delay has to run out before there is a fade to finish.
        h.advance(1);
        finishFade(1);
        Level_Screen* chooser = running<Level_Screen>();
        ASSERT_NE(chooser, nullptr);
        // Called directly rather than through a tap, so this trip does not depend on where the
        // chooser puts its control.
        chooser->Home_Method();
        h.step();
        finishFade(1);
        ASSERT_NE(running<HelloWorld>(), nullptr);
        // The new visit builds a new scene, whose controls pop in all over again.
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
    // Any value but 0 will do, so that the reset is visible.
    LEVEL = 3;
    start();
    EXPECT_EQ(LEVEL, 0);
    EXPECT_EQ(h.countTrace("[audio] music play BG_Sound.mp3 loop"), GetParam().musicStarts);
    ASSERT_NE(soundButton(), nullptr);
    EXPECT_EQ(soundButton()->getFileName(), GetParam().image);
}

INSTANTIATE_TEST_SUITE_P(Sound, HomeStartsWith,
                         ::testing::Values(SoundCase{0, 1, "sound_btn.png"}, SoundCase{1, 0, "mute_btn.png"}));

// In drawing order: the girl, at z-order 1, over everything else.
TEST_F(HomeTest, EveryNodeAtItsDesignPointAndZOrderInTheOrderItIsDrawn) {
    start();
    struct Placed {
        const char* file;
        Vec2 at;
        int z;
        float scale;
    };
    const std::vector<Placed> expected = {
        {"ms_bg.jpg", {384, 512}, 0, 1},    {"start_blink.png", {384, 512}, 0, 1}, {"girl_txt.png", {383, 741}, 0, 1},
        {"play_btn.png", {600, 450}, 0, 0}, {"sound_btn.png", {688, 60}, 0, 0},    {"more_btn.png", {600, 300}, 0, 0},
        {"ms_girl.png", {260, 304}, 1, 1},
    };
    const std::vector<Node*>& children = running<HelloWorld>()->getChildren();
    ASSERT_EQ(children.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto* sprite = dynamic_cast<const Sprite*>(children[i]);
        ASSERT_NE(sprite, nullptr) << "child " << i;
        EXPECT_EQ(sprite->getFileName(), expected[i].file) << "child " << i;
        EXPECT_EQ(sprite->getPosition(), expected[i].at) << expected[i].file;
        EXPECT_EQ(sprite->getLocalZOrder(), expected[i].z) << expected[i].file;
        EXPECT_EQ(sprite->getScaleX(), expected[i].scale) << expected[i].file;
        EXPECT_EQ(sprite->getScaleY(), expected[i].scale) << expected[i].file;
    }
}

// The girl sways a point either way in 2 s, the title breathes to 1.05 in 2 s, the glow holds and fades in
// a 3 s cycle that starts fully visible, and the controls pop in between 1 s and 1.8 s.
TEST_F(HomeTest, LoopsAndPopInAtTheirMoments) {
    start();
    Node* girl = h.findByFile("ms_girl.png");
    Node* title = h.findByFile("girl_txt.png");
    Node* glow = h.findByFile("start_blink.png");
    Node* play = h.findByFile("play_btn.png");
    ASSERT_TRUE(girl && title && glow && play);
    struct Moment {
        float at;
        float girlX, titleScale;
        int glowOpacity;
        float controlScale;
    };
    // At 1.2 s the girl is 0.2 s into her way back, so 261 - 0.2 = 260.8, and the title is at 1.05
    // - 0.2 * 0.05 = 1.04. The glow falls from 255 to 0 between 2 s and 3 s; halfway is 127.5,
    // hence 128 with a tolerance of 1.
    const std::vector<Moment> timeline = {
        {0.5f, 260.5f, 1.025f, 255, 0},   {1.0f, 261, 1.05f, 255, 0},      {1.2f, 260.8f, 1.04f, 255, 1.1f},
        {1.6f, 260.4f, 1.02f, 255, 1.1f}, {2.0f, 260, 1, 255, 1},          {2.5f, 260.5f, 1.025f, 128, 1},
        {3.0f, 261, 1.05f, 0, 1},         {3.5f, 260.5f, 1.025f, 128, 1},
    };
    float now = 0;
    for (const Moment& m : timeline) {
        // advance() takes a span, not a moment, so the table must be in rising order: from 1.2 s
        // to 1.6 s it runs 0.4 s.
        h.advance(m.at - now);
        now = m.at;
        EXPECT_NEAR(girl->getPosition().x, m.girlX, 1e-3) << "at " << m.at << " s";
        EXPECT_FLOAT_EQ(girl->getPosition().y, 304) << "at " << m.at << " s";
        EXPECT_NEAR(title->getScaleX(), m.titleScale, 1e-4) << "at " << m.at << " s";
        EXPECT_NEAR(title->getScaleY(), m.titleScale, 1e-4) << "at " << m.at << " s";
        EXPECT_NEAR(glow->getOpacity(), m.glowOpacity, 1) << "at " << m.at << " s";
        EXPECT_NEAR(play->getScaleX(), m.controlScale, 1e-4) << "at " << m.at << " s";
    }
}

TEST_F(HomeTest, ControlsAreInertUntilTheyPopInThenRestAtTheMeanScale) {
    start();
    // Just before the controls begin to appear at 1 s.
    h.advance(0.9f);
    for (Vec2 p : {kPlay, kMore, kSound}) tap(p + kOffCentre);
    // Long enough for the pop-in to end and for play's one-second delay to run out, so a press
    // that was merely held back would show up too.
    h.advance(2);
    EXPECT_EQ(allEffects(), 0);
    // One mark for each control: more would leave an ad trace, the switch a volume trace, and play
    // a scene change.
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
    // The same point that did nothing before now works, which shows that the scale, not a missed
    // picture, kept the earlier taps silent.
    tap(kPlay + kOffCentre);
    EXPECT_EQ(effects("click.mp3"), 1) << "play does not act once popped in (is the art there?)";
}

// The delay is counted in frames, 60 to the second. If the touch arrives in frame N, nothing may
// happen up to N+59 and the change must come in N+60. The second tap falls inside the delay and
// must neither click nor start the count again.
TEST_F(HomeTest, PlayTappedTwiceOpensTheChooserOnceAfterOneSecond) {
    startPoppedIn();
    h.down(kPlay.x, kPlay.y);
    h.step();  // the touch is delivered in this frame: the one-shot counts from the next
    h.up(kPlay.x, kPlay.y);
    h.step();
    tap(kPlay);
    EXPECT_EQ(effects("click.mp3"), 1);
    // The step after the lift is N+1 and the tap takes N+2 and N+3; 56 more frames lead to N+59.
    h.step(59 - 3);  // frames N+1 to N+3 have run
    EXPECT_TRUE(replaces().empty());
    h.step();
    EXPECT_EQ(replaces(), std::vector<std::string>{"[scene] replace Level_Screen 1"});
    tap(kPlay);  // a fade runs: nothing is dispatched
    finishFade(1);
    EXPECT_EQ(replaces().size(), 1u);
    EXPECT_NE(running<Level_Screen>(), nullptr);
}

// Unlike play, more answers each press; the two seconds at the end would reveal a delayed scene
// change.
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
    // Looked up afresh after the press, by whichever image is now shown.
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
    // Changed after the first visit has reset it, so the 0 expected below can only come from the
    // second visit.
    LEVEL = 2;
    outToChooserAndBack();
    EXPECT_EQ(LEVEL, 0) << "every visit resets LEVEL";
    EXPECT_EQ(soundButton()->getFileName(), "mute_btn.png");
    // The one request is from the first visit; coming back with sound off adds none.
    EXPECT_EQ(h.countTrace("[audio] music play BG_Sound.mp3 loop"), 1) << "the music restarted with sound off";
    tap(kMore);
    tap(kPlay);
    EXPECT_EQ(allEffects(), 0);

    // Play was pressed just before, but its fade is still a second away, so the switch can be
    // pressed. Raising the volume is enough here, as the music from the first visit has kept
    // running at volume 0.
    tap(kSound);
    EXPECT_EQ(h.countTrace("[audio] music volume 1"), 1);
    EXPECT_TRUE(AudioEngine::getInstance().isBackgroundMusicPlaying());
}

TEST_F(HomeTest, ComingBackWithSoundOnRequestsTheMusicAgain) {
    startPoppedIn();
    outToChooserAndBack();
    // One request from each visit, because sound was on both times.
    EXPECT_EQ(h.countTrace("[audio] music play BG_Sound.mp3 loop"), 2);
    EXPECT_EQ(soundButton()->getFileName(), "sound_btn.png");
}

TEST_F(HomeTest, BackKeyAsksTheHostActivityToEndTheGame) {
    startPoppedIn();
    // The logs and traces of the start are dropped, so that empty lists below mean the other key
    // did nothing.
    h.clearLines();
    Director::getInstance()->queueKeyReleased(static_cast<int>(KeyCode::Back) + 1);
    h.step();
    EXPECT_TRUE(h.logLines().empty()) << "another key acted";
    EXPECT_TRUE(h.tracesStartingWith("[jni]").empty()) << "another key acted";
    h.keyBack();
    h.step();
    EXPECT_EQ(h.countLog("you pressed keyback"), 1);
    // The request goes to the Java side as a method without arguments or result, which is what ()V
    // means; the scene itself stays.
    EXPECT_EQ(h.countTrace("[jni] exitByBackKey ()V"), 1);
    EXPECT_TRUE(replaces().empty());
}

TEST_F(HomeTest, TouchEndLogsItsLocation) {
    startPoppedIn();
    h.clearLines();
    // A point in the bottom left corner, away from the controls. The exact match also shows that a
    // whole tap logs one line, not one for the press and another for the lift.
    h.tap(10, 20.5f);
    EXPECT_EQ(h.logLines(), std::vector<std::string>{"10.000000 20.500000"});
}

}  // namespace
}  // namespace startup_test
