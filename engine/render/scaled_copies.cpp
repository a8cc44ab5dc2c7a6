// Halvings and resampled copies made for a draw, band by band as far as draws read them.
#include "engine/render/scaled_copies.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace lume {

namespace {
// Below this scale a texture is drawn from its halvings, so small copies average instead of skipping pixels.
constexpr double kMipThreshold = 0.5;
// A resampled copy up to this size is made whole at once; a larger one band by band, as far as draws read it.
constexpr std::size_t kWholeCopyBytes = std::size_t{1} << 20;
// A filtered draw larger than this is filtered every time: the copies are for buttons, and the dress-up's scaled
// clothes and cells kept as copies held 5.7 MB more at 1536 x 2048 (at 256 x 256).
constexpr long long kMaxPlacedPixels = 96 * 96;

// A copy of w x h pixels made whole at once: fill writes every pixel, then its tiles and bounds are measured exactly.
template <class Fill>
std::shared_ptr<DerivedImage> wholeCopy(int w, int h, Fill fill) {
    auto copy = std::make_shared<DerivedImage>(w, h);
    copy->bounds = PixelRect{};  // grown by each band's inked pixels
    copy->bandsMade.assign(static_cast<std::size_t>(copy->bandCount()), 1);
    fill(*copy);
    for (int band = 0; band < copy->bandCount(); ++band) {
        const PixelRect rows = copy->bandRect(band);
        copy->measureBand(copy->pixels.get() + static_cast<std::size_t>(rows.y0) * copy->width, rows, true);
    }
    copy->measured();
    return copy;
}
}  // namespace

Source ScaledCopies::sourceFor(const TextureData& data, const AffineTransform& texelToPixels, bool tiles,
                               int* levelOut) {
    Source s{data.image, data.isOpaque() ? data.opaqueImage : nullptr, data.opaqueBounds(), texelToPixels,
             tiles ? gridOf(data) : TileGrid{}, nullptr};
    double scale = largestScale(texelToPixels);
    int level = 0;
    while (scale < kMipThreshold && level < data.maxMipLevel()) {
        scale *= 2;
        ++level;
    }
    if (levelOut) *levelOut = level;
    if (level == 0) return s;
    const DerivedImage* m = data.mip(level, &budget_);
    const float step = static_cast<float>(1 << level);
    return Source{m->image, nullptr, m->bounds, texelToPixels * AffineTransform::scaling(step, step), TileGrid{},
                  nullptr};
}

std::shared_ptr<DerivedImage> ScaledCopies::scaledCopy(const TextureData& data, int w, int h) {
    std::shared_ptr<DerivedImage> copy = data.scaledCopy(w, h);
    if (copy) data.noteShown(budget_);
    if (copy && copy->stale.empty()) return copy;
    PixelRect region{0, 0, w, h};
    const bool fresh = !copy;
    if (fresh) {
        copy = std::make_shared<DerivedImage>(w, h);
        copy->fromHalvings = copySource(data, w, h).image != data.image;
        copy->bounds = PixelRect{};  // grown by each band's inked pixels
        const bool whole = static_cast<std::size_t>(w) * h * sizeof(std::uint32_t) <= kWholeCopyBytes;
        copy->bandsMade.assign(static_cast<std::size_t>(copy->bandCount()), whole ? 1 : 0);
    } else {
        // A texture pixel reaches the copy pixels whose bilinear footprint holds it: its own span, plus
        // half a source pixel and one copy pixel of filter reach on each side.
        const double sx = static_cast<double>(w) / data.width, sy = static_cast<double>(h) / data.height;
        const int reach = static_cast<int>(std::ceil(std::max(sx, sy) / 2)) + 2;
        const PixelRect& t = copy->stale;
        region = PixelRect{static_cast<int>(std::floor(t.x0 * sx)) - reach,
                           static_cast<int>(std::floor(t.y0 * sy)) - reach,
                           static_cast<int>(std::ceil(t.x1 * sx)) + reach,
                           static_cast<int>(std::ceil(t.y1 * sy)) + reach}
                     .intersect(region);
        copy->stale = PixelRect{};
    }
    takeIn(data, *copy, region, fresh);
    if (fresh && keepNew_) data.storeScaledCopy(copy, budget_);
    return copy;
}

std::shared_ptr<DerivedImage> ScaledCopies::mirroredCopy(const TextureData& data, int w, int h) {
    const CopyKey key{w, h, true};
    if (std::shared_ptr<DerivedImage> kept = data.keptCopy(key)) {
        data.noteShown(budget_);
        return kept;
    }
    const std::uint32_t* upright = data.pixels.get();
    std::shared_ptr<DerivedImage> plain;  // held while its rows are read
    if (w != data.width || h != data.height) {
        plain = scaledCopy(data, w, h);
        makeRows(data, *plain, 0, h);
        upright = plain->pixels.get();
    }
    std::shared_ptr<DerivedImage> copy = wholeCopy(w, h, [&](DerivedImage& mirror) {
        const auto width = static_cast<std::size_t>(w);
        for (std::size_t y = 0; y < static_cast<std::size_t>(h); ++y)
            std::reverse_copy(upright + y * width, upright + (y + 1) * width, mirror.pixels.get() + y * width);
    });
    if (keepNew_) data.storeCopy(key, copy, budget_);
    return copy;
}

std::shared_ptr<DerivedImage> ScaledCopies::placedCopy(const TextureData& data, const AffineTransform& texelToPixels,
                                                      PixelRect& box) {
    int level = 0;
    const Source s = sourceFor(data, texelToPixels, false, &level);
    Placement p;
    if (s.bounds.empty() || !place(s.toPixels, p) || p.offsetOnly || p.nearest) return nullptr;
    box = coveredPixels(s.toPixels, s.bounds, true);
    if (box.empty() || areaOf(box) > kMaxPlacedPixels) return nullptr;
    // Copy pixel (x, y) is target pixel (x + x0, y + y0): the transform from the copy's pixel centres to the source
    // is the draw's with its translation moved by whole pixels, exact in fixed point, so an equal key samples the
    // same texels with the same weights wherever the draw stands.
    CopyKey key{box.width(), box.height(), false, level, {}};
    const pixman_transform_t& inv = p.inverse;
    for (int row = 0; row < 2; ++row) {
        const std::int64_t moved = std::int64_t{inv.matrix[row][2]} + std::int64_t{inv.matrix[row][0]} * box.x0 +
                                   std::int64_t{inv.matrix[row][1]} * box.y0;
        if (moved < INT32_MIN || moved > INT32_MAX) return nullptr;
        key.placing[static_cast<std::size_t>(row) * 3] = inv.matrix[row][0];
        key.placing[static_cast<std::size_t>(row) * 3 + 1] = inv.matrix[row][1];
        key.placing[static_cast<std::size_t>(row) * 3 + 2] = static_cast<pixman_fixed_t>(moved);
    }
    if (inv.matrix[2][0] != 0 || inv.matrix[2][1] != 0 || inv.matrix[2][2] != pixman_fixed_1) return nullptr;
    if (std::shared_ptr<DerivedImage> kept = data.keptCopy(key)) {
        data.noteShown(budget_);
        return kept;
    }
    const std::pair<std::uint64_t, CopyKey> asked{data.serial, key};
    if (std::find(asked_.begin(), asked_.end(), asked) == asked_.end()) {
        asked_[nextAsked_] = asked;
        nextAsked_ = (nextAsked_ + 1) % asked_.size();
        return nullptr;
    }
    // A source composite writes every pixel of the box: the values the draw's own filter fetches, as over blends them.
    std::shared_ptr<DerivedImage> copy = wholeCopy(box.width(), box.height(), [&](DerivedImage& placed) {
        compositor_.composite(PIXMAN_OP_SRC, s, p, nullptr, placed.image, box, box.x0, box.y0);
    });
    if (keepNew_) data.storeCopy(key, copy, budget_);
    return copy;
}

Source ScaledCopies::copySource(const TextureData& data, int w, int h) {
    return sourceFor(data,
                     AffineTransform::scaling(static_cast<float>(static_cast<double>(w) / data.width),
                                              static_cast<float>(static_cast<double>(h) / data.height)),
                     false);
}

void ScaledCopies::resample(const TextureData& data, const DerivedImage& copy, const PixelRect& area,
                            pixman_image_t* dst, int offY) {
    if (area.empty()) return;
    const Source s = copySource(data, copy.width, copy.height);
    if (s.image == data.image && copy.width * 2 == data.width && copy.height * 2 == data.height) {
        // Exactly half the size (a phone at half the design size): the filter's samples all fall midway
        // between four pixels, a plain average, which the row kernel makes several times faster.
        const auto outStride = static_cast<std::size_t>(pixman_image_get_stride(dst)) / 4;
        const auto dataStride = static_cast<std::size_t>(data.width);
        auto* out = reinterpret_cast<std::uint32_t*>(pixman_image_get_data(dst));
        rows::halveTruncating(
            rows::Block{out + static_cast<std::size_t>(area.y0 - offY) * outStride + area.x0, outStride},
            rows::ConstBlock{data.pixels.get() + static_cast<std::size_t>(2 * area.y0) * dataStride + 2 * area.x0,
                             dataStride},
            static_cast<std::size_t>(area.width()), static_cast<std::size_t>(area.height()));
        return;
    }
    Placement p;
    if (!place(s.toPixels, p)) return;
    // Edge pixels repeat outwards, so the copy keeps the texture's hard edges instead of fading them.
    pixman_image_set_repeat(s.image, PIXMAN_REPEAT_PAD);
    compositor_.composite(PIXMAN_OP_SRC, s, p, nullptr, dst, area, 0, offY);
    pixman_image_set_repeat(s.image, PIXMAN_REPEAT_NONE);
}

void ScaledCopies::takeIn(const TextureData& data, DerivedImage& copy, const PixelRect& region, bool fresh) {
    const int firstBand = region.empty() ? 0 : region.y0 / kOpaqueTileSize;
    const int endBand = region.empty() ? 0 : (region.y1 - 1) / kOpaqueTileSize + 1;
    for (int band = firstBand; band < endBand;) {
        if (copy.bandsMade[static_cast<std::size_t>(band)]) {
            int end = band + 1;
            while (end < endBand && copy.bandsMade[static_cast<std::size_t>(end)]) ++end;
            const PixelRect run = region.intersect(PixelRect{0, band * kOpaqueTileSize, copy.width,
                                                             copy.bandRect(end - 1).y1});
            resample(data, copy, run, copy.image, 0);
            for (; band < end; ++band) {
                const PixelRect rows = copy.bandRect(band);
                copy.measureBand(copy.pixels.get() + static_cast<std::size_t>(rows.y0) * copy.width,
                                 region.intersect(rows), fresh);
            }
            continue;
        }
        // Whole tiles of the band, as measuring reads them; the rest of the scratch rows is never looked at.
        const PixelRect rows = copy.bandRect(band);
        const PixelRect part = region.intersect(rows);
        const PixelRect tiles{part.x0 / kOpaqueTileSize * kOpaqueTileSize, rows.y0,
                              std::min((part.x1 - 1) / kOpaqueTileSize * kOpaqueTileSize + kOpaqueTileSize,
                                       copy.width),
                              rows.y1};
        pixman_image_t* scratchRows = compositor_.scratch(rows);
        resample(data, copy, tiles, scratchRows, rows.y0);
        pixman_image_unref(scratchRows);
        copy.measureBand(compositor_.scratchPixels(), part, fresh);
        ++band;
    }
    copy.measured();
}

void ScaledCopies::makeRows(const TextureData& data, DerivedImage& copy, int y0, int y1) {
    y0 = std::max(y0, 0);
    y1 = std::min(y1, copy.height);
    if (y0 >= y1) return;
    bool grew = false;
    for (int band = y0 / kOpaqueTileSize; band <= (y1 - 1) / kOpaqueTileSize;) {
        if (copy.bandsMade[static_cast<std::size_t>(band)]) {
            ++band;
            continue;
        }
        int end = band;
        while (end <= (y1 - 1) / kOpaqueTileSize && !copy.bandsMade[static_cast<std::size_t>(end)])
            copy.bandsMade[static_cast<std::size_t>(end++)] = 1;
        resample(data, copy, PixelRect{0, band * kOpaqueTileSize, copy.width, copy.bandRect(end - 1).y1},
                 copy.image, 0);
        band = end;
        grew = true;
    }
    if (grew) data.keepWithinBudget();
}

}  // namespace lume
