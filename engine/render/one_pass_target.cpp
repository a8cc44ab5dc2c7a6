// A target drawn in one pass: its draws recorded, then carried out with what a later opaque draw hides left out,
// and what the pass alone needed let go after it (a snapshot of a scene under its painting canvas).
#include <unordered_set>

#include "engine/render/renderer_impl.h"
#include "engine/render/under_cover.h"

namespace lume {

void Renderer::pushOnePassTarget(RenderTarget* target, const AffineTransform& worldToPixels) {
    pushTarget(target, worldToPixels);
    // The frame's record is in use while a frame is recorded; a pass within a pass draws into the outer one's.
    const bool recorded = target && target->image && !impl_->frame.target();
    impl_->onePassRecorded.push_back(recorded);
    if (!recorded) return;
    std::swap(impl_->frame, impl_->onePass);
    impl_->frame.begin(target, true);
}

void Renderer::popOnePassTarget() {
    if (!impl_->onePassRecorded.empty()) {
        const bool recorded = impl_->onePassRecorded.back();
        impl_->onePassRecorded.pop_back();
        if (recorded) impl_->finishOnePass();
    }
    popTarget();
}

void Renderer::Impl::finishOnePass() {
    RenderTarget* target = frame.stop();
    const std::vector<DrawRecord>& draws = frame.draws();
    std::unordered_set<Texture2D*> waiting;  // pictures in their files before the pass
    for (const DrawRecord& r : draws)
        if (r.texture && !r.texture->isDecoded()) waiting.insert(r.texture.get());
    cover = coveringDraws(draws);
    copies.keepNewCopies(false);
    carryOut(target, {PixelRect{0, 0, target->width, target->height}}, 0, draws.size(), nullptr);
    copies.keepNewCopies(true);
    // Decoded for this pass alone (the frame showed them from their files or not at all): back to their files. A
    // one-off pass is no use of a picture that keeps it from being let go under cover.
    for (Texture2D* t : waiting) t->letGoOfPixels();
    frame.finish(target);
    std::swap(frame, onePass);
}

}  // namespace lume
