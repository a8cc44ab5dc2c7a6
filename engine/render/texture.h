// A decoded picture in premultiplied ARGB32, ready for compositing; an empty texture stands for a failed load.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace lume {

struct TextureData;   // back-end pixels (pixman), private to engine/render
struct RenderTarget;  // the texture as a drawing surface

// The one pixel layout we keep: premultiplied a8r8g8b8 (named as the game names it).
enum class PixelFormat { RGBA8888 };

class Texture2D : public Ref {
public:
    // Takes ownership of premultiplied a8r8g8b8 pixels, row-major from the top row, stride = width * 4.
    static Texture2D* createWithPixels(int width, int height, std::unique_ptr<std::uint32_t[]> pixels);
    // A fully transparent texture of the given size (a canvas to draw into).
    static Texture2D* createBlank(int width, int height);
    static Texture2D* createEmpty();
    // A picture of width x height pixels whose file (bytes, a PNG or JPEG of exactly that size) is decoded when its
    // pixels are first needed: a scene's hidden pictures (styles not chosen, a flash) then hold only their file.
    // A file that does not decode then is logged, naming fileName, and the texture stays clear at its size.
    static Texture2D* createDecodedOnUse(int width, int height, std::vector<std::uint8_t> bytes, std::string fileName);
    ~Texture2D() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // In design points: a picture of the dense set has density pixels a point, so it measures what its 1x twin does.
    Size getContentSize() const {
        return Size(static_cast<float>(width_) / density_, static_cast<float>(height_) / density_);
    }
    // Pixels per point (1, or the dense set's); a renderer draws a pixel as 1 / density points.
    int getDensity() const { return density_; }
    float pointsPerPixel() const { return 1.0f / static_cast<float>(density_); }
    void setDensity(int pixelsPerPoint) { density_ = pixelsPerPoint > 1 ? pixelsPerPoint : 1; }
    bool isEmpty() const { return width_ == 0 || height_ == 0; }
    // Premultiplied a8r8g8b8, top row first; null when empty.
    const std::uint32_t* pixels() const;
    std::uint32_t* mutablePixels();
    // Whether the pixels are there yet (a texture decoded on use has only its file until then).
    bool isDecoded() const { return !pending_; }
    // A picture decoded on use, decoded and never drawn into, goes back to holding only its file (it is decoded
    // again when next needed). Only between frames: a draw held back reads the pixels it would free.
    void letGoOfPixels();
    // Measures now what its first draw needs (opaque bounds and tiles, a pass over every pixel), so that a picture
    // loaded with its scene costs its scene's first frame nothing of it.
    void measureForDrawing() const;
    // Tell the texture its pixels changed (drops cached derived data such as bounds and mip levels).
    void pixelsChanged();

    // The file this texture was loaded from ("" for made ones).
    const std::string& getFileName() const { return fileName_; }
    void setFileName(std::string name) { fileName_ = std::move(name); }

    // The smallest pixel rectangle (top-left origin) outside which every pixel is fully transparent.
    Rect getOpaquePixelRect() const;
    // Every pixel is fully opaque (such textures are copied rather than blended).
    bool isOpaque() const;
    // Every pixel of the rectangle (texture pixels, top-left origin) is fully opaque, as far as the texture
    // knows; false may also mean it cannot tell (it keeps this per tile, and erasing takes tiles out whole).
    bool isOpaqueOver(const Rect& pixelRect) const;

    // Who this texture is and how often its pixels changed, for a cache of something made from it: no two
    // textures of a run share an identity, and a change of the pixels after this call gives a new version.
    std::uint64_t identity() const;
    std::uint64_t observeVersion() const;

    // Decodes a picture decoded on use first.
    TextureData& data() const {
        if (pending_) decodePending();
        return *data_;
    }
    // The texture as a surface for Renderer::pushTarget; null when empty.
    RenderTarget* renderTarget();

private:
    Texture2D();
    int width_ = 0, height_ = 0;
    int density_ = 1;
    std::string fileName_;
    mutable std::unique_ptr<TextureData> data_;
    // The file of a picture decoded on use, while its pixels are what it decodes to; decoded or not (pending_).
    mutable std::vector<std::uint8_t> file_;
    mutable bool pending_ = false;
    // Its pixels are about to change, so its file no longer gives them.
    void writtenTo() {
        if (pending_) decodePending();
        file_ = {};
    }
    void decodePending() const;
};

}  // namespace lume
