// Runs a parsed script against the game on the virtual clock and prints the contract's lines.
#include "hosts/headless/headless_host.h"

#include <unistd.h>

#include <iostream>
#include <sstream>

#include "engine/base/file_utils.h"
#include "engine/base/log.h"
#include "engine/platform/application.h"
#include "engine/platform/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/node_dump.h"
#include "engine/scene/scene.h"
#include "hosts/headless/headless_services.h"
#include "hosts/headless/script.h"
#include "hosts/host_startup.h"

namespace lume {

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kTouchId = 0;

// False with the reason: a folder, a device or more than a script may hold is refused rather than read without
// end or thrown over.
bool readScript(const std::string& name, std::string& text, std::string& error) {
    std::vector<std::uint8_t> bytes;
    const bool read = name == "-" ? readWholeDescriptor(STDIN_FILENO, bytes, error, kMaxScriptBytes)
                                  : readWholeFile(name, bytes, error, kMaxScriptBytes);
    if (!read) return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
}

class Runner {
public:
    explicit Runner(bool drawFrames) : drawFrames_(drawFrames) {}

    // False once the game has asked to end.
    bool frame() {
        Director* d = Director::getInstance();
        d->mainLoop(kFrameSeconds);
        if (drawFrames_) d->drawFrame();  // as a screen would, so a run costs what playing costs
        return !d->isEndRequested();
    }
    bool frames(int n) {
        for (int i = 0; i < n; ++i)
            if (!frame()) return false;
        return true;
    }

    // False when the run is over (quit, or the game ended).
    bool run(const ScriptCommand& c) {
        Director* d = Director::getInstance();
        using K = ScriptCommand::Kind;
        const Vec2 p{c.args[0], c.args[1]};
        switch (c.kind) {
            case K::Wait: return frames(framesFor(c.args[0]));
            case K::Down: d->queueTouchBegan(kTouchId, p); return true;
            case K::Move: d->queueTouchMoved(kTouchId, p); return true;
            case K::Up: d->queueTouchEnded(kTouchId, p); return true;
            case K::Cancel: d->queueTouchCancelled(kTouchId, p); return true;
            case K::Tap:
                d->queueTouchBegan(kTouchId, p);
                if (!frame()) return false;
                d->queueTouchEnded(kTouchId, p);
                return frame();
            case K::Drag: {
                const Vec2 to{c.args[2], c.args[3]};
                const int n = std::max(1, framesFor(c.args[4]));
                d->queueTouchBegan(kTouchId, p);
                if (!frame()) return false;
                for (int k = 1; k <= n; ++k) {
                    d->queueTouchMoved(kTouchId, dragPoint(p, to, k, n));
                    if (!frame()) return false;
                }
                d->queueTouchEnded(kTouchId, to);
                return frame();
            }
            case K::KeyBack: d->queueKeyReleased(static_cast<int>(KeyCode::Back)); return true;
            case K::Pause:
                if (auto* app = Application::getInstance()) app->applicationDidEnterBackground();
                return true;
            case K::Resume:
                if (auto* app = Application::getInstance()) app->applicationWillEnterForeground();
                return true;
            case K::Shot:
                if (!d->saveFrame(c.file)) shotFailed = true;  // the reason is logged; the run goes on
                return true;
            case K::Dump:
                for (const std::string& line : dumpTree(d->getRunningScene())) std::cout << line << '\n';
                std::cout << std::flush;
                return true;
            case K::Quit: return false;
        }
        return true;
    }

    bool shotFailed = false;

private:
    bool drawFrames_;
};

// A run whose script played through but that could not write a picture it was asked for.
constexpr int kShotFailedStatus = 3;

}  // namespace

int runHeadless(const HostOptions& options) {
    if (options.script.empty()) return 0;
    std::string text;
    std::string readError;
    if (!readScript(options.script, text, readError)) {
        std::cerr << "starlume: cannot read the script file '" << options.script << "': " << readError << '\n';
        return 1;
    }
    std::vector<ScriptCommand> commands;
    std::string error;
    if (!parseScript(text, commands, error)) {
        std::cerr << "starlume: " << error << '\n';
        return 2;
    }
    setLogSink(standardOutputLines());
    if (options.trace) setTraceSink(standardOutputLines());
    installHeadlessServices();
    if (!startGame(options, options.width, options.height)) {
        stopGame();
        return 1;
    }
    Runner runner(options.drawFrames);
    bool going = true;
    for (const ScriptCommand& c : commands) {
        if (!(going = runner.run(c))) break;
    }
    if (going) runner.frame();  // deliver what the last commands queued
    stopGame();
    return runner.shotFailed ? kShotFailedStatus : 0;
}

}  // namespace lume
