// The desktop frame loop: SDL events in, Director frames out, streamed to the window as a texture.
#include "hosts/desktop/desktop_host.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/base/file_utils.h"
#include "engine/base/log.h"
#include "engine/platform/application.h"
#include "engine/platform/director.h"
#include "engine/platform/glview.h"
#include "engine/platform/services.h"
#include "engine/render/image.h"
#include "engine/scene/layer.h"
#include "hosts/desktop/background_state.h"
#include "hosts/desktop/desktop_overlay.h"
#include "hosts/desktop/desktop_services.h"
#include "hosts/desktop/mouse_finger.h"
#include "hosts/desktop/traced_audio_backend.h"
#include "hosts/desktop/window_state.h"
#include "hosts/finger_touch.h"
#include "hosts/host_folders.h"
#include "hosts/host_startup.h"

namespace lume {

namespace {

// Three quarters of the design size (576 x 768): fits a 1080p screen with room for the window frame.
constexpr float kDefaultWindowScale = 0.75f;
constexpr int kDefaultWindowWidth = static_cast<int>(kDesignSize.width * kDefaultWindowScale);
constexpr int kDefaultWindowHeight = static_cast<int>(kDesignSize.height * kDefaultWindowScale);
constexpr double kFramePeriodSeconds = 1.0 / 60.0;
// After a stall (a dragged window, a debugger) the game takes one long step, not a jump of seconds.
constexpr double kMaxFrameSeconds = 0.1;
// While in the background nothing animates; waking ten times a second is enough to notice events.
constexpr int kBackgroundWaitMs = 100;
constexpr int kTouchId = 0;
// One notch of a mouse wheel scrolls as a drag of this many design points would; a touchpad's two-finger scroll
// comes in fractions of a notch.
constexpr float kWheelNotchPoints = 60.0f;

// The first "screenshot-N.png" not yet in the folder, so earlier screenshots are kept.
std::string nextScreenshotName(const std::string& folder) {
    for (int n = 1;; ++n) {
        std::string name = "screenshot-" + std::to_string(n) + ".png";
        std::error_code ignored;
        if (!std::filesystem::exists(folder + name, ignored)) return name;
    }
}

// Without a display SDL settles for a driver that shows nothing ("offscreen"); unless one was asked for
// in SDL_VIDEODRIVER, a window there is a window nobody sees.
bool showsOnScreen() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    const bool invisible = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    return !invisible || (requested && *requested);
}

bool isBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK; }

// F11, or Enter with Alt held, as players know it from other games.
bool isFullscreenKey(const SDL_Keysym& key) {
    const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
    return key.sym == SDLK_F11 || (enter && (key.mod & KMOD_ALT));
}

constexpr const char* kWindowStateFileName = "window";

// The generator's small icon, found among the assets like every picture the game shows.
constexpr const char* kWindowIconFile = "starlume_icon_48.png";

// The window, its renderer and the texture the frame is streamed into, released in the right order.
class Window {
public:
    ~Window() {
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
    }

    // At the place given (x and y may be SDL_WINDOWPOS_CENTERED), fullscreen when it says so.
    bool open(const WindowPlace& place, std::string& error) {
        window_ = SDL_CreateWindow("Starlume", place.x, place.y, place.width, place.height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) return fail(error);
        noteGeometry();
        if (place.fullscreen) toggleFullscreen();
        // The frame is finished in pixman at the window's pixel size, so the plain window surface shows it best:
        // only the changed rectangles go to the screen. Without one (or on a high-density screen, where the
        // surface is smaller than the drawable) a renderer streams the whole frame as a texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        int ww = 0, wh = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GetWindowSizeInPixels(window_, &pw, &ph);
        if (ww == pw && wh == ph && surfaceShowsFrames(SDL_GetWindowSurface(window_))) return true;
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) return fail(error);
        return true;
    }

    // Fullscreen on the desktop's own mode: the window's size changes, and the view letterboxes the frame in it.
    void toggleFullscreen() {
        const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
        if (!full) noteGeometry();  // the place to come back to, and to remember
        if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            desktopNote(std::string("cannot toggle fullscreen: ") + SDL_GetError());
    }

    // The place (of the frame) and size outside fullscreen, kept up to date as the window moves and changes size (a maximised
    // or minimised window keeps the place it will be restored to).
    void noteGeometry() {
        const Uint32 flags = SDL_GetWindowFlags(window_);
        if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
        // A window manager puts the frame where a new window is asked to be, and the window inside it: the
        // frame's corner is the place to keep, or each run would open lower and further right by the frame.
        int top = 0, left = 0;
        if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) == 0) {
            windowed_.x -= left;
            windowed_.y -= top;
        }
    }

    // What to remember of the window when the game ends.
    WindowPlace place() {
        noteGeometry();
        WindowPlace p = windowed_;
        p.fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
        return p;
    }

    // The window manager shows a missing icon as its own; the note says why.
    void setIcon(const std::string& fileName) {
        std::vector<std::uint8_t> bytes;
        std::string error;
        DecodedImage image;
        if (!FileUtils::getInstance().getData(fileName, bytes, error, kMaxPictureFileBytes) || !decodeImage(bytes, image, error)) {
            desktopNote("no window icon: " + fileName + ": " + error);
            return;
        }
        SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!icon) {
            desktopNote(std::string("no window icon: ") + SDL_GetError());
            return;
        }
        // SDL surfaces are straight alpha; decoded pictures are premultiplied.
        for (int y = 0; y < image.height; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(icon->pixels) + y * icon->pitch);
            for (int x = 0; x < image.width; ++x) row[x] = unpremultiply(image.pixels[y * image.width + x]);
        }
        SDL_SetWindowIcon(window_, icon);
        SDL_FreeSurface(icon);
    }

    // The drawable size: larger than the window size on high-density screens.
    void pixelSize(int& width, int& height) const {
        if (renderer_) {
            SDL_GetRendererOutputSize(renderer_, &width, &height);
        } else {
            SDL_GetWindowSizeInPixels(window_, &width, &height);
        }
    }

    // Mouse coordinates are in window units; the frame is in pixels.
    Vec2 toPixels(int x, int y) const {
        int ww = 0, wh = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        pixelSize(pw, ph);
        const float sx = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
        const float sy = wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1.0f;
        return Vec2(static_cast<float>(x) * sx, static_cast<float>(y) * sy);
    }

    // The window's picture is gone or stale (shown again, resized): the next present shows the whole frame.
    void noteEvent(const SDL_Event& event) {
        if (event.type == SDL_WINDOWEVENT && event.window.event != SDL_WINDOWEVENT_MOVED &&
            event.window.event != SDL_WINDOWEVENT_ENTER && event.window.event != SDL_WINDOWEVENT_LEAVE)
            wholeNeeded_ = true;
    }

    // The frame is opaque and already letterboxed; SDL only copies it. Only the changed rectangles are
    // uploaded, and a frame where nothing changed is not presented at all.
    void present(const std::uint32_t* pixels, int width, int height, const std::vector<Rect>& changed) {
        if (!pixels || width <= 0 || height <= 0) return;
        if (!renderer_) {
            presentOnSurface(pixels, width, height, changed);
            return;
        }
        if (!texture_ || width != textureWidth_ || height != textureHeight_) {
            if (texture_) SDL_DestroyTexture(texture_);
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width,
                                         height);
            if (!texture_) {
                desktopNote(std::string("cannot make the frame texture: ") + SDL_GetError());
                return;
            }
            SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
            textureWidth_ = width;
            textureHeight_ = height;
            wholeNeeded_ = true;
        }
        if (wholeNeeded_) {
            SDL_UpdateTexture(texture_, nullptr, pixels, width * 4);
        } else {
            if (changed.empty()) return;
            for (const Rect& r : changed) {
                const SDL_Rect area{static_cast<int>(r.getMinX()), static_cast<int>(r.getMinY()),
                                    static_cast<int>(r.size.width), static_cast<int>(r.size.height)};
                const std::uint32_t* first = pixels + static_cast<std::size_t>(area.y) * width + area.x;
                SDL_UpdateTexture(texture_, &area, first, width * 4);
            }
        }
        wholeNeeded_ = false;
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }

private:
    // A surface whose pixels are laid out as the frame's (32-bit, x8r8g8b8 or a8r8g8b8) takes rows as they are.
    static bool surfaceShowsFrames(const SDL_Surface* surface) {
        return surface && (surface->format->format == SDL_PIXELFORMAT_RGB888 ||
                           surface->format->format == SDL_PIXELFORMAT_ARGB8888);
    }

    void presentOnSurface(const std::uint32_t* pixels, int width, int height, const std::vector<Rect>& changed) {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);  // made anew after a resize
        if (!surfaceShowsFrames(surface)) return;
        if (surface != surface_ || surface->w != width || surface->h != height) wholeNeeded_ = true;
        surface_ = surface;
        std::vector<SDL_Rect> areas;
        if (wholeNeeded_) {
            areas.push_back(SDL_Rect{0, 0, std::min(width, surface->w), std::min(height, surface->h)});
        } else {
            for (const Rect& r : changed) {
                const int x0 = std::max(0, static_cast<int>(r.getMinX()));
                const int y0 = std::max(0, static_cast<int>(r.getMinY()));
                const int x1 = std::min({width, surface->w, static_cast<int>(r.getMaxX())});
                const int y1 = std::min({height, surface->h, static_cast<int>(r.getMaxY())});
                if (x1 > x0 && y1 > y0) areas.push_back(SDL_Rect{x0, y0, x1 - x0, y1 - y0});
            }
        }
        if (areas.empty()) return;
        if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
        auto* target = static_cast<std::uint8_t*>(surface->pixels);
        for (const SDL_Rect& a : areas) {
            for (int y = a.y; y < a.y + a.h; ++y)
                std::memcpy(target + static_cast<std::size_t>(y) * surface->pitch + static_cast<std::size_t>(a.x) * 4,
                            pixels + static_cast<std::size_t>(y) * width + a.x, static_cast<std::size_t>(a.w) * 4);
        }
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        SDL_UpdateWindowSurfaceRects(window_, areas.data(), static_cast<int>(areas.size()));
        wholeNeeded_ = false;
    }

    bool fail(std::string& error) {
        error = SDL_GetError();
        return false;
    }
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // the window's own, owned by SDL
    int textureWidth_ = 0, textureHeight_ = 0;
    bool wholeNeeded_ = true;
    WindowPlace windowed_;
};

class DesktopLoop {
public:
    explicit DesktopLoop(Window& window) : window_(window), overlay_(std::getenv("PATH")) {}
    bool inBackground() const { return background_.inBackground(); }

    DesktopServiceHooks serviceHooks() {
        return {[this](bool copied) { overlay_.shared(copied, now()); }, [this] { askToLeave(); }};
    }

    // False when the program should end.
    bool handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT: return false;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) press(event.button.x, event.button.y);
                return true;
            case SDL_MOUSEMOTION:
                overlay_.pointerAt(designPoint(event.motion.x, event.motion.y));
                if ((event.motion.state & SDL_BUTTON_LMASK) && finger_.isDown()) {
                    queue(finger_.move(window_.toPixels(event.motion.x, event.motion.y)));
                    overlay_.pointerHeld(designPoint(event.motion.x, event.motion.y));
                }
                return true;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) release(event.button.x, event.button.y);
                return true;
            case SDL_MOUSEWHEEL: wheel(event.wheel); return true;
            case SDL_KEYUP: keyReleased(event.key.keysym); return true;
            case SDL_WINDOWEVENT: windowEvent(event.window); return true;
            default: return true;
        }
    }

    // The frame as the window shows it: the game's, with the desktop's own pieces over it.
    const std::uint32_t* shownFrame(const std::uint32_t* frame, int width, int height, std::vector<Rect>& changed) {
        return overlay_.compose(frame, width, height, changed, now());
    }

private:
    static double now() { return static_cast<double>(SDL_GetTicks64()) / 1000.0; }

    void queue(const std::optional<MouseFinger::Touch>& touch) { queueFingerTouch(touch, kTouchId); }

    void press(int x, int y) {
        if (overlay_.takesPress(designPoint(x, y), now())) return;
        queue(finger_.press(window_.toPixels(x, y)));
        overlay_.pointerHeld(designPoint(x, y));
        SDL_CaptureMouse(SDL_TRUE);  // the release comes even outside the window
    }

    void release(int x, int y) {
        if (finger_.isDown()) {
            queue(finger_.release(window_.toPixels(x, y)));
            overlay_.pointerLifted();
            SDL_CaptureMouse(SDL_FALSE);
            return;
        }
        overlay_.takesRelease(designPoint(x, y), now());
    }

    // The prompt takes the mouse from here: a stroke under way ends as the system would end it.
    void askToLeave() {
        queue(finger_.cancel());
        overlay_.pointerLifted();
        SDL_CaptureMouse(SDL_FALSE);
        overlay_.askToLeave();
    }

    // The wheel turned towards the player (down) shows what lies below, as a finger moving up would.
    void wheel(const SDL_MouseWheelEvent& event) {
        if (overlay_.blocksGame()) return;
        const float flip = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        const Vec2 travel(-event.preciseX * kWheelNotchPoints * flip, -event.preciseY * kWheelNotchPoints * flip);
        Director::getInstance()->queueScroll(designPoint(event.mouseX, event.mouseY), travel);
    }

    Vec2 designPoint(int x, int y) const {
        const Vec2 pixel = window_.toPixels(x, y);
        GLView* view = Director::getInstance()->getOpenGLView();
        return view ? view->pixelsToDesign(pixel) : pixel;
    }

    void keyReleased(const SDL_Keysym& key) {
        const bool enter = (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && !(key.mod & KMOD_ALT);
        if (isBackKey(key.sym) && !overlay_.takesBackKey())
            Director::getInstance()->queueKeyReleased(static_cast<int>(KeyCode::Back));
        if (enter) overlay_.takesEnterKey();
        if (key.sym == SDLK_F12) saveScreenshot();
        if (isFullscreenKey(key)) window_.toggleFullscreen();
    }

    // Traced like every file the game writes into the writable folder.
    void saveScreenshot() {
        const std::string folder = FileUtils::getInstance().getWritablePath();
        const std::string name = nextScreenshotName(folder);
        if (!Director::getInstance()->saveFrame(folder + name)) return;
        trace("[file] %s", name.c_str());
        desktopNote("screenshot saved to " + folder + name);
    }

    void windowEvent(const SDL_WindowEvent& event) {
        window_.noteGeometry();
        switch (event.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED: resized(); break;
            case SDL_WINDOWEVENT_MINIMIZED: apply(background_.setMinimized(true)); break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED: apply(background_.setMinimized(false)); break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                queue(finger_.cancel());
                overlay_.pointerLifted();
                SDL_CaptureMouse(SDL_FALSE);
                apply(background_.setFocused(false));
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: apply(background_.setFocused(true)); break;
            default: break;
        }
    }

    void resized() {
        int width = 0, height = 0;
        window_.pixelSize(width, height);
        const Size pixels(static_cast<float>(width), static_cast<float>(height));
        GLView::setDefaultFrameSize(pixels);
        if (GLView* view = Director::getInstance()->getOpenGLView()) view->setFrameSize(pixels);
    }

    static void apply(BackgroundState::Change change) {
        Application* app = Application::getInstance();
        if (!app) return;
        if (change == BackgroundState::Change::EnteredBackground) app->applicationDidEnterBackground();
        if (change == BackgroundState::Change::EnteredForeground) app->applicationWillEnterForeground();
    }

    Window& window_;
    MouseFinger finger_;
    BackgroundState background_;
    DesktopOverlay overlay_;
};

// The small file that remembers the window, in the config folder; "" when there is no such folder.
std::string windowStateFile() {
    const std::string folder = configFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    if (folder.empty()) desktopNote("neither XDG_CONFIG_HOME nor HOME is set: the window's place is not remembered");
    return folder.empty() ? folder : folder + "/" + kWindowStateFileName;
}

std::vector<ScreenArea> usableScreens() {
    std::vector<ScreenArea> screens;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) screens.push_back({r.x, r.y, r.w, r.h});
    }
    return screens;
}

// Where the window opens: where it was left when that is on the screens of this run, else centred at the default
// size. --size overrides the remembered size; a corrupt file is one warning and the default window.
WindowPlace startingPlace(const std::string& stateFile, const HostOptions& options) {
    WindowPlace opening{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kDefaultWindowWidth, kDefaultWindowHeight,
                        false};
    if (options.sizeGiven) {
        opening.width = options.width;
        opening.height = options.height;
    }
    WindowPlace saved;
    std::string error;
    if (stateFile.empty() || !loadWindowPlace(stateFile, saved, error)) {
        if (!error.empty())
            desktopNote("the saved window state " + stateFile + " is unusable (" + error +
                        "); the window opens at its default place and size");
        return opening;
    }
    if (options.sizeGiven) {
        saved.width = opening.width;
        saved.height = opening.height;
    }
    const std::optional<WindowPlace> placed = placeOnScreens(saved, usableScreens());
    if (placed) return *placed;
    desktopNote("the window was left off the screens there are now; it opens at its default place");
    opening.fullscreen = saved.fullscreen;
    return opening;
}

void rememberPlace(const std::string& stateFile, const WindowPlace& place) {
    std::string error;
    if (!stateFile.empty() && !saveWindowPlace(stateFile, place, error))
        desktopNote("cannot remember the window's place: " + error);
}

double secondsSince(Uint64 start) {
    const auto ticks = static_cast<double>(SDL_GetPerformanceCounter() - start);
    return ticks / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Vsync paces where it works; under Xvfb, a software renderer or a frame with nothing to present it does not,
// so sleep out the rest of the frame (input waits for the next frame, as it does under vsync).
void waitForFrameEnd(Uint64 frameStart) {
    const double left = kFramePeriodSeconds - secondsSince(frameStart);
    if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
}

void runFrames(Window& window, DesktopLoop& loop) {
    Director* director = Director::getInstance();
    Uint64 last = SDL_GetPerformanceCounter();
    for (;;) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        SDL_Event event;
        bool going = true;
        auto handle = [&] {
            window.noteEvent(event);
            return loop.handle(event);
        };
        if (loop.inBackground() && SDL_WaitEventTimeout(&event, kBackgroundWaitMs)) going = handle();
        while (going && SDL_PollEvent(&event)) going = handle();
        if (!going || director->isEndRequested()) return;

        const double dt = std::min(secondsSince(last), kMaxFrameSeconds);
        last = SDL_GetPerformanceCounter();
        director->mainLoop(static_cast<float>(dt));
        if (director->isEndRequested()) return;
        director->drawFrame();
        const Size px = director->getWinSizeInPixels();
        const int width = static_cast<int>(px.width), height = static_cast<int>(px.height);
        std::vector<Rect> changed = director->takeUnshownDamage();
        const std::uint32_t* shown = loop.shownFrame(director->framePixels(), width, height, changed);
        window.present(shown, width, height, changed);
        waitForFrameEnd(frameStart);
    }
}

}  // namespace

int runDesktop(const HostOptions& options) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::cerr << "starlume: no display to open a window on (" << SDL_GetError()
                  << "); run with --headless to play without one\n";
        return 1;
    }
    if (!showsOnScreen()) {
        std::cerr << "starlume: no display to open a window on (SDL found only its \"" << SDL_GetCurrentVideoDriver()
                  << "\" driver); run with --headless to play without one\n";
        SDL_Quit();
        return 1;
    }
    const std::string stateFile = windowStateFile();
    const WindowPlace place = startingPlace(stateFile, options);
    int status = 0;
    {
        Window window;
        std::string error;
        if (!window.open(place, error)) {
            std::cerr << "starlume: cannot open a window (" << error << "); run with --headless to play without one\n";
            SDL_Quit();
            return 1;
        }
        if (options.trace) {
            setTraceSink(standardOutputLines());
            AudioEngine::setBackend(std::make_unique<TracedAudioBackend>(createSdlMixerBackend()));
        } else {
            AudioEngine::setBackend(createSdlMixerBackend());
        }
        {
            DesktopLoop loop(window);
            installDesktopServices(loop.serviceHooks());
            int pw = 0, ph = 0;
            window.pixelSize(pw, ph);
            if (startGame(options, pw, ph)) {
                window.setIcon(kWindowIconFile);
                runFrames(window, loop);
            } else {
                status = 1;
            }
            rememberPlace(stateFile, window.place());
            // Their hooks reach into the loop, whose pictures go while the director is still there.
            AdsShare::reset();
            HostActivity::reset();
        }
        stopGame();
        // The device goes before SDL does.
        AudioEngine::reset();
    }
    SDL_Quit();
    return status;
}

}  // namespace lume
