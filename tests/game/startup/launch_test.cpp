// Start-up: the init hook's Android log line, the view and design resolution, the first scene, and what
// going to the background and back does to the frame loop and the music.
#include "Classes/AppDelegate.h"
#include "Classes/LoadingScreen.h"
#include "engine/platform/application.h"
#include "engine/platform/director.h"
#include "engine/platform/glview.h"
#include "tests/game/startup/startup_fixture.h"

using namespace lume;

namespace startup_test {
namespace {

using Launch = StartupTest;

TEST_F(Launch, HookLogsItsNameThenTheLoadingScreenRunsInANamedShowAllView) {
    h.launchGame();
    ASSERT_FALSE(h.logLines().empty());
    EXPECT_EQ(h.logLines().front(), "D/main: lume_android_app_init");
    EXPECT_EQ(h.countTrace("[scene] run LoadingScreen"), 1);
    ASSERT_NE(running<LoadingScreen>(), nullptr);

    GLView* view = Director::getInstance()->getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getViewName(), "extra");
    EXPECT_EQ(view->getResolutionPolicy(), ResolutionPolicy::ShowAll);
    EXPECT_EQ(static_cast<int>(view->getResolutionPolicy()), 2);

    const GLContextAttrs attrs = GLView::getGLContextAttrs();
    EXPECT_EQ(attrs.redBits, 8);
    EXPECT_EQ(attrs.greenBits, 8);
    EXPECT_EQ(attrs.blueBits, 8);
    EXPECT_EQ(attrs.alphaBits, 8);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
}

TEST_F(Launch, AViewTheEngineAlreadyHasIsKeptAndOnlyGetsTheDesignResolution) {
    GLView* own = GLView::create("host");
    own->setDesignResolutionSize(100, 100, ResolutionPolicy::ExactFit);
    Director::getInstance()->setOpenGLView(own);
    h.launchGame();
    EXPECT_EQ(Director::getInstance()->getOpenGLView(), own);
    EXPECT_EQ(own->getViewName(), "host");
    EXPECT_EQ(own->getDesignResolutionSize().width, 768);
    EXPECT_EQ(own->getDesignResolutionSize().height, 1024);
    EXPECT_EQ(own->getResolutionPolicy(), ResolutionPolicy::ShowAll);
}

// Screens that are not 3:4 still show the whole design area: the visible size stays 768 x 1024, scaled
// uniformly into the frame, with the borders on the long side.
struct ScreenCase {
    Size frame;
    Rect viewport;  // pixels from the frame's top-left
};

class LaunchOnScreen : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(LaunchOnScreen, TheWholeDesignAreaIsVisible) {
    resetGameState();
    lume::test::Harness other(GetParam().frame);
    other.launchGame();
    const Size visible = Director::getInstance()->getVisibleSize();
    EXPECT_EQ(visible.width, 768);
    EXPECT_EQ(visible.height, 1024);
    EXPECT_EQ(other.countLog("768"), 1);  // the loading screen logs the visible width

    const GLView* view = Director::getInstance()->getOpenGLView();
    EXPECT_FLOAT_EQ(view->getScaleX(), view->getScaleY());
    const Rect viewport = view->getViewportInPixels();
    const Rect want = GetParam().viewport;
    EXPECT_FLOAT_EQ(viewport.origin.x, want.origin.x);
    EXPECT_FLOAT_EQ(viewport.origin.y, want.origin.y);
    EXPECT_FLOAT_EQ(viewport.size.width, want.size.width);
    EXPECT_FLOAT_EQ(viewport.size.height, want.size.height);
}

INSTANTIATE_TEST_SUITE_P(Frames, LaunchOnScreen,
                         ::testing::Values(ScreenCase{Size(768, 1024), Rect(0, 0, 768, 1024)},
                                           ScreenCase{Size(1080, 1920), Rect(0, 240, 1080, 1440)},
                                           ScreenCase{Size(1024, 768), Rect(224, 0, 576, 768)},
                                           ScreenCase{Size(800, 800), Rect(100, 0, 600, 800)}));

// Every test starts from these, so they must be the process-start values the game documents.
TEST(GameState, ResetGivesTheProcessStartDefaults) {
    MUSIC = LEVEL = SNAP = 9;
    N_eyebrow = N_maskara = N_lips = N_eyeball = N_eyeshadow = N_blusher = N_earring = 9;
    resetGameState();
    EXPECT_EQ((std::vector<int>{MUSIC, LEVEL, SNAP}), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ((std::vector<int>{N_eyebrow, N_maskara, N_lips, N_eyeball, N_eyeshadow, N_blusher, N_earring}),
              (std::vector<int>{1, 1, 3, 1, 0, 0, 0}));
}

TEST_F(Launch, BackgroundStopsTheFrameLoopAndPausesTheMusicForegroundResumesBoth) {
    h.launchGame();
    Application* app = Application::getInstance();
    ASSERT_NE(app, nullptr);

    app->applicationDidEnterBackground();
    EXPECT_FALSE(Director::getInstance()->isAnimating());
    EXPECT_EQ(h.countTrace("[audio] music pause"), 1);
    // While stopped, time does not pass for the game: the loading screen does not move on.
    h.advance(15);
    EXPECT_TRUE(replaces().empty());

    app->applicationWillEnterForeground();
    EXPECT_TRUE(Director::getInstance()->isAnimating());
    EXPECT_EQ(h.countTrace("[audio] music resume"), 1);
    h.advance(10.2f);
    EXPECT_EQ(replaces(), std::vector<std::string>{"[scene] replace HelloWorld 1"});
}

TEST_F(Launch, BackgroundAndBackWithSoundOffLeavesTheMusicSilentButRunning) {
    h.launchGame();
    MUSIC = 1;
    Application* app = Application::getInstance();
    for (int i = 0; i < 3; ++i) {
        app->applicationDidEnterBackground();
        app->applicationWillEnterForeground();
    }
    EXPECT_EQ(h.countTrace("[audio] music pause"), 3);
    EXPECT_EQ(h.countTrace("[audio] music resume"), 3);
    EXPECT_TRUE(h.tracesStartingWith("[audio] music volume").empty());
    EXPECT_EQ(MUSIC, 1);
}

}  // namespace
}  // namespace startup_test
