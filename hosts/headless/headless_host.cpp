// Runs a parsed script against the game on the virtual clock and prints the contract's lines.
#include "hosts/headless/headless_host.h"

#include <fstream>
#include <iostream>
#include <sstream>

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

// An empty why means the file could not be opened.
bool readScript(const std::string& name, std::string& text, std::string& why) {
    const auto bounded = [&](std::istream& in) {
        if (readScriptText(in, text)) return true;
        why = "it holds more than " + std::to_string(kMaxScriptBytes) + " bytes";
        return false;
    };
    if (name == "-") return bounded(std::cin);
    std::ifstream in(name, std::ios::binary);
    if (!in) return false;
    return bounded(in);
}

class Runner {
public:
    // False once the game has asked to end.
    bool frame() {
        Director* d = Director::getInstance();
        d->mainLoop(kFrameSeconds);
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
            case K::Shot: d->saveFrame(c.file); return true;
            case K::Dump:
                for (const std::string& line : dumpTree(d->getRunningScene())) std::cout << line << '\n';
                std::cout << std::flush;
                return true;
            case K::Quit: return false;
        }
        return true;
    }
};

}  // namespace

int runHeadless(const HostOptions& options) {
    if (options.script.empty()) return 0;
    std::string text, why;
    if (!readScript(options.script, text, why)) {
        std::cerr << "starlume: cannot read the script file '" << options.script << "'"
                  << (why.empty() ? "" : ": " + why) << "\n";
        return 1;
    }
    std::vector<ScriptCommand> commands;
    std::string error;
    if (!parseScript(text, commands, error)) {
        std::cerr << "starlume: " << error << '\n';
        return 2;
    }
    setLogSink([](const std::string& line) { std::cout << line << '\n' << std::flush; });
    if (options.trace) setTraceSink([](const std::string& line) { std::cout << line << '\n' << std::flush; });
    installHeadlessServices();
    if (!startGame(options, options.width, options.height)) {
        stopGame();
        return 1;
    }
    Runner runner;
    bool going = true;
    for (const ScriptCommand& c : commands) {
        if (!(going = runner.run(c))) break;
    }
    if (going) runner.frame();  // deliver what the last commands queued
    stopGame();
    return 0;
}

}  // namespace lume
