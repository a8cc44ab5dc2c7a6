// A UI button: one picture, a touch area of its own size, and the widget touch callback.
#pragma once
#include <string>

#include "engine/base/ref_ptr.h"
#include "engine/ui/widget.h"

namespace lume {
class Texture2D;
}

namespace lume::ui {

class Button : public Widget {
public:
    // The pressed and disabled pictures are optional ("" = the normal one is shown).
    static Button* create(const std::string& normalImage, const std::string& selectedImage = "",
                          const std::string& disabledImage = "", TextureResType type = TextureResType::Local);
    ~Button() override;

    // The touch area; the picture keeps its own size, centred in it. Until set, the picture's size.
    void setContentSize(Size size) override;
    // The content rectangle together with the picture centred in it: a player taps what she sees,
    // also where a button's picture is larger than the size set for it.
    Rect touchAreaInNode() const override;
    const std::string& getNormalFile() const { return normalFile_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    Texture2D* shownPicture() const override;
    std::string describeForDump() const override;

protected:
    Button() = default;
    bool init(const std::string& normalImage, const std::string& selectedImage, const std::string& disabledImage,
              TextureResType type);
    using Widget::init;

private:
    Texture2D* shownTexture() const;

    RefPtr<Texture2D> normal_;
    RefPtr<Texture2D> pressed_;
    RefPtr<Texture2D> disabled_;
    std::string normalFile_;
};

}  // namespace lume::ui
