// The desktop's own pieces over the game: the leave prompt, the message after a share (with its offer to open
// the pictures folder) and the paint marker. The host routes the mouse and keys through here first.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "hosts/desktop/folder_opener.h"
#include "hosts/desktop/frame_overlay.h"
#include "hosts/desktop/leave_prompt.h"
#include "hosts/desktop/paint_marker.h"
#include "hosts/desktop/share_notice.h"

namespace lume {

class DesktopOverlay {
public:
    // Times are seconds on the host's steady clock; points are design points. The folder offer opens the
    // writable folder, where the snapshots are; the opener is looked for on the given PATH.
    explicit DesktopOverlay(const char* path);
    ~DesktopOverlay();

    // The title's back key asked to end the game.
    void askToLeave();
    // A share went to the clipboard (or could not).
    void shared(bool copied, double now);

    // While the prompt is open the game hears no mouse, wheel or back key.
    bool blocksGame() const { return prompt_.isOpen(); }
    // True when the overlay takes the press (the prompt, the folder offer); the game then hears nothing of it,
    // down to its release.
    bool takesPress(Vec2 point, double now);
    bool takesRelease(Vec2 point, double now);
    // True when the overlay takes the key.
    bool takesBackKey();
    bool takesEnterKey();

    // The pointer moved here, held or not.
    void pointerAt(Vec2 point) {
        prompt_.hover(point);
        notice_.hover(point);
    }
    // The game's finger is down at, or has left, the pointer.
    void pointerHeld(Vec2 point) { marker_.pointerHeld(point); }
    void pointerLifted() { marker_.pointerLifted(); }

    // The frame as the window shows it, with the overlay; see FrameOverlay::compose.
    const std::uint32_t* compose(const std::uint32_t* frame, int width, int height, std::vector<Rect>& changed,
                                 double now);

private:
    void answered(LeavePrompt::Answer answer);
    void openPicturesFolder();

    FolderOpener opener_;
    LeavePrompt prompt_;
    ShareNotice notice_;
    PaintMarker marker_;
    FrameOverlay overlay_;
    bool offerPressed_ = false;
};

}  // namespace lume
