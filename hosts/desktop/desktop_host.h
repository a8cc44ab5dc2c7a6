// The desktop host: the game in a resizable SDL2 window, the mouse as one finger, sound through SDL2_mixer.
#pragma once
#include "hosts/host_options.h"

namespace lume {

// Exit status: 0 when the window was closed or the game ended, 1 when there is no display or the game did
// not launch. Keys: Escape, Backspace and the system back key are the back key (on the title it asks "Leave the
// game?": the back key again stays, Enter leaves); F11 and Alt+Enter toggle fullscreen; F12 saves a screenshot
// ("screenshot-N.png") into the writable folder (by default the data folder). The wheel scrolls the scroll view
// under the pointer. The window's place, size and fullscreen state are kept in the config folder's "window" file.
// With --trace, standard output also carries the trace lines (scenes, sound, files) as headless runs print them;
// the services' notes stay on standard error.
int runDesktop(const HostOptions& options);

}  // namespace lume
