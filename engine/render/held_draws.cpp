// Held draws: taken in, cut by the opaque copies drawn over them, and carried out when their surface is settled.
#include "engine/render/held_draws.h"

namespace lume {

// A slot used before still has the last draw's fields, apart from the pieces and cut set here, so
// the caller must set the rest. The reference holds only until the next slot is taken, which may
// move the array.
HeldDraw& HeldDraws::nextSlot(RenderTarget* target, const PixelRect* pieces, std::size_t count, bool cut) {
    if (count_ == slots_.size()) slots_.emplace_back();
    HeldDraw& slot = slots_[count_++];
    slot.visible.assign(pieces, pieces + count);
    slot.cut = cut;
    target_ = target;
    target->pending = this;
    return slot;
}

// Draws of another target are not settled here: startHolding must come first, or they would be
// carried out into this one.
HeldDraw& HeldDraws::hold(RenderTarget* target, HeldDraw&& d, const PixelRect* pieces, std::size_t count, bool cut) {
    HeldDraw& slot = nextSlot(target, pieces, count, cut);
    // The slot's own list already has the pieces in it; it is set aside because the move would
    // replace it with d's.
    std::vector<PixelRect> room = std::move(slot.visible);
    slot = std::move(d);
    slot.visible = std::move(room);
    slot.cut = cut;
    return slot;
}

void HeldDraws::startHolding(RenderTarget* target) {
    if (target_ != target) settle();
    if (target->fillPending) {
        // The clear becomes a held fill ahead of the draw about to join, so opaque copies can cut
        // it too.
        target->fillPending = false;
        const PixelRect whole{0, 0, target->width, target->height};
        holdFill(target, whole, &whole, 1, target->fillPixel, false);
    }
}

void HeldDraws::holdFill(RenderTarget* target, const PixelRect& area, const PixelRect* pieces, std::size_t count,
                         std::uint32_t pixel, bool cut) {
    hold(target, HeldDraw{PIXMAN_OP_SRC, Source{}, Placement{}, nullptr, area, {}, pixel, nullptr, {}}, pieces, count,
         cut);
}

HeldDraw& HeldDraws::holdSnapped(RenderTarget* target, const Texture2D& texture, pixman_op_t op,
                                 const PixelRect* pieces, std::size_t count, bool cut) {
    startHolding(target);
    HeldDraw& h = nextSlot(target, pieces, count, cut);
    h.op = op;
    // settle unreferences a slot's images but leaves the pointers, so a stale one here would be
    // unreferenced a second time.
    h.source.image = nullptr;
    h.source.opaqueImage = nullptr;
    h.source.copy.reset();
    h.mask = nullptr;
    h.area = PixelRect{};
    // Held until settle, when makeVisibleRows reads the texture's data.
    h.kept.reset(const_cast<Texture2D*>(&texture));
    h.snapped = SnappedPixels{};
    h.alpha = 255;
    return h;
}

// Call this before the copy itself is held: every slot held so far is cut, and the copy would lose
// its own pixels.
void HeldDraws::hideBeneath(const TileGrid& tiles, const Placement& p, const PixelRect& area) {
    if (count_ == 0) return;
    std::vector<PixelRect>& cover = scratchCover_;
    placedCover(tiles.covers->opaque, p.dx, p.dy, area, cover);
    std::vector<PixelRect>& left = scratchLeft_;
    for (std::size_t i = 0; i < count_; ++i) {
        HeldDraw& h = slots_[i];
        for (const PixelRect& c : cover) {
            // A draw wholly covered keeps its slot, with no pieces, so settle still releases its
            // images and texture.
            if (h.visible.empty()) break;
            if (c.intersect(h.area).empty()) continue;
            left.clear();
            for (const PixelRect& r : h.visible) subtract(r, c, left);
            // A cover that would cut the draw too finely is passed over: what is kept still holds all that
            // shows, and the other covers may still take theirs (at twice the size, the opaque tiles of a
            // copy come in many more rectangles).
            if (left.size() > kMaxVisiblePieces) continue;
            h.visible.swap(left);
        }
    }
}

void HeldDraws::settle() {
    if (target_) target_->pending = nullptr;
    for (std::size_t i = 0; i < count_; ++i) {
        HeldDraw& h = slots_[i];
        // No more cuts can come by now, so only rows that still show are made.
        makeVisibleRows(h);
        compositor_.carryOut(h, target_->image);
        for (pixman_image_t* image : {h.source.image, h.source.opaqueImage, h.mask}) {
            if (image) pixman_image_unref(image);
        }
        h.batch.clear();
        h.copies.clear();
        h.source.copy.reset();
        h.kept.reset();
    }
    count_ = 0;
    target_ = nullptr;
}

void HeldDraws::makeVisibleRows(HeldDraw& h) {
    if (!h.batch.empty()) {
        for (const HeldDraw::BatchPiece& b : h.batch) {
            if (b.copy) copies_.makeRows(h.kept->data(), *b.copy, b.piece.y0 - b.snapped.y, b.piece.y1 - b.snapped.y);
        }
        return;
    }
    if (!h.source.copy) return;
    const TextureData& data = h.kept->data();
    const bool snapped = h.snapped.pixels != nullptr;
    // Without a plain offset, target rows do not give copy rows by subtraction, so the whole copy
    // is made.
    if (!snapped && !h.placement.offsetOnly) {
        copies_.makeRows(data, *h.source.copy, 0, h.source.copy->height);
        return;
    }
    // Target rows less the copy's top give its own rows: with dy 50, a piece from 60 to 80 needs
    // rows 10 to 30.
    const int dy = snapped ? h.snapped.y : h.placement.dy;
    for (const PixelRect& piece : h.visible) copies_.makeRows(data, *h.source.copy, piece.y0 - dy, piece.y1 - dy);
}

}  // namespace lume
