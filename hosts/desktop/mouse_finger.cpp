// Keeps the touch sequence well formed: every began gets exactly one ended or cancelled, moves only between.
#include "hosts/desktop/mouse_finger.h"

namespace lume {

std::optional<MouseFinger::Touch> MouseFinger::press(Vec2 pixel) {
    if (down_) return std::nullopt;
    down_ = true;
    last_ = pixel;
    return Touch{Phase::Began, pixel};
}

std::optional<MouseFinger::Touch> MouseFinger::move(Vec2 pixel) {
    if (!down_) return std::nullopt;
    last_ = pixel;
    return Touch{Phase::Moved, pixel};
}

std::optional<MouseFinger::Touch> MouseFinger::release(Vec2 pixel) {
    if (!down_) return std::nullopt;
    down_ = false;
    return Touch{Phase::Ended, pixel};
}

std::optional<MouseFinger::Touch> MouseFinger::cancel() {
    if (!down_) return std::nullopt;
    down_ = false;
    return Touch{Phase::Cancelled, last_};
}

}  // namespace lume
