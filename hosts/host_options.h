// The command line shared by both hosts: starlume [--headless] [--script FILE] [--size WxH] [--assets DIR]
// [--writable DIR] [--trace] [--no-drawing] [--no-guide] [--help] [--version] [--monkey EVENTS [--seed S]]
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace lume {

struct HostOptions {
    bool headless = false;
    std::string script;  // "-" = standard input
    // Frame pixels, by default one a design point (the desktop window, unless --size, is smaller).
    int width = static_cast<int>(kDesignSize.width), height = static_cast<int>(kDesignSize.height);
    bool sizeGiven = false;
    std::string assets;
    std::string writable;
    bool trace = false;
    // Headless runs draw every frame unless told not to (fast runs that want the logic alone, such as a monkey).
    bool drawFrames = true;
    // The game's hand that shows a child the next step after a few idle seconds (--no-guide: never).
    bool guide = true;
    bool help = false, version = false;  // print the usage or the version, and run nothing
    // --monkey N: N seeded random input events instead of a script (headless); --seed S picks the sequence.
    long long monkeyEvents = 0;
    std::uint64_t seed = 1;
};

// False with a message in error for an unknown option, a missing value or a malformed size.
bool parseHostOptions(const std::vector<std::string>& args, HostOptions& out, std::string& error);

// What --help prints: the usage line and one line for each option.
std::string hostUsage();

// The switches the game reads at launch, by name, as these options ask for them ("no-guide").
std::vector<std::string> launchSwitches(const HostOptions& options);

// The game's version, as the build names it (for example "1.0.0").
const char* hostVersion();

}  // namespace lume
