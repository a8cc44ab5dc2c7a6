// Which draws lie wholly under a later opaque one, and letting their pictures go while they stay there.
#include "engine/render/under_cover.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/composite_paths.h"

namespace lume {

namespace {

bool within(const PixelRect& inner, const PixelRect& outer) {
    return inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}

// Draw c paints every pixel of box with the opaque pixels of its picture.
bool hides(const DrawRecord& c, const PixelRect& box) {
    if (c.kind != DrawKind::Texture || !c.texture || c.opacity != 255 || !within(box, c.box)) return false;
    pixman_op_t op;
    if (!toOperator(c.blend, op) || op != PIXMAN_OP_OVER) return false;
    // Its own opacity is known only once decoded; a pending cover is taken as not opaque.
    if (!c.texture->isDecoded()) return false;
    Placement p;
    if (place(c.texelToPixels, p) && p.offsetOnly)
        return c.texture->isOpaqueOver(Rect(static_cast<float>(box.x0 - p.dx), static_cast<float>(box.y0 - p.dy),
                                            static_cast<float>(box.width()), static_cast<float>(box.height())));
    // Put on whole pixels from a copy resampled with its edges padded (a layer of the dense set in a snapshot or on
    // a screen of another scale): each copy pixel is opaque where every texel under its filter is.
    const TextureData& data = c.texture->dataAsItIs();
    PixelRect lands;
    if (c.kind != DrawKind::Texture || c.flippedX ||
        !landsOnWholePixels(c.texelToPixels, c.worldToPixels, c.texture->pointsPerPixel(), data.width, data.height,
                            lands) ||
        !within(box, lands))
        return false;
    const double sx = static_cast<double>(data.width) / lands.width();
    const double sy = static_cast<double>(data.height) / lands.height();
    // A shrink's filter reaches a texel past the pixel's own span, and past a halving's when it is drawn from one.
    const int reachX = static_cast<int>(std::ceil(sx)) + 1, reachY = static_cast<int>(std::ceil(sy)) + 1;
    const PixelRect texels = PixelRect{static_cast<int>(std::floor((box.x0 - lands.x0) * sx)) - reachX,
                                       static_cast<int>(std::floor((box.y0 - lands.y0) * sy)) - reachY,
                                       static_cast<int>(std::ceil((box.x1 - lands.x0) * sx)) + reachX,
                                       static_cast<int>(std::ceil((box.y1 - lands.y0) * sy)) + reachY}
                                 .intersect(PixelRect{0, 0, data.width, data.height});
    return c.texture->isOpaqueOver(Rect(static_cast<float>(texels.x0), static_cast<float>(texels.y0),
                                        static_cast<float>(texels.width()), static_cast<float>(texels.height())));
}

}  // namespace

std::vector<std::size_t> coveringDraws(const std::vector<DrawRecord>& draws) {
    std::vector<std::size_t> cover(draws.size(), kNotCovered);
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const DrawRecord& r = draws[i];
        if (!r.texture || !r.texture->canLetGoOfPixels() || r.box.empty()) continue;
        for (std::size_t j = i + 1; j < draws.size(); ++j)
            if (hides(draws[j], r.box)) {
                cover[i] = j;
                break;
            }
    }
    return cover;
}

void letGoOfLongCovered(const std::vector<DrawRecord>& draws, const std::vector<std::size_t>& cover) {
    // Only pictures decoded on use are counted, a handful of a frame's draws: a flat list of them, each with
    // whether any of its draws shows, costs less than sets of every texture drawn.
    std::vector<std::pair<Texture2D*, bool>> pictures;
    for (std::size_t i = 0; i < draws.size(); ++i) {
        Texture2D* t = draws[i].texture.get();
        if (!t || !t->canLetGoOfPixels()) continue;
        auto it = std::find_if(pictures.begin(), pictures.end(), [t](const auto& p) { return p.first == t; });
        if (it == pictures.end()) it = pictures.insert(pictures.end(), {t, false});
        it->second = it->second || cover[i] == kNotCovered;
    }
    for (const auto& [t, shown] : pictures) {
        if (shown) {
            t->setFramesUnderCover(0);
            continue;
        }
        // Kept at the mark while it stays hidden, so a scene's start knows to leave it in its file.
        const int frames = std::min(t->framesUnderCover() + 1, kFramesUnderCoverBeforeLetGo);
        t->setFramesUnderCover(frames);
        if (frames >= kFramesUnderCoverBeforeLetGo) t->letGoOfPixels();
    }
}

}  // namespace lume
