// How a placed source reaches a target's pixels: blend pairs to operators, placement to filters, the opaque and
// clear tiles that let a copy skip or copy outright, and the composites themselves: a table of fast paths on the
// row kernels over pixman's general path, each giving the same pixels. Private to engine/render.
#pragma once
#include <pixman.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/ref_ptr.h"
#include "engine/render/pixel_geometry.h"
#include "engine/render/pixel_rows.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_data.h"

namespace lume {

// A held-back draw is cut into at most this many pieces around what covers it; a cover that would cut it finer
// is passed over. A frame redrawn in tiles starts a full-screen layer in dozens of pieces, and a layer left
// uncut under an opaque one is drawn, and its copy's rows made, for nothing.
constexpr std::size_t kMaxVisiblePieces = 256;

// The operator of a blend pair; false for a pair the compositor cannot carry out.
bool toOperator(BlendFunc b, pixman_op_t& op);
// The operator of a blend pair, over for a stray one.
pixman_op_t operatorFor(BlendFunc b);

// How source pixels land on the target: a plain copy offset, a nearest mapping, or a filtered one.
struct Placement {
    bool nearest = false;
    bool offsetOnly = false;  // no transform at all: source pixel = target pixel - (dx, dy)
    int dx = 0, dy = 0;
    pixman_transform_t inverse{};
};
// False when m cannot be inverted.
bool place(const AffineTransform& m, Placement& p);

// The opaque tiles of a source's pixels (a texture or a resampled copy of it), with the rectangles of its
// opaque and clear tiles and the x8r8g8b8 view that copies the opaque ones.
struct TileGrid {
    const std::vector<std::uint8_t>* flags = nullptr;
    int width = 0, height = 0;
    const TileCovers* covers = nullptr;
    pixman_image_t* opaqueView = nullptr;
    int columns() const { return (width + kOpaqueTileSize - 1) / kOpaqueTileSize; }
    int rows() const { return (height + kOpaqueTileSize - 1) / kOpaqueTileSize; }
};
TileGrid gridOf(const TextureData& data);
TileGrid gridOf(const DerivedImage& copy);

struct Source {
    pixman_image_t* image = nullptr;
    pixman_image_t* opaqueImage = nullptr;  // may stand in for image on exact copies
    PixelRect bounds;
    AffineTransform toPixels;  // source pixels (y down) to target pixels
    TileGrid tiles;            // set when image shows a whole texture or copy pixel for pixel
    std::shared_ptr<DerivedImage> copy;  // the resampled copy image belongs to, kept while the draw waits
};

// Tile rectangles moved by (dx, dy) and cut to area, into out (cleared first): callers reuse its room.
void placedCover(const std::vector<PixelRect>& rects, int dx, int dy, const PixelRect& area,
                 std::vector<PixelRect>& out);
// Room for cutting pieces, kept from call to call: a damaged frame cuts every piece of every layer it redraws.
struct CutRoom {
    std::vector<PixelRect> left, now;   // cutAway's own
    std::vector<PixelRect> cover, rest;  // a caller's
};
// pieces without every rectangle of cover; false (pieces untouched) when that would cut them too finely.
bool cutAway(std::vector<PixelRect>& pieces, const std::vector<PixelRect>& cover, CutRoom& room);

pixman_color_t premultipliedColor(Color4F c);
rows::Factors tintFactors(Color4F tint);

// A particle snapped to whole pixels: its pixels, placed with their top-left at (x, y) and tinted in the same
// pass unless the tint is white.
struct SnappedPixels {
    const std::uint32_t* pixels = nullptr;
    int stride = 0, x = 0, y = 0;
    bool tinted = false;
    rows::Factors factor{};
};

// A draw placed and ready to be carried out, as it waits among the held draws of its surface: what the composite
// paths read.
struct HeldDraw {
    pixman_op_t op;
    Source source;
    Placement placement;
    pixman_image_t* mask;  // the solid alpha mask of a draw's opacity below 255
    PixelRect area;
    std::vector<PixelRect> visible;  // what is left of area once later opaque draws are taken out
    std::uint32_t fillPixel = 0;     // the target's clear, when source.image is null
    RefPtr<Texture2D> kept;          // held until carried out: its pixels must outlive the wait
    // A particle snapped to whole pixels: its pixels; null pixels for every other draw.
    SnappedPixels snapped;
    std::uint8_t alpha = 255;  // the opacity mask stands for
    // Its pieces bound what it may touch (a draw in a damaged frame): a filtered draw is carried out in
    // them rather than over its whole area.
    bool cut = false;
    // A system's particles held as one draw (source.image null, nothing in visible: they hide nothing and
    // are not hidden), each piece snapped, with the resampled copies they read kept alive.
    struct BatchPiece {
        SnappedPixels snapped;
        PixelRect piece;
        DerivedImage* copy;  // the copy snapped reads, if any (held in copies): its rows are made first
    };
    std::vector<BatchPiece> batch{};
    std::vector<std::shared_ptr<DerivedImage>> copies{};
};

// The composites of one renderer, with what they reuse (opacity masks, scratch pixels) and their count.
class Compositor {
public:
    Compositor() = default;
    ~Compositor();
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

    // The solid mask of an opacity below 255; null for 255.
    pixman_image_t* alphaMask(std::uint8_t alpha);
    // Scratch pixels for area, as an image the caller unreferences; the pixels stay until the next call.
    pixman_image_t* scratch(const PixelRect& area);
    std::uint32_t* scratchPixels() const { return scratchPixels_.get(); }

    // One pixman composite of a placed source; dst pixel (x, y) is area pixel (x - offX, y - offY).
    void composite(pixman_op_t op, const Source& s, const Placement& p, pixman_image_t* mask, pixman_image_t* dst,
                   const PixelRect& area, int offX, int offY);
    // One visible piece of a snapped particle: the copy pixel for pixel, tinted and blended in one pass.
    void snappedPiece(pixman_op_t op, const SnappedPixels& sn, pixman_image_t* dst, const PixelRect& piece);
    // Carries out a held draw into dst by the first of the fast paths that takes it, or else by the general
    // one; the rows of the copies it reads are made.
    void carryOut(const HeldDraw& h, pixman_image_t* dst);
    // The pieces set to one premultiplied pixel.
    static void fillPieces(pixman_image_t* dst, const std::vector<PixelRect>& pieces, std::uint32_t pixel);
    CutRoom& cutRoom() { return cutRoom_; }
    // A composite carried out another way (a fill) counts as one.
    void count() { ++composites_; }
    unsigned long long composites() const { return composites_; }

    // Pixels a piece reads: source pixel (0, 0) lands on target pixel (x, y).
    struct RowSource {
        const std::uint32_t* pixels = nullptr;
        int stride = 0, x = 0, y = 0;
    };
    enum class RowMode { Copy, Over, Blend };
    // A piece carried out row by row by the row kernels: a plain copy, over, or blend times factors.
    void drawRows(pixman_image_t* dst, const RowSource& src, const PixelRect& piece, RowMode mode, rows::Blend blend,
                  const rows::Factors& factors);

private:

    std::array<pixman_image_t*, 256> alphaMasks_{};
    std::unique_ptr<std::uint32_t[]> scratchPixels_;
    std::size_t scratchCapacity_ = 0;
    CutRoom cutRoom_;
    unsigned long long composites_ = 0;
};

}  // namespace lume
