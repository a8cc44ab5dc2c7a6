// Render texture: a texture that is also a drawing surface, with the canvas transform and PNG saving.
#include "engine/scene/render_texture.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/file_utils.h"
#include "engine/base/log.h"
#include "engine/render/image.h"
#include "engine/render/image_writer.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/render/texture_data.h"
#include "engine/scene/runtime.h"

namespace lume {

namespace {

std::uint8_t unitToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

RenderTexture::RenderTexture() { setAnchorPoint({0.5f, 0.5f}); }

RenderTexture::~RenderTexture() {
    if (drawing_) end();
}

RenderTexture* RenderTexture::create(int widthPoints, int heightPoints, PixelFormat format, float density) {
    return createAutoreleased<RenderTexture>(widthPoints, heightPoints, format, density);
}

bool RenderTexture::init(int widthPoints, int heightPoints, PixelFormat, float density) {
    if (!makeTexture(Size(static_cast<float>(std::max(widthPoints, 0)), static_cast<float>(std::max(heightPoints, 0))),
                     density))
        return false;
    setContentSize(texture_->getContentSize());
    return true;
}

bool RenderTexture::makeTexture(Size points, float density) {
    if (!(density > 0) || !std::isfinite(density)) density = 1;
    RefPtr<Texture2D> made(Texture2D::createBlank(Texture2D::pixelsFor(points.width, density),
                                                  Texture2D::pixelsFor(points.height, density)));
    if (!made) return false;
    made->setDensity(density, points);
    texture_ = made;
    return true;
}

void RenderTexture::setDensity(float density) {
    if (drawing_ || density == texture_->getDensity()) return;
    // A frame draw held back may still read the pixels that go.
    Runtime::current().renderer().flush();
    makeTexture(getContentSize(), density);
}

void RenderTexture::clear(float r, float g, float b, float a) {
    if (texture_->isEmpty()) return;
    // Frame draws may still be held back; one of them may show this canvas as it is now.
    Runtime::current().renderer().flush();
    const std::uint32_t straight = (std::uint32_t{unitToByte(a)} << 24) | (std::uint32_t{unitToByte(r)} << 16) |
                                   (std::uint32_t{unitToByte(g)} << 8) | unitToByte(b);
    TextureData& data = texture_->data();
    const std::size_t count = static_cast<std::size_t>(data.width) * data.height;
    std::fill_n(data.pixels.get(), count, premultiply(straight));
    if (premultiply(straight) == 0) releaseClearPages(data.pixels.get(), count);
    data.noteCleared(unitToByte(a));
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    clear(r, g, b, a);
    begin();
}

void RenderTexture::begin(Drawing how) {
    if (drawing_) return;
    // Row 0 is the top of the content: a canvas whose pixels were rounded up has its slack at the bottom, as a
    // draw of it (texel to node) has it.
    const float density = texture_->getDensity();
    const AffineTransform canvas{density, 0, 0, -density, 0, texture_->getContentSize().height * density};
    Renderer& renderer = Runtime::current().renderer();
    if (how == Drawing::InOnePass)
        renderer.pushOnePassTarget(texture_->renderTarget(), canvas);
    else
        renderer.pushTarget(texture_->renderTarget(), canvas);
    how_ = how;
    drawing_ = true;
}

void RenderTexture::end() {
    if (!drawing_) return;
    Renderer& renderer = Runtime::current().renderer();
    if (how_ == Drawing::InOnePass)
        renderer.popOnePassTarget();
    else
        renderer.popTarget();
    drawing_ = false;
}

bool RenderTexture::saveToFile(const std::string& fileName, bool isRGBA, ExistingFile existing,
                               ImageWriter::Report done) {
    const std::string path = FileUtils::getInstance().getWritablePath() + fileName;
    Runtime& runtime = Runtime::current();
    std::string error;
    if (!runtime.imageWriter().write(path, fileName, texture_->getPixelsWide(), texture_->getPixelsHigh(),
                                     texture_->pixels(), isRGBA, error, existing, std::move(done))) {
        logError("Cannot save \"%s\": %s", path.c_str(), error.c_str());
        return false;
    }
    // A file written again under its name: the next load of this path must read the new pixels (the cache waits
    // for the write).
    runtime.textureCache().removeTextureForKey(path);
    return true;
}

void RenderTexture::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // A canvas cannot show itself while it is being drawn into.
    if (drawing_ || texture_->isEmpty() || getOpacity() == 0) return;
    renderer.drawTexture(*texture_, nodeToWorld, getOpacity(), kBlendAlphaPremultiplied, isFlippedX());
}

}  // namespace lume
