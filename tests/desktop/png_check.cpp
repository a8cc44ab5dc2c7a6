// starlume_png_check FILE: prints "WIDTHxHEIGHT lit" or "WIDTHxHEIGHT black"; exit 0 lit, 1 black, 2 unreadable.
// starlume_png_check A B: prints how many pixels differ; exit 0 when the pictures differ, 1 when they are the same.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/render/image.h"

namespace {

// Both modes share these exit codes, so 0 means lit for one file and different for two. Wrong
// usage also ends in 2.
constexpr int kLitOrDifferent = 0;
constexpr int kBlackOrSame = 1;
constexpr int kUnreadable = 2;

// Reads the whole file before decoding. A file that cannot be opened yields no bytes, so missing
// and empty files take the same path and never reach the decoder. The reason goes to stderr, which
// leaves stdout to the result line.
bool load(const char* path, lume::DecodedImage& image) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    if (!bytes.empty() && lume::decodeImage(bytes, image, error)) return true;
    const char* reason = bytes.empty() ? "empty or missing" : error.c_str();
    std::fprintf(stderr, "starlume_png_check: cannot read %s: %s\n", path, reason);
    return false;
}

std::size_t pixelCount(const lume::DecodedImage& image) {
    return static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
}

int checkLit(const char* path) {
    lume::DecodedImage image;
    if (!load(path, image)) return kUnreadable;
    bool lit = false;
    // The mask drops the top byte, so 0xff000000 counts as black while 0xff000001 is lit. The scan
    // stops at the first lit pixel.
    for (std::size_t i = 0; i < pixelCount(image) && !lit; ++i) lit = (image.pixels[i] & 0x00ffffffu) != 0;
    std::printf("%dx%d %s\n", image.width, image.height, lit ? "lit" : "black");
    return lit ? kLitOrDifferent : kBlackOrSame;
}

int compare(const char* pathA, const char* pathB) {
    lume::DecodedImage a, b;
    if (!load(pathA, a) || !load(pathB, b)) return kUnreadable;
    // Must come before the pixel loop, which indexes both pictures with the pixel count of the
    // first.
    if (a.width != b.width || a.height != b.height) {
        std::printf("sizes differ: %dx%d and %dx%d\n", a.width, a.height, b.width, b.height);
        return kLitOrDifferent;
    }
    std::size_t differing = 0;
    // Compares whole values, top byte included, unlike the lit check.
    for (std::size_t i = 0; i < pixelCount(a); ++i) differing += a.pixels[i] != b.pixels[i];
    std::printf("%zu of %zu pixels differ\n", differing, pixelCount(a));
    return differing ? kLitOrDifferent : kBlackOrSame;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2) return checkLit(argv[1]);
    if (argc == 3) return compare(argv[1], argv[2]);
    std::fprintf(stderr, "usage: starlume_png_check FILE.png | starlume_png_check A.png B.png\n");
    return kUnreadable;
}
