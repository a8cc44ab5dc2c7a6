// The web host: the game in a browser page, drawn into the page's canvas once each animation frame, fed by touch,
// mouse and keys through emscripten's HTML5 API.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/base/log.h"
#include "engine/input/key_code.h"
#include "engine/platform/application.h"
#include "engine/platform/director.h"
#include "engine/platform/glview.h"
#include "engine/platform/services.h"
#include "hosts/desktop/background_state.h"
#include "hosts/desktop/mouse_finger.h"
#include "hosts/finger_touch.h"
#include "hosts/host_startup.h"
#include "hosts/web/canvas_frame.h"
#include "hosts/web/web_page.h"
#include "hosts/web/web_services.h"

namespace lume {

namespace {

constexpr const char* kCanvas = "#canvas";
// Where the page's script mounts the packed assets and the browser's persistent storage.
constexpr const char* kAssetsFolder = "/assets";
constexpr const char* kWritableFolder = "/writable";
constexpr int kTouchId = 0;
// After a stall (a tab coming back, a slow phone) the game takes one long step, not a jump of seconds.
constexpr double kMaxFrameSeconds = 0.1;
// Frame pixels per design point at most: a dense phone screen would otherwise make the compositor fill several
// times the pixels of the design size for a sharpness nobody sees on a picture drawn at that size.
constexpr double kMaxPixelsPerDesignPoint = 1.0;
constexpr int kMouseLeftButton = 0;

bool isBackKey(const char* key) {
    return std::strcmp(key, "Escape") == 0 || std::strcmp(key, "Backspace") == 0 ||
           std::strcmp(key, "GoBack") == 0 || std::strcmp(key, "BrowserBack") == 0;
}

// The one finger: the first touch that went down, or the left mouse button; a second one is ignored until the first
// is lifted. Touch ids come from the browser; the mouse has none.
class WebFinger {
public:
    static constexpr long kMouse = -1;

    std::optional<MouseFinger::Touch> press(long source, Vec2 pixel) {
        if (finger_.isDown()) return std::nullopt;
        source_ = source;
        return finger_.press(pixel);
    }
    std::optional<MouseFinger::Touch> move(long source, Vec2 pixel) {
        return owns(source) ? finger_.move(pixel) : std::nullopt;
    }
    std::optional<MouseFinger::Touch> release(long source, Vec2 pixel) {
        return owns(source) ? finger_.release(pixel) : std::nullopt;
    }
    std::optional<MouseFinger::Touch> cancel(long source) { return owns(source) ? finger_.cancel() : std::nullopt; }
    std::optional<MouseFinger::Touch> cancelAny() { return finger_.cancel(); }
    bool isDown() const { return finger_.isDown(); }

private:
    bool owns(long source) const { return finger_.isDown() && source == source_; }
    MouseFinger finger_;
    long source_ = kMouse;
};

class WebHost {
public:
    bool start() {
        setTraceSink([](const std::string& line) { webTraced(line); });
        AudioEngine::setBackend(createSdlMixerBackend());
        installWebServices();
        resize();
        HostOptions options;
        options.assets = kAssetsFolder;
        options.writable = kWritableFolder;
        options.guide = !webNoGuide();
        if (!startGame(options, frameWidth_, frameHeight_)) return false;
        started_ = true;
        fixedFrameSeconds_ = webFixedFrameSeconds();
        wholeFrames_ = webWholeFrames();
        if (wholeFrames_) Director::getInstance()->setDamageTracking(false);
        listen();
        last_ = emscripten_get_now();
        sideways(webSideways());  // a phone may be held sideways from the start
        return true;
    }

    void frame() {
        // Behind the "turn your phone" picture the game rests as on a hidden page, which gets no frames at all.
        if (webLeaving() || background_.inBackground()) return;
        const double now = emscripten_get_now();
        const double dt =
            fixedFrameSeconds_ > 0 ? fixedFrameSeconds_ : std::min((now - last_) / 1000.0, kMaxFrameSeconds);
        last_ = now;
        Director* director = Director::getInstance();
        // The back key ends the game on a phone; here the page asks first (web_services), so an end request is not
        // a reason to stop drawing.
        director->mainLoop(static_cast<float>(dt));
        director->drawFrame();
        const Size px = director->getWinSizeInPixels();
        const int width = static_cast<int>(px.width), height = static_cast<int>(px.height);
        if (wholeFrames_) canvas_.invalidate();
        const std::vector<CanvasRect>& put =
            canvas_.update(director->framePixels(), width, height, director->takeUnshownDamage());
        webPresent(canvas_.rgba(), width, height, put);
        webFrameDone(emscripten_get_now() - now, dt);
    }

    // The canvas fills the page; its pixel size follows the page's size, the screen's density and rotation.
    void resize() {
        double cssW = 0, cssH = 0;
        emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
        cssW = std::max(cssW, 1.0);
        cssH = std::max(cssH, 1.0);
        const double fit = std::min(cssW / kDesignSize.width, cssH / kDesignSize.height);
        const double density = std::min(emscripten_get_device_pixel_ratio(), kMaxPixelsPerDesignPoint / fit);
        pixelsPerCss_ = std::max(density, 0.25);
        frameWidth_ = std::max(1, static_cast<int>(std::lround(cssW * pixelsPerCss_)));
        frameHeight_ = std::max(1, static_cast<int>(std::lround(cssH * pixelsPerCss_)));
        emscripten_set_canvas_element_size(kCanvas, frameWidth_, frameHeight_);
        canvas_.invalidate();  // setting the size clears the canvas, even the same size
        const Size pixels(static_cast<float>(frameWidth_), static_cast<float>(frameHeight_));
        GLView::setDefaultFrameSize(pixels);
        if (Director* director = Director::getInstance(); director && director->getOpenGLView())
            director->getOpenGLView()->setFrameSize(pixels);
        if (started_) sideways(webSideways());  // a turn of the phone comes as a resize
    }

    void backKey() { Director::getInstance()->queueKeyReleased(static_cast<int>(KeyCode::Back)); }

    void visibility(bool hidden) {
        if (hidden) queue(finger_.cancelAny());
        changed(background_.setMinimized(hidden));
    }

    // A phone held sideways: the page covers the game with its "turn your phone" picture, and the game pauses
    // behind it as on a hidden page; turned back, it goes on.
    void sideways(bool turned) {
        if (turned) queue(finger_.cancelAny());
        changed(background_.setCovered(turned));
    }

    Vec2 cssToPixels(double x, double y) const {
        return Vec2(static_cast<float>(x * pixelsPerCss_), static_cast<float>(y * pixelsPerCss_));
    }

    WebFinger& finger() { return finger_; }

    void queue(const std::optional<MouseFinger::Touch>& touch) { queueFingerTouch(touch, kTouchId); }

private:
    void listen();

    void changed(BackgroundState::Change change) {
        Application* app = Application::getInstance();
        if (!app) return;
        if (change == BackgroundState::Change::EnteredBackground) {
            app->applicationDidEnterBackground();
            webNote("[web] background");
        }
        if (change == BackgroundState::Change::EnteredForeground) {
            app->applicationWillEnterForeground();
            webNote("[web] foreground");
        }
        last_ = emscripten_get_now();  // the time away is not played
    }

    WebFinger finger_;
    BackgroundState background_;
    CanvasFrame canvas_;
    double last_ = 0;
    bool started_ = false;
    double pixelsPerCss_ = 1;
    double fixedFrameSeconds_ = 0;
    bool wholeFrames_ = false;
    int frameWidth_ = static_cast<int>(kDesignSize.width), frameHeight_ = static_cast<int>(kDesignSize.height);
};

WebHost* host() {
    static WebHost instance;
    return &instance;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void*) {
    WebHost& h = *host();
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        if (!t.isChanged) continue;
        const Vec2 pixel = h.cssToPixels(t.targetX, t.targetY);
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART: h.queue(h.finger().press(t.identifier, pixel)); break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE: h.queue(h.finger().move(t.identifier, pixel)); break;
            case EMSCRIPTEN_EVENT_TOUCHEND: h.queue(h.finger().release(t.identifier, pixel)); break;
            default: h.queue(h.finger().cancel(t.identifier)); break;
        }
    }
    return EM_TRUE;  // no scrolling, no zooming, no mouse events made up from the touch
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void*) {
    WebHost& h = *host();
    if (event->button != kMouseLeftButton && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    // The canvas covers the page from its top-left corner, so page and canvas coordinates agree.
    const Vec2 pixel = h.cssToPixels(static_cast<double>(event->clientX), static_cast<double>(event->clientY));
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN: h.queue(h.finger().press(WebFinger::kMouse, pixel)); return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE: h.queue(h.finger().move(WebFinger::kMouse, pixel)); return EM_FALSE;
        case EMSCRIPTEN_EVENT_MOUSEUP: h.queue(h.finger().release(WebFinger::kMouse, pixel)); return EM_FALSE;
        default: return EM_FALSE;
    }
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void*) {
    if (!isBackKey(event->key)) return EM_FALSE;
    if (type == EMSCRIPTEN_EVENT_KEYUP) host()->backKey();
    return EM_TRUE;  // Backspace must not take the browser back a page
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    host()->visibility(event->hidden != 0);
    return EM_FALSE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void*) {
    host()->resize();
    return EM_FALSE;
}

EM_BOOL onOrientation(int, const EmscriptenOrientationChangeEvent*, void*) {
    host()->resize();
    return EM_FALSE;
}

void WebHost::listen() {
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_FALSE, onMouse);
    // Moves and the release count outside the canvas too, as a drag may leave it.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onKey);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onResize);
    emscripten_set_orientationchange_callback(nullptr, EM_FALSE, onOrientation);
}

void runFrame() { host()->frame(); }

}  // namespace

}  // namespace lume

// Called by the page: the browser's back gesture, caught through the history.
extern "C" EMSCRIPTEN_KEEPALIVE void starlume_back() { lume::host()->backKey(); }

int main() {
    if (!lume::host()->start()) {
        lume::webFatal("the game did not start; the browser console says why");
        return 1;
    }
    emscripten_set_main_loop(lume::runFrame, 0, EM_FALSE);
    return 0;
}
