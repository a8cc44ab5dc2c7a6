// The renderer: the stack of targets, and the story of a frame. Its draws are recorded, compared with the last
// frame's (frame_record), carried out in what changed, from a settled copy of the still draws under a changing one
// (settled_prefix), held back so later opaque ones hide them (held_draws), and composited (composite_paths) from
// the texture or its halvings and copies (scaled_copies).
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/renderer_impl.h"
#include "engine/render/under_cover.h"

namespace lume {

// Public draw calls go one of two ways: when the top of the target stack is the frame's own target
// they become records, otherwise they are carried out at once through the matching "Now" method.
// Ending the frame turns the records into changed rectangles and replays only those that meet
// them, each with the transform and clip saved when it was asked for. The order is beginFrame,
// pushTarget with the same target, the draws, then endFrame. Anything that changes the target or
// reads the result settles the held draws first.
bool isSupportedBlend(BlendFunc b) {
    pixman_op_t op;
    return toOperator(b, op);
}

// The transform and clip are copied from the top of the stack now, because that entry may be
// popped before the record is replayed. A fill has no texture, so its four sizes are 0. The stack
// must not be empty, which recording() has already checked for the callers.
DrawRecord* Renderer::Impl::startRecord(DrawKind kind, const AffineTransform& nodeToWorld, const Texture2D* texture,
                                        const Rect& rect, bool flippedX) {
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
                                          .dataWidth = texture ? texelsWide(*texture) : 0,
                                          .dataHeight = texture ? texelsHigh(*texture) : 0});
    if (r && texture) keepTexture(*r, *texture);
    return r;
}

void Renderer::Impl::recordParticles(const Texture2D& texture, const std::vector<ParticleQuad>& quads,
                                     BlendFunc blend) {
    const TargetState& top = stack.back();
    if (DrawRecord* r = frame.addParticles(quads, blend, top.worldToPixels, top.clip, texture.getContentSize(),
                                           texelsWide(texture), texelsHigh(texture)))
        keepTexture(*r, texture);
}

// Relies on carryOut having put the record's own transform and clip on top of the stack. Particles
// also hand over the record itself, so that particles away from the changed region can be skipped.
void Renderer::Impl::replay(const DrawRecord& r) {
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

std::vector<PixelRect> Renderer::Impl::finishFrame(std::uint32_t clearPixel) {
    RenderTarget* target = frame.stop();
    const PixelRect all{0, 0, target ? target->width : 0, target ? target->height : 0};
    // Textures are asked for changes through dataAsItIs, so comparing two frames decodes no
    // picture.
    const std::vector<PixelRect> rects = frame.changedRects(
        target, all, [](const Texture2D& t, std::uint64_t version) { return t.dataAsItIs().changedSince(version); });
    cover = coveringDraws(frame.draws());
    bool usedSettled = false;
    // A frame in which nothing changed skips all drawing, yet still goes through the closing steps
    // below, so the settled copy and the record hear of every frame.
    if (target && !all.empty() && !rects.empty()) {
        // One pass over the draws, each cut to the changed rectangles (a pass per rectangle would carry out
        // a draw that meets several, a full-screen layer above all, as many times).
        settle();
        std::vector<PixelRect> sorted = rects;
        // meetsRegion and cutToRegion stop at the first rectangle starting at or below the bottom
        // of the area they test. Unsorted, a rectangle with top 60 ahead of one with top 10 would
        // end the search for a box with bottom 50 too early, and the draw would be missed.
        std::sort(sorted.begin(), sorted.end(), [](const PixelRect& a, const PixelRect& b) { return a.y0 < b.y0; });
        // Draws before this index come from the settled copy; 0 means that every draw is carried
        // out, as a whole redraw asks.
        const std::size_t from = frame.whole() ? 0 : settledDraws(target, all, sorted, clearPixel);
        if (from > 0) {
            // A fill still waiting on the target has to land before the copied pixels, or it would
            // later wipe them out.
            target->applyFill();
            settled.copyInto(*target, sorted, compositor);
            usedSettled = true;
        }
        // No clear when the copy was used: its pixels already hold the clear colour with the first
        // draws over it, and clearing would erase them.
        carryOut(target, sorted, from, frame.draws().size(), from > 0 ? nullptr : &clearPixel);
    }
    settled.endFrame(usedSettled);
    letGoOfLongCovered(frame.draws(), cover);
    frame.finish(target);
    return rects;
}

// region and regionTarget are single fields, set here and region emptied at the end, so one call
// must finish before another starts. finishFrame keeps to this by letting settledDraws, which may
// call this for the copy, return before its own call.
void Renderer::Impl::carryOut(RenderTarget* target, const std::vector<PixelRect>& rects, std::size_t from,
                              std::size_t to, const std::uint32_t* clear) {
    PixelRect bounds;
    for (const PixelRect& r : rects) bounds = bounds.unite(r);
    // The identity transform is only a placeholder, replaced for each draw in the loop. The bounds
    // serve as the clip for the clear, which therefore comes after both this push and the setting
    // of region.
    stack.push_back(TargetState{target, AffineTransform::identity(), bounds});
    region = rects;
    regionTarget = target;
    if (clear) clearRegion(target, *clear);
    const std::vector<DrawRecord>& draws = frame.draws();
    // A cover counts only when it lies in this pass. With to at 8, an undecoded picture hidden by
    // draw 9 is still drawn, since draw 9 will not be there to hide it; hidden by draw 6, it is
    // skipped.
    for (std::size_t i = from; i < to; ++i) {
        const DrawRecord& r = draws[i];
        // A picture not decoded, under a draw of this pass that paints it all over, need not be decoded for it.
        if (!meetsRegion(r.box) || (cover[i] < to && !r.texture->isDecoded())) continue;
        stack.back().worldToPixels = r.worldToPixels;
        stack.back().clip = r.clip.intersect(bounds);
        replay(r);
    }
    // Held draws land while their target is still on the stack; only then are the region and the
    // stack entry taken away.
    settle();
    region.clear();
    stack.pop_back();
}

// Say the copy holds the first 3 draws and 8 are steady. If extending it is worth it, draws 3 to 7
// are carried out over what it holds, without a clear, and 8 is returned, so the frame goes on
// from draw 8. If it is not worth it, the answer stays 3 and the copy is used as it is. With no
// surface to draw on it is 0, and the frame draws everything itself.
std::size_t Renderer::Impl::settledDraws(RenderTarget* target, const PixelRect& all,
                                         const std::vector<PixelRect>& rects, std::uint32_t clearPixel) {
    if (!settledCopies) return 0;
    const std::size_t held = settled.covers(*target, clearPixel, frame.draws());
    long long damaged = 0;
    // The rectangles do not overlap, so the sum counts no pixel twice.
    for (const PixelRect& r : rects) damaged += areaOf(r);
    const std::size_t steady = frame.steadyDraws();
    if (!settled.worthMaking(steady, held, damaged, areaOf(all))) return held;
    RenderTarget* copy = settled.surfaceFor(*target);
    if (!copy) return 0;
    // The still draws whole, as a frame drawn whole lays them down: over the clear, or over those the copy holds.
    carryOut(copy, {all}, held, steady, held > 0 ? nullptr : &clearPixel);
    settled.keep(clearPixel, frame.draws(), steady, held > 0);
    return steady;
}

void Renderer::Impl::clearRegion(RenderTarget* target, std::uint32_t pixel) {
    // An earlier fill of the whole target goes first, so it cannot land on top of the pieces
    // cleared here.
    target->applyFill();
    if (!holdBack) {
        Compositor::fillPieces(target->image, region, pixel);
        return;
    }
    // The held batch belongs to one target at a time, so draws waiting for another are carried out
    // before this fill joins.
    if (held.target() != target) settle();
    held.holdFill(target, stack.back().clip, region.data(), region.size(), pixel, cutting());
}

Renderer::Renderer() : impl_(new Impl) {}
Renderer::~Renderer() { delete impl_; }

void Renderer::drawTexture(const Texture2D& texture, const AffineTransform& nodeToWorld, std::uint8_t opacity,
                           BlendFunc blend, bool flippedX) {
    // A draw with no target, no pixels or no opacity is dropped before it is recorded, so it
    // cannot count as a change in the frame.
    if (texture.isEmpty() || opacity == 0 || impl_->stack.empty()) return;
    if (impl_->recording()) {
        if (DrawRecord* r = impl_->startRecord(DrawKind::Texture, nodeToWorld, &texture, Rect(), flippedX)) {
            r->opacity = opacity;
            r->blend = blend;
        }
        return;
    }
    // Reached only outside the recorded frame, for instance when drawing into a canvas while the
    // frame is being recorded; it resets the texture's count of hidden frames.
    impl_->drawnOutsideTheFrame(texture);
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
    impl_->drawnOutsideTheFrame(texture);
    impl_->drawTextureRectNow(texture, pixelRect, nodeToWorld, opacity, blend, flippedX);
}

void Renderer::drawTextureTinted(const Texture2D& texture, const AffineTransform& nodeToWorld, Color4F tint,
                                 BlendFunc blend) {
    // A tint without alpha drops the draw whatever the blend, additive and erase included.
    if (texture.isEmpty() || tint.a <= 0 || impl_->stack.empty()) return;
    if (impl_->recording()) {
        if (DrawRecord* r = impl_->startRecord(DrawKind::Tinted, nodeToWorld, &texture)) {
            r->tint = tint;
            r->blend = blend;
        }
        return;
    }
    impl_->drawnOutsideTheFrame(texture);
    impl_->drawTintedNow(texture, nodeToWorld, tint, blend);
}

void Renderer::drawParticles(const Texture2D& texture, const std::vector<ParticleQuad>& quads, BlendFunc blend) {
    if (texture.isEmpty() || quads.empty() || impl_->stack.empty()) return;
    if (impl_->recording()) {
        impl_->recordParticles(texture, quads, blend);
        return;
    }
    impl_->drawnOutsideTheFrame(texture);
    // There is no record here, hence the null.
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

// Recording also needs this target on top of the stack, and pushing it is left to the caller.
// Draws held from before land first, and the copies' budget starts its frame before any record,
// since each recorded texture is noted in that budget.
void Renderer::beginFrame(RenderTarget* target, bool whole) {
    impl_->settle();
    impl_->copies.budget().beginFrame();
    impl_->frame.begin(target, whole);
}

std::vector<Rect> Renderer::endFrame(Color4B clear) {
    // Without a frame begun there is nothing to finish, and no rectangle is returned.
    if (!impl_->frame.target()) return {};
    // Packed as alpha, red, green, blue from the top byte down: alpha 255, red 16, green 32, blue
    // 48 give 0xFF102030. It is premultiplied afterwards, the form the target's pixels take.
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
    // The clip is kept inside the target: one from (-5,10) to (45,30) on a 40 by 40 target becomes
    // (0,10) to (40,30). Without a target or image it stays empty.
    if (target && target->image) {
        clip = roundedPixels(clipPixels).intersect(PixelRect{0, 0, target->width, target->height});
    }
    impl_->settle();
    // A null or empty target still takes its place on the stack, so begin and end stay paired; it draws nothing.
    impl_->stack.push_back(Impl::TargetState{target, worldToPixels, clip});
}

// Clips only ever narrow: inside a clip spanning x 0 to 100, a rectangle spanning 50 to 200 leaves
// 50 to 100. The result is an upright rectangle in pixels, even for a turned node.
void Renderer::pushClip(const Rect& nodeRect, const AffineTransform& nodeToWorld) {
    if (impl_->stack.empty()) {
        // An entry is pushed even with no target, so the matching popClip removes this one and not
        // another.
        impl_->stack.push_back(Impl::TargetState{nullptr, AffineTransform::identity(), PixelRect{}});
        return;
    }
    const Impl::TargetState top = impl_->stack.back();
    const Rect px = (top.worldToPixels * nodeToWorld).apply(nodeRect);
    const PixelRect clip = roundedPixels(px).intersect(top.clip);
    impl_->stack.push_back(Impl::TargetState{top.target, top.worldToPixels, clip});
}

// Also ends a clip, as popClip calls it. On an empty stack nothing is popped.
void Renderer::popTarget() {
    impl_->settle();
    if (!impl_->stack.empty()) impl_->stack.pop_back();
}

void Renderer::flush() { impl_->settle(); }

void Renderer::setHoldBack(bool enabled) {
    // Draws held under the old setting land before any that the new one sends straight to the
    // target.
    impl_->settle();
    impl_->holdBack = enabled;
}

// Errs towards true: edges are rounded outwards and widened by kDrawReach, so pixels from 10.4 to
// 20.2 are tested as 10 to 21 plus that margin on both sides. A true answer does not promise that
// a pixel changes.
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

// Counting first carries out whatever is held, so the call can draw despite being const; otherwise
// waiting draws would be missing from the number.
unsigned long long Renderer::compositeCount() const {
    impl_->settle();
    return impl_->compositor.composites();
}

std::size_t Renderer::settledBytes() const { return impl_->settled.bytes(); }

void Renderer::letGoOfSettledCopy() { impl_->settled.letGo(); }

// Turning it on makes no copy by itself; settledDraws decides that at the end of a later frame.
void Renderer::setSettledCopies(bool enabled) {
    impl_->settledCopies = enabled;
    if (!enabled) impl_->settled.letGo();
}

}  // namespace lume
