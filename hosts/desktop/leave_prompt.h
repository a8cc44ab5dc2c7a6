// "Leave the game?" with Stay and Leave, over the game, when the title's back key asks to end it.
#pragma once
#include <memory>

#include "engine/base/geometry.h"

namespace lume {

class Renderer;
class TextLine;

class LeavePrompt {
public:
    enum class Answer { None, Stay, Leave };

    LeavePrompt();
    ~LeavePrompt();

    void open();
    bool isOpen() const { return open_; }

    // Clicks at design points: a release answers when it is on the button the press was on, and closes the prompt.
    void press(Vec2 point);
    Answer release(Vec2 point);
    // The pointer is here (pressed or not): the button under it shows so.
    void hover(Vec2 point) { hovered_ = under(point); }
    // The back key again is Stay, Enter is Leave; either closes the prompt. Other keys are no answer.
    Answer backKey();
    Answer enterKey();

    // Draws the shade, the box and its buttons while open; false (nothing drawn) when closed.
    bool paint(Renderer& renderer);

    // Where the buttons are, in design points.
    static Rect stayButton();
    static Rect leaveButton();

private:
    Answer answer(Answer a);
    static Answer under(Vec2 point);
    bool open_ = false;
    Answer pressed_ = Answer::None;
    Answer hovered_ = Answer::None;
    struct Texts;
    std::unique_ptr<Texts> texts_;  // made when first drawn
};

}  // namespace lume
