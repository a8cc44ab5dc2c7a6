// The renderer's state and the steps of a frame, shared by its two halves: the frame's story (renderer.cpp) and
// each kind of draw carried out (draw_kinds.cpp). Private to engine/render.
#pragma once
#include <pixman.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/composite_paths.h"
#include "engine/render/frame_record.h"
#include "engine/render/held_draws.h"
#include "engine/render/pixel_geometry.h"
#include "engine/render/renderer.h"
#include "engine/render/scaled_copies.h"
#include "engine/render/settled_prefix.h"
#include "engine/render/texture.h"
#include "engine/render/texture_data.h"

namespace lume {

// Draws into the frame are held back until the target is settled, so that an opaque draw can spare the
// pixels it covers from everything beneath it (the spa's canvas hides the background and the girl).
struct Renderer::Impl {
    struct TargetState {
        RenderTarget* target;
        AffineTransform worldToPixels;
        PixelRect clip;
    };
    std::vector<TargetState> stack;
    Compositor compositor;
    ScaledCopies copies{compositor};
    bool holdBack = true;
    HeldDraws held{compositor, copies};
    std::vector<PixelRect> scratchVisible;  // pieces being cut, kept for their room
    std::vector<PixelRect> scratchCover;    // the tiles that cut them, likewise

    FrameRecord frame;
    // The frame's still bottom draws, kept drawn for frames whose changes lie above them (while allowed).
    SettledPrefix settled;
    bool settledCopies = true;

    // For each of the frame's draws, the later draw of it that hides it wholly (under_cover.h).
    std::vector<std::size_t> cover;
    // A picture drawn into a canvas (a brush's stamp, a bake, a capture) is in use whatever the frame shows of it:
    // it is not counted as hidden, or a brush under the canvas it paints would be let go and decoded again at
    // every stamp.
    static void drawnOutsideTheFrame(const Texture2D& t) { t.setFramesUnderCover(0); }
    // A texture's size in pixels, without decoding a picture decoded on use.
    static int texelsWide(const Texture2D& t) { return t.isDecoded() ? t.dataAsItIs().width : t.getPixelsWide(); }
    static int texelsHigh(const Texture2D& t) { return t.isDecoded() ? t.dataAsItIs().height : t.getPixelsHigh(); }

    bool recording() const { return frame.target() && !stack.empty() && stack.back().target == frame.target(); }

    // The record of a draw being asked for, for the caller to fill in; null when the draw reaches no pixel.
    DrawRecord* startRecord(DrawKind kind, const AffineTransform& nodeToWorld, const Texture2D* texture,
                            const Rect& rect = Rect(), bool flippedX = false);

    // A record's texture, held until the frame is carried out, with the version the next frame compares.
    void keepTexture(DrawRecord& r, const Texture2D& texture) {
        r.texture.reset(const_cast<Texture2D*>(&texture));
        // As it is: a picture hidden under an opaque draw is not decoded for being recorded.
        const TextureData& data = texture.dataAsItIs();
        r.serial = data.serial;
        r.version = data.observeVersion();
        // Shown even where the damage leaves it undrawn: its copies stay, ready for when it is redrawn.
        data.noteShown(copies.budget());
    }

    // A particle system's record; nothing is kept when none reaches a pixel.
    void recordParticles(const Texture2D& texture, const std::vector<ParticleQuad>& quads, BlendFunc blend);

    // A recorded draw carried out as it was asked for.
    void replay(const DrawRecord& r);

    // Carries out the recorded frame in the rectangles that changed, each cleared first, over the last frame's
    // pixels elsewhere. Every draw gives each pixel the value it gives when drawn whole, so the picture is the
    // one a full redraw gives.
    std::vector<PixelRect> finishFrame(std::uint32_t clearPixel);

    // The recorded draws [from, to) carried out into target, cut to rects (disjoint, sorted by their tops), over
    // what the rectangles hold, or over the clear pixel when one is given.
    void carryOut(RenderTarget* target, const std::vector<PixelRect>& rects, std::size_t from, std::size_t to,
                  const std::uint32_t* clear);

    // How many of the frame's first draws the settled copy holds for it, a new copy made first when one is worth it
    // (0: the frame draws them all).
    std::size_t settledDraws(RenderTarget* target, const PixelRect& all, const std::vector<PixelRect>& rects,
                             std::uint32_t clearPixel);

    // The region set to one pixel, held like a draw, so an opaque draw over it spares the write.
    void clearRegion(RenderTarget* target, std::uint32_t pixel);

    // While a damaged frame is carried out, the rectangles that changed (disjoint, by their tops): every draw into
    // its target is cut to them. Empty otherwise.
    std::vector<PixelRect> region;
    RenderTarget* regionTarget = nullptr;

    // A one-pass target's record, swapped in for the frame's while its draws are asked for; per pushed one-pass
    // target, whether it is being recorded so.
    FrameRecord onePass;
    std::vector<bool> onePassRecorded;
    // Carries out the one-pass target's record (see Renderer::popOnePassTarget).
    void finishOnePass();

    bool meetsRegion(const PixelRect& box) const {
        for (const PixelRect& r : region) {
            if (r.y0 >= box.y1) break;
            if (r.y1 > box.y0 && r.x0 < box.x1 && box.x0 < r.x1) return true;
        }
        return false;
    }

    // area cut to the region being redrawn, into out; area itself outside a damaged frame.
    void cutToRegion(const PixelRect& area, std::vector<PixelRect>& out) const {
        out.clear();
        if (region.empty() || stack.back().target != regionTarget) {
            out.push_back(area);
            return;
        }
        long long inside = 0;
        for (const PixelRect& r : region) {
            if (r.y0 >= area.y1) break;
            const PixelRect hit = r.intersect(area);
            if (hit.empty()) continue;
            out.push_back(hit);
            inside += areaOf(hit);
        }
        // The region's rectangles do not overlap: when their parts fill the area, it is redrawn whole, and one
        // piece costs less than the several a particle straddling tiles would be cut into.
        if (out.size() > 1 && inside == areaOf(area)) out.assign(1, area);
    }

    // Where the draw lands on the current target, clipped; empty when it misses.
    bool prepare(const Source& s, Placement& p, PixelRect& area) const {
        if (stack.empty() || s.bounds.empty() || !place(s.toPixels, p)) return false;
        area = coveredPixels(s.toPixels, s.bounds, !p.nearest).intersect(stack.back().clip);
        return !area.empty();
    }

    // A render texture is told what a draw did to its pixels.
    void noteDrawn(const PixelRect& area, pixman_op_t op) {
        if (TextureData* owner = stack.back().target->owner) owner->noteDrawn(area, op == PIXMAN_OP_OUT_REVERSE);
    }

    // A placed source drawn with an opacity: at once into a render texture (or with nothing held back), else held.
    void draw(const Texture2D& texture, const Source& s, std::uint8_t opacity, pixman_op_t op);

    // A draw held now is cut to the changed rectangles of a damaged frame.
    bool cutting() const { return !region.empty() && stack.back().target == regionTarget; }

    // The held draws carried out: before the stack or the target changes, or anything reads the pixels.
    void settle() { held.settle(); }

    // A draw that goes straight into the current target comes after everything held or cleared before it.
    void readyForDirectDraw() {
        settle();
        if (!stack.empty() && stack.back().target) stack.back().target->applyFill();
    }

    // A tint multiplies every channel. pixman's component-alpha masks take its slow general path under a
    // filter (about 20 us per small particle), so the source is resampled into scratch pixels, tinted there
    // by plain multiplication, and the result composited unscaled, which pixman's fast paths cover.
    void drawTinted(const Source& s, Color4F tint, pixman_op_t op);

    // The particle (and brush) path. Filtering a small texture costs about 5 us per draw even on pixman's fast
    // paths, and particles are many, move every frame and blur anyway; so an axis-aligned draw is snapped to
    // whole pixels and drawn from a copy resampled once per size in pixels, tinted and blended in one pass.
    // Where a snapped draw lands (area, clipped; empty when nothing lands) and what it reads.
    struct SnapPlan {
        PixelRect area;
        SnappedPixels snapped;
        pixman_image_t* image = nullptr;
        std::shared_ptr<DerivedImage> copy;
        DerivedImage* sized = nullptr;  // the copy kept in the caller's CopiesBySize
    };

    // The copies of one texture a system's particles read, each size looked up once: a system's particles come
    // in a few sizes, and a lookup (a map, a count of shared owners, the budget's note) costs more than a small
    // particle's pixels. Held for the call, so the copies stay while its held batch waits. Found through a small
    // table of chains: the steam's particles grow through dozens of sizes, and each particle asks.
    class CopiesBySize {
    public:
        CopiesBySize() { heads_.fill(kNone); }
        DerivedImage* find(int w, int h) const {
            for (std::size_t i = heads_[bucket(w, h)]; i != kNone; i = entries_[i].next)
                if (entries_[i].w == w && entries_[i].h == h) return entries_[i].copy.get();
            return nullptr;
        }
        DerivedImage* keep(int w, int h, std::shared_ptr<DerivedImage> copy) {
            std::size_t& head = heads_[bucket(w, h)];
            entries_.push_back(Entry{w, h, std::move(copy), head});
            head = entries_.size() - 1;
            return entries_.back().copy.get();
        }
        // Hands every copy to the owners given (a held batch), to be kept until it is carried out.
        void handTo(std::vector<std::shared_ptr<DerivedImage>>& owners) {
            for (Entry& e : entries_) owners.push_back(std::move(e.copy));
            entries_.clear();
            heads_.fill(kNone);
        }

    private:
        static constexpr std::size_t kBuckets = 64;  // a power of two
        static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
        // Square sizes one pixel apart fall in buckets three apart.
        static std::size_t bucket(int w, int h) {
            return static_cast<std::size_t>(static_cast<unsigned>(w) + 2u * static_cast<unsigned>(h)) &
                   (kBuckets - 1);
        }
        struct Entry {
            int w, h;
            std::shared_ptr<DerivedImage> copy;
            std::size_t next;  // the entry before it in its bucket
        };
        std::vector<Entry> entries_;
        std::array<std::size_t, kBuckets> heads_;
    };

    // The plan of a snapped draw; false when the transform is not axis-aligned (the caller then filters as usual).
    // With sized, the copy is looked up there first and kept there (plan.copy stays empty, plan.sized is set).
    bool planSnapped(const TextureData& data, const AffineTransform& m, Color4F tint, SnapPlan& plan,
                     CopiesBySize* sized = nullptr);

    // A snapped draw carried out at once (into a render texture, or with nothing held back), in its pieces; the
    // rows of its copy are made first.
    void snappedNow(const TextureData& data, const SnapPlan& plan, const std::vector<PixelRect>& pieces,
                    pixman_op_t op);

    // A draw snapped to whole pixels, at once or held; false as for planSnapped.
    bool drawSnapped(const Texture2D& texture, const AffineTransform& m, Color4F tint, pixman_op_t op);

    // A system's particles in order, as drawTintedNow would draw each. Snapped ones are held as one draw; one
    // that cannot be snapped is drawn filtered where it falls, after those before it. In a damaged frame only
    // the particles whose boxes meet the changed region are looked at.
    void drawParticlesNow(const Texture2D& texture, const std::vector<ParticleQuad>& quads, BlendFunc blend,
                          const DrawRecord* record);

    // A whole texture drawn upright (upright: its texels to pixels, unflipped): at unit scale on a fractional
    // position, or at the frame's own scale (a layer drawn at its natural size on a screen of another size), it
    // lands on whole pixels, from the texture or from a copy resampled once for that size, so it is a plain offset
    // copy (with its opaque tiles, so it hides what lies under it); mirrored, from that copy mirrored (a flipped
    // arrow through pixman's filter cost 17 to 31 us a frame at half and three quarters of the design size). Each
    // edge moves to the nearest pixel boundary: at most half a pixel. False when the draw is another kind (turned,
    // or scaled by the node itself), which is filtered as before.
    bool drawOnWholePixels(const Texture2D& texture, const AffineTransform& upright, bool mirrored,
                           std::uint8_t opacity, pixman_op_t op);
    // Any other draw through the filter (m: texels to pixels) that was asked for before as it is now: from its
    // copy filtered once, as a plain copy with the same pixels (a resting button scaled by its node cost 4 to 7 us
    // a frame through pixman). False when it has none, and it is filtered as before.
    bool drawPlacedCopy(const Texture2D& texture, const AffineTransform& m, std::uint8_t opacity, pixman_op_t op);

    AffineTransform toPixels(const AffineTransform& nodeToWorld) const {
        return stack.back().worldToPixels * nodeToWorld;
    }

    // Each kind of draw carried out now (not recorded): into the target at once, or held with its other draws.
    void drawTextureNow(const Texture2D& texture, const AffineTransform& nodeToWorld, std::uint8_t opacity,
                        BlendFunc blend, bool flippedX);
    void drawTextureRectNow(const Texture2D& texture, const Rect& pixelRect, const AffineTransform& nodeToWorld,
                            std::uint8_t opacity, BlendFunc blend, bool flippedX);
    void drawTintedNow(const Texture2D& texture, const AffineTransform& nodeToWorld, Color4F tint, BlendFunc blend);
    void fillRectNow(const Rect& rect, Color4B color, const AffineTransform& nodeToWorld);
};

}  // namespace lume
