// The screen sizes the benchmarks measure at, and the "WxH,WxH,..." list their command lines take.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace bench {

struct FrameSize {
    int width, height;
};

// A small phone, the desktop window's default, the design size and a large tablet.
inline std::vector<FrameSize> defaultFrameSizes() { return {{384, 512}, {576, 768}, {768, 1024}, {1536, 2048}}; }

// The sizes of a list; a malformed one ends the program with status 2, naming the list and the program.
inline std::vector<FrameSize> parseSizes(const char* program, const char* text) {
    std::vector<FrameSize> sizes;
    for (const char* p = text; *p;) {
        int w = 0, h = 0, used = 0;
        if (std::sscanf(p, "%dx%d%n", &w, &h, &used) != 2 || w <= 0 || h <= 0) {
            std::fprintf(stderr, "%s: bad size list '%s' (want WxH,WxH,...)\n", program, text);
            std::exit(2);
        }
        sizes.push_back({w, h});
        p += used;
        if (*p == ',') ++p;
    }
    return sizes;
}

}  // namespace bench
