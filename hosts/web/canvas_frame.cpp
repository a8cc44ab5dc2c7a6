// Converting and listing only what changed: a frame where the title's glow fades costs its glow, not the screen.
#include "hosts/web/canvas_frame.h"

#include <algorithm>
#include <cmath>

#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

namespace lume {

namespace {

// a8r8g8b8 in memory is B, G, R, A; the canvas wants R, G, B, A: red and blue swap.
inline std::uint32_t toRgba(std::uint32_t p) { return (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16); }

// The whole pixels a rectangle touches, inside the frame; empty (zero size) when it misses it.
CanvasRect pixelsOf(const Rect& r, int width, int height) {
    const int x0 = std::clamp(static_cast<int>(std::floor(r.getMinX())), 0, width);
    const int y0 = std::clamp(static_cast<int>(std::floor(r.getMinY())), 0, height);
    const int x1 = std::clamp(static_cast<int>(std::ceil(r.getMaxX())), x0, width);
    const int y1 = std::clamp(static_cast<int>(std::ceil(r.getMaxY())), y0, height);
    return CanvasRect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

const std::vector<CanvasRect>& CanvasFrame::update(const std::uint32_t* pixels, int width, int height,
                                                   const std::vector<Rect>& changed) {
    put_.clear();
    if (!pixels || width <= 0 || height <= 0) return put_;
    if (width != width_ || height != height_) {
        rgba_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        width_ = width;
        height_ = height;
        whole_ = true;
    }
    if (whole_) {
        put_.push_back(CanvasRect{0, 0, width, height});
        whole_ = false;
    } else {
        for (const Rect& r : changed) {
            const CanvasRect p = pixelsOf(r, width, height);
            if (p.width > 0 && p.height > 0) put_.push_back(p);
        }
    }
    for (const CanvasRect& r : put_) convert(pixels, r);
    return put_;
}

void CanvasFrame::convert(const std::uint32_t* pixels, const CanvasRect& r) {
    for (int y = r.y; y < r.y + r.height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + r.x;
        const std::uint32_t* from = pixels + row;
        std::uint32_t* to = rgba_.data() + row;
        int x = 0;
#if defined(__wasm_simd128__)
        // Four pixels a step, their bytes shuffled in one instruction (the compiler does not find it itself).
        for (; x + 4 <= r.width; x += 4) {
            const v128_t p = wasm_v128_load(from + x);
            wasm_v128_store(to + x, wasm_i8x16_shuffle(p, p, 2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15));
        }
#endif
        for (; x < r.width; ++x) to[x] = toRgba(from[x]);
    }
}

}  // namespace lume
