// The command line shared by both hosts: starlume [--headless] [--script FILE] [--size WxH] [--assets DIR] [--writable DIR] [--trace]
#pragma once
#include <string>
#include <vector>

namespace lume {

struct HostOptions {
    bool headless = false;
    std::string script;  // "-" = standard input
    int width = 768, height = 1024;
    bool sizeGiven = false;
    std::string assets;
    std::string writable;
    bool trace = false;
};

// False with a message in error for an unknown option, a missing value or a malformed size.
bool parseHostOptions(const std::vector<std::string>& args, HostOptions& out, std::string& error);

// The assets built with the program, unless --assets names others.
std::string defaultAssetsDir();

}  // namespace lume
