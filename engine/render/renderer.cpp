// The renderer on pixman: blend pairs to operators, placement to filters (copy, nearest, bilinear, halvings),
// opaque-bounds clipping, opacity and tint masks, and the stack of targets.
#include "engine/render/renderer.h"

#include <pixman.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/base/ref_ptr.h"
#include "engine/render/composite_paths.h"
#include "engine/render/frame_record.h"
#include "engine/render/held_draws.h"
#include "engine/render/image.h"
#include "engine/render/pixel_geometry.h"
#include "engine/render/pixel_rows.h"
#include "engine/render/scaled_copies.h"
#include "engine/render/texture.h"
#include "engine/render/texture_data.h"

namespace lume {

namespace {
// A tint this close to opaque white in every channel leaves the texture as it is.
constexpr float kWhiteTint = 0.999f;
// No held batch of particles is being filled.
constexpr std::size_t kNoBatch = static_cast<std::size_t>(-1);

}  // namespace

bool isSupportedBlend(BlendFunc b) {
    pixman_op_t op;
    return toOperator(b, op);
}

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

    FrameRecord frame;

    bool recording() const { return frame.target() && !stack.empty() && stack.back().target == frame.target(); }

    // The record of a draw being asked for, for the caller to fill in; null when the draw reaches no pixel.
    DrawRecord* startRecord(DrawKind kind, const AffineTransform& nodeToWorld, const Texture2D* texture,
                            const Rect& rect = Rect(), bool flippedX = false) {
        const TargetState& top = stack.back();
        // Every member given, so nothing is zero-filled first.
        DrawRecord* r = frame.add(DrawPlacing{.kind = kind,
                                              .flippedX = flippedX,
                                              .nodeToWorld = nodeToWorld,
                                              .worldToPixels = top.worldToPixels,
                                              .clip = top.clip,
                                              .rect = rect,
                                              .contentWidth = texture ? texture->getContentSize().width : 0,
                                              .contentHeight = texture ? texture->getContentSize().height : 0,
                                              .dataWidth = texture ? texture->data().width : 0,
                                              .dataHeight = texture ? texture->data().height : 0});
        if (r && texture) keepTexture(*r, *texture);
        return r;
    }

    // A record's texture, held until the frame is carried out, with the version the next frame compares.
    static void keepTexture(DrawRecord& r, const Texture2D& texture) {
        r.texture.reset(const_cast<Texture2D*>(&texture));
        r.serial = texture.data().serial;
        r.version = texture.data().observeVersion();
        // Shown even where the damage leaves it undrawn: its copies stay, ready for when it is redrawn.
        texture.data().noteShown();
    }
    // A particle system's record; nothing is kept when none reaches a pixel.
    void recordParticles(const Texture2D& texture, const std::vector<ParticleQuad>& quads, BlendFunc blend) {
        const TargetState& top = stack.back();
        if (DrawRecord* r = frame.addParticles(quads, blend, top.worldToPixels, top.clip, texture.getContentSize(),
                                               texture.data().width, texture.data().height))
            keepTexture(*r, texture);
    }

    void replay(const DrawRecord& r) {
        switch (r.kind) {
            case DrawKind::Texture:
                drawTextureNow(*r.texture, r.nodeToWorld, r.opacity, r.blend, r.flippedX);
                break;
            case DrawKind::TextureRect:
                drawTextureRectNow(*r.texture, r.rect, r.nodeToWorld, r.opacity, r.blend, r.flippedX);
                break;
            case DrawKind::Tinted: drawTintedNow(*r.texture, r.nodeToWorld, r.tint, r.blend); break;
            case DrawKind::Fill: fillRectNow(r.rect, r.color, r.nodeToWorld); break;
            case DrawKind::Particles: drawParticlesNow(*r.texture, r.quads, r.blend, &r); break;
        }
    }

    // Carries out the recorded frame in the rectangles that changed, each cleared first, over the last frame's
    // pixels elsewhere. Every draw gives each pixel the value it gives when drawn whole, so the picture is the
    // one a full redraw gives.
    std::vector<PixelRect> finishFrame(std::uint32_t clearPixel) {
        RenderTarget* target = frame.stop();
        const PixelRect all{0, 0, target ? target->width : 0, target ? target->height : 0};
        const std::vector<PixelRect> rects = frame.changedRects(
            target, all, [](const Texture2D& t, std::uint64_t version) { return t.data().changedSince(version); });
        if (target && !all.empty() && !rects.empty()) {
            // One pass over the draws, each cut to the changed rectangles (a pass per rectangle would carry out
            // a draw that meets several, a full-screen layer above all, as many times).
            settle();
            PixelRect bounds;
            for (const PixelRect& r : rects) bounds = bounds.unite(r);
            stack.push_back(TargetState{target, AffineTransform::identity(), bounds});
            region = rects;
            regionTarget = target;
            std::sort(region.begin(), region.end(),
                      [](const PixelRect& a, const PixelRect& b) { return a.y0 < b.y0; });
            clearRegion(target, clearPixel);
            for (const DrawRecord& r : frame.draws()) {
                if (!meetsRegion(r.box)) continue;
                stack.back().worldToPixels = r.worldToPixels;
                stack.back().clip = r.clip.intersect(bounds);
                replay(r);
            }
            settle();
            region.clear();
            stack.pop_back();
        }
        frame.finish(target);
        return rects;
    }

    // The region set to one pixel, held like a draw, so an opaque draw over it spares the write.
    void clearRegion(RenderTarget* target, std::uint32_t pixel) {
        target->applyFill();
        if (!holdBack) {
            Compositor::fillPieces(target->image, region, pixel);
            return;
        }
        if (held.target() != target) settle();
        held.holdFill(target, stack.back().clip, region.data(), region.size(), pixel, cutting());
    }

    // While a damaged frame is carried out, the rectangles that changed (disjoint, by their tops): every draw into
    // its target is cut to them. Empty otherwise.
    std::vector<PixelRect> region;
    RenderTarget* regionTarget = nullptr;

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
        for (const PixelRect& r : region) {
            if (r.y0 >= area.y1) break;
            const PixelRect hit = r.intersect(area);
            if (!hit.empty()) out.push_back(hit);
        }
    }

    // Where the draw lands on the current target, clipped; empty when it misses.
    bool prepare(const Source& s, Placement& p, PixelRect& area) const {
        if (stack.empty() || s.bounds.empty() || !place(s.toPixels, p)) return false;
        area = coveredPixels(s.toPixels, s.bounds, !p.nearest).intersect(stack.back().clip);
        return !area.empty();
    }

    void noteDrawn(const PixelRect& area, pixman_op_t op) {
        if (TextureData* owner = stack.back().target->owner) owner->noteDrawn(area, op == PIXMAN_OP_OUT_REVERSE);
    }

    void draw(const Texture2D& texture, const Source& s, std::uint8_t opacity, pixman_op_t op) {
        pixman_image_t* mask = compositor.alphaMask(opacity);
        Placement p;
        PixelRect area;
        if (!prepare(s, p, area)) return;
        RenderTarget* target = stack.back().target;
        std::vector<PixelRect>& visible = scratchVisible;
        cutToRegion(area, visible);
        if (visible.empty()) return;
        // Only the frame is held back: a render texture's pixels are read by whoever drew into them.
        if (!holdBack || target->owner) {
            readyForDirectDraw();
            if (s.copy) copies.makeRows(texture.data(), *s.copy, area.y0 - p.dy, area.y1 - p.dy);
            for (const PixelRect& piece : visible) compositor.composite(op, s, p, mask, target->image, piece, 0, 0);
            noteDrawn(area, op);
            return;
        }
        // Wholly clear tiles of a plain copy change nothing under any of our operators: they are left out.
        if (p.offsetOnly && s.tiles.covers && !s.tiles.covers->clear.empty()) {
            cutAway(visible, placedCover(s.tiles.covers->clear, p.dx, p.dy, area));
            if (visible.empty()) return;  // nothing but clear tiles, so no opaque ones either: it hides nothing
        }
        held.startHolding(target);
        if (op == PIXMAN_OP_OVER && !mask && p.offsetOnly && s.tiles.flags) held.hideBeneath(s.tiles, p, area);
        for (pixman_image_t* image : {s.image, s.opaqueImage, mask}) {
            if (image) pixman_image_ref(image);
        }
        // A node may let go of its texture before the frame is settled; the wait keeps it alive.
        held.hold(target, HeldDraw{op, s, p, mask, area, {}, 0, RefPtr(const_cast<Texture2D*>(&texture)), {}, opacity},
                  visible.data(), visible.size(), cutting());
    }

    // A draw held now is cut to the changed rectangles of a damaged frame.
    bool cutting() const { return !region.empty() && stack.back().target == regionTarget; }

    void settle() { held.settle(); }

    // A draw that goes straight into the current target comes after everything held or cleared before it.
    void readyForDirectDraw() {
        settle();
        if (!stack.empty() && stack.back().target) stack.back().target->applyFill();
    }

    // A tint multiplies every channel. pixman's component-alpha masks take its slow general path under a
    // filter (about 20 us per small particle), so the source is resampled into scratch pixels, tinted there
    // by plain multiplication, and the result composited unscaled, which pixman's fast paths cover.
    void drawTinted(const Source& s, Color4F tint, pixman_op_t op) {
        Placement p;
        PixelRect area;
        if (!prepare(s, p, area)) return;
        std::vector<PixelRect>& pieces = scratchVisible;
        cutToRegion(area, pieces);
        if (pieces.empty()) return;
        readyForDirectDraw();
        pixman_image_t* tinted = compositor.scratch(area);
        compositor.composite(PIXMAN_OP_SRC, s, p, nullptr, tinted, area, area.x0, area.y0);
        rows::multiply(compositor.scratchPixels(), static_cast<std::size_t>(area.width()) * area.height(),
                       tintFactors(tint));
        for (const PixelRect& piece : pieces) {
            pixman_image_composite32(op, tinted, nullptr, stack.back().target->image, piece.x0 - area.x0,
                                     piece.y0 - area.y0, 0, 0, piece.x0, piece.y0, piece.width(), piece.height());
        }
        pixman_image_unref(tinted);
        noteDrawn(area, op);
    }

    // The particle (and brush) path. Filtering a small texture costs about 5 us per draw even on pixman's fast
    // paths, and particles are many, move every frame and blur anyway; so an axis-aligned draw is snapped to
    // whole pixels and drawn from a copy resampled once per size in pixels, tinted and blended in one pass.
    // False when the transform is not axis-aligned (the caller then filters as usual).
    // Where a snapped draw lands (area, clipped; empty when nothing lands) and what it reads.
    struct SnapPlan {
        PixelRect area;
        SnappedPixels snapped;
        pixman_image_t* image = nullptr;
        std::shared_ptr<DerivedImage> copy;
    };

    // False when the transform is not axis-aligned (the caller then filters as usual).
    bool planSnapped(const TextureData& data, const AffineTransform& m, Color4F tint, SnapPlan& plan) {
        if (!nearZero(m.b) || !nearZero(m.c) || m.a <= 0 || m.d <= 0) return false;
        plan.area = PixelRect{};
        const int w = wholePixel(m.a * static_cast<float>(data.width));
        const int h = wholePixel(m.d * static_cast<float>(data.height));
        if (w <= 0 || h <= 0) return true;
        const int x = wholePixel(m.tx), y = wholePixel(m.ty);
        plan.area = PixelRect{x, y, x + w, y + h}.intersect(stack.back().clip);
        if (plan.area.empty()) return true;
        const std::uint32_t* src = data.pixels.get();
        plan.image = data.image;
        int stride = data.width;
        plan.copy.reset();
        if (w != data.width || h != data.height) {
            plan.copy = copies.scaledCopy(data, w, h);
            src = plan.copy->pixels.get();
            plan.image = plan.copy->image;
            stride = plan.copy->width;
        }
        const bool white = tint.r >= kWhiteTint && tint.g >= kWhiteTint && tint.b >= kWhiteTint && tint.a >= kWhiteTint;
        plan.snapped = SnappedPixels{src, stride, x, y, !white, white ? rows::Factors{} : tintFactors(tint)};
        return true;
    }

    // A snapped draw carried out at once (into a render texture, or with nothing held back), in its pieces; the
    // rows of its copy are made first.
    void snappedNow(const TextureData& data, const SnapPlan& plan, const std::vector<PixelRect>& pieces,
                    pixman_op_t op) {
        readyForDirectDraw();
        if (plan.copy) copies.makeRows(data, *plan.copy, plan.area.y0 - plan.snapped.y, plan.area.y1 - plan.snapped.y);
        for (const PixelRect& piece : pieces)
            compositor.snappedPiece(op, plan.snapped, stack.back().target->image, piece);
        noteDrawn(plan.area, op);
    }

    bool drawSnapped(const Texture2D& texture, const AffineTransform& m, Color4F tint, pixman_op_t op) {
        SnapPlan plan;
        if (!planSnapped(texture.data(), m, tint, plan)) return false;
        if (plan.area.empty()) return true;
        std::vector<PixelRect>& pieces = scratchVisible;
        cutToRegion(plan.area, pieces);
        if (pieces.empty()) return true;
        if (!holdBack || stack.back().target->owner) {
            snappedNow(texture.data(), plan, pieces, op);
            return true;
        }
        // Held with the frame's other draws, so a particle no longer forces everything before it out, and opaque
        // layers drawn later hide it and what lies under it alike.
        HeldDraw& h = held.holdSnapped(stack.back().target, texture, op, pieces.data(), pieces.size(), cutting());
        pixman_image_ref(plan.image);
        h.source.image = plan.image;
        h.source.copy = std::move(plan.copy);
        h.area = plan.area;
        h.snapped = plan.snapped;
        return true;
    }

    // A system's particles in order, as drawTintedNow would draw each. Snapped ones are held as one draw; one
    // that cannot be snapped is drawn filtered where it falls, after those before it. In a damaged frame only
    // the particles whose boxes meet the changed region are looked at.
    void drawParticlesNow(const Texture2D& texture, const std::vector<ParticleQuad>& quads, BlendFunc blend,
                          const DrawRecord* record) {
        const TextureData& data = texture.data();
        const Size size = texture.getContentSize();
        const pixman_op_t op = operatorFor(blend);
        RenderTarget* target = stack.back().target;
        const bool holding = holdBack && !target->owner;
        std::size_t batch = kNoBatch;  // the slot of the held batch being filled
        SnapPlan plan;
        std::vector<PixelRect>& pieces = scratchVisible;
        for (std::size_t i = 0; i < quads.size(); ++i) {
            const ParticleQuad& q = quads[i];
            if (q.tint.a <= 0) continue;
            AffineTransform m;
            if (record) {
                // Placed when it was recorded; an empty box is one that reaches no pixel or lies out of range.
                if (!meetsRegion(record->quadBoxes[i])) continue;
                m = record->quadPixels[i];
            } else {
                m = toPixels(q.nodeToWorld) * texelToNode(size.width, size.height, false);
                if (!withinPixelRange(m, size)) continue;
            }
            if (!planSnapped(data, m, q.tint, plan)) {
                drawTinted(ScaledCopies::sourceFor(data, m, false), q.tint, op);  // carries out the batch so far first
                batch = kNoBatch;
                continue;
            }
            if (plan.area.empty()) continue;
            cutToRegion(plan.area, pieces);
            if (pieces.empty()) continue;
            if (!holding) {
                snappedNow(data, plan, pieces, op);
                continue;
            }
            if (batch == kNoBatch || held.target() != target || batch >= held.count()) {
                held.holdSnapped(target, texture, op, nullptr, 0, cutting());
                batch = held.count() - 1;
            }
            HeldDraw& h = held.at(batch);
            for (const PixelRect& piece : pieces)
                h.batch.push_back(HeldDraw::BatchPiece{plan.snapped, piece, plan.copy.get()});
            h.area = h.area.unite(plan.area);
            if (plan.copy) h.copies.push_back(std::move(plan.copy));
        }
    }

    // A whole texture drawn upright: at unit scale on a fractional position, or at the frame's own scale (a
    // layer drawn at its natural size on a screen of another size), it lands on whole pixels, from the texture
    // or from a copy resampled once for that size, so it is a plain offset copy (with its opaque tiles, so it
    // hides what lies under it). Each edge moves to the nearest pixel boundary: at most half a pixel. False when
    // the draw is another kind (mirrored, turned, or scaled by the node itself), which is filtered as before.
    bool drawOnWholePixels(const Texture2D& texture, const AffineTransform& m, std::uint8_t opacity, pixman_op_t op) {
        if (!nearZero(m.b) || !nearZero(m.c) || m.a <= 0 || m.d <= 0) return false;
        const bool unit = nearUnit(m.a) && nearUnit(m.d);
        if (unit && nearWhole(m.tx) && nearWhole(m.ty)) return false;  // already a plain copy
        const AffineTransform& frame = stack.back().worldToPixels;
        const double frameX = std::hypot(frame.a, frame.b), frameY = std::hypot(frame.c, frame.d);
        const bool frameScale =
            std::fabs(m.a - frameX) < kWholePixelTolerance && std::fabs(m.d - frameY) < kWholePixelTolerance;
        if (!unit && !frameScale) return false;
        const TextureData& data = texture.data();
        const int x0 = static_cast<int>(std::lround(m.tx)), y0 = static_cast<int>(std::lround(m.ty));
        const int w = static_cast<int>(std::lround(m.tx + m.a * data.width)) - x0;
        const int h = static_cast<int>(std::lround(m.ty + m.d * data.height)) - y0;
        if (w <= 0 || h <= 0) return true;  // thinner than half a pixel: nothing lands
        const AffineTransform at{1, 0, 0, 1, static_cast<float>(x0), static_cast<float>(y0)};
        if (w == data.width && h == data.height) {
            draw(texture, ScaledCopies::sourceFor(data, at), opacity, op);
            return true;
        }
        std::shared_ptr<DerivedImage> copy = copies.scaledCopy(data, w, h);
        draw(texture,
             Source{copy->image, copy->opaque ? copy->opaqueImage : nullptr, copy->bounds, at,
                    gridOf(*copy), copy},
             opacity, op);
        return true;
    }

    AffineTransform toPixels(const AffineTransform& nodeToWorld) const {
        return stack.back().worldToPixels * nodeToWorld;
    }

    void drawTextureNow(const Texture2D& texture, const AffineTransform& nodeToWorld, std::uint8_t opacity,
                            BlendFunc blend, bool flippedX) {
        const Size size = texture.getContentSize();
        const AffineTransform m = toPixels(nodeToWorld) * texelToNode(size.width, size.height, flippedX);
        if (!withinPixelRange(m, size)) return;
        const pixman_op_t op = operatorFor(blend);
        // An erasing brush is stamped hundreds of times at one size: like a particle, it is drawn from a copy
        // resampled once for that size and placed on whole pixels (pixman's filtered out-reverse is slow).
        if (op == PIXMAN_OP_OUT_REVERSE && !flippedX &&
            drawSnapped(texture, m, Color4F{1, 1, 1, static_cast<float>(opacity) / 255.0f}, op))
            return;
        if (!flippedX && drawOnWholePixels(texture, m, opacity, op)) return;
        draw(texture, ScaledCopies::sourceFor(texture.data(), m), opacity, op);
    }

    void drawTextureRectNow(const Texture2D& texture, const Rect& pixelRect, const AffineTransform& nodeToWorld,
                                std::uint8_t opacity, BlendFunc blend, bool flippedX) {
        const TextureData& data = texture.data();
        // Held to the texture before it becomes whole pixels, so an absurd rectangle cannot overflow an int.
        const auto within = [](float v, int size) { return std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, float(size)); };
        const PixelRect part = PixelRect{static_cast<int>(std::floor(within(pixelRect.getMinX(), data.width))),
                                         static_cast<int>(std::floor(within(pixelRect.getMinY(), data.height))),
                                         static_cast<int>(std::ceil(within(pixelRect.getMaxX(), data.width))),
                                         static_cast<int>(std::ceil(within(pixelRect.getMaxY(), data.height)))}
                                   .intersect(PixelRect{0, 0, data.width, data.height});
        if (part.empty()) return;
        const AffineTransform partToPixels = toPixels(nodeToWorld);
        if (!withinPixelRange(partToPixels, Size(static_cast<float>(part.width()), static_cast<float>(part.height()))))
            return;
        // A view onto the part alone, so filtering never reaches the pixels beside it.
        pixman_image_t* view = pixman_image_create_bits_no_clear(
            PIXMAN_a8r8g8b8, part.width(), part.height(),
            data.pixels.get() + static_cast<std::size_t>(part.y0) * data.width + part.x0, data.width * 4);
        const PixelRect inked = data.opaqueBounds().intersect(part);
        Source s{view, nullptr,
                 PixelRect{inked.x0 - part.x0, inked.y0 - part.y0, inked.x1 - part.x0, inked.y1 - part.y0},
                 partToPixels *
                     texelToNode(static_cast<float>(part.width()), static_cast<float>(part.height()), flippedX),
                 TileGrid{}, nullptr};
        draw(texture, s, opacity, operatorFor(blend));
        pixman_image_unref(view);
    }

    void drawTintedNow(const Texture2D& texture, const AffineTransform& nodeToWorld, Color4F tint, BlendFunc blend) {
        const Size size = texture.getContentSize();
        const AffineTransform m = toPixels(nodeToWorld) * texelToNode(size.width, size.height, false);
        if (!withinPixelRange(m, size)) return;
        const pixman_op_t op = operatorFor(blend);
        if (drawSnapped(texture, m, tint, op)) return;
        drawTinted(ScaledCopies::sourceFor(texture.data(), m, false), tint, op);
    }

    void fillRectNow(const Rect& rect, Color4B color, const AffineTransform& nodeToWorld) {
        const AffineTransform m = toPixels(nodeToWorld);
        if (!withinPixelRange(m, rect)) return;
        const PixelRect area = roundedPixels(m.apply(rect)).intersect(stack.back().clip);
        if (area.empty()) return;
        std::vector<PixelRect>& pieces = scratchVisible;
        cutToRegion(area, pieces);
        if (pieces.empty()) return;
        readyForDirectDraw();
        const pixman_color_t c = premultipliedColor(
            Color4F{color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f});
        std::vector<pixman_box32_t> boxes;
        for (const PixelRect& r : pieces) boxes.push_back(pixman_box32_t{r.x0, r.y0, r.x1, r.y1});
        pixman_image_fill_boxes(PIXMAN_OP_OVER, stack.back().target->image, &c, static_cast<int>(boxes.size()),
                                boxes.data());
        compositor.count();
        noteDrawn(area, PIXMAN_OP_OVER);
    }
};

Renderer::Renderer() : impl_(new Impl) {}
Renderer::~Renderer() { delete impl_; }

void Renderer::drawTexture(const Texture2D& texture, const AffineTransform& nodeToWorld, std::uint8_t opacity,
                           BlendFunc blend, bool flippedX) {
    if (texture.isEmpty() || opacity == 0 || impl_->stack.empty()) return;
    if (impl_->recording()) {
        if (DrawRecord* r =
                impl_->startRecord(DrawKind::Texture, nodeToWorld, &texture, Rect(), flippedX)) {
            r->opacity = opacity;
            r->blend = blend;
        }
        return;
    }
    impl_->drawTextureNow(texture, nodeToWorld, opacity, blend, flippedX);
}

void Renderer::drawTextureRect(const Texture2D& texture, const Rect& pixelRect, const AffineTransform& nodeToWorld,
                               std::uint8_t opacity, BlendFunc blend, bool flippedX) {
    if (texture.isEmpty() || opacity == 0 || impl_->stack.empty()) return;
    if (impl_->recording()) {
        if (DrawRecord* r =
                impl_->startRecord(DrawKind::TextureRect, nodeToWorld, &texture, pixelRect, flippedX)) {
            r->opacity = opacity;
            r->blend = blend;
        }
        return;
    }
    impl_->drawTextureRectNow(texture, pixelRect, nodeToWorld, opacity, blend, flippedX);
}

void Renderer::drawTextureTinted(const Texture2D& texture, const AffineTransform& nodeToWorld, Color4F tint,
                                 BlendFunc blend) {
    if (texture.isEmpty() || tint.a <= 0 || impl_->stack.empty()) return;
    if (impl_->recording()) {
        if (DrawRecord* r = impl_->startRecord(DrawKind::Tinted, nodeToWorld, &texture)) {
            r->tint = tint;
            r->blend = blend;
        }
        return;
    }
    impl_->drawTintedNow(texture, nodeToWorld, tint, blend);
}

void Renderer::drawParticles(const Texture2D& texture, const std::vector<ParticleQuad>& quads, BlendFunc blend) {
    if (texture.isEmpty() || quads.empty() || impl_->stack.empty()) return;
    if (impl_->recording()) {
        impl_->recordParticles(texture, quads, blend);
        return;
    }
    impl_->drawParticlesNow(texture, quads, blend, nullptr);
}

void Renderer::fillRect(const Rect& rect, Color4B color, const AffineTransform& nodeToWorld) {
    if (impl_->stack.empty() || color.a == 0) return;
    if (impl_->recording()) {
        if (DrawRecord* r = impl_->startRecord(DrawKind::Fill, nodeToWorld, nullptr, rect)) {
            r->color = color;
        }
        return;
    }
    impl_->fillRectNow(rect, color, nodeToWorld);
}

void Renderer::beginFrame(RenderTarget* target, bool whole) {
    impl_->settle();
    beginDerivedImagesFrame();
    impl_->frame.begin(target, whole);
}

std::vector<Rect> Renderer::endFrame(Color4B clear) {
    if (!impl_->frame.target()) return {};
    const std::uint32_t straight = (std::uint32_t{clear.a} << 24) | (std::uint32_t{clear.r} << 16) |
                                   (std::uint32_t{clear.g} << 8) | clear.b;
    std::vector<Rect> out;
    for (const PixelRect& r : impl_->finishFrame(premultiply(straight)))
        out.emplace_back(static_cast<float>(r.x0), static_cast<float>(r.y0), static_cast<float>(r.width()),
                         static_cast<float>(r.height()));
    return out;
}

void Renderer::pushTarget(RenderTarget* target, const AffineTransform& worldToPixels) {
    const float w = target ? static_cast<float>(target->width) : 0.0f;
    const float h = target ? static_cast<float>(target->height) : 0.0f;
    pushTarget(target, worldToPixels, Rect(0, 0, w, h));
}

void Renderer::pushTarget(RenderTarget* target, const AffineTransform& worldToPixels, const Rect& clipPixels) {
    PixelRect clip;
    if (target && target->image) {
        clip = roundedPixels(clipPixels).intersect(PixelRect{0, 0, target->width, target->height});
    }
    impl_->settle();
    // A null or empty target still takes its place on the stack, so begin and end stay paired; it draws nothing.
    impl_->stack.push_back(Impl::TargetState{target, worldToPixels, clip});
}

void Renderer::pushClip(const Rect& nodeRect, const AffineTransform& nodeToWorld) {
    if (impl_->stack.empty()) {
        impl_->stack.push_back(Impl::TargetState{nullptr, AffineTransform::identity(), PixelRect{}});
        return;
    }
    const Impl::TargetState top = impl_->stack.back();
    const Rect px = (top.worldToPixels * nodeToWorld).apply(nodeRect);
    const PixelRect clip = roundedPixels(px).intersect(top.clip);
    impl_->stack.push_back(Impl::TargetState{top.target, top.worldToPixels, clip});
}

void Renderer::popTarget() {
    impl_->settle();
    if (!impl_->stack.empty()) impl_->stack.pop_back();
}

void Renderer::flush() { impl_->settle(); }

void Renderer::setHoldBack(bool enabled) {
    impl_->settle();
    impl_->holdBack = enabled;
}

bool Renderer::reaches(const Rect& nodeRect, const AffineTransform& nodeToWorld) const {
    if (impl_->stack.empty()) return false;
    const Rect px = impl_->toPixels(nodeToWorld).apply(nodeRect);
    const PixelRect box{static_cast<int>(std::floor(px.getMinX())) - kDrawReach,
                        static_cast<int>(std::floor(px.getMinY())) - kDrawReach,
                        static_cast<int>(std::ceil(px.getMaxX())) + kDrawReach,
                        static_cast<int>(std::ceil(px.getMaxY())) + kDrawReach};
    return !box.intersect(impl_->stack.back().clip).empty();
}

RenderTarget* Renderer::currentTarget() const { return impl_->stack.empty() ? nullptr : impl_->stack.back().target; }

unsigned long long Renderer::compositeCount() const {
    impl_->settle();
    return impl_->compositor.composites();
}

}  // namespace lume
