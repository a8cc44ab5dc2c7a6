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

// Screens that are not 3:4 still show the whole design area: the visible size stays 768 x 1024.
class LaunchOnScreen : public ::testing::TestWithParam<Size> {};

TEST_P(LaunchOnScreen, TheWholeDesignAreaIsVisible) {
    resetGameState();
    lume::test::Harness other(GetParam());
    other.launchGame();
    const Size visible = Director::getInstance()->getVisibleSize();
    EXPECT_EQ(visible.width, 768);
    EXPECT_EQ(visible.height, 1024);
    EXPECT_EQ(other.countLog("768"), 1);  // the loading screen logs the visible width
}

INSTANTIATE_TEST_SUITE_P(Frames, LaunchOnScreen,
                         ::testing::Values(Size(768, 1024), Size(1080, 1920), Size(1024, 768), Size(800, 800)));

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
