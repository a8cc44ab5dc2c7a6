// Menu items: activation and the pictures of the image item.
#include "engine/ui/menu_item.h"

#include <new>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_helpers.h"

namespace lume {

// Runs an item's callback on activation and, for image items, draws the picture that fits the
// state. MenuItemImage::create hands its arguments to init, which loads the pictures, stores the
// callback and sizes the item to the normal picture. draw then reads the enabled and selected
// state afresh each time. The anchor set here is the middle, so an item is positioned by its
// centre.
MenuItem::MenuItem() { setAnchorPoint({0.5f, 0.5f}); }

void MenuItem::activate() {
    // A disabled item, or one without a callback, ignores activation.
    if (!enabled_ || !callback_) return;
    // The callback may replace the scene or remove the menu: stay alive until it returns.
    const RefPtr<MenuItem> keepAlive(this);
    // The copy is what runs, so a callback that sets another one on this item does not replace the
    // function being executed.
    Callback callback = callback_;
    callback(this);
}

std::string MenuItem::describeForDump() const { return enabled_ ? " enabled=1" : " enabled=0"; }

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     Callback callback) {
    return create(normalImage, selectedImage, "", std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const std::string& disabledImage, Callback callback) {
    MenuItemImage* item = new (std::nothrow) MenuItemImage();
    if (item && item->init(normalImage, selectedImage, disabledImage, std::move(callback))) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool MenuItemImage::init(const std::string& normalImage, const std::string& selectedImage,
                         const std::string& disabledImage, Callback callback) {
    normalFile_ = normalImage;
    normal_ = loadOptionalTexture(normalImage);
    selected_ = loadOptionalTexture(selectedImage);
    disabled_ = loadOptionalTexture(disabledImage);
    setCallback(std::move(callback));
    // The normal picture alone sets the size, and with it the bounding box Menu tests touches
    // against; a larger selected picture does not widen it.
    setContentSize(normal_ ? normal_->getContentSize() : Size());
    return true;
}

MenuItemImage::~MenuItemImage() = default;  // here, where Texture2D is complete

// Gives the normal picture in every state; the choice by state is made in draw.
Texture2D* MenuItemImage::shownPicture() const { return normal_.get(); }

void MenuItemImage::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    Texture2D* texture = normal_.get();
    // Disabled comes before selected, but only if its picture exists. Without one, a disabled item
    // that is still selected shows the selected picture, or else the normal one.
    if (!isEnabled() && disabled_) texture = disabled_.get();
    else if (isSelected() && selected_) texture = selected_.get();
    if (!texture || texture->isEmpty() || getOpacity() == 0) return;
    renderer.drawTexture(*texture, nodeToWorld, getOpacity(), kBlendAlphaPremultiplied, isFlippedX());
}

// The picture first, as for sprites, then the state.
std::string MenuItemImage::describeForDump() const {
    return (normalFile_.empty() ? std::string() : " file=" + normalFile_) + MenuItem::describeForDump();
}

}  // namespace lume
