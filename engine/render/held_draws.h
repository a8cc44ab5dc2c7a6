// The draws held back for a surface, and the one rule that keeps them honest: a surface is settled (its held draws
// carried out, in order) before anything reads or rewrites its pixels. Held back, an opaque draw spares what it
// covers from everything beneath it. Private to engine/render.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/composite_paths.h"
#include "engine/render/scaled_copies.h"
#include "engine/render/texture.h"
#include "engine/render/texture_data.h"

namespace lume {

class HeldDraws final : public PendingDraws {
public:
    HeldDraws(Compositor& compositor, ScaledCopies& copies) : compositor_(compositor), copies_(copies) {}
    ~HeldDraws() { settle(); }
    HeldDraws(const HeldDraws&) = delete;
    HeldDraws& operator=(const HeldDraws&) = delete;

    // The surface the held draws are for; null when none is held.
    RenderTarget* target() const { return target_; }
    std::size_t count() const { return count_; }
    HeldDraw& at(std::size_t i) { return slots_[i]; }

    // Before a draw joins the held ones of target: those of another target are carried out, and a pending clear
    // of target is held first.
    void startHolding(RenderTarget* target);
    // Takes d into the next slot for target, its visible pieces the count given; cut as in HeldDraw. The images
    // of d's source and mask are the slot's to unreference.
    HeldDraw& hold(RenderTarget* target, HeldDraw&& d, const PixelRect* pieces, std::size_t count, bool cut);
    // A fill of the pieces (within area) with one premultiplied pixel, held like a draw, so an opaque draw over
    // it spares the write.
    void holdFill(RenderTarget* target, const PixelRect& area, const PixelRect* pieces, std::size_t count,
                  std::uint32_t pixel, bool cut);
    // The next slot for a snapped draw (or a batch of them) into target, every field settle reads cleared but
    // the pieces; the caller sets what it draws. Filled field by field: a whole held draw made and moved in
    // costs more than a small stamp's pixels.
    HeldDraw& holdSnapped(RenderTarget* target, const Texture2D& texture, pixman_op_t op, const PixelRect* pieces,
                          std::size_t count, bool cut);
    // An opaque copy placed by p over area: the held draws need not fill what its opaque tiles cover.
    void hideBeneath(const TileGrid& tiles, const Placement& p, const PixelRect& area);

    // Carries out the held draws in order.
    void settle() override;

private:
    // The next slot, its visible pieces the count given.
    HeldDraw& nextSlot(RenderTarget* target, const PixelRect* pieces, std::size_t count, bool cut);
    // Before a held draw from copies is carried out: the rows of them its visible pieces read.
    void makeVisibleRows(HeldDraw& h);

    Compositor& compositor_;
    ScaledCopies& copies_;
    // The draws held for target_, in order: the first count_ slots. Slots stay from frame to frame with the
    // room of their piece lists, since a frame holds hundreds of draws (every particle).
    std::vector<HeldDraw> slots_;
    std::size_t count_ = 0;
    RenderTarget* target_ = nullptr;
    std::vector<PixelRect> scratchLeft_;   // pieces being cut, kept for their room
    std::vector<PixelRect> scratchCover_;  // the tiles that cut them, likewise
};

}  // namespace lume
