// Whether the game counts as "in the background": minimised (or a hidden page), the window has lost focus, or
// something of the host's covers the game (the web page's "turn your phone" picture).
#pragma once

namespace lume {

// The host reports window events; a change tells it to call the application's background or foreground handler.
// Each handler is called once per change, never twice in a row, however the events interleave.
class BackgroundState {
public:
    enum class Change { None, EnteredBackground, EnteredForeground };

    Change setMinimized(bool minimized);
    Change setFocused(bool focused);
    Change setCovered(bool covered);
    bool inBackground() const { return minimized_ || !focused_ || covered_; }

private:
    Change set(bool& reason, bool value);
    Change apply(bool wasInBackground) const;
    bool minimized_ = false;
    // A window manager may never report focus; the window counts as focused until told otherwise.
    bool focused_ = true;
    bool covered_ = false;
};

}  // namespace lume
