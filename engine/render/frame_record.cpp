// The frame record: what each draw can reach, and the comparison of two frames' draws that finds what changed.
#include "engine/render/frame_record.h"

#include <algorithm>
#include <cmath>

namespace lume {

namespace {

// A change inside a texture reaches this far further on the target, through halvings and resampled copies.
constexpr int kChangeReach = 3;
// Changed rectangles closer than this merge into one (their union wastes at most the extra pixels), and past
// this many the frame redraws the tiles of a coarse grid they touch: each rectangle costs a pass over the frame's
// draws, and a bounding box would redraw most of the frame for a spray of small changes (the shower's drops).
constexpr double kMergeWaste = 0.5;
constexpr long long kMergeFreePixels = 4096;
constexpr std::size_t kMaxDamageRects = 16;
// Past this many changed boxes they are not merged one by one (that costs the square of their number) but go
// straight to the grid. The grid has this many tiles across the frame, and tiles of at least this many pixels:
// finer tiles cut more small draws (particles) into more pieces than the pixels they spare are worth.
constexpr std::size_t kMaxMergedBoxes = 64;
constexpr int kDamageTilesAcross = 24;
constexpr int kMinDamageTile = 64;
// The grid is used when its tiles cover less than this share of the boxes' bounding box.
constexpr double kTileGain = 0.8;
// How many draws ahead the comparison of two frames looks for one that was added or taken away.
constexpr std::size_t kDiffLookahead = 8;

// Adds r to a set of disjoint rectangles, merging it with those it meets or lies close to.
void addDamage(std::vector<PixelRect>& rects, PixelRect r) {
    if (r.empty()) return;
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = rects.begin(); it != rects.end(); ++it) {
            const PixelRect u = it->unite(r);
            const long long parts = areaOf(*it) + areaOf(r);
            if (!it->intersect(r).empty() ||
                areaOf(u) <= static_cast<long long>(parts * (1 + kMergeWaste)) + kMergeFreePixels) {
                r = u;
                rects.erase(it);
                merged = true;
                break;
            }
        }
    }
    rects.push_back(r);
}

// A pixel coordinate's tile by a multiply and a shift: the grid is marked four coordinates per changed box, over a
// thousand boxes a frame under the shower, and a division costs more than the rest of a box. The reciprocal is
// rounded up, so the quotient errs by less than v / 2^40 (under 2^-16 for v < 2^24), which is less than the
// smallest distance 1 / tile (tile < 2^16) between v / tile and the next whole number: it is exact.
class TileOf {
public:
    explicit TileOf(int tile) : reciprocal_(((std::uint64_t{1} << kShift) + tile - 1) / tile) {}
    // Whether every coordinate within `all` is exact.
    static bool exactWithin(int tile, const PixelRect& all) {
        return tile < (1 << 16) && all.x0 >= 0 && all.y0 >= 0 && all.x1 < (1 << 24) && all.y1 < (1 << 24);
    }
    int operator()(int v) const { return static_cast<int>((static_cast<std::uint64_t>(v) * reciprocal_) >> kShift); }

private:
    static constexpr int kShift = 40;
    std::uint64_t reciprocal_;
};

// A row of the grid's tiles is one word, a bit a tile: a box marks each of its rows with one or, where memset
// calls for every row of every box cost more than the rest of the marking. The grid has at most one tile more
// across than it aims for (tiles are at least that many pixels, so the last one makes up the remainder).
using TileRow = std::uint32_t;
static_assert(kMinDamageTile >= kDamageTilesAcross && kDamageTilesAcross + 1 <= 32);

// Marks the tiles each box touches (boxes within all, coordinates from 0) and returns the boxes' bounding box.
template <class Index>
PixelRect markTiles(const std::vector<PixelRect>& boxes, const PixelRect& all, Index tileOf,
                    std::vector<TileRow>& marked) {
    PixelRect bounds;
    for (const PixelRect& box : boxes) {
        const PixelRect b = box.intersect(all);
        if (b.empty()) continue;
        bounds = bounds.unite(b);
        const int x0 = tileOf(b.x0), x1 = tileOf(b.x1 - 1), y1 = tileOf(b.y1 - 1);
        const TileRow bits = (TileRow{2} << x1) - (TileRow{1} << x0);  // x0 to x1; wraps to the top bit at 31
        for (int ty = tileOf(b.y0); ty <= y1; ++ty) marked[static_cast<std::size_t>(ty)] |= bits;
    }
    return bounds;
}

// The tiles of a grid over all that the boxes touch, as runs along each row of tiles, a run joined to the one
// below it while the rows repeat it; bounds becomes the boxes' bounding box within all.
std::vector<PixelRect> damagedTiles(const std::vector<PixelRect>& boxes, const PixelRect& all, PixelRect& bounds) {
    const int tile = std::max(kMinDamageTile, all.width() / kDamageTilesAcross);
    const int columns = (all.width() + tile - 1) / tile, rows = (all.height() + tile - 1) / tile;
    std::vector<TileRow> marked(static_cast<std::size_t>(rows), 0);
    bounds = TileOf::exactWithin(tile, all) ? markTiles(boxes, all, TileOf(tile), marked)
                                            : markTiles(boxes, all, [tile](int v) { return v / tile; }, marked);
    std::vector<PixelRect> done, open, runs;
    for (int ty = 0; ty < rows; ++ty) {
        runs.clear();
        const TileRow row = marked[static_cast<std::size_t>(ty)];
        const auto isMarked = [row](int tx) { return (row >> tx) & 1; };
        for (int tx = 0; tx < columns;) {
            if (!isMarked(tx)) {
                ++tx;
                continue;
            }
            const int first = tx;
            while (tx < columns && isMarked(tx)) ++tx;
            runs.push_back(PixelRect{first * tile, ty * tile, std::min(tx * tile, all.x1),
                                     std::min((ty + 1) * tile, all.y1)});
        }
        for (PixelRect& run : runs) {
            for (PixelRect& above : open) {
                if (above.x0 == run.x0 && above.x1 == run.x1) {
                    run.y0 = above.y0;
                    above = PixelRect{};  // carried on by run
                }
            }
        }
        for (const PixelRect& above : open) {
            if (!above.empty()) done.push_back(above);
        }
        open.swap(runs);
    }
    done.insert(done.end(), open.begin(), open.end());
    return done;
}

bool isUpright(const AffineTransform& m) { return m.b == 0 && m.c == 0; }

// x * y for two upright transforms, written out: the products of their zero entries add nothing (the same numbers
// but for the sign of a zero), and every particle of a frame is carried through two.
AffineTransform uprightProduct(const AffineTransform& x, const AffineTransform& y) {
    return {x.a * y.a, 0, 0, x.d * y.d, x.a * y.tx + x.tx, x.d * y.ty + x.ty};
}

// All that a draw one frame has and the other has not reaches: its box, or each of its particles' boxes.
void wholeBoxes(const DrawRecord& r, std::vector<PixelRect>& boxes) {
    if (r.kind == DrawKind::Particles) {
        boxes.insert(boxes.end(), r.quadBoxes.begin(), r.quadBoxes.end());
    } else {
        boxes.push_back(r.box);
    }
}

// Two frames' particles of one system: each particle that moved or changed, where it was and where it is;
// those only one frame has, whole; all of them when the texture changed.
void particleDamage(const DrawRecord& now, const DrawRecord& before, std::vector<PixelRect>& boxes) {
    const bool changed = now.version != before.version;
    const std::size_t both = std::min(now.quads.size(), before.quads.size());
    for (std::size_t i = 0; i < both; ++i) {
        if (!changed && now.quads[i] == before.quads[i]) continue;
        boxes.push_back(now.quadBoxes[i]);
        boxes.push_back(before.quadBoxes[i]);
    }
    for (std::size_t i = both; i < now.quads.size(); ++i) boxes.push_back(now.quadBoxes[i]);
    for (std::size_t i = both; i < before.quads.size(); ++i) boxes.push_back(before.quadBoxes[i]);
}

}  // namespace

// The rectangles a frame redraws for the boxes that changed, within all: the boxes merged, or when they are
// many, the grid's tiles they touch if those spare enough of their bounding box to pay for the passes.
std::vector<PixelRect> damageRegion(const std::vector<PixelRect>& boxes, const PixelRect& all) {
    std::vector<PixelRect> rects;
    if (boxes.size() <= kMaxMergedBoxes) {
        for (const PixelRect& box : boxes) addDamage(rects, box);
        for (PixelRect& r : rects) r = r.intersect(all);
        std::erase_if(rects, [](const PixelRect& r) { return r.empty(); });
        if (rects.size() <= kMaxDamageRects) return rects;
    }
    PixelRect bounds;
    std::vector<PixelRect> tiles = damagedTiles(boxes, all, bounds);
    long long tiled = 0;
    for (const PixelRect& t : tiles) tiled += areaOf(t);
    if (static_cast<double>(tiled) < kTileGain * static_cast<double>(areaOf(bounds))) return tiles;
    return {bounds};
}

void FrameRecord::begin(RenderTarget* target, bool whole) {
    for (DrawRecord& r : records_) keepRoom(r);
    records_.clear();
    placing_ = 0;
    target_ = target;
    whole_ = whole;
}

DrawRecord* FrameRecord::add(const DrawPlacing& in) {
    const std::size_t at = placing_++;
    if (at == placed_.size()) placed_.emplace_back();
    Placed& p = placed_[at];
    if (!(p.in == in)) p = placeDraw(in);
    if (p.box.empty()) return nullptr;
    DrawRecord& r = records_.emplace_back();
    r.kind = in.kind;
    r.nodeToWorld = in.nodeToWorld;
    r.worldToPixels = in.worldToPixels;
    r.texelToPixels = p.texelToPixels;
    r.clip = in.clip;
    r.rect = in.rect;
    r.flippedX = in.flippedX;
    r.box = p.box;
    return &r;
}

DrawRecord* FrameRecord::addParticles(const std::vector<ParticleQuad>& quads, BlendFunc blend,
                                      const AffineTransform& worldToPixels, const PixelRect& clip, Size content,
                                      int dataWidth, int dataHeight) {
    DrawRecord& r = records_.emplace_back();
    if (!spare_.empty()) {
        ParticleArrays& room = spare_.back();
        r.quads.swap(room.quads);
        r.quadPixels.swap(room.pixels);
        r.quadBoxes.swap(room.boxes);
        spare_.pop_back();
    }
    r.kind = DrawKind::Particles;
    r.worldToPixels = worldToPixels;
    r.clip = clip;
    r.blend = blend;
    r.quads = quads;
    // The quads' transforms carry texture pixels, so their reach is measured in pixels.
    const Size size(static_cast<float>(dataWidth), static_cast<float>(dataHeight));
    const PixelRect src{0, 0, dataWidth, dataHeight};
    r.box = PixelRect{};
    r.quadBoxes.resize(quads.size());
    r.quadPixels.resize(quads.size());
    const AffineTransform texel =
        texelToNode(content.width, content.height, false, texelPoints(content.width, dataWidth));
    const bool upright = isUpright(worldToPixels) && isUpright(texel);
    for (std::size_t i = 0; i < quads.size(); ++i) {
        const AffineTransform& q = quads[i].nodeToWorld;
        const AffineTransform m = upright && isUpright(q) ? uprightProduct(uprightProduct(worldToPixels, q), texel)
                                                          : worldToPixels * q * texel;
        r.quadPixels[i] = m;
        PixelRect box;
        if (!uprightBox(m, size, box)) box = withinPixelRange(m, size) ? coveredPixels(m, src, true) : box;
        r.quadBoxes[i] = grown(box, kDrawReach).intersect(r.clip);
        r.box = r.box.unite(r.quadBoxes[i]);
    }
    if (r.box.empty()) {
        keepRoom(r);
        records_.pop_back();
        return nullptr;
    }
    return &r;
}

void FrameRecord::keepRoom(DrawRecord& r) {
    if (r.kind != DrawKind::Particles) return;
    ParticleArrays& room = spare_.emplace_back();
    room.quads.swap(r.quads);
    room.pixels.swap(r.quadPixels);
    room.boxes.swap(r.quadBoxes);
}

RenderTarget* FrameRecord::stop() {
    RenderTarget* target = target_;
    target_ = nullptr;
    return target;
}

std::vector<PixelRect> FrameRecord::changedRects(const RenderTarget* target, const PixelRect& all,
                                                 ChangedSince changed) {
    if (whole_ || lastTarget_ != target) return {all};
    damage(changed, damageRoom_);
    return damageRegion(damageRoom_, all);
}

std::size_t FrameRecord::steadyDraws() const {
    const std::size_t both = std::min(records_.size(), lastRecords_.size());
    std::size_t i = 0;
    while (i < both && records_[i].sameAs(lastRecords_[i])) ++i;
    return i;
}

void FrameRecord::finish(RenderTarget* target) {
    for (DrawRecord& r : records_) r.texture.reset();  // the next frame compares serials, it needs no texture
    placed_.resize(std::min(placed_.size(), placing_));
    lastRecords_.swap(records_);
    for (DrawRecord& r : records_) keepRoom(r);
    records_.clear();
    lastTarget_ = target;
}

// Every target pixel a draw can reach within its clip, and for a texture the texel-to-pixel transform that
// finds what changed inside it. A draw that reaches past any pixel is dropped here as where it is carried out,
// before its box is made whole pixels.
FrameRecord::Placed FrameRecord::placeDraw(const DrawPlacing& in) {
    Placed p{in, AffineTransform::identity(), PixelRect{}};
    const AffineTransform m = in.worldToPixels * in.nodeToWorld;
    if (in.kind == DrawKind::Fill) {
        p.box = withinPixelRange(m, in.rect) ? roundedPixels(m.apply(in.rect)) : PixelRect{};
    } else {
        PixelRect src{0, 0, in.dataWidth, in.dataHeight};
        const float texel = texelPoints(in.contentWidth, in.dataWidth);
        float w = static_cast<float>(in.dataWidth), h = static_cast<float>(in.dataHeight);  // in texture pixels
        if (in.kind == DrawKind::TextureRect) {
            // As drawTextureRectNow takes the part: held to the texture, to whole pixels.
            const auto within = [](float v, int size) {
                return std::clamp(std::isnan(v) ? 0.0f : v, 0.0f, float(size));
            };
            w = std::ceil(within(in.rect.getMaxX(), in.dataWidth)) -
                std::floor(within(in.rect.getMinX(), in.dataWidth));
            h = std::ceil(within(in.rect.getMaxY(), in.dataHeight)) -
                std::floor(within(in.rect.getMinY(), in.dataHeight));
            src = PixelRect{0, 0, static_cast<int>(w), static_cast<int>(h)};
        }
        p.texelToPixels = m * texelToNode(w * texel, h * texel, in.flippedX, texel);
        p.box = withinPixelRange(p.texelToPixels, Size(w, h)) ? coveredPixels(p.texelToPixels, src, true)
                                                               : PixelRect{};
    }

    p.box = grown(p.box, kDrawReach).intersect(in.clip);
    return p;
}

// The boxes this frame changes against the last one. Both records are walked in step, pairing draws
// that look the same, in order; a draw added or taken away (a particle, a cell) is skipped over by looking a
// few draws ahead. A paired draw adds what changed inside its texture; an unpaired one its whole box. A
// pixel outside every box is then reached by the same draws in the same order as before: it is unchanged.
void FrameRecord::damage(ChangedSince changedSince, std::vector<PixelRect>& boxes) const {
    boxes.clear();
    const std::size_t n = records_.size(), m = lastRecords_.size();
    auto pair = [&](const DrawRecord& now, const DrawRecord& before) {
        if (now.kind == DrawKind::Particles) {
            particleDamage(now, before, boxes);
            return;
        }
        if (now.version == before.version) return;
        const PixelRect changed = now.kind == DrawKind::TextureRect
                                      ? now.box
                                      : changedSince(*now.texture, before.version);
        if (changed.empty()) return;
        boxes.push_back(now.kind == DrawKind::TextureRect
                            ? now.box
                            : grown(coveredPixels(now.texelToPixels, changed, true), kChangeReach)
                                  .intersect(now.clip));
    };
    std::size_t i = 0, j = 0;
    while (i < n && j < m) {
        if (records_[i].looksLike(lastRecords_[j])) {
            pair(records_[i++], lastRecords_[j++]);
            continue;
        }
        std::size_t added = 0, removed = 0;
        for (std::size_t k = 1; k <= kDiffLookahead && !added && !removed; ++k) {
            if (i + k < n && records_[i + k].looksLike(lastRecords_[j])) added = k;
            else if (j + k < m && records_[i].looksLike(lastRecords_[j + k])) removed = k;
        }
        if (!added && !removed) added = removed = 1;  // one draw changed in place
        for (; added > 0; --added) wholeBoxes(records_[i++], boxes);
        for (; removed > 0; --removed) wholeBoxes(lastRecords_[j++], boxes);
    }
    for (; i < n; ++i) wholeBoxes(records_[i], boxes);
    for (; j < m; ++j) wholeBoxes(lastRecords_[j], boxes);
}

}  // namespace lume
