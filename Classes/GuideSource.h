// What a scene tells the guide: the next step worth showing a child, the tools whose first touch the guide
// should remember, and where the girl's closed eyes go when she blinks. The scene answers from its own state;
// the guide never reads the scene's fields.
#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/base/geometry.h"

namespace lume {
class Node;
}

namespace guide {

enum class Gesture { None, Tap, Drag };

// Points are in the scene's space (where touches land). A tap shows `from`; a drag (a swipe, a tool carried
// to the face) goes from `from` to `to`.
struct Hint {
    Gesture gesture = Gesture::None;
    lume::Vec2 from, to;

    static Hint tap(lume::Vec2 at) { return {Gesture::Tap, at, at}; }
    static Hint drag(lume::Vec2 from, lume::Vec2 to) { return {Gesture::Drag, from, to}; }
};

// The centre of a node's picture, in the scene's space.
lume::Vec2 centreOf(const lume::Node* node);
// A tap on the node; none when there is no node.
Hint tapOn(const lume::Node* node);
// Whether any part of the node's box shows on a screen of the given size (scene space).
bool onScreen(const lume::Node* node, lume::Size screen);

// What the guide has seen since the scene opened: the named tools a touch began on, and how many hints in
// a row have shown with nothing done (a panel's hint takes its buttons in turn).
class Seen {
public:
    bool tried(const lume::Node* tool) const { return std::find(tried_.begin(), tried_.end(), tool) != tried_.end(); }
    void noteTried(const lume::Node* tool) {
        if (!tried(tool)) tried_.push_back(tool);
    }
    std::size_t hintsInRow = 0;

private:
    std::vector<const lume::Node*> tried_;
};

// The closed eyes over the girl's face: the picture, where its centre goes and its scale (scene space), and
// whether she may blink now (not while a panel, a capture or a tool in hand would be drawn under the lids).
struct Blink {
    const char* file = nullptr;
    lume::Vec2 at;
    lume::Vec2 scale{1, 1};
    bool now = false;
};

}  // namespace guide

// Offered by every scene the guide watches over. The answers read the scene and change nothing.
class GuideSource {
public:
    virtual guide::Hint guideHint(const guide::Seen& seen) = 0;
    // The tools whose first touch the guide remembers (in Seen); most scenes name none.
    virtual std::vector<const lume::Node*> guideTools() { return {}; }
    // No file: she does not blink in this scene.
    virtual guide::Blink guideBlink() { return {}; }

protected:
    ~GuideSource() = default;
};
