// Textures by file name, loaded once; purging drops the ones nothing else holds.
#pragma once
#include <map>
#include <set>
#include <string>

#include "engine/base/ref_ptr.h"

namespace lume {

class Texture2D;
class ImageWriter;

class TextureCache {
public:
    // Out of line, where Texture2D is complete.
    TextureCache();
    ~TextureCache();
    // Never null: a missing or corrupt file logs one error naming it and the reason, and gives an empty texture.
    Texture2D* addImage(const std::string& fileName);
    // Reloads the file (a snapshot written again under the same name), replacing the cached texture.
    Texture2D* reloadImage(const std::string& fileName);
    Texture2D* getTextureForKey(const std::string& fileName) const;
    // The picture just written to a file, so its next load needs no decode; it must hold what a read of the file
    // gives (ImageWriter's outcome does). Replaces what the cache held under that name.
    void learnWritten(const std::string& fileName, Texture2D* picture);
    // Forgets one file (it was written again); sprites that show it keep their texture.
    void removeTextureForKey(const std::string& fileName);
    // Releases textures that only the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t size() const { return textures_.size(); }
    // A file this writer is still writing is waited for before it is read.
    void waitForWritesOf(ImageWriter* writer) { writer_ = writer; }

private:
    RefPtr<Texture2D> load(const std::string& fileName);
    std::map<std::string, RefPtr<Texture2D>> textures_;
    std::set<std::string> failed_;
    ImageWriter* writer_ = nullptr;  // names already reported, so a purge and reload does not log again
};

}  // namespace lume
