// Actions over time: moves, scales, fades, waits, sequences of them, and endless repetition.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/actions/action.h"
#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"

namespace lume {

// Moves by delta relative to where the target is when the move starts.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, Vec2 delta);
    bool init(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 delta_;
    Vec2 start_;
    Vec2 end_;
};

// Moves to a position, from wherever the target is when the move starts.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, Vec2 position);
    bool init(float duration, Vec2 position);
    void startWithTarget(Node* target) override;

private:
    Vec2 position_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float startX_ = 1, startY_ = 1;
    float endX_ = 1, endY_ = 1;
};

// Interpolates the opacity as a float and rounds to the nearest byte.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    bool init(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float start_ = 255;
    float end_ = 255;
};

// To fully opaque from the current opacity.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
};

// To fully transparent from the current opacity.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    void update(float) override {}
};

// Runs its actions one after another; the rest of a frame in which one ends goes to the next, so several
// short actions can run within one frame. Its duration is the sum of theirs.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::vector<FiniteTimeAction*> actions);
    template <class... More>
    static Sequence* create(FiniteTimeAction* first, More*... more) {
        return create(std::vector<FiniteTimeAction*>{first, more...});
    }
    Sequence() = default;
    bool init(std::vector<FiniteTimeAction*> actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    double step(double dt) override;
    // Under an easing curve: moves forward to the fraction t of the whole (time never runs back).
    void update(float t) override;

private:
    // Feeds dt to the current action and to the following ones while time is left; returns what is left
    // after the last one, or 0 while one still runs.
    double advance(double dt);

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::size_t current_ = 0;
};

// Restarts its action with the rest of the frame each time it ends, so the cycle never drifts.
// An action of no duration runs once per frame, not endlessly.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    RepeatForever() = default;
    bool init(FiniteTimeAction* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    double step(double dt) override;
    bool isDone() const override { return false; }
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<FiniteTimeAction> inner_;
};

}  // namespace lume
