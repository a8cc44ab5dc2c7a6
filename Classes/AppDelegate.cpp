// Launch: the view, the 768 x 1024 show-all design resolution and the first scene.
#include "Classes/AppDelegate.h"

#include "engine/platform/director.h"
#include "engine/platform/glview.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

using namespace lume;

AppDelegate::~AppDelegate() = default;

void AppDelegate::initGLContextAttrs() {
    GLView::setGLContextAttrs(GLContextAttrs{8, 8, 8, 8, 24, 8});
}

bool AppDelegate::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    GLView* view = director->getOpenGLView();
    if (!view) {
        view = GLView::create("extra");
        director->setOpenGLView(view);
    }
    view->setDesignResolutionSize(768, 1024, ResolutionPolicy::ShowAll);
    Scene* scene = Scene::create();
    scene->addChild(Layer::create());
    director->runWithScene(scene);
    return true;
}

void AppDelegate::applicationDidEnterBackground() { Director::getInstance()->stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() { Director::getInstance()->startAnimation(); }
