// The prompt's layout, in design points around the centre of the 768 x 1024 screen, and its answers.
#include "hosts/desktop/leave_prompt.h"

#include "engine/render/renderer.h"
#include "hosts/desktop/overlay_look.h"

namespace lume {

namespace {
// A press remembers the button under it in pressed_; a release, the back key and Enter all end in
// answer(), which closes the prompt on Stay or Leave and returns the choice for the caller to act
// on. paint() and the hit tests share stayButton() and leaveButton(), so what is drawn is what can
// be clicked. y grows upwards: a drop is subtracted, a rise added.
const Vec2 kCentre{kDesignSize.width / 2, kDesignSize.height / 2};
const Size kBox{460, 230};
const Size kButton{170, 66};
constexpr float kButtonSpread = 100;  // from the centre to each button's centre
constexpr float kButtonDrop = 45;     // below the centre
constexpr float kQuestionRise = 50;   // above the centre
constexpr float kQuestionFontSize = 40;
constexpr float kButtonFontSize = 32;

Rect centredAt(Vec2 centre, Size size) {
    return Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
}
}  // namespace

struct LeavePrompt::Texts {
    TextLine question{"Leave the game?", kQuestionFontSize, look::kInk};
    TextLine stay{"Stay", kButtonFontSize, look::kInk};
    TextLine leave{"Leave", kButtonFontSize, look::kPaper};
};

// Defaulted here and not in the header because destroying the unique_ptr needs the complete Texts.
LeavePrompt::LeavePrompt() = default;
LeavePrompt::~LeavePrompt() = default;

// With the centre at (384, 512) the button's centre is (284, 467), so it spans x 199 to 369 and y
// 434 to 500; Leave starts at x 399, a gap of 30 points.
Rect LeavePrompt::stayButton() { return centredAt(kCentre + Vec2(-kButtonSpread, -kButtonDrop), kButton); }
Rect LeavePrompt::leaveButton() { return centredAt(kCentre + Vec2(kButtonSpread, -kButtonDrop), kButton); }

void LeavePrompt::open() {
    open_ = true;
    pressed_ = Answer::None;
}

LeavePrompt::Answer LeavePrompt::answer(Answer a) {
    if (!open_) return Answer::None;
    // None leaves the prompt open but still forgets the press, so a release off the button means
    // starting again.
    if (a != Answer::None) open_ = false;
    pressed_ = Answer::None;
    return a;
}

LeavePrompt::Answer LeavePrompt::under(Vec2 point) {
    if (stayButton().containsPoint(point)) return Answer::Stay;
    if (leaveButton().containsPoint(point)) return Answer::Leave;
    return Answer::None;
}

void LeavePrompt::press(Vec2 point) {
    if (open_) pressed_ = under(point);
}

LeavePrompt::Answer LeavePrompt::release(Vec2 point) {
    // Any press other than Stay selects the Leave rectangle, None included, so the next line must
    // rule out None before it trusts the hit.
    const Rect& on = pressed_ == Answer::Stay ? stayButton() : leaveButton();
    return answer(pressed_ != Answer::None && on.containsPoint(point) ? pressed_ : Answer::None);
}

LeavePrompt::Answer LeavePrompt::backKey() { return answer(Answer::Stay); }
LeavePrompt::Answer LeavePrompt::enterKey() { return answer(Answer::Leave); }

bool LeavePrompt::paint(Renderer& renderer) {
    if (!open_) return false;
    if (!texts_) texts_ = std::make_unique<Texts>();
    const AffineTransform identity = AffineTransform::identity();
    renderer.fillRect(Rect(0, 0, kDesignSize.width, kDesignSize.height), look::kShade, identity);
    renderer.fillRect(centredAt(kCentre, kBox), look::kPaper, identity);
    texts_->question.draw(renderer, kCentre + Vec2(0, kQuestionRise));
    drawButton(renderer, stayButton(), hovered_ == Answer::Stay ? look::kQuietHovered : look::kQuiet, texts_->stay);
    drawButton(renderer, leaveButton(), hovered_ == Answer::Leave ? look::kAccentHovered : look::kAccent,
               texts_->leave);
    return true;
}

}  // namespace lume
