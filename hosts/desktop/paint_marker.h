// The small ring that shows where a held tool's paint lands when that is away from the mouse pointer: a finger
// on a phone covers the spot, the pointer does not, and some tools paint well beside their own picture.
#pragma once
#include <optional>

#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"

namespace lume {

class Renderer;
class Texture2D;

class PaintMarker {
public:
    // Paint this close to the pointer (design points) lands where the player aims: no marker.
    static constexpr float kNearPointerPoints = 24.0f;
    static constexpr float kRingDiameterPoints = 26.0f;

    PaintMarker();
    ~PaintMarker();

    // The mouse button went down or moved while held (design points), or came up.
    void pointerHeld(Vec2 pointer);
    void pointerLifted();
    // A stamp of paint landed here (design points).
    void painted(Vec2 spot);

    // Where the ring is drawn now, if anywhere: only while held, only for paint since the press, only when the paint
    // is away from the pointer and on the screen.
    std::optional<Vec2> shownAt() const;
    bool paint(Renderer& renderer);

private:
    bool held_ = false;
    Vec2 pointer_;
    std::optional<Vec2> spot_;
    RefPtr<Texture2D> ring_;  // drawn once, when first shown
};

}  // namespace lume
