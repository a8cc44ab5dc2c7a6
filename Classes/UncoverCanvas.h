// Painting by uncovering: an off-screen canvas that holds a flat picture of the face, and a brush whose
// stamps make the canvas transparent so the layers below it show through. Shared by the spa and the makeup.
#pragma once
#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"

namespace lume {
class Node;
class RenderTexture;
class Sprite;
}  // namespace lume

// Owns one reference to the canvas and one to the brush for as long as it lives, so a scene keeps both
// alive by holding an UncoverCanvas and lets them go with it.
class UncoverCanvas {
public:
    UncoverCanvas() = default;
    UncoverCanvas(const UncoverCanvas&) = delete;
    UncoverCanvas& operator=(const UncoverCanvas&) = delete;

    // How many pixels a canvas point holds. ArtDensity: the art's own, so a picture made from the canvas at the
    // design size (a snapshot) is as sharp as the art. AsShown: no more than the frame shows (the art's, or the
    // frame's pixels per point where that is less), so a canvas only ever seen on screen is drawn as a plain copy,
    // and a stamp erases only the pixels the screen shows.
    enum class Pixels { ArtDensity, AsShown };

    // A canvas as large as the integer part of size (a fractional size is cut down), centred on position,
    // added to parent at z.
    lume::RenderTexture* createCanvas(lume::Node* parent, lume::Size size, lume::Vec2 position, int z, Pixels pixels);
    // The brush sprite, scaled uniformly, parked at position (unscaled), with the erasing blend
    // (source zero, destination one minus source alpha), added to parent at z.
    lume::Sprite* createBrush(lume::Node* parent, const std::string& file, float scale, lume::Vec2 parkedAt, int z);

    // Clears the canvas to opaque black and draws the layers into it in order, as the scene draws them
    // (position, scale, opacity, children; hidden nodes draw nothing). Every earlier stamp is gone. A screen whose
    // scale changed since (a window resized) gets a canvas of the pixels its choice gives now.
    void rebuild(const std::vector<lume::Node*>& layers);
    void rebuild(std::initializer_list<lume::Node*> layers) { rebuild(std::vector<lume::Node*>(layers)); }
    // The same from a mix of single nodes and whole families (arrays of sprites, drawn in their order).
    template <class... Parts>
    void rebuildFrom(const Parts&... parts) {
        std::vector<lume::Node*> layers;
        (append(layers, parts), ...);
        rebuild(layers);
    }
    // One stamp of the brush where it stands now: the canvas under it is multiplied by (1 - brush alpha).
    void stamp();

    // Where a stroke from start towards end puts the brush: the point on the line between one and two
    // points short of end, raised by lift; nothing when end is not more than one point from start.
    static std::optional<lume::Vec2> strokePoint(lume::Vec2 start, lume::Vec2 end, lume::Vec2 lift);

    lume::RenderTexture* canvas() const { return canvas_.get(); }
    lume::Sprite* brush() const { return brush_.get(); }

private:
    static void append(std::vector<lume::Node*>& layers, lume::Node* node) { layers.push_back(node); }
    // One by one: GCC 12 at -O3 warns falsely (stringop-overflow) on a range insert of a whole family.
    template <class T, std::size_t N>
    static void append(std::vector<lume::Node*>& layers, const std::array<T*, N>& family) {
        for (T* node : family) layers.push_back(node);
    }

    lume::RefPtr<lume::RenderTexture> canvas_;
    Pixels pixels_ = Pixels::ArtDensity;
    lume::RefPtr<lume::Sprite> brush_;
};
