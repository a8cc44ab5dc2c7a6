// The look the desktop's own pieces over the game share: the game's font and pink, white boxes, grey shade.
#pragma once
#include <cstdint>
#include <string>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"
#include "engine/scene/label.h"

namespace lume {

class Renderer;

namespace look {
constexpr const char* kFontFile = "fonts/arial.ttf";
constexpr Color4B kInk{51, 51, 51, 255};
constexpr Color4B kPaper{255, 255, 255, 255};
constexpr Color4B kAccent{232, 90, 155, 255};  // the game's pink
constexpr Color4B kAccentHovered{204, 62, 128, 255};
constexpr Color4B kQuiet{221, 221, 221, 255};
constexpr Color4B kQuietHovered{196, 196, 196, 255};
constexpr Color4B kNote{0, 0, 0, 204};         // behind a message over the game
constexpr Color4B kShade{0, 0, 0, 140};        // over the whole game behind a prompt

// The colour with its alpha multiplied by opacity (0 to 1).
Color4B faded(Color4B color, float opacity);
}  // namespace look

// One line of text in the game's font, made when first drawn and kept; drawn centred on a design point.
class TextLine {
public:
    TextLine(std::string text, float fontSize, Color4B color);
    void draw(Renderer& renderer, Vec2 centre, float opacity = 1.0f);

private:
    std::string text_;
    float fontSize_;
    Color4B color_;
    RefPtr<Label> label_;
};

// A rectangle filled with one colour and a line of text in its middle.
void drawButton(Renderer& renderer, const Rect& area, Color4B fill, TextLine& text, float opacity = 1.0f);

}  // namespace lume
