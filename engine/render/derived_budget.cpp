// The copies' budget: frames counted, idle copies let go every few frames, and bytes past the budget let go of,
// least recently shown first.
#include "engine/render/derived_budget.h"

#include <algorithm>
#include <vector>

#include "engine/render/texture_data.h"

namespace lume {

namespace {
// Frames a texture's copies and halvings outlive its last draw: long enough for a layer that blinks or a fade.
constexpr std::uint64_t kDerivedIdleFrames = 90;
// Looked over every this many frames only: an idle frame costs a few microseconds, and a copy may outlive its
// time by as many frames.
constexpr std::uint64_t kDerivedScanFrames = 16;
}  // namespace

DerivedImageBudget::~DerivedImageBudget() {
    for (const TextureData* t : holders_) t->budget_ = nullptr;
}

std::size_t DerivedImageBudget::bytes() const {
    std::size_t bytes = 0;
    for (const TextureData* t : holders_) bytes += t->derivedBytes();
    return bytes;
}

void DerivedImageBudget::beginFrame() {
    if (++frame_ % kDerivedScanFrames != 0) return;
    for (auto it = holders_.begin(); it != holders_.end();) {
        const TextureData* t = *it++;  // dropping takes the texture out of the set
        if (t->lastShown_ + kDerivedIdleFrames < frame_) t->dropDerived();
    }
    // Nothing is drawn yet in the new frame: what the last one showed is kept, as it is most likely shown again.
    dropPast(frame_ - 1);
}

void DerivedImageBudget::keepWithin() {
    // Every texture of the frame being drawn is marked shown before any copy of it grows, so what is dropped
    // here is not drawn in this frame.
    dropPast(frame_);
}

void DerivedImageBudget::dropPast(std::uint64_t keepShownFrom) {
    std::vector<const TextureData*> textures(holders_.begin(), holders_.end());
    std::size_t bytes = 0;
    for (const TextureData* t : textures) bytes += t->derivedBytes();
    if (bytes <= limit_) return;
    std::sort(textures.begin(), textures.end(),
              [](const TextureData* a, const TextureData* b) { return a->lastShown_ < b->lastShown_; });
    for (const TextureData* t : textures) {
        if (bytes <= limit_ || t->lastShown_ >= keepShownFrom) break;
        bytes -= t->derivedBytes();
        t->dropDerived();
    }
}

}  // namespace lume
