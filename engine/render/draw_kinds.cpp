// Each kind of draw carried out now: its source (the texture, a part of it, a halving, a resampled or snapped
// copy) and placement chosen, then composited at once or held with the frame's other draws.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/renderer_impl.h"

namespace lume {

namespace {
// The texture's pixels (y down) to its node's points.
AffineTransform texelToNodeOf(const Texture2D& texture, bool flippedX) {
    const Size size = texture.getContentSize();
    return texelToNode(size.width, size.height, flippedX, texture.pointsPerPixel());
}

// A copy as a source placed with its top-left pixel at target pixel (x, y): a plain copy, with its tiles.
Source copyAt(const std::shared_ptr<DerivedImage>& copy, int x, int y) {
    return Source{copy->image, copy->opaque ? copy->opaqueImage : nullptr, copy->bounds,
                  AffineTransform::translation(static_cast<float>(x), static_cast<float>(y)), gridOf(*copy), copy};
}

Size texelSize(const TextureData& data) {
    return Size(static_cast<float>(data.width), static_cast<float>(data.height));
}

// A tint this close to opaque white in every channel leaves the texture as it is.
constexpr float kWhiteTint = 0.999f;
// No held batch of particles is being filled.
constexpr std::size_t kNoBatch = static_cast<std::size_t>(-1);
}  // namespace

void Renderer::Impl::draw(const Texture2D& texture, const Source& s, std::uint8_t opacity, pixman_op_t op) {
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
        placedCover(s.tiles.covers->clear, p.dx, p.dy, area, scratchCover);
        cutAway(visible, scratchCover, compositor.cutRoom());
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

void Renderer::Impl::drawTinted(const Source& s, Color4F tint, pixman_op_t op) {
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

bool Renderer::Impl::planSnapped(const TextureData& data, const AffineTransform& m, Color4F tint, SnapPlan& plan,
                                 CopiesBySize* sized) {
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
    plan.sized = nullptr;
    if (w != data.width || h != data.height) {
        DerivedImage* copy = nullptr;
        if (sized) {
            copy = sized->find(w, h);
            if (!copy) copy = sized->keep(w, h, copies.scaledCopy(data, w, h));
            plan.sized = copy;
        } else {
            plan.copy = copies.scaledCopy(data, w, h);
            copy = plan.copy.get();
        }
        src = copy->pixels.get();
        plan.image = copy->image;
        stride = copy->width;
    }
    const bool white = tint.r >= kWhiteTint && tint.g >= kWhiteTint && tint.b >= kWhiteTint && tint.a >= kWhiteTint;
    plan.snapped = SnappedPixels{src, stride, x, y, !white, white ? rows::Factors{} : tintFactors(tint)};
    return true;
}

void Renderer::Impl::snappedNow(const TextureData& data, const SnapPlan& plan, const std::vector<PixelRect>& pieces,
                                pixman_op_t op) {
    readyForDirectDraw();
    if (DerivedImage* copy = plan.copy ? plan.copy.get() : plan.sized)
        copies.makeRows(data, *copy, plan.area.y0 - plan.snapped.y, plan.area.y1 - plan.snapped.y);
    for (const PixelRect& piece : pieces)
        compositor.snappedPiece(op, plan.snapped, stack.back().target->image, piece);
    noteDrawn(plan.area, op);
}

bool Renderer::Impl::drawSnapped(const Texture2D& texture, const AffineTransform& m, Color4F tint, pixman_op_t op) {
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

void Renderer::Impl::drawParticlesNow(const Texture2D& texture, const std::vector<ParticleQuad>& quads, BlendFunc blend,
                                      const DrawRecord* record) {
    const TextureData& data = texture.data();
    const AffineTransform texel = texelToNodeOf(texture, false);
    const pixman_op_t op = operatorFor(blend);
    RenderTarget* target = stack.back().target;
    const bool holding = holdBack && !target->owner;
    std::size_t batch = kNoBatch;  // the slot of the held batch being filled
    std::size_t lastHeld = kNoBatch;  // the slot of the last batch this call held: it is carried out last of them
    CopiesBySize sized;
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
            m = toPixels(q.nodeToWorld) * texel;
            if (!withinPixelRange(m, texelSize(data))) continue;
        }
        if (!planSnapped(data, m, q.tint, plan, &sized)) {
            drawTinted(copies.sourceFor(data, m, false), q.tint, op);  // carries out the batch so far first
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
            batch = lastHeld = held.count() - 1;
        }
        HeldDraw& h = held.at(batch);
        for (const PixelRect& piece : pieces) h.batch.push_back(HeldDraw::BatchPiece{plan.snapped, piece, plan.sized});
        h.area = h.area.unite(plan.area);
    }
    // The last batch held is carried out after every one before it (held draws settle in order): it keeps the
    // copies, even when a tinted draw after it ended it without carrying it out (one that drew nothing). Once it has
    // been carried out, so have the others, and the copies may go with this call.
    if (lastHeld != kNoBatch && held.target() == target && lastHeld < held.count())
        sized.handTo(held.at(lastHeld).copies);
}

bool Renderer::Impl::drawOnWholePixels(const Texture2D& texture, const AffineTransform& upright, bool mirrored,
                                       std::uint8_t opacity, pixman_op_t op) {
    // A texture of the dense set at the frame's scale has frame pixels per point over its own pixels per point.
    const TextureData& data = texture.data();
    PixelRect lands;
    if (!landsOnWholePixels(upright, stack.back().worldToPixels, texture.pointsPerPixel(), data.width, data.height,
                            lands, mirrored))
        return false;
    if (lands.empty()) return true;  // thinner than half a pixel: nothing lands
    const int w = lands.width(), h = lands.height();
    if (w == data.width && h == data.height && !mirrored) {
        draw(texture, copies.sourceFor(data, AffineTransform::translation(static_cast<float>(lands.x0),
                                                                          static_cast<float>(lands.y0))),
             opacity, op);
        return true;
    }
    std::shared_ptr<DerivedImage> copy = mirrored ? copies.mirroredCopy(data, w, h) : copies.scaledCopy(data, w, h);
    draw(texture, copyAt(copy, lands.x0, lands.y0), opacity, op);
    return true;
}

bool Renderer::Impl::drawPlacedCopy(const Texture2D& texture, const AffineTransform& m, std::uint8_t opacity,
                                    pixman_op_t op) {
    PixelRect box;
    std::shared_ptr<DerivedImage> copy = copies.placedCopy(texture.data(), m, box);
    if (!copy) return false;
    draw(texture, copyAt(copy, box.x0, box.y0), opacity, op);
    return true;
}

void Renderer::Impl::drawTextureNow(const Texture2D& texture, const AffineTransform& nodeToWorld, std::uint8_t opacity,
                                    BlendFunc blend, bool flippedX) {
    const AffineTransform m = toPixels(nodeToWorld) * texelToNodeOf(texture, flippedX);
    if (!withinPixelRange(m, texelSize(texture.data()))) return;
    const pixman_op_t op = operatorFor(blend);
    // An erasing brush is stamped hundreds of times at one size: like a particle, it is drawn from a copy
    // resampled once for that size and placed on whole pixels (pixman's filtered out-reverse is slow).
    if (op == PIXMAN_OP_OUT_REVERSE && !flippedX &&
        drawSnapped(texture, m, Color4F{1, 1, 1, static_cast<float>(opacity) / 255.0f}, op))
        return;
    // A flipped sprite lands where its upright twin does, drawn from a mirrored copy.
    const AffineTransform upright = flippedX ? toPixels(nodeToWorld) * texelToNodeOf(texture, false) : m;
    if (drawOnWholePixels(texture, upright, flippedX, opacity, op) || drawPlacedCopy(texture, m, opacity, op)) return;
    draw(texture, copies.sourceFor(texture.data(), m), opacity, op);
}

void Renderer::Impl::drawTextureRectNow(const Texture2D& texture, const Rect& pixelRect,
                                        const AffineTransform& nodeToWorld, std::uint8_t opacity, BlendFunc blend,
                                        bool flippedX) {
    const TextureData& data = texture.data();
    // Held to the texture before it becomes whole pixels, so an absurd rectangle cannot overflow an int.
    const auto within = [](float v, int size) { return std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, float(size)); };
    const PixelRect part = PixelRect{static_cast<int>(std::floor(within(pixelRect.getMinX(), data.width))),
                                     static_cast<int>(std::floor(within(pixelRect.getMinY(), data.height))),
                                     static_cast<int>(std::ceil(within(pixelRect.getMaxX(), data.width))),
                                     static_cast<int>(std::ceil(within(pixelRect.getMaxY(), data.height)))}
                               .intersect(PixelRect{0, 0, data.width, data.height});
    if (part.empty()) return;
    const float texel = texture.pointsPerPixel();
    const AffineTransform partToPixels = toPixels(nodeToWorld);
    if (!withinPixelRange(partToPixels, Size(static_cast<float>(part.width()) * texel,
                                             static_cast<float>(part.height()) * texel)))
        return;
    // A view onto the part alone, so filtering never reaches the pixels beside it.
    pixman_image_t* view = pixman_image_create_bits_no_clear(
        PIXMAN_a8r8g8b8, part.width(), part.height(),
        data.pixels.get() + static_cast<std::size_t>(part.y0) * data.width + part.x0, data.width * 4);
    const PixelRect inked = data.opaqueBounds().intersect(part);
    Source s{view, nullptr,
             PixelRect{inked.x0 - part.x0, inked.y0 - part.y0, inked.x1 - part.x0, inked.y1 - part.y0},
             partToPixels * texelToNode(static_cast<float>(part.width()) * texel,
                                        static_cast<float>(part.height()) * texel, flippedX, texel),
             TileGrid{}, nullptr};
    draw(texture, s, opacity, operatorFor(blend));
    pixman_image_unref(view);
}

void Renderer::Impl::drawTintedNow(const Texture2D& texture, const AffineTransform& nodeToWorld, Color4F tint,
                                   BlendFunc blend) {
    const AffineTransform m = toPixels(nodeToWorld) * texelToNodeOf(texture, false);
    if (!withinPixelRange(m, texelSize(texture.data()))) return;
    const pixman_op_t op = operatorFor(blend);
    if (drawSnapped(texture, m, tint, op)) return;
    drawTinted(copies.sourceFor(texture.data(), m, false), tint, op);
}

void Renderer::Impl::fillRectNow(const Rect& rect, Color4B color, const AffineTransform& nodeToWorld) {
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

}  // namespace lume
