// Fuzzes the PNG and JPEG decoders: any bytes decode or fail with a reason, and a decoded picture is whole. With
// libpng's source at hand the fuzzer links its own instrumented build of it (tests/fuzz/CMakeLists.txt).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/image.h"

// SDL keeps its error text in thread storage that it allocates at the first error and never frees; made here,
// before the first input, it is not taken for a leak of that input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lume::DecodedImage image;
    std::string error;
    lume::decodeImage({0xff, 0xd8, 0xff}, image, error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    lume::DecodedImage image;
    std::string error;
    if (!lume::decodeImage(bytes, image, error)) {
        if (error.empty()) __builtin_trap();  // a failure always says why
        return 0;
    }
    if (image.width <= 0 || image.height <= 0 || !image.pixels) __builtin_trap();
    // Read every pixel, so the sanitizer sees a buffer shorter than the size it claims; premultiplied means no
    // colour channel above alpha.
    const std::size_t count = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t p = image.pixels[i], a = p >> 24;
        if (((p >> 16) & 0xff) > a || ((p >> 8) & 0xff) > a || (p & 0xff) > a) __builtin_trap();
    }
    return 0;
}
