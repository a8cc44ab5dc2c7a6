// Back-end side of a texture and of a drawing surface: pixman images, opaque bounds, mip chain.
// Private to engine/render and the engine's own drawing nodes; the game never includes it.
#pragma once
#include <pixman.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/render/pixel_geometry.h"

namespace lume {

struct TextureData;
class DerivedImageBudget;

// Draws a renderer holds back for a surface; whoever reads or rewrites the pixels settles them first.
struct PendingDraws {
    virtual void settle() = 0;

protected:
    ~PendingDraws() = default;
};

// A surface the renderer draws into: the frame or a render texture's pixels.
struct RenderTarget {
    pixman_image_t* image = nullptr;
    int width = 0, height = 0;
    // The texture behind the surface, told what each draw did to it (null for the frame).
    TextureData* owner = nullptr;
    // Set while draws into this surface wait to be carried out.
    PendingDraws* pending = nullptr;
    // A clear to this premultiplied pixel not yet written: the renderer takes it into its held draws, where
    // an opaque picture over the whole surface makes it cost nothing.
    bool fillPending = false;
    std::uint32_t fillPixel = 0;
    void applyFill() {
        if (!fillPending) return;
        fillPending = false;
        auto* px = reinterpret_cast<std::uint32_t*>(pixman_image_get_data(image));
        std::fill_n(px, static_cast<std::size_t>(width) * height, fillPixel);
    }
    // Everything drawn or cleared so far is in the pixels.
    void settle() {
        if (pending) pending->settle();
        applyFill();
    }
};

// Side of the square tiles over which a texture records where it is fully opaque, in pixels.
constexpr int kOpaqueTileSize = 32;

// Sets two flags per kOpaqueTileSize square of width x height pixels (row-major, edge tiles cut): opaque is 1 when
// every pixel of the tile has alpha 255; clear is 1 when every pixel is zero (no colour is added either, so
// drawing the tile changes nothing). Only the tiles that meet region are looked at; both are sized to the grid.
void measureTiles(const std::uint32_t* pixels, int width, int height, const PixelRect& region,
                  std::vector<std::uint8_t>& opaque, std::vector<std::uint8_t>& clear);

// Pixel memory whose pages cost nothing until written. A large buffer is mapped from the system: rows never
// written take no memory, and all of it goes back to the system the moment it is freed (the heap would keep it).
// A small one, and every one in the browser build, which has no such mapping, comes from the heap.
class PixelBuffer {
public:
    PixelBuffer() = default;
    explicit PixelBuffer(std::size_t count);  // left unwritten; throws std::bad_alloc as new[] does
    // All zeros: mapped pages already are, so only a buffer from the heap is written.
    static PixelBuffer zeroed(std::size_t count);
    PixelBuffer(PixelBuffer&& other) noexcept;
    PixelBuffer& operator=(PixelBuffer&& other) noexcept;
    ~PixelBuffer();
    std::uint32_t* get() const { return pixels_; }

private:
    void free();
    std::uint32_t* pixels_ = nullptr;
    std::size_t mappedBytes_ = 0;  // zero for a buffer from the heap
};

// Gives the system back the pages of pixels that hold nothing but zeros, such as the wholly clear rows of a
// picture that is only as large as it is symmetric: they read as zeros again, and take memory once written. The
// pixels must be memory of this process's heap or mapped from the system (private, anonymous), as every pixel buffer
// of ours is; only pages wholly inside them are given back.
void releaseClearPages(std::uint32_t* pixels, std::size_t count);

// The flagged tiles of a picture as rectangles of its pixels, made by the renderer from the flags and kept with
// the picture until its tiles change.
struct TileCovers {
    bool known = false;
    std::vector<PixelRect> opaque, clear;
};

// Pixels made from a texture and kept with it: a level of the halving chain (level k is the texture reduced
// 2^k times by 2 x 2 box averages) or a copy resampled to a size in whole pixels.
struct DerivedImage {
    DerivedImage() = default;
    DerivedImage(int w, int h);  // the pixels are left to be made
    DerivedImage(DerivedImage&& other) noexcept;
    DerivedImage& operator=(DerivedImage&&) = delete;
    ~DerivedImage();
    int width = 0, height = 0;
    PixelBuffer pixels;
    pixman_image_t* image = nullptr;
    PixelRect bounds;

    // Resampled copies only. The opaque tiles and whether every pixel is opaque (then opaqueImage, an x8r8g8b8
    // view, may stand in for image); both kept up to date by measureBand.
    std::vector<std::uint8_t> tiles, clearTiles;
    mutable TileCovers covers;
    bool opaque = false;
    pixman_image_t* opaqueImage = nullptr;  // the x8r8g8b8 view, also for copying the opaque tiles alone
    // Texture pixels drawn on since the copy was made from them; the renderer resamples what they reach.
    PixelRect stale;
    // Made from a halving (a shrink below one half): a change to the texture drops the copy instead.
    bool fromHalvings = false;

    // A large copy is made in bands, each a row of tiles, only as far as draws read it: its tiles and bounds are
    // measured all over when it is made, but a band's pixels are written when a draw first reads them (a layer
    // mostly hidden under another costs only the rows that show). A small copy has every band made at once.
    std::vector<std::uint8_t> bandsMade;  // one flag per band; none for a halving, which is made whole
    int bandCount() const { return (height + kOpaqueTileSize - 1) / kOpaqueTileSize; }
    PixelRect bandRect(int band) const;
    // Bytes of the pixels made so far.
    std::size_t madeBytes() const;
    // Takes in new pixels of region, which lies within one band: the flags of the tiles it meets, and the bounds
    // grown to cover it; with exact, region is the whole band, and the bounds grow by its inked pixels alone.
    // rows are the band's pixels, whole rows from its top one: the copy's own, or scratch rows made for measuring.
    void measureBand(const std::uint32_t* rows, const PixelRect& region, bool exact);
    // Once the bands are measured: whether every tile is opaque, and the tile rectangles to be made again.
    void measured();
};

// What a kept copy of a texture is: its size, and how it was made from the texture. A resampled copy (mirrored left
// to right for a flipped sprite), or one filtered draw's own pixels: the halving level it read and the fixed-point
// transform from the copy's pixels to that level's, so that an equal key is the same pixels.
struct CopyKey {
    int width = 0, height = 0;
    bool mirrored = false;
    int level = -1;  // -1: a resampled copy
    std::array<pixman_fixed_t, 6> placing{};
    bool operator==(const CopyKey&) const = default;
    // Written out: the browser's standard library has no three-way comparison of arrays.
    bool operator<(const CopyKey& o) const {
        return std::tie(width, height, mirrored, level, placing) <
               std::tie(o.width, o.height, o.mirrored, o.level, o.placing);
    }
    // Made whole from the texture as it is: a change to the texture drops it (nothing takes the change in).
    bool madeWhole() const { return mirrored || level >= 0; }
};

struct TextureData {
    TextureData(int width, int height, std::unique_ptr<std::uint32_t[]> pixels);
    ~TextureData();
    TextureData(const TextureData&) = delete;
    TextureData& operator=(const TextureData&) = delete;

    int width, height;
    std::unique_ptr<std::uint32_t[]> pixels;
    pixman_image_t* image = nullptr;         // a8r8g8b8 over the pixels
    pixman_image_t* opaqueImage = nullptr;   // x8r8g8b8 view, so pixman turns over into a copy
    RenderTarget target;

    // Bounds of the pixels whose alpha is not zero; computed when first needed.
    const PixelRect& opaqueBounds() const;
    // Every pixel inside the bounds has alpha 255 (then opaqueImage may stand in for image).
    bool isOpaque() const;
    // One flag per kOpaqueTileSize square (row-major, edge tiles cut to the texture): 1 when every pixel of
    // the tile has alpha 255. Never claims a tile that is not; it may miss one that became opaque.
    const std::vector<std::uint8_t>& opaqueTiles() const;
    // Tiles every pixel of which is zero; never claims one that is not.
    const std::vector<std::uint8_t>& clearTiles() const;
    // The renderer's rectangles of both kinds of tiles; dropped whenever the tiles change.
    mutable TileCovers covers;
    int tileColumns() const { return (width + kOpaqueTileSize - 1) / kOpaqueTileSize; }
    int tileRows() const { return (height + kOpaqueTileSize - 1) / kOpaqueTileSize; }
    // Level 0 is the texture itself (returns null); levels are built on first use and kept, counted in budget
    // (none: counted by the first budget that shows the texture).
    const DerivedImage* mip(int level, DerivedImageBudget* budget = nullptr) const;
    int maxMipLevel() const;
    // Resampled copies by size in pixels (particles reuse a handful of sizes, a layer has one per frame scale);
    // null until stored. Held as shared pointers, so a draw waiting to be carried out keeps its copy alive.
    std::shared_ptr<DerivedImage> scaledCopy(int width, int height) const { return keptCopy(CopyKey{width, height}); }
    std::shared_ptr<DerivedImage> keptCopy(const CopyKey& key) const;
    // Stored, and counted in budget unless another counts the texture's copies already.
    void storeScaledCopy(std::shared_ptr<DerivedImage> copy, DerivedImageBudget& budget) const {
        const CopyKey key{copy->width, copy->height};  // before the copy moves into the call
        storeCopy(key, std::move(copy), budget);
    }
    void storeCopy(const CopyKey& key, std::shared_ptr<DerivedImage> copy, DerivedImageBudget& budget) const;
    std::size_t keptCopyCount() const { return scaled_.size(); }
    // The texture is drawn (or recorded to be drawn) in the frame of budget: its copies and halvings are kept.
    // A texture's copies are counted by one budget, the first to make or show them, until they go.
    void noteShown(DerivedImageBudget& budget) const;
    // Its copies grew: the budget that counts them lets go of what is past it.
    void keepWithinBudget() const;

    // The pixels changed in an unknown way.
    void invalidate();
    // A draw landed on these pixels: grows the bounds (unless it only erased), drops the mips and marks what the
    // resampled copies must take in again.
    void noteDrawn(const PixelRect& area, bool onlyErases);
    // The whole surface was set to one colour.
    void noteCleared(std::uint8_t alpha);

    // For the frame's damage: no two textures made in a run share a serial, and each change of the pixels after
    // a frame saw them makes a new version, so a frame can tell what changed in a texture it showed before.
    const std::uint64_t serial;
    // The current version; a change after this call makes a new one.
    std::uint64_t observeVersion() const;
    // The texture pixels changed since version (all of them when it is too old to know).
    PixelRect changedSince(std::uint64_t version) const;

private:
    void noteChange(const PixelRect& area);
    mutable bool versionObserved_ = false;
    std::uint64_t version_ = 0;
    std::vector<std::pair<std::uint64_t, PixelRect>> changes_;  // the latest versions and what each changed
    void computeBounds() const;
    void computeTiles() const;
    void dropMips() const;
    void dropScaledCopies() const;
    mutable bool boundsKnown_ = false;
    mutable bool opaque_ = false;
    mutable PixelRect bounds_;
    mutable bool tilesKnown_ = false;
    mutable std::vector<std::uint8_t> opaqueTiles_, clearTiles_;
    mutable std::vector<DerivedImage> mips_;  // mips_[k - 1] is level k
    mutable std::map<CopyKey, std::shared_ptr<DerivedImage>> scaled_;
    mutable std::size_t scaledPixels_ = 0;  // pixels of all resampled copies
    mutable std::uint64_t lastShown_ = 0;   // the budget's frame of the last noteShown
    mutable DerivedImageBudget* budget_ = nullptr;  // the budget that counts its copies and halvings
    void countIn(DerivedImageBudget& budget) const;
    void leaveBudget() const;
    std::size_t derivedBytes() const;
    void dropDerived() const;
    friend class DerivedImageBudget;
};

}  // namespace lume
