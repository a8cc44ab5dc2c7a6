// What the desktop draws over the game (a prompt, a message, a marker), composed into the picture the window
// shows: the game's own frame, and so its screenshots, snapshots and dumps, never hold it.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/render/frame_buffer.h"
#include "engine/render/renderer.h"

namespace lume {

class FrameOverlay {
public:
    // Draws the overlay in design points through the renderer it is given; true when it drew anything.
    using Painter = std::function<bool(Renderer&)>;

    // The picture to show for this frame (frame pixels, top row first): the frame itself while there is no
    // overlay, else a copy with the overlay over it. `changed` comes in as the frame's changed rectangles and goes
    // out as the picture's (what the overlay changed added), in pixels with a top-left origin.
    const std::uint32_t* compose(const std::uint32_t* frame, int width, int height,
                                 const AffineTransform& designToPixels, const Rect& viewport, const Painter& paint,
                                 std::vector<Rect>& changed);

private:
    void blendInto(const std::uint32_t* frame, const Rect& area);

    FrameBuffer layer_;  // the overlay alone, over clear
    Renderer renderer_;
    std::vector<std::uint32_t> shown_;
    int width_ = 0, height_ = 0;
    AffineTransform lastTransform_;
    Rect lastViewport_;
    bool layerShows_ = false;   // the last overlay drew something
    bool shownStale_ = true;    // frames went to the window as they were, so the copy is behind
};

}  // namespace lume
