// The desktop's ads, share and host activity: calls are noted on standard error, a share goes to the clipboard.
#pragma once
#include <string>

namespace lume {

// A note for the person at the desktop: standard error, "[desktop] " first; standard output stays the game's.
void desktopNote(const std::string& line);

// Installs the desktop back ends into AdsShare and HostActivity ("exitByBackKey" ends the game).
void installDesktopServices();

}  // namespace lume
