// Start-up shared by the desktop and headless hosts, so both run the same launch.
#include "hosts/host_startup.h"

#include <sys/stat.h>

#include "engine/base/file_utils.h"
#include "engine/base/log.h"
#include "engine/platform/application.h"
#include "engine/platform/director.h"
#include "engine/platform/glview.h"

namespace lume {

namespace {
bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

bool startGame(const HostOptions& options, int framePixelsWide, int framePixelsHigh) {
    // Without its assets the game would log one error per picture; say it once and do not start.
    if (!isDirectory(options.assets)) {
        logError("the assets folder %s does not exist (build the project, or name one with --assets)",
                 options.assets.c_str());
        return false;
    }
    FileUtils& files = FileUtils::getInstance();
    files.setSearchPaths({options.assets});
    std::string writable = options.writable.empty() ? std::string(".") : options.writable;
    if (!isDirectory(writable))
        logError("the writable folder %s does not exist; snapshots will fail", writable.c_str());
    files.setWritablePath(writable);
    GLView::setDefaultFrameSize(Size(static_cast<float>(framePixelsWide), static_cast<float>(framePixelsHigh)));

    lume_android_app_init(nullptr);
    Application* app = Application::getInstance();
    if (!app) {
        logError("the game's init hook made no application");
        return false;
    }
    app->initGLContextAttrs();
    if (!app->applicationDidFinishLaunching()) {
        logError("the game did not finish launching");
        return false;
    }
    return true;
}

void stopGame() {
    Director::reset();
    delete Application::getInstance();
}

}  // namespace lume
