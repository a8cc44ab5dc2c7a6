// The director: the frame step, scene changes through fades, and the frame buffer.
#include "engine/platform/director.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/actions/action_manager.h"
#include "engine/base/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/platform/glview.h"
#include "engine/platform/letterbox_fill.h"
#include "engine/platform/transition.h"
#include "engine/render/frame_buffer.h"
#include "engine/render/image_writer.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/schedule/scheduler.h"

namespace lume {

namespace {

Director* g_director = nullptr;
constexpr double kTimeEpsilon = 1e-6;
// Past this many rectangles waiting for the host, it gets their bounding box.
constexpr std::size_t kMaxUnshownRects = 32;

// The class a trace names for a scene: its layer's (the scene's first child), else the scene's own.
std::string sceneClassName(const Scene* scene) {
    if (!scene) return "none";
    Node* first = nullptr;
    for (Node* child : scene->getChildren())
        if (!first || child->getOrderOfArrival() < first->getOrderOfArrival()) first = child;
    return first ? first->getKindName() : scene->getKindName();
}

// Nodes in the order they are drawn (negative z-orders before their parent).
void collectInDrawOrder(Node* node, std::vector<Node*>& out) {
    walkInDrawOrder(node->getChildren(), [&](Node* child) { collectInDrawOrder(child, out); },
                    [&] { out.push_back(node); });
}

struct InputEvent {
    enum class Kind { Began, Moved, Ended, Cancelled, Key, Scroll } kind;
    int id = 0;
    Vec2 location;
    int key = 0;
    Vec2 travel;
};

}  // namespace

// What the nodes run on, made and dropped with the director: their timers, actions, listeners, pictures, renderer.
struct Director::Impl final : Runtime, ListenerStage {
    explicit Impl(Director& director) : director(director) {
        dispatcher.setStage(this);
        textures.waitForWritesOf(&writer);
    }
    Scheduler& scheduler() override { return timers; }
    NodeActions& actions() override { return actionManager; }
    EventDispatcher& eventDispatcher() override { return dispatcher; }
    TextureCache& textureCache() override { return textures; }
    Renderer& renderer() override { return frameRenderer; }
    ImageWriter& imageWriter() override { return writer; }
    Size visibleSize() const override { return director.getVisibleSize(); }
    ParticleSeeds& particleSeeds() override { return seeds; }
    void collectInDrawOrder(std::vector<Node*>& out) const override {
        if (Scene* scene = director.getRunningScene()) lume::collectInDrawOrder(scene, out);
    }
    bool isOnStage(const Node* node) const override { return node->isRunning(); }

    Director& director;
    Scheduler timers;
    ActionManager actionManager{timers};
    EventDispatcher dispatcher;
    TextureCache textures;
    // A load of a file still being written waits for it; a finished write is traced on the main thread.
    ImageWriter writer{[this](const ImageWriter::Outcome& done) {
        // A picture shown while it was written went under the name asked for, which another copy has taken.
        if (done.path != done.asked) textures.removeTextureForKey(done.asked);
        if (!done.written) {
            // Whatever the cache held under that name is not what the file holds now.
            textures.removeTextureForKey(done.path);
            logError("Cannot save \"%s\": %s", done.path.c_str(), done.error.c_str());
            return;
        }
        textures.learnWritten(done.path, done.picture.get());
        trace("[file] %s", done.name.c_str());
    }};
    Renderer frameRenderer;
    ParticleSeeds seeds;
    FrameBuffer frame;
    std::vector<InputEvent> input;
    std::vector<Rect> damage;
    std::vector<Rect> unshown;  // damage of the frames drawn since the host last took it
    bool trackDamage = true;
    AffineTransform lastDesignToPixels;
    Rect lastViewport;
    LetterboxFill letterbox;
};

Director::Director() : impl_(new Impl(*this)) {}

Director::~Director() { delete impl_; }

Director* Director::getInstance() {
    if (!g_director) g_director = new Director();
    return g_director;
}

void Director::reset() {
    if (!g_director) {
        AutoreleasePool::instance().drain();  // objects made before any director existed
        return;
    }
    Director* d = g_director;
    d->impl_->writer.finishAll();
    if (d->transition_.active) d->finishTransition();
    d->pending_.reset();
    if (d->running_) {
        d->running_->onExit();
        d->running_->cleanup();
        d->running_.reset();
    }
    AutoreleasePool::instance().drain();
    d->impl_->dispatcher.clear();
    d->impl_->actionManager.clear();
    d->impl_->timers.clear();
    d->impl_->textures.removeAllTextures();
    d->view_.reset();
    AutoreleasePool::instance().drain();
    delete d;
    g_director = nullptr;
}

void Director::setOpenGLView(GLView* view) {
    view_.reset(view);
}

Size Director::getVisibleSize() const { return view_ ? view_->getVisibleSize() : kDesignSize; }
Vec2 Director::getVisibleOrigin() const { return view_ ? view_->getVisibleOrigin() : Vec2(); }
Size Director::getWinSize() const { return view_ ? view_->getDesignResolutionSize() : kDesignSize; }
Size Director::getWinSizeInPixels() const { return view_ ? view_->getFrameSize() : GLView::getDefaultFrameSize(); }

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (running_) {
        replaceScene(scene);
        return;
    }
    running_.reset(scene);
    trace("[scene] run %s", sceneClassName(scene).c_str());
    enterRunning();
}

void Director::replaceScene(Scene* scene) {
    if (!scene || pending_) return;
    if (auto* fade = dynamic_cast<TransitionFade*>(scene))
        trace("[scene] replace %s %g", sceneClassName(fade->getInScene()).c_str(), fade->getDuration());
    else
        trace("[scene] replace %s 0", sceneClassName(scene).c_str());
    pending_.reset(scene);
}

void Director::enterRunning() {
    running_->onEnter();
    shownPicturesDue_ = true;
}

void Director::decodeShownPicturesOnce() {
    if (!shownPicturesDue_ || !running_) return;
    if (transition_.active) {
        if (outgoingShown()) return;
        // The scene going out is not drawn again: its pixels go before the new scene's come.
        letGoOfPictures(transition_.out.get(), running_.get());
    }
    shownPicturesDue_ = false;
    decodeShownPictures(running_.get());
}

bool Director::outgoingShown() const {
    return transition_.active && transition_.elapsed < transition_.duration / 2 - kTimeEpsilon;
}

void Director::applyPendingScene() {
    if (!pending_) return;
    const RefPtr<Scene> request = std::move(pending_);  // let go when the change is done
    if (transition_.active) finishTransition();
    // Before the old scene stops hearing input (a fade disables dispatch, a replace takes it away).
    impl_->dispatcher.cancelAllTouches();
    if (auto* fade = dynamic_cast<TransitionFade*>(request.get())) {
        transition_ = Transition{};
        transition_.active = true;
        transition_.duration = fade->getDuration();
        transition_.countsFrom = impl_->timers.currentFrame() + 1;
        transition_.out = std::move(running_);
        running_.reset(fade->getInScene());
        impl_->dispatcher.setEnabled(false);
        enterRunning();
    } else {
        RefPtr<Scene> old = std::exchange(running_, request);
        if (old) {
            old->onExit();
            old->cleanup();
            old.reset();
            sceneLetGo_ = true;
        }
        enterRunning();
    }
}

void Director::advanceTransition(float dt) {
    if (!transition_.active || impl_->timers.currentFrame() < transition_.countsFrom) return;
    transition_.elapsed += dt;
    if (transition_.elapsed >= transition_.duration - kTimeEpsilon) finishTransition();
}

void Director::finishTransition() {
    const RefPtr<Scene> out = std::move(transition_.out);  // let go last, after it has left the stage
    transition_ = Transition{};
    impl_->dispatcher.setEnabled(true);
    if (out) {
        out->onExit();
        out->cleanup();
        sceneLetGo_ = true;
    }
}

void Director::deliverInput() {
    std::vector<InputEvent> input;
    input.swap(impl_->input);
    EventDispatcher& d = impl_->dispatcher;
    for (const InputEvent& e : input) {
        if (pending_) break;  // the scene on its way out takes no more; its claimed touches are cancelled
        switch (e.kind) {
            case InputEvent::Kind::Began: d.touchBegan(e.id, e.location); break;
            case InputEvent::Kind::Moved: d.touchMoved(e.id, e.location); break;
            case InputEvent::Kind::Ended: d.touchEnded(e.id, e.location); break;
            case InputEvent::Kind::Cancelled: d.touchCancelled(e.id, e.location); break;
            case InputEvent::Kind::Key: d.keyReleased(static_cast<KeyCode>(e.key)); break;
            case InputEvent::Kind::Scroll: d.scrolled(e.location, e.travel); break;
        }
    }
}

void Director::stopAnimation() {
    // The system's cancel of a finger arrives in the same frame as the background; a stopped loop would
    // hold it until the return, and whatever the touch started (a looping sound) would go on meanwhile.
    if (animating_) deliverInput();
    animating_ = false;
}
void Director::startAnimation() { animating_ = true; }

void Director::mainLoop(float dt) {
    // What the last frame saved is complete now, in every run alike, so the trace lines keep one order (where
    // pictures are encoded in slices, what is complete).
    frameStart_ = std::chrono::steady_clock::now();
    impl_->writer.beginFrame();
    impl_->timers.beginFrame();
    if (!animating_) {
        AutoreleasePool::instance().drain();
        decodeShownPicturesOnce();
        return;
    }
    deliverInput();
    impl_->timers.update(dt);
    advanceTransition(dt);
    applyPendingScene();
    AutoreleasePool::instance().drain();
    if (std::exchange(sceneLetGo_, false)) getTextureCache().removeUnusedTextures();
    // After the scene replaced has let go of its pictures (or, in a fade, once it is no longer drawn), so the
    // two scenes' pixels are not held together.
    decodeShownPicturesOnce();
}

void Director::drawScene(Renderer& r, RenderTarget* target) {
    const Size px = getWinSizeInPixels();
    const AffineTransform designToPixels = view_ ? view_->designToPixels() : AffineTransform{1, 0, 0, -1, 0, px.height};
    const Rect viewport = view_ ? view_->getViewportInPixels() : Rect(0, 0, px.width, px.height);
    Scene* shown = running_.get();
    float black = 0;  // opacity of the fade's black, 0 to 1
    if (transition_.active) {
        const double half = transition_.duration / 2;
        if (outgoingShown()) {
            shown = transition_.out.get();
            black = half > 0 ? static_cast<float>(transition_.elapsed / half) : 1.0f;
        } else {
            black = half > 0 ? static_cast<float>(1.0 - (transition_.elapsed - half) / half) : 0.0f;
        }
        black = black < 0 ? 0 : (black > 1 ? 1 : black);
    }
    const Size design = getWinSize();
    impl_->letterbox.draw(r, target, shown, design, px, viewport, black);
    // Clipped to the design area: nothing drawn outside it (a parked node, a control) reaches the letterbox.
    r.pushTarget(target, designToPixels, viewport);
    const AffineTransform identity = AffineTransform::identity();
    if (shown) shown->visit(r, identity);
    if (black > 0)
        r.fillRect(Rect(0, 0, design.width, design.height),
                   Color4B{0, 0, 0, static_cast<std::uint8_t>(black * 255.0f + 0.5f)}, identity);
    r.popTarget();
}

void Director::drawFrame() {
    decodeShownPicturesOnce();
    const Size px = getWinSizeInPixels();
    FrameBuffer& frame = impl_->frame;
    const int w = static_cast<int>(px.width), h = static_cast<int>(px.height);
    bool whole = !impl_->trackDamage || frame.width() != w || frame.height() != h;
    frame.resize(w, h);
    const AffineTransform designToPixels = view_ ? view_->designToPixels() : AffineTransform{1, 0, 0, -1, 0, px.height};
    const Rect viewport = view_ ? view_->getViewportInPixels() : Rect(0, 0, px.width, px.height);
    whole = whole || !(designToPixels == impl_->lastDesignToPixels) || !(viewport == impl_->lastViewport);
    impl_->lastDesignToPixels = designToPixels;
    impl_->lastViewport = viewport;
    Renderer& r = impl_->frameRenderer;
    r.beginFrame(frame.target(), whole);
    drawScene(r, frame.target());
    impl_->damage = r.endFrame(Color4B{0, 0, 0, 255});
    std::vector<Rect>& unshown = impl_->unshown;
    unshown.insert(unshown.end(), impl_->damage.begin(), impl_->damage.end());
    if (unshown.size() > kMaxUnshownRects) {
        float x0 = unshown.front().getMinX(), y0 = unshown.front().getMinY();
        float x1 = unshown.front().getMaxX(), y1 = unshown.front().getMaxY();
        for (const Rect& rect : unshown) {
            x0 = std::min(x0, rect.getMinX());
            y0 = std::min(y0, rect.getMinY());
            x1 = std::max(x1, rect.getMaxX());
            y1 = std::max(y1, rect.getMaxY());
        }
        unshown.assign(1, Rect(x0, y0, x1 - x0, y1 - y0));
    }
    // A picture encoded in slices takes what the frame leaves of its share of the processor.
    impl_->writer.useSpareTime(frameStart_ + kFrameWorkWithEncoding);
}

std::vector<Rect> Director::takeUnshownDamage() { return std::exchange(impl_->unshown, {}); }

const std::vector<Rect>& Director::frameDamage() const { return impl_->damage; }

void Director::setDamageTracking(bool enabled) { impl_->trackDamage = enabled; }

void Director::drawWholeFrameInto(std::vector<std::uint32_t>& pixels) {
    const Size px = getWinSizeInPixels();
    FrameBuffer frame;
    frame.resize(static_cast<int>(px.width), static_cast<int>(px.height));
    frame.clear(Color4B{0, 0, 0, 255});
    Renderer r;
    drawScene(r, frame.target());
    const std::uint32_t* p = frame.pixels();
    pixels.assign(p, p + static_cast<std::size_t>(frame.width()) * frame.height());
}

const std::uint32_t* Director::framePixels() const { return impl_->frame.pixels(); }

bool Director::saveFrame(const std::string& path) {
    drawFrame();
    std::string error;
    if (!impl_->frame.savePng(path, error)) {
        logError("cannot save the frame to %s: %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

namespace {
// Far beyond any screen, yet small enough that the game's arithmetic on a touch stays finite and exact enough.
constexpr float kMaxTouchPoints = 1e6f;

// Whatever a host sends, the game sees a finite point within reach: the event is kept (an end must not be
// lost), its coordinates held in range, not a number taken as 0.
Vec2 withinReach(Vec2 p) {
    auto hold = [](float v) { return std::isnan(v) ? 0.0f : std::clamp(v, -kMaxTouchPoints, kMaxTouchPoints); };
    return Vec2{hold(p.x), hold(p.y)};
}
}  // namespace

void Director::queueTouchBegan(int id, Vec2 p) {
    impl_->input.push_back({InputEvent::Kind::Began, id, withinReach(p), 0, {}});
}
void Director::queueTouchMoved(int id, Vec2 p) {
    impl_->input.push_back({InputEvent::Kind::Moved, id, withinReach(p), 0, {}});
}
void Director::queueTouchEnded(int id, Vec2 p) {
    impl_->input.push_back({InputEvent::Kind::Ended, id, withinReach(p), 0, {}});
}
void Director::queueTouchCancelled(int id, Vec2 p) {
    impl_->input.push_back({InputEvent::Kind::Cancelled, id, withinReach(p), 0, {}});
}
void Director::queueKeyReleased(int keyCode) { impl_->input.push_back({InputEvent::Kind::Key, 0, {}, keyCode, {}}); }
void Director::queueScroll(Vec2 p, Vec2 travel) {
    impl_->input.push_back({InputEvent::Kind::Scroll, 0, withinReach(p), 0, withinReach(travel)});
}

Scheduler& Director::getScheduler() { return impl_->timers; }
ActionManager& Director::getActionManager() { return impl_->actionManager; }
EventDispatcher& Director::getEventDispatcher() { return impl_->dispatcher; }
TextureCache& Director::getTextureCache() { return impl_->textures; }
Renderer& Director::getRenderer() { return impl_->frameRenderer; }
ImageWriter& Director::getImageWriter() { return impl_->writer; }
unsigned long long Director::getFrameCount() const { return impl_->timers.currentFrame(); }

}  // namespace lume
