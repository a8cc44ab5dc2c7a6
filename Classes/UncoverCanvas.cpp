// The uncovering canvas: rebuilds from a list of layers and erasing brush stamps.
#include "Classes/UncoverCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/base/file_utils.h"
#include "engine/input/paint_spot.h"
#include "engine/platform/director.h"
#include "engine/platform/glview.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"

using namespace lume;

namespace {

// Both canvas operations first let go of textures nothing uses any more, as the face art is large.
void purgeUnusedTextures() { Director::getInstance()->getTextureCache().removeUnusedTextures(); }

// A stroke shorter than this from its start makes no stamp.
constexpr float kMinStrokePoints = 1.0f;

// Pixels per point for a canvas made now (a scene made before its view is shown on the default frame).
float canvasDensity(UncoverCanvas::Pixels pixels) {
    const auto art = static_cast<float>(FileUtils::getInstance().getArtDensity());
    if (pixels == UncoverCanvas::Pixels::ArtDensity) return art;
    const GLView* view = Director::getInstance()->getOpenGLView();
    const float frame = view ? std::min(view->getScaleX(), view->getScaleY()) : GLView::getDefaultPixelsPerPoint();
    return frame > 0 ? std::min(art, frame) : art;
}

}  // namespace

RenderTexture* UncoverCanvas::createCanvas(Node* parent, Size size, Vec2 position, int z, Pixels pixels) {
    const int w = static_cast<int>(size.width);
    const int h = static_cast<int>(size.height);
    RenderTexture* canvas = RenderTexture::create(w, h, PixelFormat::RGBA8888, canvasDensity(pixels));
    if (!canvas) return nullptr;
    canvas_.reset(canvas);
    pixels_ = pixels;
    canvas->setPosition(position);
    parent->addChild(canvas, z);
    return canvas;
}

Sprite* UncoverCanvas::createBrush(Node* parent, const std::string& file, float scale, Vec2 parkedAt, int z) {
    Sprite* brush = Sprite::create(file);
    brush_.reset(brush);
    brush->setScale(scale);
    brush->setPosition(parkedAt);
    brush->setBlendFunc(kBlendErase);
    parent->addChild(brush, z);
    return brush;
}

void UncoverCanvas::rebuild(const std::vector<Node*>& layers) {
    if (!canvas_) return;
    purgeUnusedTextures();
    // A bake decodes full-screen pictures, at a scene's start beside the scene going out: the frame's settled copy
    // of that scene goes first (its fade makes one again, once the bake is done).
    Director::getInstance()->getRenderer().letGoOfSettledCopy();
    canvas_->setDensity(canvasDensity(pixels_));
    canvas_->clear(0, 0, 0, 1);
    canvas_->begin();
    for (Node* layer : layers) {
        if (!layer) continue;
        layer->visit();
        // The canvas is opaque over the whole screen: a layer beneath it needs its pixels only once strokes open
        // it (a decode then, in the frame of the first stroke). Let go as soon as it is baked, so the bake holds
        // one large picture at a time, not the background, the girl and her hair together.
        if (layer->getParent() == canvas_->getParent() && layer->getLocalZOrder() < canvas_->getLocalZOrder()) {
            Director::getInstance()->getRenderer().flush();
            leavePicturesUnderCover(layer);
        }
    }
    canvas_->end();
}

void UncoverCanvas::stamp() {
    if (!canvas_ || !brush_) return;
    purgeUnusedTextures();
    Director::getInstance()->getRenderer().flush();
    canvas_->begin();
    brush_->visit();
    canvas_->end();
    const Node* parent = brush_->getParent();
    tellPaintSpot(parent ? parent->convertToWorldSpace(brush_->getPosition()) : brush_->getPosition());
}

std::optional<Vec2> UncoverCanvas::strokePoint(Vec2 start, Vec2 end, Vec2 lift) {
    const float d = start.distance(end);
    if (!(d > kMinStrokePoints)) return std::nullopt;
    const float n = std::trunc(d);
    return start + (end - start) * ((n - 1) / d) + lift;
}
