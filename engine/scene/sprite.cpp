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

// The RefPtr member has to see the whole Texture2D class when it lets go of its texture, and the
// header only forward-declares it.
Sprite::~Sprite() = default;  // here, where Texture2D is complete

Sprite* Sprite::create(const std::string& fileName) {
    Sprite* sprite = new (std::nothrow) Sprite();
    // initWithFile returns true even when no texture came back, so null from here means the
    // allocation failed. The delete below covers a failed init and does nothing on null.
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

// A null texture is a valid argument: the sprite gets content size 0 x 0 and draw returns early
// until a texture is set.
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
    // Replaces any size set by hand, so a caller that wants another content size must set it again
    // after changing the picture.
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
    // Leaving early on a missing texture also protects the dereference in the next line.
    if (!texture_ || texture_->isEmpty() || getOpacity() == 0) return;
    renderer.drawTexture(*texture_, nodeToWorld, getOpacity(), blend_, isFlippedX());
}

std::string Sprite::describeForDump() const { return fileName_.empty() ? std::string() : " file=" + fileName_; }

namespace {

// Calls use with every node under root that shows a picture while it and its parents are visible, and the picture.
template <typename NodeT, typename Use>
void forEachShownPicture(NodeT* root, const Use& use) {
    if (!root || !root->isVisible()) return;
    if (Texture2D* picture = root->shownPicture()) use(*root, picture);
    for (NodeT* child : root->getChildren()) forEachShownPicture(child, use);
}

}  // namespace

void decodeShownPictures(Node* root) {
    // A clear node draws nothing: a flash waiting at opacity 0 stays in its file until it shows.
    forEachShownPicture(root, [](const Node& node, Texture2D* picture) {
        if (node.getOpacity() != 0 && !picture->foundUnderCover()) picture->data();
    });
}

void leavePicturesUnderCover(Node* root) {
    forEachShownPicture(root, [](const Node&, Texture2D* picture) { picture->leaveUnderCover(); });
}

void letGoOfPictures(Node* root, const Node* kept) {
    if (!root) return;
    std::unordered_set<const Texture2D*> keep;
    forEachShownPicture(kept, [&keep](const Node&, const Texture2D* picture) { keep.insert(picture); });
    // Hidden nodes too: a scene not drawn again needs none of its pictures.
    const auto letGo = [&keep](Node* node, const auto& self) -> void {
        Texture2D* picture = node->shownPicture();
        if (picture && !keep.count(picture)) picture->letGoOfPixels();
        for (Node* child : node->getChildren()) self(child, self);
    };
    letGo(root, letGo);
}

}  // namespace lume
