// The letterbox drawn from the scene's backdrop: found by a rule every scene meets, softened once per picture, and
// drawn into the bars only, so the design area and every coordinate stay exactly as they were.
#include "engine/platform/letterbox_fill.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

namespace lume {

namespace {

// How far short of the design area's edge (in points) a picture may end and still count as covering it: a
// backdrop placed by scale factors computed in floats lands within a hair of the edge.
constexpr float kCoverSlackPoints = 0.5f;
// Passes of a three-texel box blur over the averaged copy: two make a soft tent with no blocks left in it.
constexpr int kBlurPasses = 2;
// What the bars keep of the backdrop's brightness, so the game's own area stands out from them.
constexpr float kBarBrightness = 0.8f;

bool covers(const Rect& box, Size design) {
    return box.getMinX() <= kCoverSlackPoints && box.getMinY() <= kCoverSlackPoints &&
           box.getMaxX() >= design.width - kCoverSlackPoints && box.getMaxY() >= design.height - kCoverSlackPoints;
}

// In the order Node::visit draws.
bool findIn(const Node& node, const AffineTransform& parentToWorld, Size design, Backdrop& found) {
    if (!node.isVisible()) return false;
    const AffineTransform toWorld = parentToWorld * node.getNodeToParentTransform();
    return walkInDrawOrder(
        node.getChildren(), [&](const Node* child) { return findIn(*child, toWorld, design, found); },
        [&] {
            const auto* sprite = dynamic_cast<const Sprite*>(&node);
            const Texture2D* picture = sprite ? sprite->getTexture() : nullptr;
            if (!picture || picture->isEmpty() || sprite->getOpacity() == 0 ||
                !covers(toWorld.apply(Rect(Vec2(), picture->getContentSize())), design))
                return false;
            found = Backdrop{sprite, toWorld};
            return true;
        });
}

struct Rgb {
    float r = 0, g = 0, b = 0;
};

// One pass of a three-texel box blur along rows (step 1) or columns (step = width), the rim repeated.
void blurLine(std::vector<Rgb>& texels, int count, int lines, int step, int lineStep) {
    std::vector<Rgb> line(static_cast<std::size_t>(count));
    for (int l = 0; l < lines; ++l) {
        Rgb* first = &texels[static_cast<std::size_t>(l) * lineStep];
        for (int i = 0; i < count; ++i) line[i] = first[static_cast<std::size_t>(i) * step];
        for (int i = 0; i < count; ++i) {
            const Rgb& a = line[std::max(i - 1, 0)];
            const Rgb& b = line[i];
            const Rgb& c = line[std::min(i + 1, count - 1)];
            first[static_cast<std::size_t>(i) * step] = Rgb{(a.r + b.r + c.r) / 3, (a.g + b.g + c.g) / 3,
                                                            (a.b + b.b + c.b) / 3};
        }
    }
}

std::uint32_t opaquePixel(const Rgb& c) {
    auto channel = [](float v) {
        return static_cast<std::uint32_t>(std::clamp(std::lround(v * kBarBrightness), 0L, 255L));
    };
    return 0xff000000u | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

}  // namespace

Backdrop findBackdrop(const Node& scene, Size design) {
    Backdrop found;
    findIn(scene, AffineTransform::identity(), design, found);
    return found;
}

std::vector<Rect> letterboxBars(Size framePixels, const Rect& viewportPixels) {
    const int w = static_cast<int>(framePixels.width), h = static_cast<int>(framePixels.height);
    // Rounded as the frame rounds its clip to the design area, so bars and design area meet without a seam.
    auto edge = [](float v, int limit) { return std::clamp(static_cast<int>(std::lround(v)), 0, limit); };
    const int x0 = edge(viewportPixels.getMinX(), w), x1 = std::max(x0, edge(viewportPixels.getMaxX(), w));
    const int y0 = edge(viewportPixels.getMinY(), h), y1 = std::max(y0, edge(viewportPixels.getMaxY(), h));
    std::vector<Rect> bars;
    auto add = [&bars](int x, int y, int bw, int bh) {
        if (bw > 0 && bh > 0)
            bars.emplace_back(static_cast<float>(x), static_cast<float>(y), static_cast<float>(bw),
                              static_cast<float>(bh));
    };
    add(0, 0, w, y0);
    add(0, y1, w, h - y1);
    add(0, y0, x0, y1 - y0);
    add(x1, y0, w - x1, y1 - y0);
    return bars;
}

Texture2D* softenedCopy(const Texture2D& picture) {
    const std::uint32_t* src = picture.pixels();
    if (picture.isEmpty() || !src) return Texture2D::createEmpty();
    const int tw = picture.getPixelsWide(), th = picture.getPixelsHigh();
    const int iw = (tw + kSoftenedCellPixels - 1) / kSoftenedCellPixels;
    const int ih = (th + kSoftenedCellPixels - 1) / kSoftenedCellPixels;
    // Premultiplied channels averaged as they are: a clear pixel counts as black, as over the frame's black.
    std::vector<Rgb> texels(static_cast<std::size_t>(iw) * ih);
    std::vector<int> counts(texels.size(), 0);
    for (int y = 0; y < th; ++y) {
        const std::uint32_t* row = src + static_cast<std::size_t>(y) * tw;
        Rgb* cells = &texels[static_cast<std::size_t>(y / kSoftenedCellPixels) * iw];
        int* cellCounts = &counts[static_cast<std::size_t>(y / kSoftenedCellPixels) * iw];
        for (int x = 0; x < tw; ++x) {
            const std::uint32_t p = row[x];
            Rgb& c = cells[x / kSoftenedCellPixels];
            c.r += static_cast<float>(p >> 16 & 0xffu);
            c.g += static_cast<float>(p >> 8 & 0xffu);
            c.b += static_cast<float>(p & 0xffu);
            ++cellCounts[x / kSoftenedCellPixels];
        }
    }
    for (std::size_t i = 0; i < texels.size(); ++i) {
        const float n = static_cast<float>(counts[i]);
        texels[i] = Rgb{texels[i].r / n, texels[i].g / n, texels[i].b / n};
    }
    for (int pass = 0; pass < kBlurPasses; ++pass) {
        blurLine(texels, iw, ih, 1, iw);
        blurLine(texels, ih, iw, iw, 1);
    }
    const int m = kSoftenedMarginTexels;
    const int ow = iw + 2 * m, oh = ih + 2 * m;
    auto out = std::make_unique<std::uint32_t[]>(static_cast<std::size_t>(ow) * oh);
    for (int y = 0; y < oh; ++y) {
        const int sy = std::clamp(y - m, 0, ih - 1);
        for (int x = 0; x < ow; ++x)
            out[static_cast<std::size_t>(y) * ow + x] =
                opaquePixel(texels[static_cast<std::size_t>(sy) * iw + std::clamp(x - m, 0, iw - 1)]);
    }
    return Texture2D::createWithPixels(ow, oh, std::move(out));
}

void LetterboxFill::forget() {
    softened_.reset();
    pictures_.clear();
    bars_.clear();
}

const std::vector<RefPtr<Texture2D>>& LetterboxFill::barPictures(const Backdrop& backdrop, Size design,
                                                                 Size framePixels, const std::vector<Rect>& bars) {
    const Texture2D& picture = *backdrop.sprite->getTexture();
    const std::uint64_t serial = picture.identity(), version = picture.observeVersion();
    if (!softened_ || serial != serial_ || version != version_) {
        softened_.reset(softenedCopy(picture));
        serial_ = serial;
        version_ = version;
        pictures_.clear();
    }
    const bool flipped = backdrop.sprite->isFlippedX();
    if (!pictures_.empty() && bars == bars_ && backdrop.nodeToWorld == placement_ && flipped == flipped_)
        return pictures_;
    pictures_.clear();
    bars_ = bars;
    placement_ = backdrop.nodeToWorld;
    flipped_ = flipped;
    const Texture2D& soft = *softened_;
    if (soft.isEmpty()) return pictures_;
    // The design area scaled about the frame's centre until it covers the whole frame, y turned down.
    const float cover = std::max(framePixels.width / design.width, framePixels.height / design.height);
    const AffineTransform designToCover{cover,
                                        0,
                                        0,
                                        -cover,
                                        framePixels.width / 2 - design.width / 2 * cover,
                                        framePixels.height / 2 + design.height / 2 * cover};
    // The softened copy's picture texels laid over the backdrop's, its margin beyond them.
    const float m = static_cast<float>(kSoftenedMarginTexels);
    const AffineTransform softToBackdrop =
        AffineTransform::scaling(picture.getContentSize().width / (soft.getContentSize().width - 2 * m),
                                 picture.getContentSize().height / (soft.getContentSize().height - 2 * m)) *
        AffineTransform::translation(-m, -m);
    const AffineTransform softToPixels = designToCover * backdrop.nodeToWorld * softToBackdrop;
    Renderer maker;  // draws into the pictures at once, apart from the frame being recorded
    for (const Rect& bar : bars) {
        RefPtr<Texture2D> shown(Texture2D::createBlank(static_cast<int>(bar.size.width),
                                                       static_cast<int>(bar.size.height)));
        maker.pushTarget(shown->renderTarget(), AffineTransform::translation(-bar.origin.x, -bar.origin.y));
        maker.drawTexture(soft, softToPixels, 255, kBlendAlphaPremultiplied, flipped);
        maker.popTarget();
        pictures_.push_back(std::move(shown));
    }
    return pictures_;
}

void LetterboxFill::draw(Renderer& r, RenderTarget* frame, const Node* shown, Size design, Size framePixels,
                         const Rect& viewportPixels, float black) {
    const std::vector<Rect> bars = letterboxBars(framePixels, viewportPixels);
    const Backdrop backdrop = bars.empty() || !shown ? Backdrop{} : findBackdrop(*shown, design);
    if (!backdrop.sprite) {
        forget();  // black bars, or none: no picture is kept for them
        return;
    }
    const std::vector<RefPtr<Texture2D>>& pictures = barPictures(backdrop, design, framePixels, bars);
    // The fade's black over the bars is the picture let through less over the frame's black: one pass, not two.
    const auto fade = static_cast<std::uint8_t>(std::clamp(black, 0.0f, 1.0f) * 255.0f + 0.5f);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Rect& bar = bars[i];
        r.pushTarget(frame, AffineTransform::identity(), bar);
        // A picture's top row at the bar's top: node space has y up, the frame's pixels y down.
        r.drawTexture(*pictures[i], AffineTransform{1, 0, 0, -1, bar.origin.x, bar.getMaxY()},
                      static_cast<std::uint8_t>(255 - fade), kBlendAlphaPremultiplied, false);
        r.popTarget();
    }
}

}  // namespace lume
