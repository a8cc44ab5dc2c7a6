// Button: loads its pictures through the texture cache and draws the one that fits its state.
#include "engine/ui/button.h"

#include <algorithm>

#include <new>

#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_helpers.h"

namespace lume::ui {

// Keeps up to three textures behind one widget and chooses among them by the enabled and
// highlighted state at each draw. create runs init, which loads the pictures and takes the
// starting size from the normal one. Later size changes affect the touch area and the centring,
// never the scale of the picture. draw and shownPicture share shownTexture, so both report the
// same choice.
Button* Button::create(const std::string& normalImage, const std::string& selectedImage,
                       const std::string& disabledImage, TextureResType type) {
    Button* button = new (std::nothrow) Button();
    if (button && button->init(normalImage, selectedImage, disabledImage, type)) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

bool Button::init(const std::string& normalImage, const std::string& selectedImage, const std::string& disabledImage,
                  TextureResType type) {
    if (!Widget::init()) return false;
    // Another type is only logged; loading goes on with the names taken as files.
    if (type != TextureResType::Local)
        logError("ui::Button: only pictures loaded from files are supported; \"%s\" is read as a file",
                 normalImage.c_str());
    normalFile_ = normalImage;
    normal_ = loadOptionalTexture(normalImage);
    pressed_ = loadOptionalTexture(selectedImage);
    disabled_ = loadOptionalTexture(disabledImage);
    Node::setContentSize(normal_ ? normal_->getContentSize() : Size());
    return true;
}

Button::~Button() = default;  // here, where Texture2D is complete

void Button::setContentSize(Size size) {
    Node::setContentSize(size);
}

// Takes the larger extent on each axis and keeps it centred on the content. A 100 by 40 area with
// a 120 by 30 picture gives Rect(-10, 0, 120, 40).
Rect Button::touchAreaInNode() const {
    const Size area = getContentSize();
    const Size image = normal_ ? normal_->getContentSize() : Size();
    const float w = std::max(area.width, image.width);
    const float h = std::max(area.height, image.height);
    return Rect((area.width - w) / 2, (area.height - h) / 2, w, h);
}

Texture2D* Button::shownTexture() const {
    // Disabled is tested before highlighted. A disabled button without a disabled picture falls
    // through to the other two, and the result is null when no normal picture is held.
    if (!isEnabled() && disabled_) return disabled_.get();
    if (isHighlighted() && pressed_) return pressed_.get();
    return normal_.get();
}

Texture2D* Button::shownPicture() const { return shownTexture(); }

void Button::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    Texture2D* texture = shownTexture();
    if (!texture || texture->isEmpty() || getOpacity() == 0) return;
    const Size area = getContentSize();
    const Size image = texture->getContentSize();
    // Centres by the size of the texture shown now, so state pictures of different sizes share one
    // middle. A 60 by 20 picture in a 100 by 40 area moves by (20, 10).
    const AffineTransform centred =
        nodeToWorld * AffineTransform::translation((area.width - image.width) / 2, (area.height - image.height) / 2);
    renderer.drawTexture(*texture, centred, getOpacity(), kBlendAlphaPremultiplied, isFlippedX());
}

std::string Button::describeForDump() const { return normalFile_.empty() ? std::string() : " file=" + normalFile_; }

}  // namespace lume::ui
