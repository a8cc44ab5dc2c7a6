// The memory budget of the halvings and resampled copies kept with textures, owned by the renderer that makes
// them: it counts that renderer's frames, knows the textures whose copies it made, and lets go of the copies of
// those not shown for a while, or past its bytes those shown longest ago. Private to engine/render.
#pragma once
#include <cstddef>
#include <cstdint>
#include <set>

namespace lume {

struct TextureData;

class DerivedImageBudget {
public:
    // Past this many bytes of copies and halvings made across textures, those of the least recently shown textures
    // go (never those drawn in this frame, which would be made again at once). What one scene shows at 1536 x 2048
    // is 20 to 30 MB of copies: little more is kept, so a fade does not hold the last scene's copies beside the
    // next one's.
    static constexpr std::size_t kDefaultBytes = std::size_t{24} << 20;

    explicit DerivedImageBudget(std::size_t bytes = kDefaultBytes) : limit_(bytes) {}
    // The copies and halvings it counts stay with their textures, counted by the next budget that shows them
    // (another renderer's draw held at this moment may still read them).
    ~DerivedImageBudget();
    DerivedImageBudget(const DerivedImageBudget&) = delete;
    DerivedImageBudget& operator=(const DerivedImageBudget&) = delete;

    // A new frame: every few frames, the copies of textures not shown for a while go, and past the budget those
    // of the least recently shown; what the last frame showed is kept, as it is most likely shown again.
    void beginFrame();
    // Called as copies grow (one stored, bands made): past the budget, those of textures not shown in the frame
    // being drawn go at once, least recently shown first, so that a fade does not hold two scenes' copies.
    void keepWithin();
    // The frame being drawn, for the textures shown in it.
    std::uint64_t frame() const { return frame_; }
    // Bytes of the copies and halvings it counts, made now.
    std::size_t bytes() const;

private:
    friend struct TextureData;
    void adopt(const TextureData* texture) { holders_.insert(texture); }
    void release(const TextureData* texture) { holders_.erase(texture); }
    // Past the budget, the copies and halvings of the least recently shown textures go, but never those of a
    // texture shown in frame keepShownFrom or later.
    void dropPast(std::uint64_t keepShownFrom);

    std::size_t limit_;
    std::uint64_t frame_ = 1;
    std::set<const TextureData*> holders_;  // every texture whose copies or halvings it counts
};

}  // namespace lume
