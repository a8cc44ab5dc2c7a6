// The canvas's copy of the frame: the frame buffer's changed rectangles converted to the canvas's byte order,
// and the list of rectangles the page then puts. Kept apart from the browser so it can be tested natively.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/base/geometry.h"

namespace lume {

// A rectangle of whole frame pixels, top-left origin, laid out as the page reads it (four 32-bit integers).
struct CanvasRect {
    std::int32_t x, y, width, height;
    bool operator==(const CanvasRect&) const = default;
};

class CanvasFrame {
public:
    // Takes the frame (premultiplied a8r8g8b8, opaque, top row first) and the rectangles that changed since the
    // last call, converts those alone and returns what the canvas must put: nothing when nothing changed, the
    // whole frame after a change of size or invalidate().
    const std::vector<CanvasRect>& update(const std::uint32_t* pixels, int width, int height,
                                          const std::vector<Rect>& changed);
    // The canvas lost its picture (its size was set again, which clears it): the next update puts it all.
    void invalidate() { whole_ = true; }
    // The frame in R, G, B, A bytes, width x height pixels; exact wherever update() has been told of a change.
    const std::uint32_t* rgba() const { return rgba_.data(); }

private:
    void convert(const std::uint32_t* pixels, const CanvasRect& r);

    std::vector<std::uint32_t> rgba_;
    std::vector<CanvasRect> put_;
    int width_ = 0, height_ = 0;
    bool whole_ = true;
};

}  // namespace lume
