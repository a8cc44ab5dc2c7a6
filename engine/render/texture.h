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
    // In design points: a picture of the dense set has density pixels a point, so it measures what its 1x twin does;
    // a canvas measures the points it was made for.
    Size getContentSize() const { return points_; }
    // Pixels per point (1, the dense set's, or a canvas's fraction); a renderer draws a pixel as 1 / density points.
    float getDensity() const { return density_; }
    float pointsPerPixel() const { return 1.0f / density_; }
    // A picture of a set: whole pixels a point, so its size in points is its pixels over that, exactly.
    void setDensity(int pixelsPerPoint);
    // A canvas made for `points` at any pixels per point (its pixels rounded up from points times that, see
    // pixelsFor): it measures points exactly. Its pixels over a fractional density would not (700 / 0.911458 is
    // not 768 in floats, and a rounded pixel count is off by a fraction of a point), and every position, bounding
    // box and hit test reads the content size. Its pixels still span 1 / density points each, from its top-left.
    void setDensity(float pixelsPerPoint, Size points);
    // Pixels of a canvas `points` long at pixelsPerPoint: rounded up, so they cover every point it measures,
    // unless the product is a whole number but for float rounding.
    static int pixelsFor(float points, float pixelsPerPoint);
    bool isEmpty() const { return width_ == 0 || height_ == 0; }
    // Premultiplied a8r8g8b8, top row first; null when empty.
    const std::uint32_t* pixels() const;
    std::uint32_t* mutablePixels();
    // Whether the pixels are there yet (a texture decoded on use has only its file until then).
    bool isDecoded() const { return !pending_; }
    // A picture decoded on use, decoded and never drawn into, goes back to holding only its file (it is decoded
    // again when next needed). Only between frames: a draw held back reads the pixels it would free.
    void letGoOfPixels();
    // It holds its file, so letGoOfPixels can give its pixels back (a picture decoded on use, never drawn into).
    bool canLetGoOfPixels() const { return !file_.empty(); }
    // Frames in a row the renderer found its every draw hidden under an opaque one (see under_cover.h). The count
    // is the renderer's bookkeeping, not what the picture shows, so the renderer keeps it on the const textures
    // its draws hold.
    int framesUnderCover() const { return framesUnderCover_; }
    void setFramesUnderCover(int frames) const { framesUnderCover_ = frames; }
    // Last drawn (or baked into a canvas over it) where nothing of it showed: a scene's start leaves it in its file.
    bool foundUnderCover() const { return framesUnderCover_ > 0; }
    // It was drawn into what now covers it wholly (a canvas baked from it, opaque over it): its pixels go back to
    // its file at once, and stay there until a draw of it shows. Only between frames.
    void leaveUnderCover();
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
    // Its pixels as they are: a picture decoded on use and not decoded yet has empty data (no decode here).
    const TextureData& dataAsItIs() const { return *data_; }
    // The texture as a surface for Renderer::pushTarget; null when empty.
    RenderTarget* renderTarget();

private:
    Texture2D();
    int width_ = 0, height_ = 0;
    float density_ = 1;
    Size points_;
    void setPixelSize(int width, int height);
    std::string fileName_;
    mutable std::unique_ptr<TextureData> data_;
    // The file of a picture decoded on use, while its pixels are what it decodes to; decoded or not (pending_).
    mutable std::vector<std::uint8_t> file_;
    mutable bool pending_ = false;
    mutable int framesUnderCover_ = 0;
    // Its pixels are about to change, so its file no longer gives them.
    void writtenTo() {
        if (pending_) decodePending();
        file_ = {};
    }
    void decodePending() const;
};

}  // namespace lume
