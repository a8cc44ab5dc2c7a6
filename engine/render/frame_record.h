// A frame's draws as they were asked for, compared with the last frame's to find the rectangles that changed.
// Pure geometry and bookkeeping: nothing here reads or writes a pixel. Private to engine/render.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/ref_ptr.h"
#include "engine/render/pixel_geometry.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace lume {

enum class DrawKind { Texture, TextureRect, Tinted, Fill, Particles };

// A frame's draw as it was asked for, so the next frame can tell what changed and the frame can be carried out
// in the changed rectangles alone.
struct DrawRecord {
    // Provided, so that a new record is not zero-filled before its members' own initialisers run: a frame
    // records dozens.
    DrawRecord() {}
    DrawKind kind = DrawKind::Fill;
    RefPtr<Texture2D> texture;  // until the frame is carried out
    std::uint64_t serial = 0, version = 0;
    AffineTransform nodeToWorld, worldToPixels, texelToPixels;
    PixelRect clip;
    Rect rect;  // the texture's part (TextureRect) or the rectangle filled (Fill)
    Color4F tint;
    Color4B color;
    std::uint8_t opacity = 255;
    BlendFunc blend;
    bool flippedX = false;
    PixelRect box;  // every target pixel it can reach
    // Particles: each one, its texture pixels to target pixels, and the pixels it can reach (box is their
    // union; an empty box for one that is dropped).
    std::vector<ParticleQuad> quads;
    std::vector<AffineTransform> quadPixels;
    std::vector<PixelRect> quadBoxes;
    // Everything but the texture's version is the same.
    bool looksLike(const DrawRecord& o) const {
        return kind == o.kind && serial == o.serial && nodeToWorld == o.nodeToWorld &&
               worldToPixels == o.worldToPixels && clip == o.clip && rect == o.rect && tint == o.tint &&
               color == o.color && opacity == o.opacity && blend == o.blend && flippedX == o.flippedX;
    }
    // The same pixels drawn the same way: it looks alike, its texture has not changed, and so for its particles.
    bool sameAs(const DrawRecord& o) const {
        return looksLike(o) && version == o.version && box == o.box && texelToPixels == o.texelToPixels &&
               (kind != DrawKind::Particles || quads == o.quads);
    }
};

// What a draw's box depends on, and nothing else: the box is found from this alone.
struct DrawPlacing {
    DrawKind kind = DrawKind::Fill;
    bool flippedX = false;
    AffineTransform nodeToWorld, worldToPixels;
    PixelRect clip;
    Rect rect;  // as in DrawRecord
    float contentWidth = 0, contentHeight = 0;
    int dataWidth = 0, dataHeight = 0;
    // Equal placings give equal boxes.
    bool operator==(const DrawPlacing& o) const {
        return kind == o.kind && flippedX == o.flippedX && sameBits(nodeToWorld, o.nodeToWorld) &&
               sameBits(worldToPixels, o.worldToPixels) && clip == o.clip && sameBits(rect, o.rect) &&
               sameBits(contentWidth, o.contentWidth) && sameBits(contentHeight, o.contentHeight) &&
               dataWidth == o.dataWidth && dataHeight == o.dataHeight;
    }
};

// The texture pixels changed since a version of a texture (all of them when it is too old to know).
using ChangedSince = PixelRect (*)(const Texture2D& texture, std::uint64_t version);

class FrameRecord {
public:
    // From now the draws into target are recorded; whole: the frame redraws all of it whatever changed.
    void begin(RenderTarget* target, bool whole);
    // The target being recorded, null when none is.
    RenderTarget* target() const { return target_; }
    // The record of a draw being asked for, its box found, for the caller to fill in (and keep its texture);
    // null when the draw reaches no pixel, and nothing is kept.
    DrawRecord* add(const DrawPlacing& in);
    // The record of a particle system: each particle's texel-to-pixel transform and box (particles move every
    // frame, so their boxes are found anew); null when none reaches a pixel, and nothing is kept.
    DrawRecord* addParticles(const std::vector<ParticleQuad>& quads, BlendFunc blend,
                             const AffineTransform& worldToPixels, const PixelRect& clip, Size content,
                             int dataWidth, int dataHeight);
    // Recording stops; returns the target that was recorded.
    RenderTarget* stop();
    // The rectangles of target (all of its pixels) this frame redraws: all of it for a whole frame or a target
    // the last frame was not recorded into, else what changed against the last frame.
    std::vector<PixelRect> changedRects(const RenderTarget* target, const PixelRect& all, ChangedSince changed);
    const std::vector<DrawRecord>& draws() const { return records_; }
    // The frame was carried out into target: its draws become the last frame's, their textures let go.
    void finish(RenderTarget* target);

    // Whether this frame is drawn whole whatever changed.
    bool whole() const { return whole_; }
    // How many of this frame's first draws are the same as the last frame's first draws, one for one.
    std::size_t steadyDraws() const;

    // The boxes this frame changes against the last one, into boxes (emptied first).
    void damage(ChangedSince changed, std::vector<PixelRect>& boxes) const;

private:
    struct Placed {
        DrawPlacing in;
        AffineTransform texelToPixels;
        PixelRect box;
    };
    static Placed placeDraw(const DrawPlacing& in);
    // A record going: its particle arrays kept for the next system's record.
    void keepRoom(DrawRecord& r);

    RenderTarget* target_ = nullptr;
    bool whole_ = false;
    std::vector<DrawRecord> records_, lastRecords_;
    RenderTarget* lastTarget_ = nullptr;
    // Every draw asked for while recording, also those that reach no pixel, in the order asked, with its box: an
    // idle frame asks for the same draws as the last one, and a box found then stands where the placing is the
    // same. This frame's up to placing_, the last frame's after.
    std::vector<Placed> placed_;
    std::size_t placing_ = 0;
    // The particle arrays of records gone, with their room: a system's record takes them again, so a frame of
    // hundreds of particles allocates nothing for them.
    struct ParticleArrays {
        std::vector<ParticleQuad> quads;
        std::vector<AffineTransform> pixels;
        std::vector<PixelRect> boxes;
    };
    std::vector<ParticleArrays> spare_;
    // The changed boxes of a frame, kept for their room: a frame of moving particles has a thousand or more.
    std::vector<PixelRect> damageRoom_;
};

// The rectangles a frame redraws for the boxes that changed, within all: the boxes merged, or when they are
// many, the grid's tiles they touch if those spare enough of their bounding box to pay for the passes.
std::vector<PixelRect> damageRegion(const std::vector<PixelRect>& boxes, const PixelRect& all);

}  // namespace lume
