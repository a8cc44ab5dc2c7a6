// Whole-pixel geometry shared by the frame record and the compositor: pixel rectangles, where a transformed
// rectangle lands on a target, and the tolerances that make a float transform count as whole pixels. No pixels.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/base/geometry.h"

namespace lume {

// Half-open pixel rectangle [x0, x1) x [y0, y1), top-left origin.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
    // Inline: the renderer calls these for every draw and piece of a frame.
    PixelRect intersect(const PixelRect& o) const {
        const PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
        return r.empty() ? PixelRect{} : r;
    }
    PixelRect unite(const PixelRect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    bool operator==(const PixelRect&) const = default;
};

// Transforms are computed in float; this much slack still counts as a whole pixel or a unit scale.
constexpr double kWholePixelTolerance = 1e-3;
// Target pixels beyond a draw's box that it may still reach: filtering, and edges rounded to whole pixels.
constexpr int kDrawReach = 2;
// Farther than this from the target's origin nothing can show, and whole-pixel arithmetic (rounding to int,
// adding a width) would overflow: a draw that reaches past it is dropped where it enters, whatever sent it.
constexpr double kMaxPixelCoordinate = 1 << 24;

// lround of a float within 2^31 (a draw's position and size, held within 2^24 pixels): in double, adding a half
// is exact for every such float (checked over all of them), so truncating gives lround's half-away rounding
// without its call, which every particle pays four times.
inline int wholePixel(float v) {
    const double d = v;
    return d >= 0 ? static_cast<int>(d + 0.5) : -static_cast<int>(-d + 0.5);
}

inline bool nearWhole(double v) { return std::fabs(v - std::round(v)) < kWholePixelTolerance; }
inline bool nearUnit(double v) { return std::fabs(std::fabs(v) - 1.0) < kWholePixelTolerance; }
inline bool nearZero(double v) { return std::fabs(v) < kWholePixelTolerance; }

// Bit for bit: a float compared by value would let -0 stand for 0. (memcpy, not std::bit_cast: the browser
// build's library has no bit_cast.)
inline bool sameBits(float x, float y) {
    std::uint32_t a, b;
    std::memcpy(&a, &x, sizeof a);
    std::memcpy(&b, &y, sizeof b);
    return a == b;
}
inline bool sameBits(const AffineTransform& x, const AffineTransform& y) {
    return sameBits(x.a, y.a) && sameBits(x.b, y.b) && sameBits(x.c, y.c) && sameBits(x.d, y.d) &&
           sameBits(x.tx, y.tx) && sameBits(x.ty, y.ty);
}
inline bool sameBits(const Rect& x, const Rect& y) {
    return sameBits(x.origin.x, y.origin.x) && sameBits(x.origin.y, y.origin.y) &&
           sameBits(x.size.width, y.size.width) && sameBits(x.size.height, y.size.height);
}


// The target pixels that a source rectangle can touch through m.
inline PixelRect coveredPixels(const AffineTransform& m, const PixelRect& src, bool filtered) {
    const Rect r = m.apply(Rect(static_cast<float>(src.x0), static_cast<float>(src.y0),
                                static_cast<float>(src.width()), static_cast<float>(src.height())));
    // Filtering reaches half a source pixel beyond the edge; one target pixel of margin covers it.
    const int pad = filtered ? 1 : 0;
    return PixelRect{static_cast<int>(std::floor(r.getMinX() + kWholePixelTolerance)) - pad,
                     static_cast<int>(std::floor(r.getMinY() + kWholePixelTolerance)) - pad,
                     static_cast<int>(std::ceil(r.getMaxX() - kWholePixelTolerance)) + pad,
                     static_cast<int>(std::ceil(r.getMaxY() - kWholePixelTolerance)) + pad};
}

// Largest scale the transform applies to either source axis.
inline double largestScale(const AffineTransform& m) {
    return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
}

// r without c, as up to four rectangles appended to out.
inline void subtract(const PixelRect& r, const PixelRect& c, std::vector<PixelRect>& out) {
    const PixelRect hit = r.intersect(c);
    if (hit.empty()) {
        out.push_back(r);
        return;
    }
    if (r.y0 < hit.y0) out.push_back(PixelRect{r.x0, r.y0, r.x1, hit.y0});
    if (hit.y1 < r.y1) out.push_back(PixelRect{r.x0, hit.y1, r.x1, r.y1});
    if (r.x0 < hit.x0) out.push_back(PixelRect{r.x0, hit.y0, hit.x0, hit.y1});
    if (hit.x1 < r.x1) out.push_back(PixelRect{hit.x1, hit.y0, r.x1, hit.y1});
}

// Texture pixel (u, v), y down, to node point: row 0 is the top of the content rectangle of width x height points,
// one texture pixel texelPoints points (less than one for a picture of the dense set).
inline AffineTransform texelToNode(float width, float height, bool flippedX, float texelPoints = 1.0f) {
    const float s = texelPoints;
    return flippedX ? AffineTransform{-s, 0, 0, -s, width, height} : AffineTransform{s, 0, 0, -s, 0, height};
}

// Points per texture pixel of content `contentWidth` points wide held in dataWidth pixels.
inline float texelPoints(float contentWidth, int dataWidth) {
    return dataWidth > 0 ? contentWidth / static_cast<float>(dataWidth) : 1.0f;
}

// The rectangle carried by m stays finite and within reach, in every corner.
inline bool withinPixelRange(const AffineTransform& m, const Rect& r) {
    const double xs[2] = {r.getMinX(), r.getMaxX()}, ys[2] = {r.getMinY(), r.getMaxY()};
    for (double x : xs) {
        for (double y : ys) {
            const double px = m.a * x + m.c * y + m.tx, py = m.b * x + m.d * y + m.ty;
            if (!(std::fabs(px) <= kMaxPixelCoordinate && std::fabs(py) <= kMaxPixelCoordinate)) return false;
        }
    }
    return true;
}

inline bool withinPixelRange(const AffineTransform& m, Size content) {
    return withinPixelRange(m, Rect(0, 0, content.width, content.height));
}

// For an upright m (no turn: a particle), what coveredPixels gives for content of size, or nothing when a corner
// is out of reach as withinPixelRange has it, in a few operations; false for any other m. The boxes only bound
// what a draw can reach (they are grown by its reach), so the float rounding of these sums needs no match.
inline bool uprightBox(const AffineTransform& m, Size size, PixelRect& box) {
    if (m.b != 0 || m.c != 0) return false;
    box = PixelRect{};
    const double xs[2] = {m.tx, static_cast<double>(m.a) * size.width + m.tx};
    const double ys[2] = {m.ty, static_cast<double>(m.d) * size.height + m.ty};
    for (const double v : {xs[0], xs[1], ys[0], ys[1]}) {
        if (!(std::fabs(v) <= kMaxPixelCoordinate)) return true;
    }
    const float x0 = m.tx, x1 = m.a * size.width + m.tx, y0 = m.ty, y1 = m.d * size.height + m.ty;
    box = PixelRect{static_cast<int>(std::floor(std::min(x0, x1) + kWholePixelTolerance)) - 1,
                    static_cast<int>(std::floor(std::min(y0, y1) + kWholePixelTolerance)) - 1,
                    static_cast<int>(std::ceil(std::max(x0, x1) - kWholePixelTolerance)) + 1,
                    static_cast<int>(std::ceil(std::max(y0, y1) - kWholePixelTolerance)) + 1};
    return true;
}

// Rounded to whole pixels, held within reach first; not a number gives nothing.
inline PixelRect roundedPixels(const Rect& r) {
    const double v[4] = {r.getMinX(), r.getMinY(), r.getMaxX(), r.getMaxY()};
    int out[4];
    for (int i = 0; i < 4; ++i) {
        if (std::isnan(v[i])) return PixelRect{};
        out[i] = static_cast<int>(std::lround(std::clamp(v[i], -kMaxPixelCoordinate, kMaxPixelCoordinate)));
    }
    return PixelRect{out[0], out[1], out[2], out[3]};
}

inline PixelRect grown(const PixelRect& r, int by) {
    return r.empty() ? r : PixelRect{r.x0 - by, r.y0 - by, r.x1 + by, r.y1 + by};
}

// Where a whole texture of width x height texels, carried upright by m (texels to target pixels) into a target whose
// world-to-pixels transform is frame, is put on whole pixels: at unit scale on a fractional position, or at the
// frame's own scale (its pixels per point times pointsPerTexel), each edge moved to the nearest pixel boundary
// (lands is empty when it is thinner than half a pixel). False for a draw of any other kind (turned, scaled by
// the node), and for one that is already a plain copy unless plainCopies (a flipped draw's upright twin: drawn
// mirrored, it is no plain copy).
inline bool landsOnWholePixels(const AffineTransform& m, const AffineTransform& frame, double pointsPerTexel,
                               int width, int height, PixelRect& lands, bool plainCopies = false) {
    if (!nearZero(m.b) || !nearZero(m.c) || m.a <= 0 || m.d <= 0) return false;
    const bool unit = nearUnit(m.a) && nearUnit(m.d);
    if (unit && nearWhole(m.tx) && nearWhole(m.ty) && !plainCopies) return false;
    const double frameX = std::hypot(frame.a, frame.b), frameY = std::hypot(frame.c, frame.d);
    const bool frameScale = std::fabs(m.a - frameX * pointsPerTexel) < kWholePixelTolerance &&
                            std::fabs(m.d - frameY * pointsPerTexel) < kWholePixelTolerance;
    if (!unit && !frameScale) return false;
    const int x0 = static_cast<int>(std::lround(m.tx)), y0 = static_cast<int>(std::lround(m.ty));
    lands = PixelRect{x0, y0, static_cast<int>(std::lround(m.tx + m.a * width)),
                      static_cast<int>(std::lround(m.ty + m.d * height))};
    if (lands.empty()) lands = PixelRect{};
    return true;
}

inline long long areaOf(const PixelRect& r) { return r.empty() ? 0 : static_cast<long long>(r.width()) * r.height(); }


}  // namespace lume
