// The texture cache: one load per file name, failures remembered as empty textures so they are logged once.
#include "engine/render/texture_cache.h"

#include "engine/base/file_utils.h"
#include "engine/base/log.h"
#include "engine/render/image.h"
#include "engine/render/image_writer.h"
#include "engine/render/texture.h"

namespace lume {

namespace {

// Reads one image file and checks it holds what its name says; on failure says why (the caller names the file).
bool readImageFile(const std::string& fileName, std::vector<std::uint8_t>& bytes, int& density, std::string& error) {
    if (!FileUtils::getInstance().getPictureData(fileName, bytes, error, kMaxPictureFileBytes, density)) return false;
    const ImageFormat named = imageFormatForName(fileName);
    const ImageFormat actual = sniffImageFormat(bytes);
    if (named != ImageFormat::Unknown && actual != ImageFormat::Unknown && named != actual) {
        error = std::string("the file holds ") + imageFormatName(actual) + " data, not " + imageFormatName(named);
        return false;
    }
    return true;
}

}  // namespace

TextureCache::TextureCache() = default;
TextureCache::~TextureCache() { removeAllTextures(); }

RefPtr<Texture2D> TextureCache::load(const std::string& fileName) {
    if (writer_) writer_->finish(fileName);
    std::vector<std::uint8_t> bytes;
    DecodedImage image;
    std::string error;
    Texture2D* texture = nullptr;
    int density = 1;
    int w = 0, h = 0;
    if (readImageFile(fileName, bytes, density, error) && density > 1 && readPictureSize(bytes, w, h)) {
        // A dense picture holds four times the pixels of its twin, and a scene loads many it does not show yet
        // (the styles not chosen, the masks before their tool): it keeps its file until it is drawn.
        texture = Texture2D::createDecodedOnUse(w, h, std::move(bytes), fileName);
        texture->setDensity(density);
        failed_.erase(fileName);
    } else if (error.empty() && decodeImage(bytes, image, error)) {
        texture = Texture2D::createWithPixels(image.width, image.height, std::move(image.pixels));
        texture->setDensity(density);
        texture->measureForDrawing();
        failed_.erase(fileName);
    } else {
        if (failed_.insert(fileName).second)
            logError("Cannot load image \"%s\": %s", fileName.c_str(), error.c_str());
        texture = Texture2D::createEmpty();
    }
    texture->setFileName(fileName);
    return RefPtr<Texture2D>(texture);
}

Texture2D* TextureCache::addImage(const std::string& fileName) {
    if (writer_) {
        // A picture still being written in slices is shown as it will read back, without waiting for the file.
        if (Texture2D* beingWritten = writer_->pictureBeingWritten(fileName)) {
            beingWritten->setFileName(fileName);
            return (textures_[fileName] = RefPtr<Texture2D>(beingWritten)).get();
        }
        // A write of this name still going on ends first, so its picture is learned rather than decoded.
        writer_->finish(fileName);
    }
    auto it = textures_.find(fileName);
    if (it != textures_.end()) return it->second.get();
    return (textures_[fileName] = load(fileName)).get();
}

Texture2D* TextureCache::reloadImage(const std::string& fileName) {
    // Sprites that show the old texture keep it until they let go; new lookups get the fresh pixels.
    return (textures_[fileName] = load(fileName)).get();
}

Texture2D* TextureCache::getTextureForKey(const std::string& fileName) const {
    auto it = textures_.find(fileName);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::learnWritten(const std::string& fileName, Texture2D* picture) {
    if (!picture) {
        removeTextureForKey(fileName);
        return;
    }
    picture->setFileName(fileName);
    textures_[fileName].reset(picture);
    failed_.erase(fileName);
}

void TextureCache::removeTextureForKey(const std::string& fileName) {
    auto it = textures_.find(fileName);
    if (it == textures_.end()) return;
    textures_.erase(it);
    failed_.erase(fileName);
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->getReferenceCount() == 1)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

}  // namespace lume
