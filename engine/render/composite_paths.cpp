// The composites: pixman for the general case, the row kernels where they give the same pixels faster.
#include "engine/render/composite_paths.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace lume {

namespace {

// The target pixels a texture drawn at offset (dx, dy) into area leaves fully opaque, as rectangles:
// runs of opaque tiles, a run extended downwards while the rows below repeat it.
std::vector<PixelRect> opaqueCover(const TileGrid& grid, int dx, int dy, const PixelRect& area) {
    const std::vector<std::uint8_t>& tiles = *grid.flags;
    const int columns = grid.columns();
    std::vector<PixelRect> cover;
    std::vector<PixelRect> open;  // runs of the previous tile row, in texture pixels
    std::vector<PixelRect> runs;
    auto close = [&](const PixelRect& run) {
        const PixelRect hit = PixelRect{run.x0 + dx, run.y0 + dy, run.x1 + dx, run.y1 + dy}.intersect(area);
        if (!hit.empty()) cover.push_back(hit);
    };
    for (int ty = 0; ty < grid.rows(); ++ty) {
        const int y0 = ty * kOpaqueTileSize, y1 = std::min(y0 + kOpaqueTileSize, grid.height);
        runs.clear();
        for (int tx = 0; tx < columns;) {
            if (!tiles[static_cast<std::size_t>(ty) * columns + tx]) {
                ++tx;
                continue;
            }
            const int first = tx;
            while (tx < columns && tiles[static_cast<std::size_t>(ty) * columns + tx]) ++tx;
            runs.push_back(PixelRect{first * kOpaqueTileSize, y0, std::min(tx * kOpaqueTileSize, grid.width), y1});
        }
        for (PixelRect& run : runs) {
            for (const PixelRect& above : open) {
                if (above.x0 == run.x0 && above.x1 == run.x1 && above.y1 == y0) run.y0 = above.y0;
            }
        }
        for (const PixelRect& above : open) {
            const bool continued = std::any_of(runs.begin(), runs.end(), [&](const PixelRect& run) {
                return run.x0 == above.x0 && run.x1 == above.x1 && run.y0 == above.y0;
            });
            if (!continued) close(above);
        }
        open.swap(runs);
    }
    for (const PixelRect& run : open) close(run);
    return cover;
}

// The rectangles of both kinds of tiles, made once while the tiles stay as they are.
const TileCovers* coversOf(const std::vector<std::uint8_t>& opaque, const std::vector<std::uint8_t>& clear, int width,
                           int height, TileCovers& cache) {
    if (!cache.known) {
        const PixelRect whole{0, 0, width, height};
        cache.opaque = opaqueCover(TileGrid{&opaque, width, height}, 0, 0, whole);
        cache.clear = opaqueCover(TileGrid{&clear, width, height}, 0, 0, whole);
        cache.known = true;
    }
    return &cache;
}

// The operators the row kernels carry out; false for any other.
bool rowBlendFor(pixman_op_t op, rows::Blend& blend) {
    switch (op) {
        case PIXMAN_OP_OVER: blend = rows::Blend::Over; return true;
        case PIXMAN_OP_ADD: blend = rows::Blend::Add; return true;
        case PIXMAN_OP_OUT_REVERSE: blend = rows::Blend::OutReverse; return true;
        default: return false;
    }
}

}  // namespace

bool toOperator(BlendFunc b, pixman_op_t& op) {
    using namespace blend;
    if ((b.src == ONE || b.src == SRC_ALPHA) && b.dst == ONE_MINUS_SRC_ALPHA) {
        op = PIXMAN_OP_OVER;
        return true;
    }
    if (b.src == ZERO && b.dst == ONE_MINUS_SRC_ALPHA) {
        op = PIXMAN_OP_OUT_REVERSE;
        return true;
    }
    if ((b.src == ONE || b.src == SRC_ALPHA) && b.dst == ONE) {
        op = PIXMAN_OP_ADD;
        return true;
    }
    return false;
}

pixman_op_t operatorFor(BlendFunc b) {
    pixman_op_t op = PIXMAN_OP_OVER;
    toOperator(b, op);  // refused where the pair is set; a stray one draws over
    return op;
}

bool place(const AffineTransform& m, Placement& p) {
    const double a = m.a, b = m.b, c = m.c, d = m.d, tx = m.tx, ty = m.ty;
    const double det = a * d - b * c;
    if (std::fabs(det) < 1e-12) return false;
    p.nearest = nearZero(b) && nearZero(c) && nearUnit(a) && nearUnit(d) && nearWhole(tx) && nearWhole(ty);
    if (p.nearest && a > 0 && d > 0) {
        p.offsetOnly = true;
        p.dx = static_cast<int>(std::lround(tx));
        p.dy = static_cast<int>(std::lround(ty));
        return true;
    }
    pixman_f_transform_t f;
    if (p.nearest) {
        // Snap a mirror to exact values so every pixel centre lands on a source centre.
        f.m[0][0] = std::round(a); f.m[0][1] = 0; f.m[0][2] = std::round(tx);
        f.m[1][0] = 0; f.m[1][1] = std::round(d); f.m[1][2] = std::round(ty);
    } else {
        f.m[0][0] = a; f.m[0][1] = c; f.m[0][2] = tx;
        f.m[1][0] = b; f.m[1][1] = d; f.m[1][2] = ty;
    }
    f.m[2][0] = 0; f.m[2][1] = 0; f.m[2][2] = 1;
    pixman_f_transform_t inv;
    if (!pixman_f_transform_invert(&inv, &f)) return false;
    return pixman_transform_from_pixman_f_transform(&p.inverse, &inv) != 0;
}

// The opaque tiles of a source's pixels (a texture or a resampled copy of it), with the rectangles of its

TileGrid gridOf(const TextureData& data) {
    return TileGrid{&data.opaqueTiles(), data.width, data.height,
                    coversOf(data.opaqueTiles(), data.clearTiles(), data.width, data.height, data.covers),
                    data.opaqueImage};
}

TileGrid gridOf(const DerivedImage& copy) {
    return TileGrid{&copy.tiles, copy.width, copy.height,
                    coversOf(copy.tiles, copy.clearTiles, copy.width, copy.height, copy.covers), copy.opaqueImage};
}

// Tile rectangles moved by (dx, dy) and cut to area.
void placedCover(const std::vector<PixelRect>& rects, int dx, int dy, const PixelRect& area,
                 std::vector<PixelRect>& out) {
    out.clear();
    for (const PixelRect& r : rects) {
        const PixelRect hit = PixelRect{r.x0 + dx, r.y0 + dy, r.x1 + dx, r.y1 + dy}.intersect(area);
        if (!hit.empty()) out.push_back(hit);
    }
}

// pieces without every rectangle of cover; false (pieces untouched) when that would cut them too finely.
bool cutAway(std::vector<PixelRect>& pieces, const std::vector<PixelRect>& cover, CutRoom& room) {
    std::vector<PixelRect>& left = room.left;
    std::vector<PixelRect>& now = room.now;
    now.assign(pieces.begin(), pieces.end());
    for (const PixelRect& c : cover) {
        left.clear();
        for (const PixelRect& r : now) subtract(r, c, left);
        if (left.size() > kMaxVisiblePieces) return false;
        now.swap(left);
    }
    pieces.assign(now.begin(), now.end());
    return true;
}

pixman_color_t premultipliedColor(Color4F c) {
    // lround(v * 65535) for v held to [0, 1], not a number as 0: adding a half and truncating gives the same for
    // every float there (checked over all of them), without a call per channel of every particle.
    auto channel = [](float v) {
        const float held = v > 0.0f ? std::min(v, 1.0f) : 0.0f;
        return static_cast<std::uint16_t>(held * 65535.0f + 0.5f);
    };
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    return pixman_color_t{channel(c.r * a), channel(c.g * a), channel(c.b * a), channel(a)};
}

rows::Factors tintFactors(Color4F tint) {
    const pixman_color_t c = premultipliedColor(tint);
    return rows::Factors{static_cast<std::uint16_t>(c.blue >> 8), static_cast<std::uint16_t>(c.green >> 8),
                         static_cast<std::uint16_t>(c.red >> 8), static_cast<std::uint16_t>(c.alpha >> 8)};
}

Compositor::~Compositor() {
    for (pixman_image_t* m : alphaMasks_) {
        if (m) pixman_image_unref(m);
    }
}

pixman_image_t* Compositor::alphaMask(std::uint8_t alpha) {
    if (alpha == 255) return nullptr;
    pixman_image_t*& m = alphaMasks_[alpha];
    if (!m) {
        const pixman_color_t c{0, 0, 0, static_cast<std::uint16_t>(alpha * 257)};
        m = pixman_image_create_solid_fill(&c);
    }
    return m;
}

pixman_image_t* Compositor::scratch(const PixelRect& area) {
    const std::size_t need = static_cast<std::size_t>(area.width()) * area.height();
    if (need > scratchCapacity_) {
        scratchPixels_.reset(new std::uint32_t[need]);
        scratchCapacity_ = need;
    }
    return pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, area.width(), area.height(), scratchPixels_.get(),
                                             area.width() * 4);
}

// One pixman composite of a placed source; dst pixel (x, y) is area pixel (x - offX, y - offY).
void Compositor::composite(pixman_op_t op, const Source& s, const Placement& p, pixman_image_t* mask,
                           pixman_image_t* dst, const PixelRect& area, int offX, int offY) {
    pixman_image_t* src = (p.offsetOnly && s.opaqueImage) ? s.opaqueImage : s.image;
    int sx = area.x0, sy = area.y0;
    if (p.offsetOnly) {
        pixman_image_set_transform(src, nullptr);
        sx -= p.dx;
        sy -= p.dy;
    } else {
        pixman_image_set_transform(src, &p.inverse);
    }
    pixman_image_set_filter(src, p.nearest ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_composite32(op, src, mask, dst, sx, sy, 0, 0, area.x0 - offX, area.y0 - offY, area.width(),
                             area.height());
    // Textures are shared by every sprite that shows them: leave no transform behind.
    if (!p.offsetOnly) pixman_image_set_transform(src, nullptr);
    ++composites_;
}

// A piece carried out row by row by the row kernels: a plain copy, over, or blend times factors.
void Compositor::drawRows(pixman_image_t* dst, const RowSource& src, const PixelRect& piece, RowMode mode,
                          rows::Blend blend, const rows::Factors& factors) {
    auto* target = reinterpret_cast<std::uint32_t*>(pixman_image_get_data(dst));
    const std::size_t targetStride = static_cast<std::size_t>(pixman_image_get_stride(dst)) / 4;
    const auto width = static_cast<std::size_t>(piece.width()), height = static_cast<std::size_t>(piece.height());
    const rows::Block d{target + static_cast<std::size_t>(piece.y0) * targetStride + piece.x0, targetStride};
    const auto srcStride = static_cast<std::size_t>(src.stride);
    const std::size_t srcFirst = static_cast<std::size_t>(piece.y0 - src.y) * srcStride + (piece.x0 - src.x);
    const rows::ConstBlock s{src.pixels + srcFirst, srcStride};
    switch (mode) {
        case RowMode::Copy:
            for (std::size_t y = 0; y < height; ++y)
                std::memcpy(d.pixels + y * d.stride, s.pixels + y * s.stride, width * sizeof(std::uint32_t));
            break;
        case RowMode::Over: rows::over(d, s, width, height); break;
        case RowMode::Blend: rows::blend(d, s, width, height, factors, blend); break;
    }
    ++composites_;
}

// One visible piece of a snapped particle: the copy pixel for pixel, tinted and blended in one pass.
void Compositor::snappedPiece(pixman_op_t op, const SnappedPixels& sn, pixman_image_t* dst, const PixelRect& piece) {
    rows::Blend blend = rows::Blend::Over;
    rowBlendFor(op, blend);  // a snapped draw is always one of the three
    const RowMode mode = sn.tinted || blend != rows::Blend::Over ? RowMode::Blend : RowMode::Over;
    drawRows(dst, RowSource{sn.pixels, sn.stride, sn.x, sn.y}, piece, mode, blend, sn.factor);
}

namespace {

// The composite paths. A held draw is carried out by the first fast path in kFastPaths that takes it, and by the
// general path (pixman, filtered or not) when none does. Each fast path gives to the bit what the general one
// gives, so which one runs is never seen in the pixels.
struct CompositePath {
    const char* name;
    bool (*takes)(const HeldDraw& h, pixman_image_t* dst);
    void (*run)(Compositor& c, const HeldDraw& h, pixman_image_t* dst);
};

// A plain copy the row kernels can carry out: an offset copy of a8r8g8b8 pixels into a8r8g8b8 pixels, by one of
// their operators. pixman's per-call cost is most of a small piece's, and its masked over is slow.
bool onRows(const HeldDraw& h, pixman_image_t* dst) {
    rows::Blend blend;
    pixman_image_t* image = h.source.image;
    return h.placement.offsetOnly && image && rowBlendFor(h.op, blend) &&
           pixman_image_get_format(image) == PIXMAN_a8r8g8b8 && pixman_image_get_format(dst) == PIXMAN_a8r8g8b8 &&
           pixman_image_get_data(image);
}

rows::Blend rowBlendOf(pixman_op_t op) {
    rows::Blend blend = rows::Blend::Over;
    rowBlendFor(op, blend);
    return blend;
}

// The source pixels of a plain copy on the rows, and each visible piece cut to them: beyond the source's pixels
// nothing is drawn, as pixman draws nothing there.
template <typename Part>
void eachCopyPart(const HeldDraw& h, Part part) {
    pixman_image_t* image = h.source.image;
    const Compositor::RowSource src{pixman_image_get_data(image), pixman_image_get_stride(image) / 4, h.placement.dx,
                                    h.placement.dy};
    const PixelRect pixels{src.x, src.y, src.x + pixman_image_get_width(image), src.y + pixman_image_get_height(image)};
    for (const PixelRect& piece : h.visible) {
        const PixelRect r = piece.intersect(pixels);
        if (!r.empty()) part(src, r);
    }
}

// A part of a plain copy blended by the row kernels, times the draw's opacity; without vector kernels (a processor
// we have none for) by pixman's own paths, which have them.
void blendedPart(Compositor& c, const HeldDraw& h, pixman_image_t* dst, const Compositor::RowSource& src,
                 const PixelRect& r, Compositor::RowMode mode) {
    if (rows::vectorised()) {
        c.drawRows(dst, src, r, mode, rowBlendOf(h.op), rows::Factors{h.alpha, h.alpha, h.alpha, h.alpha});
    } else {
        c.composite(h.op, h.source, h.placement, h.mask, dst, r, 0, 0);
    }
}

// The target pixels of an upright bilinear draw of src (source pixels, placed by toPixels) whose four taps all lie
// within opaque, held in from each edge by a further texel and a further pixel, so the fixed-point steps of the
// filter cannot reach past it; empty when none are.
PixelRect opaqueInterior(const PixelRect& opaque, const AffineTransform& toPixels) {
    constexpr double kTexelMargin = 1.0, kPixelMargin = 1.0;
    auto span = [](double scale, double shift, int first, int end, int& lo, int& hi) {
        // A pixel's centre x + 0.5 samples at (x + 0.5 - shift) / scale, its taps half a texel either side.
        lo = static_cast<int>(std::ceil(scale * (first + kTexelMargin) + shift - 0.5 + kPixelMargin));
        hi = static_cast<int>(std::floor(scale * (end - kTexelMargin) + shift - 0.5 - kPixelMargin)) + 1;
    };
    PixelRect r;
    span(toPixels.a, toPixels.tx, opaque.x0, opaque.x1, r.x0, r.x1);
    span(toPixels.d, toPixels.ty, opaque.y0, opaque.y1, r.y0, r.y1);
    return r.empty() ? PixelRect{} : r;
}

// A bilinear draw over of a wholly opaque texture, upright and at full opacity: where all four taps of a pixel are
// opaque, the filtered pixel is opaque (its weights sum to one), and over it is the source itself, so there it is
// drawn as a source copy, which reads nothing of the target (the snapshot panel growing over the scene).
bool opaqueFiltered(const HeldDraw& h, pixman_image_t*) {
    const AffineTransform& m = h.source.toPixels;
    return h.op == PIXMAN_OP_OVER && !h.mask && h.source.image && h.source.opaqueImage && !h.placement.nearest &&
           !h.placement.offsetOnly && h.batch.empty() && !h.snapped.pixels && m.b == 0 && m.c == 0 && m.a > 0 &&
           m.d > 0 && pixman_image_get_format(h.source.image) == PIXMAN_a8r8g8b8;
}

void opaqueFilteredRun(Compositor& c, const HeldDraw& h, pixman_image_t* dst) {
    const PixelRect inner = opaqueInterior(h.source.bounds, h.source.toPixels);
    std::vector<PixelRect> rest;
    auto draw = [&](const PixelRect& piece) {
        const PixelRect in = piece.intersect(inner);
        if (in.empty()) {
            c.composite(PIXMAN_OP_OVER, h.source, h.placement, nullptr, dst, piece, 0, 0);
            return;
        }
        c.composite(PIXMAN_OP_SRC, h.source, h.placement, nullptr, dst, in, 0, 0);
        rest.clear();
        subtract(piece, in, rest);
        for (const PixelRect& r : rest) c.composite(PIXMAN_OP_OVER, h.source, h.placement, nullptr, dst, r, 0, 0);
    };
    if (h.cut) {
        for (const PixelRect& piece : h.visible) draw(piece);
    } else if (!h.visible.empty()) {
        draw(h.area);
    }
}

const CompositePath kFastPaths[] = {
    // A system's particles, each piece snapped to whole pixels.
    {"particle batch", [](const HeldDraw& h, pixman_image_t*) { return !h.batch.empty(); },
     [](Compositor& c, const HeldDraw& h, pixman_image_t* dst) {
         for (const HeldDraw::BatchPiece& b : h.batch) c.snappedPiece(h.op, b.snapped, dst, b.piece);
     }},
    // A particle or brush stamp snapped to whole pixels.
    {"snapped", [](const HeldDraw& h, pixman_image_t*) { return h.snapped.pixels != nullptr; },
     [](Compositor& c, const HeldDraw& h, pixman_image_t* dst) {
         for (const PixelRect& piece : h.visible) c.snappedPiece(h.op, h.snapped, dst, piece);
     }},
    // A clear of the surface.
    {"fill", [](const HeldDraw& h, pixman_image_t*) { return h.source.image == nullptr; },
     [](Compositor&, const HeldDraw& h, pixman_image_t* dst) { Compositor::fillPieces(dst, h.visible, h.fillPixel); }},
    // A plain copy at an opacity below 255 or by another operator than over: blended, times the opacity.
    {"blended copy",
     [](const HeldDraw& h, pixman_image_t* dst) {
         return onRows(h, dst) && (h.alpha != 255 || rowBlendOf(h.op) != rows::Blend::Over);
     },
     [](Compositor& c, const HeldDraw& h, pixman_image_t* dst) {
         eachCopyPart(h, [&](const Compositor::RowSource& src, const PixelRect& r) {
             blendedPart(c, h, dst, src, r, Compositor::RowMode::Blend);
         });
     }},
    // A wholly opaque source over: a copy throughout.
    {"opaque copy", [](const HeldDraw& h, pixman_image_t* dst) { return onRows(h, dst) && h.source.opaqueImage; },
     [](Compositor& c, const HeldDraw& h, pixman_image_t* dst) {
         eachCopyPart(h, [&](const Compositor::RowSource& src, const PixelRect& r) {
             c.drawRows(dst, src, r, Compositor::RowMode::Copy, rows::Blend::Over, {});
         });
     }},
    // Any other plain copy over: over an opaque tile, over is a copy (the painting canvas is mostly opaque
    // tiles); the rest is over.
    {"copy over", onRows,
     [](Compositor& c, const HeldDraw& h, pixman_image_t* dst) {
         const TileGrid& tiles = h.source.tiles;
         std::vector<PixelRect>& opaque = c.cutRoom().cover;
         std::vector<PixelRect>& rest = c.cutRoom().rest;
         eachCopyPart(h, [&](const Compositor::RowSource& src, const PixelRect& part) {
             opaque.clear();
             if (tiles.covers && !tiles.covers->opaque.empty())
                 placedCover(tiles.covers->opaque, h.placement.dx, h.placement.dy, part, opaque);
             rest.assign(1, part);
             if (opaque.empty() || !cutAway(rest, opaque, c.cutRoom())) {
                 blendedPart(c, h, dst, src, part, Compositor::RowMode::Over);
                 return;
             }
             for (const PixelRect& r : opaque)
                 c.drawRows(dst, src, r, Compositor::RowMode::Copy, rows::Blend::Over, {});
             for (const PixelRect& r : rest) blendedPart(c, h, dst, src, r, Compositor::RowMode::Over);
         });
     }},
    {"opaque filtered", opaqueFiltered, opaqueFilteredRun},
};

// pixman: a plain copy in its visible pieces (each pixel depends on that pixel alone); a filtered draw whole
// unless nothing of it shows, or in its pieces when it was cut to a damaged frame's changed rectangles.
void generalPath(Compositor& c, const HeldDraw& h, pixman_image_t* dst) {
    if (h.placement.offsetOnly || h.cut) {
        for (const PixelRect& piece : h.visible) c.composite(h.op, h.source, h.placement, h.mask, dst, piece, 0, 0);
    } else if (!h.visible.empty()) {
        c.composite(h.op, h.source, h.placement, h.mask, dst, h.area, 0, 0);
    }
}

}  // namespace

void Compositor::carryOut(const HeldDraw& h, pixman_image_t* dst) {
    for (const CompositePath& path : kFastPaths) {
        if (path.takes(h, dst)) {
            path.run(*this, h, dst);
            return;
        }
    }
    generalPath(*this, h, dst);
}

void Compositor::fillPieces(pixman_image_t* dst, const std::vector<PixelRect>& pieces, std::uint32_t pixel) {
    if (pieces.empty()) return;
    auto channel = [pixel](int shift) { return static_cast<std::uint16_t>(((pixel >> shift) & 0xff) * 257); };
    const pixman_color_t c{channel(16), channel(8), channel(0), channel(24)};
    std::vector<pixman_box32_t> boxes;
    for (const PixelRect& r : pieces) boxes.push_back(pixman_box32_t{r.x0, r.y0, r.x1, r.y1});
    pixman_image_fill_boxes(PIXMAN_OP_SRC, dst, &c, static_cast<int>(boxes.size()), boxes.data());
}

}  // namespace lume
