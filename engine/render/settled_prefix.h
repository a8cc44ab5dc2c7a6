// A settled copy of the bottom of the frame: the clear and the first draws of a frame, kept while they stay as
// they were, so that a frame whose changes all lie above them (a flash fading over a still scene, a panel growing)
// starts its changed rectangles from the copy instead of drawing those draws again. Private to engine/render.
#pragma once
#include <pixman.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/composite_paths.h"
#include "engine/render/frame_record.h"
#include "engine/render/texture_data.h"

namespace lume {

class SettledPrefix {
public:
    SettledPrefix() = default;
    ~SettledPrefix() { drop(); }
    SettledPrefix(const SettledPrefix&) = delete;
    SettledPrefix& operator=(const SettledPrefix&) = delete;

    // How many of the first draws the copy holds, when they are exactly draws' first ones over the clear pixel on
    // a target of this size; 0 when it holds none of this frame.
    std::size_t covers(const RenderTarget& target, std::uint32_t clear, const std::vector<DrawRecord>& draws) const;

    // Whether a frame whose first steady draws are the same as the last frame's, redrawing damaged pixels of
    // the target, should make a new copy of them: the frame redraws much, the draws are worth keeping, they are not
    // held already, and they have stayed for as many frames as copies of late have lasted.
    bool worthMaking(std::size_t steady, std::size_t held, long long damaged, long long all);

    // The copy's surface, of the target's size, for the caller to draw the new copy into: over the draws it holds
    // (a copy extended), or afresh; null when there is no memory for one (then frames are drawn as before).
    RenderTarget* surfaceFor(const RenderTarget& target);
    // The surface now holds the clear and the first count draws; extended: those it held, and more over them.
    void keep(std::uint32_t clear, const std::vector<DrawRecord>& draws, std::size_t count, bool extended);

    // The copy's pixels of the rectangles, written into the target (of the copy's size), each counted as a
    // composite.
    void copyInto(RenderTarget& target, const std::vector<PixelRect>& rects, Compositor& compositor) const;

    // The end of a frame, which used the copy or not: one left unused for a while is let go.
    void endFrame(bool used);

    std::size_t bytes() const { return static_cast<std::size_t>(surface_.width) * surface_.height * 4; }

    // The copy goes now, whatever it holds.
    void letGo() { drop(); }

private:
    void drop();

    PixelBuffer pixels_;
    RenderTarget surface_;
    std::uint32_t clear_ = 0;
    std::vector<DrawRecord> draws_;  // what the copy holds, their textures let go
    long idleFrames_ = 0;            // frames since the copy was last used
    long servedFrames_ = -1;         // frames the last copy made has served (-1 before the first)
    // Frames the steady draws have stood, and how many a copy waits for: doubled when one is replaced soon after
    // it was made, so draws that come and go are not copied every other frame.
    std::size_t lastSteady_ = 0;
    long steadyFrames_ = 0;
    long patience_ = 1;
};

}  // namespace lume
