// The settled copy of the frame's bottom draws: when one is worth making, what it holds, and its pixels handed out.
#include "engine/render/settled_prefix.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace lume {

namespace {
// A copy stands in for at least this many draws: one draw costs about what copying its pixels back does.
constexpr std::size_t kMinSettledDraws = 2;
// Made only for frames that redraw at least this share of the target: drawing the copy costs a whole frame of
// those draws, and small changes over a still scene are cheap already.
constexpr double kSettledMinShare = 0.25;
// Let go after this many frames without use (a second at 60 frames a second): a scene at rest keeps no copy.
constexpr long kSettledIdleFrames = 60;
// A copy replaced within this many frames of being made did not pay for itself; the next one waits longer, up to
// this many frames of steady draws.
constexpr long kMinServedFrames = 4;
constexpr long kMaxPatience = 32;
}  // namespace

std::size_t SettledPrefix::covers(const RenderTarget& target, std::uint32_t clear,
                                  const std::vector<DrawRecord>& draws) const {
    if (draws_.empty() || target.width != surface_.width || target.height != surface_.height || clear != clear_ ||
        draws.size() < draws_.size())
        return 0;
    for (std::size_t i = 0; i < draws_.size(); ++i)
        if (!draws[i].sameAs(draws_[i])) return 0;
    return draws_.size();
}

bool SettledPrefix::worthMaking(std::size_t steady, std::size_t held, long long damaged, long long all) {
    if (steady == lastSteady_) {
        ++steadyFrames_;
    } else {
        lastSteady_ = steady;
        steadyFrames_ = 0;
    }
    return steady >= kMinSettledDraws && steady > held &&
           static_cast<double>(damaged) >= kSettledMinShare * static_cast<double>(all) && steadyFrames_ >= patience_;
}

RenderTarget* SettledPrefix::surfaceFor(const RenderTarget& target) {
    if (surface_.width != target.width || surface_.height != target.height || !surface_.image) {
        drop();
        const std::size_t count = static_cast<std::size_t>(target.width) * target.height;
        try {
            pixels_ = PixelBuffer(count);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
        surface_.image = pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, target.width, target.height,
                                                           pixels_.get(), target.width * 4);
        if (!surface_.image) {
            pixels_ = PixelBuffer();
            return nullptr;
        }
        surface_.width = target.width;
        surface_.height = target.height;
    }
    return &surface_;
}

void SettledPrefix::keep(std::uint32_t clear, const std::vector<DrawRecord>& draws, std::size_t count,
                         bool extended) {
    // A copy extended goes on serving; one made afresh is judged by how long the one before it lasted.
    if (!extended) {
        if (servedFrames_ >= 0)
            patience_ = servedFrames_ < kMinServedFrames ? std::min(patience_ * 2, kMaxPatience) : 1;
        servedFrames_ = 0;
    }
    clear_ = clear;
    const std::size_t had = extended ? draws_.size() : 0;
    draws_.resize(had);
    draws_.insert(draws_.end(), draws.begin() + static_cast<std::ptrdiff_t>(had),
                  draws.begin() + static_cast<std::ptrdiff_t>(count));
    for (std::size_t i = had; i < count; ++i)
        draws_[i].texture.reset();  // known by serial and version, as the last frame's draws are
    idleFrames_ = 0;
}

void SettledPrefix::copyInto(RenderTarget& target, const std::vector<PixelRect>& rects,
                             Compositor& compositor) const {
    const auto* from = reinterpret_cast<const std::uint32_t*>(pixman_image_get_data(surface_.image));
    auto* to = reinterpret_cast<std::uint32_t*>(pixman_image_get_data(target.image));
    const int fromStride = pixman_image_get_stride(surface_.image) / 4;
    const int toStride = pixman_image_get_stride(target.image) / 4;
    for (const PixelRect& r : rects) {
        for (int y = r.y0; y < r.y1; ++y)
            std::memcpy(to + static_cast<std::ptrdiff_t>(y) * toStride + r.x0,
                        from + static_cast<std::ptrdiff_t>(y) * fromStride + r.x0,
                        static_cast<std::size_t>(r.width()) * 4);
        compositor.count();
    }
}

void SettledPrefix::endFrame(bool used) {
    if (draws_.empty() && !surface_.image) return;
    if (used) {
        idleFrames_ = 0;
        ++servedFrames_;
    } else if (++idleFrames_ > kSettledIdleFrames) {
        drop();
    }
}

void SettledPrefix::drop() {
    if (surface_.image) pixman_image_unref(surface_.image);
    surface_ = RenderTarget{};
    pixels_ = PixelBuffer();
    draws_.clear();
    idleFrames_ = 0;
}

}  // namespace lume
