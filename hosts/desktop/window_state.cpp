// The window state's text, its placement on the screens of this run, and its file.
#include "hosts/desktop/window_state.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/file_utils.h"
#include "hosts/host_folders.h"

namespace lume {

namespace {
// Past these a file is corrupt, not a window: no screen is this large or this far away.
constexpr int kMaxSide = 1 << 15;
// With both limits kept, x + width stays at most 1048576 + 32768 = 1081344, so the int sums in
// overlap and placeOnScreens cannot overflow on account of the file's numbers.
constexpr int kMaxCoordinate = 1 << 20;
// The state file is a few dozen bytes; a large one is not ours.
constexpr std::size_t kMaxFileBytes = 4096;

// The shared area: on each axis the nearer far edge minus the farther near edge. A window at x
// 1800, 400 wide, on a screen from 0 to 1920 gives dx = 1920 - 1800 = 120. Rectangles that only
// touch give 0.
long long overlap(const WindowPlace& w, const ScreenArea& s) {
    const long long dx = std::min(w.x + w.width, s.x + s.width) - std::max(w.x, s.x);
    const long long dy = std::min(w.y + w.height, s.y + s.height) - std::max(w.y, s.y);
    return dx > 0 && dy > 0 ? dx * dy : 0;
}

// One "KEY N [N]" line into the numbers, with nothing after them.
bool readNumbers(std::istringstream& words, int* numbers, int count) {
    for (int i = 0; i < count; ++i)
        if (!(words >> numbers[i])) return false;
    // Reading one more word has to fail; trailing spaces pass, but "size 800 600 7" does not.
    std::string rest;
    return !(words >> rest);
}
}  // namespace

// The keys and their number counts must match what parseWindowPlace accepts, and the first line
// needs its '#' to be skipped there.
std::string formatWindowPlace(const WindowPlace& p) {
    std::ostringstream out;
    out << "# Starlume's window as it was left; if this file is removed, the window opens at its default.\n"
        << "position " << p.x << ' ' << p.y << '\n'
        << "size " << p.width << ' ' << p.height << '\n'
        << "fullscreen " << (p.fullscreen ? 1 : 0) << '\n';
    return out.str();
}

// The three lines may come in any order, and a repeated key overrides the earlier one. The
// caller's place is untouched on failure, since values gather in a local copy.
bool parseWindowPlace(const std::string& text, WindowPlace& place, std::string& error) {
    WindowPlace read;
    bool seenPosition = false, seenSize = false, seenFullscreen = false;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream words(line);
        std::string key;
        if (!(words >> key) || key[0] == '#') continue;
        int n[2] = {0, 0};
        // Stays false for an unknown key, so such a line is refused like a malformed one.
        bool ok = false;
        if (key == "position") {
            ok = readNumbers(words, n, 2) && std::abs(n[0]) <= kMaxCoordinate && std::abs(n[1]) <= kMaxCoordinate;
            read.x = n[0];
            read.y = n[1];
            seenPosition = true;
        } else if (key == "size") {
            ok = readNumbers(words, n, 2) && n[0] > 0 && n[1] > 0 && n[0] <= kMaxSide && n[1] <= kMaxSide;
            read.width = n[0];
            read.height = n[1];
            seenSize = true;
        } else if (key == "fullscreen") {
            ok = readNumbers(words, n, 1) && (n[0] == 0 || n[0] == 1);
            read.fullscreen = n[0] == 1;
            seenFullscreen = true;
        }
        if (!ok) {
            error = "line " + std::to_string(number) + " is not a window's position, size or fullscreen: \"" + line +
                    "\"";
            return false;
        }
    }
    // Only the first missing line is named, in the order position, size, fullscreen.
    if (!seenPosition || !seenSize || !seenFullscreen) {
        error = std::string("it lacks the window's ") + (!seenPosition ? "position" : !seenSize ? "size" : "fullscreen") +
                " line";
        return false;
    }
    place = read;
    return true;
}

std::optional<WindowPlace> placeOnScreens(const WindowPlace& saved, const std::vector<ScreenArea>& screens) {
    const ScreenArea* best = nullptr;
    long long most = 0;
    for (const ScreenArea& s : screens) {
        const long long o = overlap(saved, s);
        // Strictly more, so the earlier screen in the list wins a tie and a screen with no overlap
        // is never chosen.
        if (o > most) {
            most = o;
            best = &s;
        }
    }
    if (!best) return std::nullopt;
    WindowPlace p = saved;
    // Shrinking comes before moving: std::clamp needs its lower bound no greater than its upper,
    // which holds only once the window fits. On a 1920 wide screen at 0, a 400 wide window at x
    // 1800 moves to 1520.
    p.width = std::min(p.width, best->width);
    p.height = std::min(p.height, best->height);
    p.x = std::clamp(p.x, best->x, best->x + best->width - p.width);
    p.y = std::clamp(p.y, best->y, best->y + best->height - p.height);
    return p;
}

bool loadWindowPlace(const std::string& file, WindowPlace& place, std::string& error) {
    // An empty error beside a false result is how the caller tells a missing file from a corrupt
    // one.
    error.clear();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return false;
    std::vector<std::uint8_t> bytes;
    if (!readWholeFile(file, bytes, error, kMaxFileBytes)) return false;
    return parseWindowPlace(std::string(bytes.begin(), bytes.end()), place, error);
}

bool saveWindowPlace(const std::string& file, const WindowPlace& place, std::string& error) {
    const std::filesystem::path path(file);
    if (!makeFolder(path.parent_path().string(), error)) return false;
    const std::string temporary = file + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot write " + temporary + " (" + std::strerror(errno) + ")";
            return false;
        }
        out << formatWindowPlace(place);
        // Pushes buffered text out now, so a failed write shows in the stream's state before the
        // rename replaces the old file.
        out.flush();
        if (!out) {
            error = "cannot write " + temporary + " (" + std::strerror(errno) + ")";
            std::remove(temporary.c_str());
            return false;
        }
    }
    // The block above has closed the stream by now. Until this succeeds the previous state file
    // keeps its content, and a failure removes only the temporary one.
    if (std::rename(temporary.c_str(), file.c_str()) != 0) {
        error = "cannot rename " + temporary + " to " + file + " (" + std::strerror(errno) + ")";
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace lume
