// An off-screen canvas of W x H points: cleared, drawn into between begin and end, shown as a node, saved as PNG.
#pragma once
#include <string>

#include "engine/base/ref_ptr.h"
#include "engine/render/image_writer.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace lume {

class RenderTexture : public Node {
public:
    // One point is density canvas pixels (a canvas shown on screen may take the art density, FileUtils', so that
    // the pictures drawn into it stay sharp, or the frame's own when that is less, a fraction, so that it is shown
    // as a plain copy; a capture to save keeps one pixel a point). Its content size is W x H points exactly at
    // any density, its pixels rounded up from them. Null only when out of memory.
    static RenderTexture* create(int widthPoints, int heightPoints, PixelFormat format = PixelFormat::RGBA8888,
                                 float density = 1);
    ~RenderTexture() override;
    using Node::init;  // the plain init stays visible beside this one
    bool init(int widthPoints, int heightPoints, PixelFormat format, float density = 1);

    // Its pixels made anew, clear, at density pixels a point when that is not its own (a screen of another scale);
    // its size in points stays. Nothing while it is being drawn into.
    void setDensity(float density);

    // Straight-alpha colour in 0..1; replaces every pixel.
    void clear(float r, float g, float b, float a);
    void beginWithClear(float r, float g, float b, float a);
    // Until end(), the renderer draws into the canvas: world point (x, y) lands on canvas pixel (x, H - y) times
    // the density (H its height in points, so row 0 is its top however its pixels were rounded).
    // Drawing is immediate, so calls land on the canvas in the order they are made; in one pass, what is drawn
    // lands at end(), in the same order, with a picture wholly under a later opaque draw left out (not decoded for
    // it) and what the pass alone needed let go (a snapshot of a scene: see Renderer::pushOnePassTarget).
    enum class Drawing { AtOnce, InOnePass };
    void begin(Drawing how = Drawing::AtOnce);
    void end();
    bool isDrawing() const { return drawing_; }

    // Writes the canvas as a PNG (of its pixels) into the writable folder; false with a logged error when the file cannot be
    // opened. The encoding runs on the director's writer thread: the file is complete, and "[file] NAME" traced
    // (or a failure logged), when the next frame begins, or earlier when the texture cache is asked for it.
    // With ExistingFile::Keep nothing is written over: the picture takes the next free number, and `done` (told
    // when the file is complete) says which.
    bool saveToFile(const std::string& fileName, bool isRGBA = true, ExistingFile existing = ExistingFile::Replace,
                    ImageWriter::Report done = {});

    Texture2D* getTexture() const { return texture_.get(); }
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    RenderTexture();
    template <class T, class... Args>
    friend T* lume::createAutoreleased(Args&&... args);

private:
    bool makeTexture(Size points, float density);
    RefPtr<Texture2D> texture_;
    bool drawing_ = false;
    Drawing how_ = Drawing::AtOnce;
};

}  // namespace lume
