// Start-up shared by the desktop and headless hosts, so both run the same launch.
#include "hosts/host_startup.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/base/file_utils.h"
#include "engine/base/large_blocks.h"
#include "engine/base/log.h"
#include "engine/platform/application.h"
#include "engine/platform/director.h"
#include "engine/platform/glview.h"
#include "engine/render/saved_names.h"
#include "hosts/host_folders.h"

namespace lume {

namespace {
bool refuseAssets(const HostOptions& options, const std::string& problem) {
    logError("the assets folder %s %s (build the project, or name one with --assets)", options.assets.c_str(),
             problem.c_str());
    return false;
}

// The folder holds at least one of the files the game names as its own (or the game names none). One behind a
// folder that cannot be read may be there: the game starts, and its load says why it cannot be reached.
bool holdsGameAssets(const Application& app, const std::string& folder) {
    const std::vector<std::string> files = app.signatureAssets();
    return files.empty() || std::any_of(files.begin(), files.end(), [&](const std::string& f) {
               struct stat st {};
               return ::stat((folder + "/" + f).c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
           });
}

// Headless runs keep writing into the folder they were started from, as scripted checks expect; the window
// keeps the player's snapshots and screenshots in the data folder, made on first use.
std::string chooseWritableFolder(const HostOptions& options) {
    if (!options.writable.empty() || options.headless) {
        const std::string writable = options.writable.empty() ? std::string(".") : options.writable;
        const std::string problem = folderProblem(writable, true);
        if (!problem.empty())
            logError("the writable folder %s %s; snapshots will fail", writable.c_str(), problem.c_str());
        return writable;
    }
    const std::string data = dataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (data.empty()) {
        logError("neither XDG_DATA_HOME nor HOME is set, so there is no data folder; snapshots go to the current "
                 "folder (name one with --writable)");
        return ".";
    }
    std::string error;
    if (!makeFolder(data, error))
        logError("cannot create the data folder %s (%s); the game plays on, but snapshots and screenshots will fail "
                 "(name another folder with --writable)",
                 data.c_str(), error.c_str());
    return data;
}
}  // namespace

bool startGame(const HostOptions& options, int framePixelsWide, int framePixelsHigh) {
    mapLargeBlocks();
    // Without its assets the game would log one error per picture; say it once and do not start.
    const std::string problem = folderProblem(options.assets, false);
    if (!problem.empty()) return refuseAssets(options, problem);
    FileUtils& files = FileUtils::getInstance();
    files.setSearchPaths({options.assets});
    files.setWritablePath(chooseWritableFolder(options));
    // What a save killed half way left behind (a running copy of the game holds its own, and they stay).
    removeInterruptedSaves(files.getWritablePath());
    GLView::setDefaultFrameSize(Size(static_cast<float>(framePixelsWide), static_cast<float>(framePixelsHigh)));

    lume_android_app_init(nullptr);
    Application* app = Application::getInstance();
    if (!app) {
        logError("the game's init hook made no application");
        return false;
    }
    if (!holdsGameAssets(*app, options.assets)) return refuseAssets(options, "holds none of the game's files");
    app->setLaunchSwitches(launchSwitches(options));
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

LogSink standardOutputLines() {
    return [](const std::string& line) { std::cout << line << '\n' << std::flush; };
}

}  // namespace lume
