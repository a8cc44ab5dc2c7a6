// Shared pieces of the rendering tests: small textures from pixel lists, a canvas to draw into, files on disk.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace lume::test {

// Row-major, top row first, premultiplied a8r8g8b8.
inline Texture2D* textureOf(int width, int height, const std::vector<std::uint32_t>& pixels) {
    std::unique_ptr<std::uint32_t[]> copy(new std::uint32_t[pixels.size()]);
    std::copy(pixels.begin(), pixels.end(), copy.get());
    Texture2D* t = Texture2D::createWithPixels(width, height, std::move(copy));
    t->retain();
    return t;
}

inline Texture2D* solidTexture(int width, int height, std::uint32_t pixel) {
    return textureOf(width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, pixel));
}

// A W x H texture that a Renderer draws into with world point (x, y) at pixel (x, H - y), as a render texture does.
class Canvas {
public:
    Canvas(int width, int height, std::uint32_t fill = 0) : texture_(solidTexture(width, height, fill)) {
        texture_->pixelsChanged();
        renderer_.pushTarget(texture_->renderTarget(),
                             AffineTransform{1, 0, 0, -1, 0, static_cast<float>(height)});
    }
    ~Canvas() { texture_->release(); }
    Renderer& renderer() { return renderer_; }
    std::uint32_t at(int x, int y) const { return texture_->pixels()[y * texture_->getPixelsWide() + x]; }
    const std::uint32_t* pixels() const { return texture_->pixels(); }
    int width() const { return texture_->getPixelsWide(); }
    int height() const { return texture_->getPixelsHigh(); }

private:
    Renderer renderer_;
    Texture2D* texture_;
};

inline std::vector<std::uint8_t> readBytes(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        int c;
        while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<std::uint8_t>(c));
        std::fclose(f);
    }
    return bytes;
}

inline void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

inline void writeText(const std::string& path, const std::string& text) {
    writeBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// A PNG of one colour, written for a test.
inline void writeSolidPng(const std::string& path, int width, int height, std::uint32_t pixel) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, pixel);
    std::string error;
    encodePngFile(path, width, height, pixels.data(), error);
}

}  // namespace lume::test
