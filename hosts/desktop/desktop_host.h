// The desktop host: the game in a resizable SDL2 window, the mouse as one finger, sound through SDL2_mixer.
#pragma once
#include "hosts/host_options.h"

namespace lume {

// Exit status: 0 when the window was closed or the game ended, 1 when there is no display or the game did
// not launch. Keys: Escape, Backspace and the system back key are the back key; F11 and Alt+Enter toggle
// fullscreen; F12 saves a screenshot ("screenshot-N.png") into the writable folder (by default the data
// folder). With --trace, standard output also carries the trace lines (scenes, sound, files) as headless runs
// print them; the services' notes stay on standard error.
int runDesktop(const HostOptions& options);

}  // namespace lume
