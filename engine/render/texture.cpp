// Textures: pixel ownership, the cached opaque bounds and tiles, the lazily built chain of 2 x 2 halvings and the
// resampled copies.
#include "engine/render/texture.h"

#if !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <new>

#include "engine/base/log.h"
#include "engine/render/derived_budget.h"
#include "engine/render/image.h"
#include "engine/render/pixel_geometry.h"
#include "engine/render/texture_data.h"

namespace lume {

namespace {

constexpr std::uint32_t kAlphaMask = 0xff000000u;

// Gives null for an empty size, so callers that unref must check first. The image only points at
// the caller's pixels, with a stride of width * 4 bytes, so the pixels must outlive it.
pixman_image_t* wrap(pixman_format_code_t format, int width, int height, std::uint32_t* pixels) {
    if (width <= 0 || height <= 0) return nullptr;
    return pixman_image_create_bits_no_clear(format, width, height, pixels, width * 4);
}

// Averages four premultiplied pixels channel by channel, two channels per 32-bit lane.
inline std::uint32_t average4(std::uint32_t p, std::uint32_t q, std::uint32_t r, std::uint32_t s) {
    constexpr std::uint32_t kLanes = 0x00ff00ffu;
    constexpr std::uint32_t kRound = 0x00020002u;
    // Each channel sits in a 16-bit lane, so four of them plus the rounding 2 reach at most 4 *
    // 255 + 2 = 1022 and never carry into the next lane. Values 255, 255, 255 and 0 give 767 >> 2
    // = 191, and four times 255 gives 1022 >> 2 = 255, so opaque pixels stay opaque.
    const std::uint32_t lo = (p & kLanes) + (q & kLanes) + (r & kLanes) + (s & kLanes) + kRound;
    const std::uint32_t hi = ((p >> 8) & kLanes) + ((q >> 8) & kLanes) + ((r >> 8) & kLanes) +
                             ((s >> 8) & kLanes) + kRound;
    return ((lo >> 2) & kLanes) | (((hi >> 2) & kLanes) << 8);
}

// The smallest rectangle outside which every pixel is fully transparent; with allOpaque, also whether every
// pixel between each row's first and last inked one has alpha 255.
PixelRect inkedBounds(const std::uint32_t* pixels, int width, int height, bool* allOpaque) {
    // Starts inside out, so the first inked row sets every side by min and max. With width 8, ink
    // at x 3 to 4 in row 2 gives {3, 2, 5, 3}; ink at x 1 to 2 in row 5 then makes it {1, 2, 5,
    // 6}. The right and bottom sides are exclusive.
    PixelRect r{width, height, 0, 0};
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = pixels + static_cast<std::size_t>(y) * width;
        int first = 0;
        while (first < width && (row[first] & kAlphaMask) == 0) ++first;
        if (first == width) continue;
        // Needs no lower limit: the row has an inked pixel at first, where the walk back stops at
        // the latest.
        int last = width - 1;
        while ((row[last] & kAlphaMask) == 0) --last;
        r = PixelRect{std::min(r.x0, first), r.y1 == 0 ? y : r.y0, std::max(r.x1, last + 1), y + 1};
    }
    // With no ink at all the inside-out start is still there, so it becomes the plain empty
    // rectangle. The opacity loops below then do not run and allOpaque stays true, which callers
    // must tell apart by checking for empty bounds.
    if (r.empty()) r = PixelRect{};
    // Opaque means every pixel of the bounds, not only of each row's inked span: a row shorter than the
    // bounds leaves clear pixels in them, which an opaque (x8r8g8b8) draw would turn black.
    if (allOpaque) {
        *allOpaque = true;
        for (int y = r.y0; y < r.y1 && *allOpaque; ++y) {
            const std::uint32_t* row = pixels + static_cast<std::size_t>(y) * width;
            for (int x = r.x0; x < r.x1; ++x) {
                if ((row[x] & kAlphaMask) != kAlphaMask) {
                    *allOpaque = false;
                    break;
                }
            }
        }
    }
    return r;
}

}  // namespace

// Sizes round up and an odd edge is averaged with itself: at width 5 there are 3 output columns,
// and the last one reads column 4 twice. Nothing is read outside src; dst must hold outW * outH
// pixels.
void halvePixels(const std::uint32_t* src, int width, int height, std::uint32_t* dst) {
    const int outW = (width + 1) / 2, outH = (height + 1) / 2;
    for (int y = 0; y < outH; ++y) {
        const std::uint32_t* row0 = src + static_cast<std::size_t>(2 * y) * width;
        const std::uint32_t* row1 = (2 * y + 1 < height) ? row0 + width : row0;
        std::uint32_t* out = dst + static_cast<std::size_t>(y) * outW;
        for (int x = 0; x < outW; ++x) {
            const int x0 = 2 * x, x1 = std::min(2 * x + 1, width - 1);
            out[x] = average4(row0[x0], row0[x1], row1[x0], row1[x1]);
        }
    }
}

namespace {

// The flags of tiles tx0 to tx1 - 1 of one row of tiles, set or cleared by what their pixels hold: rows are the tile
// row's pixels, count whole rows of width from its top one; opaque and clear are that row's flags.
void measureTileRow(const std::uint32_t* rows, int width, int count, int tx0, int tx1, std::uint8_t* opaque,
                    std::uint8_t* clear) {
    // Every tile starts as both opaque and clear, and one pixel that disagrees takes the flag
    // away. Tiles outside tx0 to tx1 - 1 keep the flags they had.
    std::fill(opaque + tx0, opaque + tx1, 1);
    std::fill(clear + tx0, clear + tx1, 1);
    // The last tile of a row may be cut short by the picture's edge; it is then judged by the
    // pixels it does have.
    const int x1 = std::min(tx1 * kOpaqueTileSize, width);
    for (int y = 0; y < count; ++y) {
        const std::uint32_t* row = rows + static_cast<std::size_t>(y) * width;
        for (int tx = tx0; tx < tx1; ++tx) {
            // Per tile row: every pixel opaque (all alphas 255), every pixel zero (all bits clear).
            std::uint32_t allAlpha = kAlphaMask, anyBits = 0;
            for (int x = tx * kOpaqueTileSize; x < std::min((tx + 1) * kOpaqueTileSize, x1); ++x) {
                allAlpha &= row[x];
                anyBits |= row[x];
            }
            if ((allAlpha & kAlphaMask) != kAlphaMask) opaque[tx] = 0;
            // Clear needs all 32 bits zero, not only the alpha: a pixel with alpha 0 and some
            // colour still adds light when drawn, so its tile must not count as clear.
            if (anyBits != 0) clear[tx] = 0;
        }
    }
}

}  // namespace

// Brings the flags of the tiles that region touches up to date and leaves the others as they were,
// so a partial call relies on vectors filled earlier for the same width and height.
void measureTiles(const std::uint32_t* pixels, int width, int height, const PixelRect& region,
                  std::vector<std::uint8_t>& opaque, std::vector<std::uint8_t>& clear) {
    const int columns = (width + kOpaqueTileSize - 1) / kOpaqueTileSize;
    const int rows = (height + kOpaqueTileSize - 1) / kOpaqueTileSize;
    // Done before the early return, so the vectors have one flag a tile even when region misses
    // the picture. New entries are 0, meaning neither opaque nor clear is known.
    opaque.resize(static_cast<std::size_t>(columns) * rows, 0);
    clear.resize(opaque.size(), 0);
    const PixelRect hit = region.intersect(PixelRect{0, 0, width, height});
    if (hit.empty()) return;
    // Whole tiles: a tile is flagged only if all of it is so, not only the part the region covers.
    const int tx0 = hit.x0 / kOpaqueTileSize, tx1 = (hit.x1 - 1) / kOpaqueTileSize + 1;
    // The last tile is found from x1 - 1 and y1 - 1 because those sides are exclusive: a region
    // that ends exactly on a tile border does not touch the tile after it.
    for (int ty = hit.y0 / kOpaqueTileSize; ty <= (hit.y1 - 1) / kOpaqueTileSize; ++ty) {
        const int y0 = ty * kOpaqueTileSize;
        const std::size_t first = static_cast<std::size_t>(ty) * columns;
        measureTileRow(pixels + static_cast<std::size_t>(y0) * width, width, std::min(kOpaqueTileSize, height - y0),
                       tx0, tx1, opaque.data() + first, clear.data() + first);
    }
}

#if !defined(__EMSCRIPTEN__)
namespace {
// Buffers from this size on are mapped from the system rather than taken from the heap.
constexpr std::size_t kMappedPixelBytes = std::size_t{256} << 10;
}  // namespace
#endif

// The contents are not to be relied on: a mapped buffer starts as zeros but a heap one holds
// anything. The limit is 65536 pixels, so 256 x 256 is mapped and 255 x 256 comes from the heap. A
// count of 0 leaves a null pointer.
PixelBuffer::PixelBuffer(std::size_t count) {
    if (count == 0) return;
#if !defined(__EMSCRIPTEN__)
    if (const std::size_t bytes = count * sizeof(std::uint32_t); bytes >= kMappedPixelBytes) {
        void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages == MAP_FAILED) throw std::bad_alloc();
        pixels_ = static_cast<std::uint32_t*>(pages);
        // A non-zero mappedBytes_ is what tells free() to unmap rather than delete[], and it is
        // the length munmap needs.
        mappedBytes_ = bytes;
        return;
    }
#endif
    pixels_ = new std::uint32_t[count];
}

PixelBuffer PixelBuffer::zeroed(std::size_t count) {
    PixelBuffer buffer(count);
    // Fresh anonymous pages already read as zero, and writing zeros to them would make the system
    // back every page with memory. Only heap buffers need the fill.
    if (!buffer.mappedBytes_) std::fill_n(buffer.pixels_, count, 0u);
    return buffer;
}

PixelBuffer::PixelBuffer(PixelBuffer&& o) noexcept
    : pixels_(std::exchange(o.pixels_, nullptr)), mappedBytes_(std::exchange(o.mappedBytes_, 0)) {}

PixelBuffer& PixelBuffer::operator=(PixelBuffer&& o) noexcept {
    if (this != &o) {
        // The buffer held so far goes before the other's is taken over, or it would leak; without
        // the self check this would free the very pixels being assigned.
        free();
        pixels_ = std::exchange(o.pixels_, nullptr);
        mappedBytes_ = std::exchange(o.mappedBytes_, 0);
    }
    return *this;
}

PixelBuffer::~PixelBuffer() { free(); }

// Leaves the buffer empty, so a second call does nothing: delete[] of null is harmless and
// mappedBytes_ is 0 by then.
void PixelBuffer::free() {
#if !defined(__EMSCRIPTEN__)
    if (mappedBytes_) {
        munmap(pixels_, mappedBytes_);
        pixels_ = nullptr;
        mappedBytes_ = 0;
        return;
    }
#endif
    delete[] pixels_;
    pixels_ = nullptr;
}

// Gives the memory of all-zero pages back to the system. On Linux, private anonymous pages dropped
// this way read as zeros again, so the contents do not change. It reads every whole page to find
// the zero ones.
void releaseClearPages(std::uint32_t* pixels, std::size_t count) {
#if !defined(__EMSCRIPTEN__)
    static const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(pixels);
    // Only pages wholly inside the buffer may go, since the edge pages can hold other heap data.
    // With 4096-byte pages, a buffer of 16384 bytes at 5000 has first = 8192 and last = 20480, so
    // three pages are looked at. A buffer smaller than a page may give none.
    const std::uintptr_t first = (begin + page - 1) / page * page;
    const std::uintptr_t last = (begin + count * sizeof(std::uint32_t)) / page * page;  // the whole pages end here
    std::uintptr_t clearFrom = 0;  // where the run of clear pages being looked at starts, if there is one
    // Neighbouring clear pages are collected into one run and given back with one madvise call,
    // made when a page with content, or the end, closes the run.
    const auto release = [&](std::uintptr_t upTo) {
        if (clearFrom) madvise(reinterpret_cast<void*>(clearFrom), upTo - clearFrom, MADV_DONTNEED);
        clearFrom = 0;
    };
    for (std::uintptr_t at = first; at < last; at += page) {
        const auto* words = reinterpret_cast<const std::uint32_t*>(at);
        if (!std::all_of(words, words + page / sizeof(std::uint32_t), [](std::uint32_t v) { return v == 0; })) {
            release(at);
        } else if (!clearFrom) {
            clearFrom = at;
        }
    }
    release(last);
#else
    (void)pixels;
    (void)count;
#endif
}

// The pixels are not cleared here; whoever makes the copy has to fill them. Until something
// narrows them, the bounds are the whole image, which can never leave ink out.
DerivedImage::DerivedImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h) {
    image = wrap(PIXMAN_a8r8g8b8, width, height, pixels.get());
    bounds = PixelRect{0, 0, width, height};
}

DerivedImage::DerivedImage(DerivedImage&& o) noexcept
    : width(o.width), height(o.height), pixels(std::move(o.pixels)), image(o.image), bounds(o.bounds),
      tiles(std::move(o.tiles)), clearTiles(std::move(o.clearTiles)), covers(std::move(o.covers)), opaque(o.opaque),
      opaqueImage(o.opaqueImage), stale(o.stale), fromHalvings(o.fromHalvings), bandsMade(std::move(o.bandsMade)) {
    // The pixman images point at the pixel memory, whose address does not change when its buffer
    // moves, so they stay valid in the new object. The old one must forget them or its destructor
    // would unref them too.
    o.image = nullptr;
    o.opaqueImage = nullptr;
}

// Runs before the members are destroyed, so the images are let go while the pixels they point at
// still exist.
DerivedImage::~DerivedImage() {
    if (image) pixman_image_unref(image);
    if (opaqueImage) pixman_image_unref(opaqueImage);
}

// A band is one row of tiles across the full width; the last one ends at the image's height and
// may be lower than the rest.
PixelRect DerivedImage::bandRect(int band) const {
    return PixelRect{0, band * kOpaqueTileSize, width, std::min((band + 1) * kOpaqueTileSize, height)};
}

// An empty bandsMade stands for an image made in one go, counted whole. Otherwise only the rows of
// bands made so far count, so a copy made piece by piece grows in the budget as it is filled.
std::size_t DerivedImage::madeBytes() const {
    if (bandsMade.empty()) return static_cast<std::size_t>(width) * height * sizeof(std::uint32_t);
    std::size_t rows = 0;
    for (int b = 0; b < bandCount(); ++b)
        if (bandsMade[static_cast<std::size_t>(b)]) rows += static_cast<std::size_t>(bandRect(b).height());
    return rows * static_cast<std::size_t>(width) * sizeof(std::uint32_t);
}

// Measures one band, the one region.y0 falls in; any part of region below that band is ignored.
// rows must point at the band's own top row and hold all its rows, as tiles are judged whole.
void DerivedImage::measureBand(const std::uint32_t* rows, const PixelRect& region, bool exact) {
    const int columns = (width + kOpaqueTileSize - 1) / kOpaqueTileSize;
    tiles.resize(static_cast<std::size_t>(columns) * bandCount(), 0);
    clearTiles.resize(tiles.size(), 0);
    const PixelRect band = bandRect(region.y0 / kOpaqueTileSize);
    const PixelRect hit = region.intersect(band);
    if (hit.empty()) return;
    const std::size_t first = static_cast<std::size_t>(band.y0 / kOpaqueTileSize) * columns;
    measureTileRow(rows, width, band.height(), hit.x0 / kOpaqueTileSize, (hit.x1 - 1) / kOpaqueTileSize + 1,
                   tiles.data() + first, clearTiles.data() + first);
    // Without exact, the whole measured part is taken as inked, which saves a pass and gives
    // bounds that may be too wide but not too narrow. With exact, the band is searched and the
    // result moved down by band.y0. Either way the bounds only grow.
    if (!exact) {
        bounds = bounds.unite(hit);
        return;
    }
    const PixelRect inked = inkedBounds(rows, width, band.height(), nullptr);
    if (!inked.empty()) bounds = bounds.unite(PixelRect{inked.x0, inked.y0 + band.y0, inked.x1, inked.y1 + band.y0});
}

// Call it after the bands have been measured: with no tiles at all, all_of would say opaque. Tiles
// of bands not measured yet are still 0, so an image with such bands does not pass for opaque.
void DerivedImage::measured() {
    covers.known = false;
    opaque = std::all_of(tiles.begin(), tiles.end(), [](std::uint8_t t) { return t != 0; });
    if (!opaqueImage) opaqueImage = wrap(PIXMAN_x8r8g8b8, width, height, pixels.get());
}

namespace {
// Versions of a texture remembered for the frame's damage; a frame that saw an older one redraws all of it.
constexpr std::size_t kChangeHistory = 8;
std::atomic<std::uint64_t> g_nextTextureSerial{1};
}  // namespace

// Takes over the pixels and wraps them twice, with alpha and with it ignored, so both images show
// every later write. The target holds a pointer to this object, which therefore must stay at its
// address.
TextureData::TextureData(int w, int h, std::unique_ptr<std::uint32_t[]> px)
    : width(w), height(h), pixels(std::move(px)), serial(g_nextTextureSerial++) {
    image = wrap(PIXMAN_a8r8g8b8, width, height, pixels.get());
    opaqueImage = wrap(PIXMAN_x8r8g8b8, width, height, pixels.get());
    target = RenderTarget{image, width, height, this};
}

TextureData::~TextureData() {
    // The budget is told first, so it does not go on holding a pointer to a texture that is gone.
    if (budget_) budget_->release(this);
    if (image) pixman_image_unref(image);
    if (opaqueImage) pixman_image_unref(opaqueImage);
}

// One pass answers both opaqueBounds and isOpaque. A picture with no ink reports allOpaque as
// true, which is why opaque_ also asks for bounds that are not empty.
void TextureData::computeBounds() const {
    bool allOpaque = false;
    bounds_ = inkedBounds(pixels.get(), width, height, &allOpaque);
    // Opaque means every pixel of the bounds, not only of the rows' spans.
    opaque_ = allOpaque && !bounds_.empty() && bounds_ == PixelRect{0, 0, width, height};
    boundsKnown_ = true;
}

const PixelRect& TextureData::opaqueBounds() const {
    if (!boundsKnown_) computeBounds();
    return bounds_;
}

bool TextureData::isOpaque() const {
    if (!boundsKnown_) computeBounds();
    return opaque_;
}

// Fills both sets of flags in one pass, so asking for one makes the other free. Whenever tiles are
// measured or altered, covers has to be marked unknown as well.
void TextureData::computeTiles() const {
    measureTiles(pixels.get(), width, height, PixelRect{0, 0, width, height}, opaqueTiles_, clearTiles_);
    tilesKnown_ = true;
    covers.known = false;
}

const std::vector<std::uint8_t>& TextureData::opaqueTiles() const {
    if (!tilesKnown_) computeTiles();
    return opaqueTiles_;
}

const std::vector<std::uint8_t>& TextureData::clearTiles() const {
    if (!tilesKnown_) computeTiles();
    return clearTiles_;
}

// The number of halvings down to 1 x 1, rounding up as halvePixels does: 5 x 3 goes to 3 x 2, 2 x
// 1 and 1 x 1, so 3. A 1 x 1 or empty texture has none.
int TextureData::maxMipLevel() const {
    int level = 0;
    for (int w = width, h = height; w > 1 || h > 1; w = (w + 1) / 2, h = (h + 1) / 2) ++level;
    return level;
}

// Level 1 is the first halving; level 0 is the texture itself and gives null, as does a level past
// the last. Each missing level is made from the one before it, so asking for level 3 leaves 1 and
// 2 behind too. The pointer is good only until dropMips, which any drawing calls.
const DerivedImage* TextureData::mip(int level, DerivedImageBudget* budget) const {
    if (level <= 0 || level > maxMipLevel()) return nullptr;
    while (static_cast<int>(mips_.size()) < level) {
        const int k = static_cast<int>(mips_.size()) + 1;
        const std::uint32_t* src = k == 1 ? pixels.get() : mips_.back().pixels.get();
        const int srcW = k == 1 ? width : mips_.back().width;
        const int srcH = k == 1 ? height : mips_.back().height;
        DerivedImage m((srcW + 1) / 2, (srcH + 1) / 2);
        halvePixels(src, srcW, srcH, m.pixels.get());
        const PixelRect& b = opaqueBounds();
        // A pixel of level k covers 2^k source pixels a side, so the bounds are divided rounding
        // outwards: x from 3 to 10 at k = 2 becomes 0 to 13 / 4 = 3. Rounding inwards would cut
        // off edge pixels that hold some ink.
        const int step = 1 << k;
        m.bounds = PixelRect{b.x0 / step, b.y0 / step, (b.x1 + step - 1) / step, (b.y1 + step - 1) / step}
                       .intersect(PixelRect{0, 0, m.width, m.height});
        mips_.push_back(std::move(m));
        if (budget) countIn(*budget);
    }
    if (budget) noteShown(*budget);
    return &mips_[static_cast<std::size_t>(level) - 1];
}

// Null when there is none. What it gives may have a stale area from noteDrawn, to be remade before
// that part is shown. The shared pointer keeps the copy alive even if the cache drops it.
std::shared_ptr<DerivedImage> TextureData::keptCopy(const CopyKey& key) const {
    auto it = scaled_.find(key);
    return it == scaled_.end() ? nullptr : it->second;
}

void TextureData::countIn(DerivedImageBudget& budget) const {
    // A texture belongs to one budget at a time; the first stays until leaveBudget.
    if (budget_) return;
    budget_ = &budget;
    budget.adopt(this);
}

void TextureData::noteShown(DerivedImageBudget& budget) const {
    // Copies made while no budget counted them (or whose budget went) are taken in by the first that shows them.
    if (!budget_ && (!mips_.empty() || !scaled_.empty())) countIn(budget);
    // Frame numbers of another budget are not comparable with those of the one that counts this
    // texture, so they are not recorded.
    if (!budget_ || budget_ == &budget) lastShown_ = budget.frame();
}

void TextureData::keepWithinBudget() const {
    if (budget_) budget_->keepWithin();
}

std::size_t TextureData::derivedBytes() const {
    std::size_t bytes = 0;
    for (const auto& [size, copy] : scaled_) bytes += copy->madeBytes();
    for (const DerivedImage& m : mips_) bytes += m.madeBytes();
    return bytes;
}

void TextureData::dropDerived() const {
    dropMips();
    dropScaledCopies();
}

void TextureData::storeCopy(const CopyKey& key, std::shared_ptr<DerivedImage> copy,
                            DerivedImageBudget& budget) const {
    // A system that keeps changing sizes (a scale animation) must not grow the cache without end: past a few
    // sizes' worth of pixels, the copies made before go.
    constexpr std::size_t kMaxScaledCopies = 256;
    constexpr std::size_t kScaledPixelsFloor = 1024 * 1024;
    constexpr std::size_t kScaledPixelsPerCopy = 4;
    // Read before the copy is moved into the map. Small copies share 1048576 pixels; for a copy of
    // that size the limit is four times it, so it fits beside three alike and a fifth drops them
    // all.
    const std::size_t area = static_cast<std::size_t>(copy->width) * copy->height;
    // A copy of the same key is taken out first, so its pixels do not count against the one that
    // replaces it, and emplace would otherwise keep the old one.
    if (auto it = scaled_.find(key); it != scaled_.end()) {
        scaledPixels_ -= static_cast<std::size_t>(it->second->width) * it->second->height;
        scaled_.erase(it);
    }
    if (scaled_.size() >= kMaxScaledCopies ||
        scaledPixels_ + area > std::max(kScaledPixelsFloor, kScaledPixelsPerCopy * area))
        dropScaledCopies();
    scaledPixels_ += area;
    scaled_.emplace(key, std::move(copy));
    // Has to follow the drop above, which leaves the budget when there are no mips either. The
    // frame shown is noted before the budget is held to its limit, so this texture does not look
    // long unused at that moment.
    countIn(budget);
    noteShown(budget);
    keepWithinBudget();
}

// Forgetting the budget keeps the destructor from releasing a second time and lets a later countIn
// join again.
void TextureData::leaveBudget() const {
    if (!budget_) return;
    budget_->release(this);
    budget_ = nullptr;
}

// Only the last kind of derived image to go takes the texture out of the budget; scaled copies
// that remain still have to be counted.
void TextureData::dropMips() const {
    mips_.clear();
    if (scaled_.empty()) leaveBudget();
}

void TextureData::dropScaledCopies() const {
    scaled_.clear();
    scaledPixels_ = 0;
    if (mips_.empty()) leaveBudget();
}

// Not a plain read: it closes the current version, so the next change gets a number of its own and
// whoever holds this one can tell.
std::uint64_t TextureData::observeVersion() const {
    versionObserved_ = true;
    return version_;
}

PixelRect TextureData::changedSince(std::uint64_t version) const {
    if (version == version_) return {};
    const PixelRect whole{0, 0, width, height};
    // Some change after version is no longer remembered, so all of it may differ. With versions 5
    // to 12 kept, one who saw 4 gets the union of 5 to 12, but one who saw 3 gets the whole, as
    // change 4 is gone.
    if (changes_.empty() || version + 1 < changes_.front().first) return whole;
    PixelRect changed;
    for (const auto& [v, area] : changes_)
        if (v > version) changed = changed.unite(area);
    return changed.intersect(whole);
}

void TextureData::noteChange(const PixelRect& area) {
    // Changes no frame has seen in between are one version: a stroke of many stamps is one area.
    if (!versionObserved_ && !changes_.empty()) {
        changes_.back().second = changes_.back().second.unite(area);
        return;
    }
    // If version 7 was observed, the first stamp after it makes version 8, and further stamps
    // widen the area of 8 until someone observes it.
    changes_.emplace_back(++version_, area);
    if (changes_.size() > kChangeHistory) changes_.erase(changes_.begin());
    versionObserved_ = false;
}

void TextureData::invalidate() {
    noteChange(PixelRect{0, 0, width, height});
    covers.known = false;
    boundsKnown_ = false;
    tilesKnown_ = false;
    dropMips();
    dropScaledCopies();
}

// Must be told after every draw into the pixels. It keeps what is still usable and otherwise errs
// on the careful side: flags are only taken away here, so a tile that a draw has filled is not
// called opaque until it is measured again.
void TextureData::noteDrawn(const PixelRect& area, bool onlyErases) {
    dropMips();
    const PixelRect hit = area.intersect(PixelRect{0, 0, width, height});
    noteChange(hit);
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        // Copies made from the halvings, or only ever whole, cannot be mended in part and go. The
        // others stay and gather the changed area as stale.
        if (it->second->fromHalvings || it->first.madeWhole()) {
            scaledPixels_ -= static_cast<std::size_t>(it->second->width) * it->second->height;
            it = scaled_.erase(it);
        } else {
            it->second->stale = it->second->stale.unite(hit);
            ++it;
        }
    }
    // Over and add never lower an alpha of 255, so only erasing takes tiles out of the opaque set; erasing never
    // raises an alpha of 0, so only the others take tiles out of the clear set.
    if (tilesKnown_ && !hit.empty()) {
        std::vector<std::uint8_t>& touched = onlyErases ? opaqueTiles_ : clearTiles_;
        for (int ty = hit.y0 / kOpaqueTileSize; ty <= (hit.y1 - 1) / kOpaqueTileSize; ++ty) {
            for (int tx = hit.x0 / kOpaqueTileSize; tx <= (hit.x1 - 1) / kOpaqueTileSize; ++tx)
                touched[static_cast<std::size_t>(ty) * tileColumns() + tx] = 0;
        }
        covers.known = false;
    }
    if (!boundsKnown_) return;
    // Erasing never widens the inked area, so the old bounds stay a safe superset; anything else may.
    if (onlyErases) {
        opaque_ = false;
        return;
    }
    bounds_ = bounds_.unite(hit);
    // The draw may well have left everything opaque, but finding out would take a pass over the
    // pixels. isOpaqueOver can still say yes, since its tiles are kept.
    opaque_ = false;
}

// Writes no pixels: it records what a fill of one alpha is known to have left, without measuring.
// Alpha 128 makes tiles neither opaque nor clear, with the bounds whole. For alpha 0 the colours
// must be zero as well.
void TextureData::noteCleared(std::uint8_t alpha) {
    noteChange(PixelRect{0, 0, width, height});
    dropMips();
    dropScaledCopies();
    opaqueTiles_.assign(static_cast<std::size_t>(tileColumns()) * tileRows(), alpha == 255 ? 1 : 0);
    clearTiles_.assign(opaqueTiles_.size(), alpha == 0 ? 1 : 0);
    tilesKnown_ = true;
    covers.known = false;
    bounds_ = alpha == 0 ? PixelRect{} : PixelRect{0, 0, width, height};
    opaque_ = alpha == 255 && !bounds_.empty();
    boundsKnown_ = true;
}

// Defined here because the header only declares TextureData, and deleting it through the
// unique_ptr needs the full type.
Texture2D::Texture2D() = default;
Texture2D::~Texture2D() = default;

// Null comes back only when the object itself cannot be allocated. A bad size or missing pixels
// gives an empty 0 x 0 texture instead, so data_ is set in every texture returned.
Texture2D* Texture2D::createWithPixels(int width, int height, std::unique_ptr<std::uint32_t[]> pixels) {
    Texture2D* texture = new (std::nothrow) Texture2D();
    if (!texture) return nullptr;
    if (width <= 0 || height <= 0 || !pixels) {
        width = height = 0;
        pixels.reset();
    }
    texture->setPixelSize(width, height);
    texture->data_ = std::make_unique<TextureData>(width, height, std::move(pixels));
    return static_cast<Texture2D*>(texture->autorelease());
}

Texture2D* Texture2D::createBlank(int width, int height) {
    if (width <= 0 || height <= 0) return createEmpty();
    const std::size_t count = static_cast<std::size_t>(width) * height;
    std::unique_ptr<std::uint32_t[]> pixels(new (std::nothrow) std::uint32_t[count]);
    if (!pixels) return createEmpty();
    std::memset(pixels.get(), 0, count * 4);
    releaseClearPages(pixels.get(), count);  // a canvas takes memory where it is drawn on
    Texture2D* texture = createWithPixels(width, height, std::move(pixels));
    // The pixels are known to be zero, so bounds and tiles are set at once and the first draw need
    // not scan the canvas.
    if (texture) texture->data_->noteCleared(0);
    return texture;
}

void Texture2D::setPixelSize(int width, int height) {
    width_ = width;
    height_ = height;
    // 200 pixels at density 2 measure 100 points. This overwrites points set exactly by the other
    // setDensity, which for that reason does not call it.
    points_ = Size(static_cast<float>(width) / density_, static_cast<float>(height) / density_);
}

void Texture2D::setDensity(int pixelsPerPoint) {
    density_ = static_cast<float>(std::max(pixelsPerPoint, 1));
    setPixelSize(width_, height_);
}

void Texture2D::setDensity(float pixelsPerPoint, Size points) {
    // Zero, negative, infinite and not-a-number densities all become 1, so pointsPerPixel never
    // divides by zero.
    density_ = pixelsPerPoint > 0 && std::isfinite(pixelsPerPoint) ? pixelsPerPoint : 1.0f;
    points_ = isEmpty() ? Size() : points;
}

int Texture2D::pixelsFor(float points, float pixelsPerPoint) {
    const double pixels = static_cast<double>(points) * pixelsPerPoint;
    if (!(pixels > 0)) return 0;  // also not a number
    // 10 points at 1.1f come to about 11.0000002, which plain ceil would make 12; the tolerance is
    // there to take off such rounding. The cap comes before the cast, as converting a double too
    // large for int is undefined.
    return static_cast<int>(std::ceil(std::min(pixels, kMaxPixelCoordinate) - kWholePixelTolerance));
}

Texture2D* Texture2D::createEmpty() { return createWithPixels(0, 0, nullptr); }

Texture2D* Texture2D::createDecodedOnUse(int width, int height, std::vector<std::uint8_t> bytes, std::string fileName) {
    if (width <= 0 || height <= 0 || bytes.empty()) return createEmpty();
    Texture2D* texture = createWithPixels(0, 0, nullptr);
    if (!texture) return nullptr;
    // The texture has its full size from the start, so layout can use it, while its data stays 0 x
    // 0 until data() decodes the file.
    texture->setPixelSize(width, height);
    texture->fileName_ = std::move(fileName);
    texture->file_ = std::move(bytes);
    texture->pending_ = true;
    return texture;
}

void Texture2D::decodePending() const {
    DecodedImage image;
    std::string error;
    // Set before the work, as measureForDrawing below does nothing while the picture counts as not
    // decoded. It also means a failed file is not tried again.
    pending_ = false;
    if (!decodeImage(file_, image, error) || image.width != width_ || image.height != height_) {
        if (error.empty()) error = "its picture is not the size its header gave";
        file_ = {};  // so the error is logged once
        logError("Cannot load image \"%s\": %s", fileName_.c_str(), error.c_str());
        // Clear at its size: what lies around it was laid out by that size already.
        const std::size_t count = static_cast<std::size_t>(width_) * height_;
        image.pixels.reset(new (std::nothrow) std::uint32_t[count]());
        if (!image.pixels) {
            data_ = std::make_unique<TextureData>(0, 0, nullptr);
            return;
        }
    }
    data_ = std::make_unique<TextureData>(width_, height_, std::move(image.pixels));
    measureForDrawing();
}

void Texture2D::letGoOfPixels() {
    // Without a file the pixels could not be had again, so a made or drawn-into texture keeps
    // them.
    if (pending_ || file_.empty()) return;
    // Pointers from pixels(), data() or renderTarget() are dead after this. The next decode makes
    // a new TextureData with a new serial, so caches keyed on identity() start afresh.
    data_ = std::make_unique<TextureData>(0, 0, nullptr);
    pending_ = true;
}

void Texture2D::leaveUnderCover() {
    if (!canLetGoOfPixels()) return;
    letGoOfPixels();
    // At least 1, so foundUnderCover holds from now on; a longer count is kept.
    framesUnderCover_ = std::max(framesUnderCover_, 1);
}

const std::uint32_t* Texture2D::pixels() const { return data().pixels.get(); }
// Decodes if needed, then gives up the file, which no longer matches. Bounds, tiles and copies are
// not touched here: call pixelsChanged once the writing is done.
std::uint32_t* Texture2D::mutablePixels() {
    writtenTo();
    return data().pixels.get();
}
void Texture2D::pixelsChanged() {
    writtenTo();
    data().invalidate();
}

// Does not decode: a picture still waiting in its file is left there. The results are cached, so
// calling it again costs nothing until the pixels change.
void Texture2D::measureForDrawing() const {
    if (isEmpty() || !isDecoded()) return;
    data_->opaqueBounds();
    data_->opaqueTiles();
}

Rect Texture2D::getOpaquePixelRect() const {
    // After drawing or erasing, these bounds can be wider than the ink, since noteDrawn only ever
    // widens them.
    const PixelRect& b = data().opaqueBounds();
    return Rect(static_cast<float>(b.x0), static_cast<float>(b.y0), static_cast<float>(b.width()),
                static_cast<float>(b.height()));
}

std::uint64_t Texture2D::identity() const { return data().serial; }
std::uint64_t Texture2D::observeVersion() const { return data().observeVersion(); }

bool Texture2D::isOpaque() const { return data().isOpaque(); }

bool Texture2D::isOpaqueOver(const Rect& pixelRect) const {
    // Rounded outwards, so a pixel covered only in part is asked about too: x from 0.5 to 10.2
    // becomes 0 to 11.
    const PixelRect r{static_cast<int>(std::floor(pixelRect.getMinX())),
                      static_cast<int>(std::floor(pixelRect.getMinY())),
                      static_cast<int>(std::ceil(pixelRect.getMaxX())),
                      static_cast<int>(std::ceil(pixelRect.getMaxY()))};
    // A rectangle reaching past the texture is not opaque there, and this is settled before data()
    // might decode the file.
    if (r.empty() || r.intersect(PixelRect{0, 0, width_, height_}) != r) return false;
    // Goes through data() so a waiting picture is decoded; the loop may then use data_ directly.
    const std::vector<std::uint8_t>& tiles = data().opaqueTiles();
    for (int ty = r.y0 / kOpaqueTileSize; ty <= (r.y1 - 1) / kOpaqueTileSize; ++ty) {
        for (int tx = r.x0 / kOpaqueTileSize; tx <= (r.x1 - 1) / kOpaqueTileSize; ++tx) {
            if (!tiles[static_cast<std::size_t>(ty) * data_->tileColumns() + tx]) return false;
        }
    }
    return true;
}

RenderTarget* Texture2D::renderTarget() {
    // Asking for the surface already counts as drawing: the file is given up, and letGoOfPixels
    // has no effect on this texture afterwards.
    writtenTo();
    return isEmpty() ? nullptr : &data().target;
}

}  // namespace lume
