// Launch: the view, the 768 x 1024 show-all design resolution and the loading screen as the first scene;
// going to the background and back stops and restarts the frame loop and the background music.
#include "Classes/AppDelegate.h"

#include "Classes/Guide.h"
#include "Classes/Navigation.h"
#include "engine/audio/audio_engine.h"
#include "engine/platform/director.h"
#include "engine/platform/glview.h"

using namespace lume;

namespace {
constexpr float kDesignWidth = kDesignSize.width;
constexpr float kDesignHeight = kDesignSize.height;
constexpr const char* kViewName = "extra";
constexpr const char* kNoGuideSwitch = "no-guide";  // the player does not want the hand
}  // namespace

AppDelegate::~AppDelegate() = default;

void AppDelegate::initGLContextAttrs() {
    // red, green, blue, alpha, depth, stencil bits
    GLView::setGLContextAttrs(GLContextAttrs{8, 8, 8, 8, 24, 8});
}

std::vector<std::string> AppDelegate::signatureAssets() const {
    // The font and the first scene's pictures: what the game needs before anything else.
    return {"fonts/arial.ttf", "ms_bg.jpg", "loading_portrait.png"};
}

bool AppDelegate::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    GLView* view = director->getOpenGLView();
    if (!view) {
        view = GLView::create(kViewName);
        director->setOpenGLView(view);
    }
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, ResolutionPolicy::ShowAll);
    guide::settings().handShown = !hasLaunchSwitch(kNoGuideSwitch);
    director->runWithScene(nav::build(nav::Destination::Loading));
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
    AudioEngine::getInstance().pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
    AudioEngine::getInstance().resumeBackgroundMusic();
}
