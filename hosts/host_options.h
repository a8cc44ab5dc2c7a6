// The command line shared by both hosts: starlume [--headless] [--script FILE] [--size WxH] [--assets DIR]
// [--writable DIR] [--trace] [--monkey EVENTS [--seed S]]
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
    // --monkey N: N seeded random input events instead of a script (headless); --seed S picks the sequence.
    long long monkeyEvents = 0;
    std::uint64_t seed = 1;
};

// False with a message in error for an unknown option, a missing value or a malformed size.
bool parseHostOptions(const std::vector<std::string>& args, HostOptions& out, std::string& error);

// The assets built with the program, unless --assets names others.
std::string defaultAssetsDir();

}  // namespace lume
