// The letterbox without black bars: the frame outside the show-all design area shows the scene's own backdrop,
// blurred and dimmed, scaled to cover the frame; none of its controls, and the design area is left as it is.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/texture.h"

namespace lume {

class Node;
class Renderer;
class Sprite;
struct RenderTarget;

// The scene's backdrop: the first sprite in drawing order that shows a picture over the whole design area
// (the background art every scene starts with), with the transform it is drawn with; none when nothing covers it.
struct Backdrop {
    const Sprite* sprite = nullptr;
    AffineTransform nodeToWorld;
};
Backdrop findBackdrop(const Node& scene, Size design);

// The frame's pixels outside the design area as the frame clips it to whole pixels (top-left origin): the bars
// above and below, or left and right; none for a frame of the design's shape.
std::vector<Rect> letterboxBars(Size framePixels, const Rect& viewportPixels);

// A small copy of a picture, blurred and dimmed, opaque (as if over black), with a margin of one texel that repeats
// its rim so a stretched draw does not fade at the edges. Autoreleased; empty for an empty picture.
Texture2D* softenedCopy(const Texture2D& picture);
// Texels of the picture averaged into one texel of its softened copy, along each axis.
constexpr int kSoftenedCellPixels = 16;
// The texels of the margin around the softened copy's picture, on each side.
constexpr int kSoftenedMarginTexels = 1;

class LetterboxFill {
public:
    // Draws the bars of the frame: the backdrop of `shown` (may be null), softened and scaled to cover the frame
    // about its centre, and over it the fade's black at opacity `black` (0 to 1). The bars stay as they are (the
    // frame's black) when the scene has no backdrop.
    //
    // What each bar shows is made once, at the frame's pixels, and drawn as a plain copy: a fade redraws the bars
    // every frame, and stretching the softened picture each time would cost more than the whole design area. It is
    // made again only when the backdrop's picture, its placement or the frame changes, so an unchanged frame asks
    // for the very same draws and the bars cost nothing.
    void draw(Renderer& renderer, RenderTarget* frame, const Node* shown, Size design, Size framePixels,
              const Rect& viewportPixels, float black);

private:
    void forget();
    // The pictures of the bars for this backdrop and frame, made when either changed.
    const std::vector<RefPtr<Texture2D>>& barPictures(const Backdrop& backdrop, Size design, Size framePixels,
                                                      const std::vector<Rect>& bars);

    RefPtr<Texture2D> softened_;
    // The picture the softened copy was made from: its serial and the version it had.
    std::uint64_t serial_ = 0, version_ = 0;
    // What the bar pictures were made for.
    std::vector<RefPtr<Texture2D>> pictures_;
    std::vector<Rect> bars_;
    AffineTransform placement_;
    bool flipped_ = false;
};

}  // namespace lume
