// The desktop's ads, share and host activity: calls are noted on standard error, a share goes to the clipboard,
// and the title's request to end the game is handed to the window, which asks first.
#pragma once
#include <functional>
#include <string>

namespace lume {

// A note for the person at the desktop: standard error, "[desktop] " first; standard output stays the game's.
void desktopNote(const std::string& line);

// What the window does when a service call needs the player to see something.
struct DesktopServiceHooks {
    std::function<void(bool copied)> shared;  // a share went to the clipboard, or could not
    std::function<void()> askToLeave;         // "exitByBackKey": the window asks before the game ends
};

// Installs the desktop back ends into AdsShare and HostActivity.
void installDesktopServices(DesktopServiceHooks hooks);

}  // namespace lume
