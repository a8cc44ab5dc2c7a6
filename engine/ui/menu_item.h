// Menu items: nodes a menu hit-tests and activates; the image item shows a normal and a selected picture.
#pragma once
#include <functional>
#include <string>

#include "engine/base/ref_ptr.h"
#include "engine/scene/node.h"

namespace lume {

class Texture2D;

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    // Runs the callback (when enabled).
    virtual void activate();
    // The finger is on the item / left it.
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void setCallback(Callback callback) { callback_ = std::move(callback); }

    std::string describeForDump() const override;

protected:
    MenuItem();

private:
    Callback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

class MenuItemImage : public MenuItem {
public:
    // Never null for a missing file: the item is then empty (the texture cache logs the error).
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 Callback callback);
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const std::string& disabledImage, Callback callback);
    ~MenuItemImage() override;

    const std::string& getNormalFile() const { return normalFile_; }
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    Texture2D* shownPicture() const override;
    std::string describeForDump() const override;

protected:
    MenuItemImage() = default;
    using MenuItem::init;  // the plain init stays visible beside this one
    bool init(const std::string& normalImage, const std::string& selectedImage, const std::string& disabledImage,
              Callback callback);

private:
    RefPtr<Texture2D> normal_;
    RefPtr<Texture2D> selected_;
    RefPtr<Texture2D> disabled_;
    std::string normalFile_;
};

}  // namespace lume
