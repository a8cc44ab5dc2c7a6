// Where a painting tool's paint lands, told by whatever paints and heard by a host that wants to show it:
// a mouse pointer does not cover the spot as a finger does.
#pragma once
#include <functional>

#include "engine/base/geometry.h"

namespace lume {

using PaintSpotListener = std::function<void(Vec2 worldPoint)>;

// One listener at a time; an empty one stops the telling. Nothing is kept or traced.
void setPaintSpotListener(PaintSpotListener listener);
// A stamp of paint was made centred on this world (design) point.
void tellPaintSpot(Vec2 worldPoint);

}  // namespace lume
