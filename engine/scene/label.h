// A line or block of text in a TrueType font, rasterised into a texture whenever the text or colour changes.
#pragma once
#include <string>

#include "engine/base/color.h"
#include "engine/base/ref_ptr.h"
#include "engine/scene/node.h"

namespace lume {

class Texture2D;

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Node {
public:
    // No fixed dimensions (0 x 0): the content size is the text's size. With dimensions, the text is placed
    // inside them by the alignments and cut at their edges. A missing font logs an error and shows nothing.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                Size dimensions = Size(0, 0), TextHAlignment hAlignment = TextHAlignment::Left,
                                TextVAlignment vAlignment = TextVAlignment::Top);
    ~Label() override;
    using Node::init;  // the plain init stays visible beside this one
    bool init(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
              TextHAlignment hAlignment, TextVAlignment vAlignment);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Straight-alpha colour of the glyphs; white by default.
    void setTextColor(Color4B color);
    Color4B getTextColor() const { return color_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    std::string describeForDump() const override;

protected:
    Label();
    template <class T, class... Args>
    friend T* lume::createAutoreleased(Args&&... args);

private:
    void rasterise();

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 0;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::Left;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
    Color4B color_{255, 255, 255, 255};
    RefPtr<Texture2D> texture_;
};

}  // namespace lume
