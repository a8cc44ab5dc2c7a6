// The folders the hosts read from and write to, found the way an installed Linux program finds them.
#include "hosts/host_folders.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace lume {

namespace fs = std::filesystem;

namespace {
// A program built in the tree sits at most this many folders below the build folder (hosts/, examples/NAME/).
constexpr int kMaxBuildTreeDepth = 4;

bool isFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}
}  // namespace

std::vector<std::string> assetFolderCandidates(const std::string& programFile) {
    const fs::path bin = fs::path(programFile).parent_path();
    std::vector<std::string> out{(bin / STARLUME_INSTALLED_ASSETS_FROM_BIN).lexically_normal().string()};
    fs::path dir = bin;
    for (int depth = 0; depth <= kMaxBuildTreeDepth && !dir.empty(); ++depth) {
        std::error_code ec;
        if (fs::is_regular_file(dir / "CMakeCache.txt", ec)) {
            out.push_back((dir / "assets").lexically_normal().string());
            break;
        }
        if (dir == dir.root_path()) break;
        dir = dir.parent_path();
    }
    return out;
}

std::string findAssetsFolder() {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    // Without /proc the program cannot know where it is; the folder it was started from is the best guess.
    if (ec) return "assets";
    const std::vector<std::string> candidates = assetFolderCandidates(program.string());
    for (const std::string& c : candidates)
        if (isFolder(c)) return c;
    return candidates.front();
}

namespace {
// The XDG rule: the variable when it names an absolute folder, else the default below HOME.
std::string xdgFolder(const char* xdgValue, const char* home, const fs::path& belowHome) {
    if (xdgValue && xdgValue[0] == '/') return (fs::path(xdgValue) / "starlume").string();
    if (home && *home) return (fs::path(home) / belowHome / "starlume").string();
    return {};
}
}  // namespace

std::string dataFolder(const char* xdgDataHome, const char* home) {
    return xdgFolder(xdgDataHome, home, fs::path(".local") / "share");
}

std::string configFolder(const char* xdgConfigHome, const char* home) {
    return xdgFolder(xdgConfigHome, home, ".config");
}

bool makeFolder(const std::string& path, std::string& error) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    if (!isFolder(path)) {
        error = "a file of that name is in the way";
        return false;
    }
    return true;
}

std::string folderProblem(const std::string& path, bool forWriting) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (st.type() == fs::file_type::not_found) return "does not exist";
    if (ec) return "cannot be reached (" + ec.message() + ")";
    if (st.type() != fs::file_type::directory) return "is not a folder";
    // Listing needs read, opening a file in it needs search; a folder missing either reads as empty.
    if (::access(path.c_str(), R_OK | X_OK) != 0) return std::string("cannot be read (") + std::strerror(errno) + ")";
    if (forWriting && ::access(path.c_str(), W_OK) != 0)
        return std::string("cannot be written to (") + std::strerror(errno) + ")";
    return {};
}

}  // namespace lume
