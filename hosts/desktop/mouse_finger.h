// The desktop's one finger: the left mouse button's press, drag and release as a touch, fed by events only.
#pragma once
#include <optional>

#include "engine/base/geometry.h"

namespace lume {

// Positions are window pixels; the host converts them to design points when it queues the touch.
class MouseFinger {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Touch {
        Phase phase;
        Vec2 pixel;
    };

    // A second press while the finger is down (another button, another mouse) is ignored.
    std::optional<Touch> press(Vec2 pixel);
    // Motion without the button held is hover, not a touch.
    std::optional<Touch> move(Vec2 pixel);
    std::optional<Touch> release(Vec2 pixel);
    // The window lost the mouse (focus went elsewhere): the system cancels the touch where it last was.
    std::optional<Touch> cancel();
    bool isDown() const { return down_; }

private:
    bool down_ = false;
    Vec2 last_;
};

}  // namespace lume
