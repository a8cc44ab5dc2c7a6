// starlume_png_check FILE: prints "WIDTHxHEIGHT lit" or "WIDTHxHEIGHT black"; exit 0 lit, 1 black, 2 unreadable.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/render/image.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: starlume_png_check FILE.png\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    lume::DecodedImage image;
    std::string error;
    if (bytes.empty() || !lume::decodeImage(bytes, image, error)) {
        std::fprintf(stderr, "starlume_png_check: cannot read %s: %s\n", argv[1], bytes.empty() ? "empty or missing" : error.c_str());
        return 2;
    }
    bool lit = false;
    const std::size_t count = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    for (std::size_t i = 0; i < count && !lit; ++i) lit = (image.pixels[i] & 0x00ffffffu) != 0;
    std::printf("%dx%d %s\n", image.width, image.height, lit ? "lit" : "black");
    return lit ? 0 : 1;
}
