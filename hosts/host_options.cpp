// Parsing of the command line that both hosts share.
#include "hosts/host_options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "hosts/host_folders.h"

namespace lume {

namespace {
constexpr int kMaxFrameSide = 16384;  // pixels; larger frames are a typo, not a screen
constexpr unsigned long long kMaxMonkeyEvents = 1'000'000'000'000ULL;  // far beyond any soak; keeps counts exact

// The result rests on sscanf's count of filled fields: "768x1024" fills two and passes, "768x"
// fills one, and "768x1024px" fills three because the tail catches the "p". w and h may already be
// overwritten when this returns false, so a caller must not use them then.
bool parseSize(const std::string& text, int& w, int& h) {
    char tail = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &tail) != 2) return false;
    // Both sides must lie in 1..16384, so "0x600" and "-5x600" are refused although they scan
    // well.
    return w > 0 && h > 0 && w <= kMaxFrameSide && h <= kMaxFrameSide;
}
// Digits only: a count or a seed with a sign, a fraction or a suffix is a typo.
bool parseCount(const std::string& text, unsigned long long max, unsigned long long& out) {
    // The empty check is needed because an empty text has no character outside the digits either.
    // Twenty is the length of the largest 64-bit number, 18446744073709551615; leading zeros count
    // towards it.
    if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    // strtoull sets errno on overflow but does not clear it on success, so an older error would
    // otherwise refuse a good number.
    errno = 0;
    out = std::strtoull(text.c_str(), nullptr, 10);
    // A twenty-digit text can still overflow, as 99999999999999999999 does; errno catches that,
    // where comparing with max alone would not.
    return errno == 0 && out <= max;
}
}  // namespace

std::string hostUsage() {
    return "usage: starlume [--headless] [--script FILE] [--size WxH] [--assets DIR] [--writable DIR] [--trace]\n"
           "                [--no-drawing] [--no-guide] [--help] [--version]\n"
           "  --headless       no window and no sound device: a virtual clock of 1/60 s frames, driven by a script\n"
           "  --script FILE    the headless run's commands (- for standard input); without it, a run ends at once\n"
           "  --size WxH       the window or frame size in pixels (headless default 768x1024)\n"
           "  --assets DIR     where the art, sounds and font are (default: beside the program, installed or built)\n"
           "  --writable DIR   where snapshots and screenshots go (default: the data folder,\n"
           "                   $XDG_DATA_HOME/starlume or ~/.local/share/starlume; headless, the current folder)\n"
           "  --trace          also print the scenes, sounds, ads and files as they happen\n"
           "  --no-drawing     headless: draw only for shots (fast runs that want the logic alone)\n"
           "  --no-guide       no hand showing the next step after a few idle seconds\n"
           "  --help           print this and stop\n"
           "  --version        print the version and stop\n"
           "In the window: the mouse is the finger, Escape or Backspace the back key, F11 or Alt+Enter toggles\n"
           "fullscreen, F12 saves a screenshot into the writable folder.\n";
}

const char* hostVersion() { return STARLUME_VERSION; }

std::vector<std::string> launchSwitches(const HostOptions& options) {
    std::vector<std::string> names;
    // The name goes without its dashes. With the guide on, as by default, the list is empty.
    if (!options.guide) names.emplace_back("no-guide");
    return names;
}

bool parseHostOptions(const std::vector<std::string>& args, HostOptions& out, std::string& error) {
    // Starts from the defaults, so nothing of an earlier parse survives. After a failure out keeps
    // the options read before the bad one.
    out = HostOptions{};
    // A flag rather than a test for an empty out.assets: an empty folder name still counts as
    // given and stops the search.
    bool assetsGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the option, whatever it looks like: "--script --trace" names a
        // script called "--trace".
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            // i is the loop's own counter, captured by reference, so the value is not read again
            // as an option.
            into = args[++i];
            return true;
        };
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--help") {
            out.help = true;
        } else if (a == "--version") {
            out.version = true;
        } else if (a == "--trace") {
            out.trace = true;
        } else if (a == "--no-drawing") {
            out.drawFrames = false;
        } else if (a == "--no-guide") {
            out.guide = false;
        } else if (a == "--script") {
            if (!value(out.script)) return false;
            if (out.script.empty()) {  // not "no script": a run that reads nothing is a mistake in the call
                error = "--script needs a file name ('-' for standard input)";
                return false;
            }
        } else if (a == "--assets") {
            if (!value(out.assets)) return false;
            assetsGiven = true;
        } else if (a == "--writable") {
            if (!value(out.writable)) return false;
        } else if (a == "--size") {
            std::string size;
            if (!value(size)) return false;
            if (!parseSize(size, out.width, out.height)) {
                error = "--size takes WxH in pixels, for example 768x1024, not '" + size + "'";
                return false;
            }
            // Tells a size that was asked for from the default, even when the numbers are the
            // same.
            out.sizeGiven = true;
        } else if (a == "--monkey" || a == "--seed") {
            std::string text;
            if (!value(text)) return false;
            unsigned long long n = 0;
            const bool monkey = a == "--monkey";
            const unsigned long long max = monkey ? kMaxMonkeyEvents : std::numeric_limits<std::uint64_t>::max();
            // Zero is refused for --monkey only, since monkeyEvents of 0 is the default, without a
            // monkey run; a seed of 0 is valid.
            if (!parseCount(text, max, n) || (monkey && n == 0)) {
                error = a + (monkey ? " takes a count of events from 1 to " + std::to_string(kMaxMonkeyEvents)
                                    : std::string(" takes a whole number")) + ", not '" + text.substr(0, 40) + "'";
                return false;
            }
            // The cast is exact, as n is at most kMaxMonkeyEvents here.
            if (monkey) out.monkeyEvents = static_cast<long long>(n);
            else out.seed = n;
        } else {
            // Names must match whole, so "--size=768x1024" ends here too.
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    // Looked for only when needed: a folder named on the command line wins without a search.
    if (!assetsGiven) out.assets = findAssetsFolder();
    // Each option is checked alone, not against the others: --seed without --monkey passes.
    return true;
}

}  // namespace lume
