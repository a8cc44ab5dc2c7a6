// Handing the one finger of a window or a page to the director, as every host with a pointer does.
#pragma once
#include <optional>

#include "hosts/desktop/mouse_finger.h"

namespace lume {

// Queues the touch (if any) as touch `id`, its frame pixels turned into design points through the view. A touch
// that begins in the letterbox bars is dropped (with its later phases, which then reach no listener).
void queueFingerTouch(const std::optional<MouseFinger::Touch>& touch, int id);

}  // namespace lume
