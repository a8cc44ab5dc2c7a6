// Pictures a frame draws wholly under an opaque draw (the spa's background under its face canvas): such a draw
// is left out where it would only be painted over, and a picture decoded on use that stays hidden gives its
// pixels back until it shows again. Private to engine/render.
#pragma once
#include <cstddef>
#include <vector>

#include "engine/render/frame_record.h"

namespace lume {

// No later draw hides it.
constexpr std::size_t kNotCovered = static_cast<std::size_t>(-1);
// Frames in a row a decoded-on-use picture lies hidden before it goes back to its file: half a second, so a
// layer covered for a moment (a fade, a panel passing) keeps its pixels.
constexpr int kFramesUnderCoverBeforeLetGo = 30;

// For each draw of a picture decoded on use, the first later draw that paints every pixel it can reach with
// opaque pixels (a plain copy at a whole-pixel offset, full opacity, over, opaque there); kNotCovered for the
// rest. Reads no pixels of the hidden pictures, so a covered picture not decoded stays so.
std::vector<std::size_t> coveringDraws(const std::vector<DrawRecord>& draws);

// After the frame is carried out: counts the frames each picture drawn lay wholly hidden (any draw of it that
// shows starts its count again) and lets those hidden long enough go back to their files.
void letGoOfLongCovered(const std::vector<DrawRecord>& draws, const std::vector<std::size_t>& cover);

}  // namespace lume
