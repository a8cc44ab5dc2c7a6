// The director: runs one scene at a time, changes scenes through fades, and steps the frame.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"

namespace lume {

class ActionManager;
class EventDispatcher;
class GLView;
class Node;
class Renderer;
class ImageWriter;
struct RenderTarget;
class Scene;
class Scheduler;
class TextureCache;

class Director {
public:
    static Director* getInstance();
    // Tears everything down (scenes, timers, listeners, textures, view) for a fresh start in tests.
    static void reset();

    GLView* getOpenGLView() const { return view_.get(); }
    void setOpenGLView(GLView* view);

    void runWithScene(Scene* scene);
    // A TransitionFade runs its fade; any other scene replaces the running one at the end of the frame. The first
    // request of a frame wins: until it is carried out, later ones are ignored, and the scene being left hears no
    // more input (one tap, one scene, however many taps a slow frame queued).
    void replaceScene(Scene* scene);
    bool isSceneChangeRequested() const { return static_cast<bool>(pending_); }
    Scene* getRunningScene() const { return running_.get(); }
    bool isInTransition() const { return transition_.active; }

    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // The window in points (the design size under show-all).
    Size getWinSize() const;
    Size getWinSizeInPixels() const;

    // The frame loop: while stopped, frames advance no timers or actions and deliver no input.
    // Stopping first delivers the input already queued.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }

    // One frame: input queued since the last frame, timers then actions, scene changes; then the pool drains.
    // Drawing is separate (drawFrame): it changes no state, so a fast headless run may draw only for a picture.
    void mainLoop(float dt);
    // Draws the running scene (and any fade) into the frame buffer: only what changed since the last frame, over
    // it (the picture is the one a whole redraw gives); nothing when nothing changed.
    void drawFrame();
    // The frame-buffer rectangles (pixels, top-left origin) the last drawFrame changed: empty when none.
    const std::vector<Rect>& frameDamage() const;
    // Every rectangle changed by the frames drawn since the last call, for a host that shows the frame buffer:
    // it uploads those alone, and nothing when none (a frame drawn for a screenshot counts too).
    std::vector<Rect> takeUnshownDamage();
    // Off: every frame is drawn whole (for comparison).
    void setDamageTracking(bool enabled);
    // Draws the frame whole into pixels of the frame's size, on a renderer of its own, leaving the frame buffer
    // and what the next frame compares with as they are: the picture drawFrame must match.
    void drawWholeFrameInto(std::vector<std::uint32_t>& pixels);
    // The last drawn frame, premultiplied a8r8g8b8 at the window's pixel size (top row first).
    const std::uint32_t* framePixels() const;
    // Writes the current frame (drawn now) as a PNG; false with the reason logged.
    bool saveFrame(const std::string& path);

    // Input from the host, queued until the next frame.
    void queueTouchBegan(int id, Vec2 designPoint);
    void queueTouchMoved(int id, Vec2 designPoint);
    void queueTouchEnded(int id, Vec2 designPoint);
    void queueTouchCancelled(int id, Vec2 designPoint);
    void queueKeyReleased(int keyCode);
    // A wheel or touchpad scroll at a design point, as the finger travel (points) of the drag it stands for.
    void queueScroll(Vec2 designPoint, Vec2 travel);

    // The game or a service asked the program to end.
    void end() { endRequested_ = true; }
    bool isEndRequested() const { return endRequested_; }

    Scheduler& getScheduler();
    ActionManager& getActionManager();
    EventDispatcher& getEventDispatcher();
    TextureCache& getTextureCache();
    Renderer& getRenderer();
    // Pictures saved in a frame are written on another thread and complete (traced) when the next frame begins.
    ImageWriter& getImageWriter();

    // Frames stepped since start; a frame is 1/60 s on the virtual clock.
    unsigned long long getFrameCount() const;

private:
    Director();
    ~Director();
    struct Impl;
    void deliverInput();
    void applyPendingScene();
    // The scene just made the running one starts (onEnter); its shown pictures are decoded at the end of the
    // frame's updates, once the scene it replaced has let go of its own.
    void enterRunning();
    void decodeShownPicturesOnce();
    // In the first half of a fade the scene going out is drawn, darkening; the new one in the second.
    bool outgoingShown() const;
    void advanceTransition(float dt);
    void drawScene(Renderer& renderer, RenderTarget* target);
    void finishTransition();

    RefPtr<GLView> view_;
    RefPtr<Scene> running_;
    RefPtr<Scene> pending_;  // kept until applied
    struct Transition {
        bool active = false;
        float duration = 0;
        double elapsed = 0;
        unsigned long long countsFrom = 0;
        RefPtr<Scene> out;  // the new scene is already running_
    } transition_;
    bool animating_ = true;
    // A scene left the stage this frame: once the frame's autoreleased objects are gone, the textures only the
    // cache still holds go too (a scene's pictures are most of the game's memory, and the next one brings its own).
    bool sceneLetGo_ = false;
    bool shownPicturesDue_ = false;  // a scene started and its shown pictures wait to be decoded
    std::chrono::steady_clock::time_point frameStart_;
    // Where pictures are encoded in slices, a frame's work and its slice together stay within this. The page then
    // puts what changed, about 2 ms for the whole game area on a throttled phone (the flash and the panel change
    // all of it), so the frame stays below the 12 ms it may take; the picture is still written in about a second.
    static constexpr std::chrono::milliseconds kFrameWorkWithEncoding{7};
    bool endRequested_ = false;
    Impl* impl_;
};

}  // namespace lume
