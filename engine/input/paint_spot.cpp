// The one paint-spot listener.
#include "engine/input/paint_spot.h"

#include <utility>

namespace lume {

namespace {
// Keeps one replaceable callback in a function-local static, built on first use.
PaintSpotListener& listener() {
    static PaintSpotListener heard;
    return heard;
}
}  // namespace

void setPaintSpotListener(PaintSpotListener l) { listener() = std::move(l); }

void tellPaintSpot(Vec2 worldPoint) {
    // Calling an empty std::function would throw.
    if (listener()) listener()(worldPoint);
}

}  // namespace lume
