// The pixels made from a texture for drawing it at another size: the halving chosen for a shrink, and copies
// resampled once per size in whole pixels (layers at the frame's scale, particles, brushes), made band by band as
// far as draws read them. Private to engine/render.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

#include "engine/render/composite_paths.h"
#include "engine/render/derived_budget.h"
#include "engine/render/texture_data.h"

namespace lume {

class ScaledCopies {
public:
    explicit ScaledCopies(Compositor& compositor, std::size_t budgetBytes = DerivedImageBudget::kDefaultBytes)
        : compositor_(compositor), budget_(budgetBytes) {}

    // What the copies and halvings made here may hold; the renderer starts each frame of it.
    DerivedImageBudget& budget() { return budget_; }

    // Off while a one-off drawing is carried out (a snapshot): a copy made then serves its own draw and goes with
    // it, so the copies of one snapshot are never held together, nor after it.
    void keepNewCopies(bool keep) { keepNew_ = keep; }

    // Chooses the halving level for the scale and returns the source to draw from.
    // Without tiles for a source that is resampled or tinted, never copied as it is: the rectangles of a painted
    // canvas's tiles are made again after every stroke.
    Source sourceFor(const TextureData& data, const AffineTransform& texelToPixels, bool tiles = true,
                     int* level = nullptr);

    // The texture resampled to w x h pixels (through its halvings when that is a shrink below one half). A copy
    // kept from before takes in again only what the texture's drawing since can reach: each copy pixel depends
    // on the texture pixels under its filter alone, so the copy stays the one a fresh resampling gives. A large
    // copy is only measured here; its pixels are made band by band as the draws that read them are carried out.
    std::shared_ptr<DerivedImage> scaledCopy(const TextureData& data, int w, int h);
    // The same copy mirrored left to right (the texture itself when w x h is its size): a flipped sprite drawn on
    // whole pixels, as its upright twin is, instead of through the filter every frame. Made whole at once: the
    // flipped sprites are small (a tray's arrow).
    std::shared_ptr<DerivedImage> mirroredCopy(const TextureData& data, int w, int h);

    // A filtered draw (a button scaled by its node) asked for again as it was in an earlier call, or moved by whole
    // pixels: the pixels pixman's filter gives it, made once into a copy of box (every target pixel it reaches), so
    // that it is drawn as a plain copy with the same pixels. Null the first time a draw is asked for (a scale
    // animation asks for a new one every frame, and is filtered as before), and for a large one.
    std::shared_ptr<DerivedImage> placedCopy(const TextureData& data, const AffineTransform& texelToPixels,
                                             PixelRect& box);
    // The copy's pixels in rows [y0, y1) made, with the bands they fall in, before a draw reads them; a band
    // made stays so until the copy goes (later changes of the texture are taken into it by takeIn).
    void makeRows(const TextureData& data, DerivedImage& copy, int y0, int y1);

private:
    // What a copy of w x h pixels is resampled from: the texture, or the halving that the shrink calls for.
    Source copySource(const TextureData& data, int w, int h);
    // Copy pixels of area resampled from the texture into dst, copy pixel (x, y) at dst pixel (x, y - offY).
    void resample(const TextureData& data, const DerivedImage& copy, const PixelRect& area, pixman_image_t* dst,
                  int offY);
    // Takes the texture's pixels under region into the copy: resampled into the bands already made (a run of
    // them at a time), through scratch rows for the others, whose tiles and bounds are measured and their pixels
    // left to be made when read. Fresh: region is the whole copy, and its bounds are measured exactly.
    void takeIn(const TextureData& data, DerivedImage& copy, const PixelRect& region, bool fresh);

    Compositor& compositor_;
    DerivedImageBudget budget_;
    bool keepNew_ = true;
    // The filtered draws asked for last, by texture, oldest first: one asked for again gets its copy.
    static constexpr std::size_t kPlacingsRemembered = 8;
    std::array<std::pair<std::uint64_t, CopyKey>, kPlacingsRemembered> asked_{};
    std::size_t nextAsked_ = 0;
};

}  // namespace lume
