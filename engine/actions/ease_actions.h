// Easing: runs an interval action through a curve of its time, here the back curves that overshoot.
#pragma once
#include "engine/actions/action.h"
#include "engine/base/ref_ptr.h"

namespace lume {

// Wraps an interval action and hands it curve(t) in place of t; same duration, same end.
class ActionEase : public ActionInterval {
public:
    bool init(ActionInterval* inner);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // The eased time: exactly 0 at t <= 0 and exactly 1 at t >= 1, the curve in between.
    float ease(float t) const;

protected:
    virtual float curve(float t) const = 0;

    RefPtr<ActionInterval> inner_;
};

// Pulls back below the start before it goes: in(t) = t^2 ((s+1) t - s), s = 1.70158.
class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* inner);

protected:
    float curve(float t) const override;
};

// Overshoots the end, then settles: out(t) = (t-1)^2 ((s+1)(t-1) + s) + 1, s = 1.70158.
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* inner);

protected:
    float curve(float t) const override;
};

}  // namespace lume
