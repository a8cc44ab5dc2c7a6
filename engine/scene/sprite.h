// A node that shows one texture (or nothing), centred on its position by default.
#pragma once
#include <string>

#include "engine/base/ref_ptr.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace lume {

class Texture2D;

class Sprite : public Node {
public:
    // Never null for a missing file: the sprite is then empty (content size 0 x 0) and the error is logged.
    static Sprite* create(const std::string& fileName);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* create();
    ~Sprite() override;

    bool initWithFile(const std::string& fileName);
    bool initWithTexture(Texture2D* texture);

    // Changes the picture; the content size follows the new texture.
    void setTexture(const std::string& fileName);
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }
    // The file name the sprite shows, as the game named it ("" when made from a texture).
    const std::string& getFileName() const { return fileName_; }

    // An unsupported pair is refused with a logged error and the blend stays as it was.
    bool setBlendFunc(BlendFunc blend);
    BlendFunc getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    Texture2D* shownPicture() const override;
    std::string describeForDump() const override;

    Sprite();

private:
    RefPtr<Texture2D> texture_;
    std::string fileName_;
    BlendFunc blend_ = kBlendAlphaPremultiplied;
};

// Decodes now the pictures decoded on use of every node under root that shows (it and its parents visible), so
// that a scene about to run pays for its pictures as it starts, not in its first frame; hidden ones wait, and so
// do clear ones (at opacity 0) and those last found under cover.
void decodeShownPictures(Node* root);
// The shown pictures under root lie wholly under something drawn from them (a canvas baked from the layers
// below it): each goes back to its file until a draw of it shows (Texture2D::leaveUnderCover). Only between frames.
void leavePicturesUnderCover(Node* root);
// Every picture decoded on use under root, shown or hidden, goes back to its file, but those kept shows: for a
// scene that will not be drawn again while it lives (the first half of a fade is over). Only between frames.
void letGoOfPictures(Node* root, const Node* kept);

}  // namespace lume
