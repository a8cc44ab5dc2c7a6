// Row kernels on premultiplied a8r8g8b8 pixels for the renderer's hottest draws: particles, and the held pieces
// of plain copies. Each gives to the bit what pixman's operator gives (the same rounding and saturating adds), so
// a piece drawn here and one drawn by pixman cannot be told apart. Private to engine/render.
#pragma once
#include <cstddef>
#include <cstdint>

namespace lume::rows {

// A multiplier per channel, 0 to 255 (255 keeps the channel), in the order the channels sit in memory.
struct Factors {
    std::uint16_t b = 255, g = 255, r = 255, a = 255;
};

enum class Blend { Over, Add, OutReverse };

// A block of pixels: rows of width pixels, stride pixels apart.
struct Block {
    std::uint32_t* pixels;
    std::size_t stride;
};
struct ConstBlock {
    const std::uint32_t* pixels;
    std::size_t stride;
};

// dst = (src x factors) blended onto dst, over width x height pixels.
void blend(Block dst, ConstBlock src, std::size_t width, std::size_t height, const Factors& factors, Blend op);

// dst = src over dst, over width x height pixels (pixman's OVER with no mask).
void over(Block dst, ConstBlock src, std::size_t width, std::size_t height);

// dst = src halved, each pixel the 2 x 2 pixels of src under it averaged and rounded down channel by channel:
// what pixman's bilinear filter gives at exactly half the size, where every sample falls midway between four
// pixels. src is the top-left pixel of the first pair of rows; width and height count dst pixels.
void halveTruncating(Block dst, ConstBlock src, std::size_t width, std::size_t height);

// pixels = pixels x factors, in place.
void multiply(std::uint32_t* pixels, std::size_t count, const Factors& factors);

// The kernels this machine runs: "avx2", "sse2" or "plain" (benchmarks print it): the fastest it has, unless the
// environment's STARLUME_ROW_KERNELS names another set it has.
const char* kernelName();
// The kernels run in vector registers (not the plain ones, which are slower than a library's vector paths).
bool vectorised();
// Runs the named kernels from now on, so tests can hold each one to pixman; false when this machine has not got
// them (nothing changes then).
bool useKernels(const char* name);

}  // namespace lume::rows
