// The overlay is drawn on a clear layer of its own, with the frame's damage tracking, and blended over a copy
// of the frame only where either changed.
#include "hosts/desktop/frame_overlay.h"

#include <algorithm>
#include <cstring>

namespace lume {

namespace {

// Premultiplied over, onto an opaque pixel.
std::uint32_t over(std::uint32_t top, std::uint32_t below) {
    const std::uint32_t alpha = top >> 24;
    if (alpha == 0) return below;
    if (alpha == 255) return top;
    const std::uint32_t keep = 255 - alpha;
    auto channel = [&](int shift) {
        const std::uint32_t t = (top >> shift) & 0xff, b = (below >> shift) & 0xff;
        return std::min<std::uint32_t>(255, t + (b * keep + 127) / 255) << shift;
    };
    return 0xff000000u | channel(16) | channel(8) | channel(0);
}

// The rectangle cut to whole pixels inside the picture; empty when nothing is left.
bool clipToPicture(const Rect& r, int width, int height, int& x0, int& y0, int& x1, int& y1) {
    x0 = std::max(0, static_cast<int>(r.getMinX()));
    y0 = std::max(0, static_cast<int>(r.getMinY()));
    x1 = std::min(width, static_cast<int>(r.getMaxX() + 0.999f));
    y1 = std::min(height, static_cast<int>(r.getMaxY() + 0.999f));
    return x1 > x0 && y1 > y0;
}

}  // namespace

void FrameOverlay::blendInto(const std::uint32_t* frame, const Rect& area) {
    int x0, y0, x1, y1;
    if (!clipToPicture(area, width_, height_, x0, y0, x1, y1)) return;
    const std::uint32_t* layer = layer_.pixels();
    for (int y = y0; y < y1; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
        if (!layerShows_) {
            std::memcpy(&shown_[row + x0], frame + row + x0, static_cast<std::size_t>(x1 - x0) * 4);
            continue;
        }
        for (int x = x0; x < x1; ++x) shown_[row + x] = over(layer[row + x], frame[row + x]);
    }
}

const std::uint32_t* FrameOverlay::compose(const std::uint32_t* frame, int width, int height,
                                           const AffineTransform& designToPixels, const Rect& viewport,
                                           const Painter& paint, std::vector<Rect>& changed) {
    if (!frame || width <= 0 || height <= 0) return frame;
    const bool resized = width != width_ || height != height_;
    const bool whole = resized || !(designToPixels == lastTransform_) || !(viewport == lastViewport_);
    if (resized) {
        width_ = width;
        height_ = height;
        layer_.resize(width, height);
        shown_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        shownStale_ = true;
    }
    lastTransform_ = designToPixels;
    lastViewport_ = viewport;

    renderer_.beginFrame(layer_.target(), whole);
    renderer_.pushTarget(layer_.target(), designToPixels, viewport);
    const bool drew = paint && paint(renderer_);
    renderer_.popTarget();
    const std::vector<Rect> layerChanged = renderer_.endFrame(Color4B{0, 0, 0, 0});
    const bool wasShowing = layerShows_;
    layerShows_ = drew;
    // A frame whose overlay is empty both now and before goes to the window as it is.
    if (!drew && !wasShowing) {
        shownStale_ = true;
        return frame;
    }
    if (shownStale_) {
        changed.assign(1, Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
        shownStale_ = false;
    } else {
        changed.insert(changed.end(), layerChanged.begin(), layerChanged.end());
    }
    for (const Rect& area : changed) blendInto(frame, area);
    return shown_.data();
}

}  // namespace lume
