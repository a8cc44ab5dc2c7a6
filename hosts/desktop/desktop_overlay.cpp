// Routing and drawing of the overlay pieces; the prompt's Leave ends the game as the host activity would.
#include "hosts/desktop/desktop_overlay.h"

#include "engine/base/file_utils.h"
#include "engine/input/paint_spot.h"
#include "engine/platform/director.h"
#include "engine/platform/glview.h"
#include "hosts/desktop/desktop_services.h"

namespace lume {

namespace {
// Mouse and key input is offered to the leave prompt first; while that is open it takes
// everything, and its reply passes through answered(), where Leave ends the game. With the prompt
// closed, offerPressed_ ties a press on the notice's folder offer to its release. compose() paints
// the marker, the notice and the prompt over each frame.
constexpr const char* kCopiedMessage = "Link copied";
constexpr const char* kNotCopiedMessage = "Could not copy the link";
}  // namespace

DesktopOverlay::DesktopOverlay(const char* path) : opener_(path) {
    setPaintSpotListener([this](Vec2 spot) { marker_.painted(spot); });
}

// The listener holds this object's address, so it is removed here; a paint spot reported later
// would otherwise reach a destroyed marker.
DesktopOverlay::~DesktopOverlay() { setPaintSpotListener(nullptr); }

void DesktopOverlay::askToLeave() {
    desktopNote("asking whether to leave the game");
    prompt_.open();
}

void DesktopOverlay::shared(bool copied, double now) {
    // The second argument is true only when the copy worked and an opener was found on the PATH.
    notice_.show(copied ? kCopiedMessage : kNotCopiedMessage, copied && opener_.canOpen(), now);
}

bool DesktopOverlay::takesPress(Vec2 point, double now) {
    if (prompt_.isOpen()) {
        prompt_.press(point);
        return true;
    }
    offerPressed_ = notice_.hitsOffer(point, now);
    return offerPressed_;
}

bool DesktopOverlay::takesRelease(Vec2 point, double now) {
    if (prompt_.isOpen()) {
        answered(prompt_.release(point));
        return true;
    }
    if (!offerPressed_) return false;
    // The release is taken even when the pointer has slid off the offer, which then opens nothing:
    // the game never heard the press, so it must not hear a lone release.
    offerPressed_ = false;
    if (notice_.hitsOffer(point, now)) openPicturesFolder();
    return true;
}

bool DesktopOverlay::takesBackKey() {
    if (!prompt_.isOpen()) return false;
    answered(prompt_.backKey());
    return true;
}

bool DesktopOverlay::takesEnterKey() {
    if (!prompt_.isOpen()) return false;
    answered(prompt_.enterKey());
    return true;
}

void DesktopOverlay::answered(LeavePrompt::Answer answer) {
    if (answer == LeavePrompt::Answer::Stay) desktopNote("the player stays");
    if (answer == LeavePrompt::Answer::Leave) {
        desktopNote("the player leaves the game");
        Director::getInstance()->end();
    }
}

void DesktopOverlay::openPicturesFolder() {
    const std::string folder = FileUtils::getInstance().getWritablePath();
    std::string error;
    if (opener_.open(folder, error))
        desktopNote("opening the pictures folder " + folder);
    else
        desktopNote("cannot open the pictures folder " + folder + ": " + error);
}

const std::uint32_t* DesktopOverlay::compose(const std::uint32_t* frame, int width, int height,
                                             std::vector<Rect>& changed, double now) {
    // Done before the early return, so finished openers are collected even while there is no view.
    opener_.reap();
    GLView* view = Director::getInstance()->getOpenGLView();
    if (!view) return frame;
    return overlay_.compose(frame, width, height, view->designToPixels(), view->getViewportInPixels(),
                            [&](Renderer& r) {
                                // Each piece is painted into its own variable before the results
                                // are joined. Joining the calls directly with || would stop at the
                                // first true, so a visible marker would keep the notice and prompt
                                // from being drawn. The prompt comes last to lie on top.
                                const bool marker = marker_.paint(r);
                                const bool notice = notice_.paint(r, now);
                                const bool prompt = prompt_.paint(r);
                                return marker || notice || prompt;
                            },
                            changed);
}

}  // namespace lume
