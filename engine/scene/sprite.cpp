// Sprite: a texture shown through the node's placement, opacity, blend and mirroring.
#include "engine/scene/sprite.h"

#include <cstdio>
#include <new>
#include <unordered_set>

#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/runtime.h"

namespace lume {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

Sprite::~Sprite() = default;  // here, where Texture2D is complete

Sprite* Sprite::create(const std::string& fileName) {
    Sprite* sprite = new (std::nothrow) Sprite();
    if (sprite && sprite->initWithFile(fileName)) return static_cast<Sprite*>(sprite->autorelease());
    delete sprite;
    return nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    Sprite* sprite = new (std::nothrow) Sprite();
    if (sprite && sprite->initWithTexture(texture)) return static_cast<Sprite*>(sprite->autorelease());
    delete sprite;
    return nullptr;
}

Sprite* Sprite::create() { return createWithTexture(nullptr); }

bool Sprite::initWithFile(const std::string& fileName) {
    setTexture(fileName);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture) {
    setTexture(texture);
    return true;
}

void Sprite::setTexture(const std::string& fileName) {
    Texture2D* texture = Runtime::current().textureCache().addImage(fileName);
    setTexture(texture);
    fileName_ = fileName;
}

void Sprite::setTexture(Texture2D* texture) {
    texture_.reset(texture);
    fileName_.clear();
    setContentSize(texture_ ? texture_->getContentSize() : Size());
}

bool Sprite::setBlendFunc(BlendFunc blend) {
    if (!isSupportedBlend(blend)) {
        logError("Sprite: blend function (0x%x, 0x%x) is not supported; keeping the current one",
                 static_cast<unsigned>(blend.src), static_cast<unsigned>(blend.dst));
        return false;
    }
    blend_ = blend;
    return true;
}

Texture2D* Sprite::shownPicture() const { return texture_.get(); }

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!texture_ || texture_->isEmpty() || getOpacity() == 0) return;
    renderer.drawTexture(*texture_, nodeToWorld, getOpacity(), blend_, isFlippedX());
}

std::string Sprite::describeForDump() const { return fileName_.empty() ? std::string() : " file=" + fileName_; }

void decodeShownPictures(Node* root) {
    if (!root || !root->isVisible()) return;
    if (Texture2D* picture = root->shownPicture(); picture && !picture->foundUnderCover()) picture->data();
    for (Node* child : root->getChildren()) decodeShownPictures(child);
}

void leavePicturesUnderCover(Node* root) {
    if (!root || !root->isVisible()) return;
    if (Texture2D* picture = root->shownPicture()) picture->leaveUnderCover();
    for (Node* child : root->getChildren()) leavePicturesUnderCover(child);
}

void letGoOfPictures(Node* root, const Node* kept) {
    if (!root) return;
    std::unordered_set<const Texture2D*> keep;
    const auto collect = [&keep](const Node* node, const auto& self) -> void {
        if (!node || !node->isVisible()) return;
        if (const Texture2D* picture = node->shownPicture()) keep.insert(picture);
        for (const Node* child : node->getChildren()) self(child, self);
    };
    collect(kept, collect);
    const auto letGo = [&keep](Node* node, const auto& self) -> void {
        Texture2D* picture = node->shownPicture();
        if (picture && !keep.count(picture)) picture->letGoOfPixels();
        for (Node* child : node->getChildren()) self(child, self);
    };
    letGo(root, letGo);
}

}  // namespace lume
