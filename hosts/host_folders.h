// Where the hosts find the game's assets and where they keep what the game writes, and the one line that
// says what is wrong with a folder the player named.
#pragma once
#include <string>
#include <vector>

namespace lume {

// The places the assets may be for a program at programFile, in the order they are tried: the installed tree
// (<bindir>/../share/starlume/assets), then the build tree the program was built in (the assets folder of the
// nearest folder above it that holds a CMakeCache.txt).
std::vector<std::string> assetFolderCandidates(const std::string& programFile);

// The first candidate for this program (through /proc/self/exe) that is a folder; when none is, the installed
// place, so that the error names where the assets belong.
std::string findAssetsFolder();

// The desktop's data folder: $XDG_DATA_HOME/starlume, or $HOME/.local/share/starlume when XDG_DATA_HOME is
// unset, empty or relative (as the XDG rules say); "" when neither variable gives a place.
std::string dataFolder(const char* xdgDataHome, const char* home);

// The desktop's config folder, by the same rule: $XDG_CONFIG_HOME/starlume, or $HOME/.config/starlume.
std::string configFolder(const char* xdgConfigHome, const char* home);

// Creates the folder and those above it when missing; false with the reason when it cannot.
bool makeFolder(const std::string& path, std::string& error);

// What keeps the folder from being used: "" when it can be read (and written, with forWriting), else for
// example "does not exist", "is not a folder" or "cannot be read (Permission denied)".
std::string folderProblem(const std::string& path, bool forWriting);

}  // namespace lume
