// grid_demo: the grid demo scene in a window (or headless with --headless --script), to scroll a grid by hand.
// It takes the game's place behind the hosts: its own init hook and application run the demo scene.
#include <iostream>
#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "engine/platform/director.h"
#include "engine/platform/glview.h"
#include "hosts/desktop/desktop_host.h"
#include "hosts/headless/headless_host.h"
#include "hosts/host_options.h"
#include "examples/grid_demo/grid_demo_scene.h"

namespace {

class DemoApp : public lume::Application {
public:
    bool applicationDidFinishLaunching() override {
        lume::Director* director = lume::Director::getInstance();
        if (!director->getOpenGLView()) director->setOpenGLView(lume::GLView::create("grid demo"));
        director->getOpenGLView()->setDesignResolutionSize(768, 1024, lume::ResolutionPolicy::ShowAll);
        director->runWithScene(GridDemo::createScene());
        return true;
    }
    void applicationDidEnterBackground() override { lume::Director::getInstance()->stopAnimation(); }
    void applicationWillEnterForeground() override { lume::Director::getInstance()->startAnimation(); }
};

}  // namespace

void lume_android_app_init(JNIEnv*) { new DemoApp(); }

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    lume::HostOptions options;
    std::string error;
    if (!lume::parseHostOptions(args, options, error)) {
        std::cerr << "grid_demo: " << error << "\n";
        return 2;
    }
    return options.headless ? lume::runHeadless(options) : lume::runDesktop(options);
}
