// The monkey: seeded random touches, drags, cancels, back keys, background trips and shots, aimed at what the
// running scene shows, so that it finds its way through every scene as a restless player would.
#include "hosts/headless/monkey.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <typeinfo>
#include <random>
#include <set>
#include <vector>

#include "engine/base/log.h"
#include "engine/input/key_code.h"
#include "engine/platform/application.h"
#include "engine/platform/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/menu_item.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widget.h"
#include "hosts/headless/headless_services.h"
#include "hosts/headless/script.h"
#include "hosts/host_startup.h"

namespace lume {

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kFingers = 2;
// Drawing is most of a frame's cost; every few frames is enough for the renderer to meet what the input did.
constexpr int kDrawEveryFrames = 8;
constexpr int kMaxWaitFrames = 90;     // longer than a scene's fade, so the monkey also sees scenes settle
constexpr int kMaxDragFrames = 40;
constexpr int kMaxHoldFrames = 4;      // frames a tap's finger may rest before it lifts
constexpr float kOffScreenPoints = 40; // a random touch may land this far beyond the edges
constexpr float kJitterPoints = 30;    // how far a held finger wanders before the system cancels it
constexpr float kSwipeChance = 0.7f;
constexpr float kMinSwipePoints = 200, kMaxSwipePoints = 700;
constexpr int kMinSwipeFrames = 3, kMaxSwipeFrames = 12;
// Where the back key ended the game, the monkey learns to press it only now and then.
constexpr float kBackWhereItEndsChance = 0.05f;
constexpr int kMaxErrorsShown = 20;    // after these, errors are only counted
constexpr char kAssertPrefix[] = "Assert failed:";

// Controls draw taps most; plain sprites are the tools, faces and catalogue items; other kinds are backdrops.
// A picture that covers more than this share of what shows is a backdrop (random taps cover those).
constexpr float kBackdropShare = 0.5f;
constexpr int kMenuItemWeight = 40;
constexpr int kWidgetWeight = 40;
constexpr int kSpriteWeight = 20;
constexpr int kCuriosity = 4;             // touches of a place before its weight halves
constexpr float kPlaceGridPoints = 16;    // places closer than this are one place

enum class Act { TapControl, DragControl, TapAnywhere, HoldAndCancel, BackWhileHeld, SecondFinger, Back, Background,
                 Wait, Shot };
struct WeightedAct {
    Act act;
    int weight;
};
constexpr WeightedAct kActs[] = {
    {Act::TapControl, 30}, {Act::DragControl, 22}, {Act::TapAnywhere, 6}, {Act::HoldAndCancel, 5},
    {Act::BackWhileHeld, 2}, {Act::SecondFinger, 4}, {Act::Back, 3}, {Act::Background, 2}, {Act::Wait, 10},
    {Act::Shot, 1},
};

struct Target {
    Rect box;  // world points, clipped to the screen
    int weight;
    const Node* node;
};

int weightOf(const Node* node) {
    if (auto* item = dynamic_cast<const MenuItem*>(node)) return item->isEnabled() ? kMenuItemWeight : 0;
    if (dynamic_cast<const ui::Widget*>(node)) return kWidgetWeight;
    if (dynamic_cast<const Sprite*>(node)) return kSpriteWeight;
    return 0;
}

Rect intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.origin.x, b.origin.x), y0 = std::max(a.origin.y, b.origin.y);
    const float x1 = std::min(a.origin.x + a.size.width, b.origin.x + b.size.width);
    const float y1 = std::min(a.origin.y + a.size.height, b.origin.y + b.size.height);
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

// What shows of each node that takes touches: inside the screen and inside any scroll view that clips it.
void collectTargets(const Node* node, const Rect& clip, std::vector<Target>& out) {
    if (!node->isVisible()) return;
    const Size size = node->getContentSize();
    const int weight = weightOf(node);
    if (weight > 0 && size.width > 0 && size.height > 0) {
        const Rect box = intersect(node->getNodeToWorldTransform().apply(Rect(Vec2(), size)), clip);
        const float area = box.size.width * box.size.height;
        if (area > 0 && area <= kBackdropShare * clip.size.width * clip.size.height) out.push_back({box, weight, node});
    }
    Rect inner = clip;
    if (auto* widget = dynamic_cast<const ui::Widget*>(node)) {
        Rect own;
        if (widget->clipRectInWorld(own)) inner = intersect(clip, own);
    }
    for (const Node* child : node->getChildren()) collectTargets(child, inner, out);
}

// Nodes are made anew each time a scene opens: a place is known by its scene, its kind and where it shows.
std::string placeOf(const std::string& scene, const Target& t) {
    const Vec2 centre = t.box.origin + Vec2(t.box.size.width, t.box.size.height) * 0.5f;
    return scene + "|" + typeid(*t.node).name() + "|" + std::to_string(static_cast<int>(centre.x / kPlaceGridPoints)) +
           "," + std::to_string(static_cast<int>(centre.y / kPlaceGridPoints));
}

const ui::ScrollView* scrollViewOf(const Node* node) {
    for (; node; node = node->getParent())
        if (auto* view = dynamic_cast<const ui::ScrollView*>(node)) return view;
    return nullptr;
}

// The scene's own class is the class of its layer (the game's scenes are a layer in a plain scene).
std::string sceneName(const Scene* scene) {
    if (!scene) return "none";
    for (const Node* child : scene->getChildren())
        if (dynamic_cast<const Layer*>(child)) return child->getKindName();
    return scene->getKindName();
}

class Monkey {
public:
    Monkey(const HostOptions& options, MonkeyReport& report, std::string shotPath)
        : options_(options), report_(report), random_(options.seed), shotPath_(std::move(shotPath)) {}

    bool start() {
        installHeadlessServices();
        return startGame(options_, options_.width, options_.height);
    }

    bool run() {
        while (report_.events < options_.monkeyEvents) {
            const std::string scene = sceneName(Director::getInstance()->getRunningScene());
            const long long before = report_.events;
            const bool going = act(pick(scene));
            report_.eventsByScene[scene] += report_.events - before;
            if (going) continue;
            endsGame_.insert(scene);
            // The game ended (the back key at home): launch it again, as the player would.
            ++report_.restarts;
            stopGame();
            for (bool& f : down_) f = false;
            if (!start()) return false;
        }
        for (int id = 0; id < kFingers; ++id)
            if (down_[id]) send(Phase::Up, id, Vec2());
        frame();
        return true;
    }

private:
    enum class Phase { Down, Move, Up, Cancel };

    Act pick(const std::string& scene) {
        int total = 0;
        for (const WeightedAct& w : kActs) total += w.weight;
        int r = uniform(0, total - 1);
        for (const WeightedAct& w : kActs) {
            if (r >= w.weight) {
                r -= w.weight;
                continue;
            }
            const bool back = w.act == Act::Back || w.act == Act::BackWhileHeld;
            if (back && endsGame_.count(scene) && !chance(kBackWhereItEndsChance)) return Act::TapControl;
            return w.act;
        }
        return Act::Wait;
    }

    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    float uniformf(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }
    bool chance(float p) { return uniformf(0, 1) < p; }

    Rect screen() const {
        const Size s = Director::getInstance()->getVisibleSize();
        const Vec2 o = Director::getInstance()->getVisibleOrigin();
        return Rect(o, s);
    }
    Vec2 anywhere() {
        const Rect s = screen();
        return {uniformf(s.origin.x - kOffScreenPoints, s.origin.x + s.size.width + kOffScreenPoints),
                uniformf(s.origin.y - kOffScreenPoints, s.origin.y + s.size.height + kOffScreenPoints)};
    }
    // A point on one of the running scene's controls, tools or pictures, chosen by weight.
    Vec2 onTarget(const Node** hit = nullptr) {
        if (hit) *hit = nullptr;
        std::vector<Target> targets;
        if (const Scene* scene = Director::getInstance()->getRunningScene()) collectTargets(scene, screen(), targets);
        // Curiosity: what has been touched often in this scene draws fewer touches, so the rarer controls (the
        // cards beyond the first screen, the last tools) get their turn.
        const std::string scene = sceneName(Director::getInstance()->getRunningScene());
        for (Target& t : targets) {
            const int seen = touched_[placeOf(scene, t)];
            t.weight = std::max(1, t.weight * kCuriosity / (kCuriosity + seen));
        }
        int total = 0;
        for (const Target& t : targets) total += t.weight;
        if (total == 0) return anywhere();
        int r = uniform(0, total - 1);
        for (const Target& t : targets) {
            if (r < t.weight) {
                if (hit) *hit = t.node;
                ++touched_[placeOf(scene, t)];
                return {uniformf(t.box.origin.x, t.box.origin.x + t.box.size.width),
                        uniformf(t.box.origin.y, t.box.origin.y + t.box.size.height)};
            }
            r -= t.weight;
        }
        return anywhere();
    }
    Vec2 near(Vec2 p) {
        return p + Vec2(uniformf(-kJitterPoints, kJitterPoints), uniformf(-kJitterPoints, kJitterPoints));
    }

    void send(Phase phase, int id, Vec2 p) {
        Director* d = Director::getInstance();
        switch (phase) {
            case Phase::Down: d->queueTouchBegan(id, p); down_[id] = true; break;
            case Phase::Move: d->queueTouchMoved(id, p); break;
            case Phase::Up: d->queueTouchEnded(id, p); down_[id] = false; break;
            case Phase::Cancel: d->queueTouchCancelled(id, p); down_[id] = false; break;
        }
        ++report_.events;
    }
    // False once the game has asked to end.
    bool frame() {
        Director* d = Director::getInstance();
        d->mainLoop(kFrameSeconds);
        if (++report_.frames % kDrawEveryFrames == 0) d->drawFrame();
        return !d->isEndRequested();
    }
    bool frames(int n) {
        for (int i = 0; i < n; ++i)
            if (!frame()) return false;
        return true;
    }
    // A finger lifted by the hand, or now and then taken by the system.
    bool release(int id, Vec2 p) {
        send(chance(0.15f) ? Phase::Cancel : Phase::Up, id, p);
        return frame();
    }

    bool act(Act a) {
        Director* d = Director::getInstance();
        switch (a) {
            case Act::TapControl:
            case Act::TapAnywhere: {
                const Vec2 p = a == Act::TapControl ? onTarget() : anywhere();
                send(Phase::Down, 0, p);
                if (!frames(1 + uniform(0, kMaxHoldFrames))) return false;
                send(Phase::Up, 0, p);
                return frame();
            }
            case Act::DragControl: {
                const Node* hit = nullptr;
                const Vec2 from = onTarget(&hit);
                Vec2 to = chance(0.5f) ? onTarget() : anywhere();
                int n = uniform(1, kMaxDragFrames);
                // On a list or a strip of cards, mostly a swipe along it, fast enough to fling: that is how the
                // cards beyond the first screen come into reach.
                if (const ui::ScrollView* strip = scrollViewOf(hit); strip && chance(kSwipeChance)) {
                    const float length = uniformf(kMinSwipePoints, kMaxSwipePoints) * (chance(0.5f) ? 1 : -1);
                    const auto dir = strip->getDirection();
                    const bool across = dir == ui::ScrollView::Direction::Horizontal ||
                                        (dir == ui::ScrollView::Direction::Both && chance(0.5f));
                    to = from + (across ? Vec2(length, 0) : Vec2(0, length));
                    n = uniform(kMinSwipeFrames, kMaxSwipeFrames);
                }
                send(Phase::Down, 0, from);
                if (!frame()) return false;
                for (int k = 1; k <= n; ++k) {
                    send(Phase::Move, 0, dragPoint(from, to, k, n));
                    if (!frame()) return false;
                }
                return release(0, to);
            }
            case Act::HoldAndCancel:
            case Act::BackWhileHeld: {
                const Vec2 p = onTarget();
                send(Phase::Down, 0, p);
                if (!frame()) return false;
                for (int k = uniform(0, 6); k > 0; --k) {
                    send(Phase::Move, 0, near(p));
                    if (!frame()) return false;
                }
                if (a == Act::BackWhileHeld) {  // the scene may leave while the finger is still down
                    d->queueKeyReleased(static_cast<int>(KeyCode::Back));
                    ++report_.events;
                    if (!frames(uniform(1, kMaxWaitFrames))) return false;
                    send(Phase::Up, 0, near(p));
                } else {
                    send(Phase::Cancel, 0, near(p));
                }
                return frame();
            }
            case Act::SecondFinger: {
                const Vec2 a0 = onTarget(), b0 = onTarget();
                send(Phase::Down, 0, a0);
                if (!frame()) return false;
                send(Phase::Down, 1, b0);
                if (!frame()) return false;
                for (int k = uniform(0, 8); k > 0; --k) {
                    send(Phase::Move, uniform(0, 1), near(k % 2 ? a0 : b0));
                    if (!frame()) return false;
                }
                const int first = uniform(0, 1);
                if (!release(first, near(a0))) return false;
                return release(1 - first, near(b0));
            }
            case Act::Back:
                d->queueKeyReleased(static_cast<int>(KeyCode::Back));
                ++report_.events;
                return frame();
            case Act::Background: {
                Application* app = Application::getInstance();
                if (!app) return frame();
                const bool held = chance(0.5f);  // going away with a finger down: the system cancels the touch
                const Vec2 p = onTarget();
                if (held) {
                    send(Phase::Down, 0, p);
                    if (!frame()) return false;
                    send(Phase::Cancel, 0, p);
                }
                app->applicationDidEnterBackground();
                ++report_.events;
                if (!frames(uniform(0, 5))) return false;  // a stopped frame loop: nothing may move
                app->applicationWillEnterForeground();
                ++report_.events;
                return frame();
            }
            case Act::Wait: return frames(uniform(1, kMaxWaitFrames));
            case Act::Shot:
                d->saveFrame(shotPath_);
                ++report_.events;
                return frame();
        }
        return frame();
    }

    const HostOptions& options_;
    MonkeyReport& report_;
    std::mt19937_64 random_;
    std::string shotPath_;
    bool down_[kFingers] = {false, false};
    std::set<std::string> endsGame_;  // scenes where the back key ended the game
    std::map<std::string, int> touched_;  // touches by place (scene, kind of node, where it shows)
};

// A folder of the monkey's own for its shots and the game's snapshots, gone when the run is over.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "starlume-monkey-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

bool runMonkey(const HostOptions& options, MonkeyReport& report) {
    report = MonkeyReport{};
    report.seed = options.seed;
    ScratchFolder scratch;
    HostOptions run = options;
    if (run.writable.empty()) run.writable = scratch.path().empty() ? "." : scratch.path();
    const std::string shot = (std::filesystem::path(run.writable) / "monkey-shot.png").string();

    const auto error = [&report](const std::string& line) {
        if (++report.errors <= kMaxErrorsShown) std::cerr << line << '\n';
    };
    // A million touches log a million lines; of the game's log only a failed assertion tells the monkey something.
    setLogSink([&error](const std::string& line) {
        if (line.rfind(kAssertPrefix, 0) == 0) error(line);
    });
    if (options.trace) setTraceSink([](const std::string& line) { std::cout << line << '\n'; });
    setErrorSink(error);
    Monkey monkey(run, report, shot);
    const bool ok = monkey.start() && monkey.run();
    stopGame();
    setLogSink([](const std::string& line) { std::cout << line << '\n'; });
    setErrorSink([](const std::string& line) { std::cerr << line << '\n'; });
    setTraceSink(nullptr);
    std::error_code ignored;
    std::filesystem::remove(shot, ignored);
    return ok;
}

std::string describe(const MonkeyReport& r) {
    std::string out = "monkey: seed " + std::to_string(r.seed) + ", " + std::to_string(r.events) + " events, " +
                      std::to_string(r.frames) + " frames, " + std::to_string(r.restarts) + " restarts, " +
                      std::to_string(r.errors) + " errors; scenes visited (" + std::to_string(r.eventsByScene.size()) +
                      "):";
    for (const auto& [scene, events] : r.eventsByScene) out += " " + scene + "=" + std::to_string(events);
    return out;
}

}  // namespace lume
