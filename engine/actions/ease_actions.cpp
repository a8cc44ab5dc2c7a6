// The easing wrapper and the back-in / back-out curves.
#include "engine/actions/ease_actions.h"

#include "engine/base/log.h"

namespace lume {

namespace {

// How far the back curves overshoot: about 10 % of the change.
constexpr float kBackOvershoot = 1.70158f;

}  // namespace

bool ActionEase::init(ActionInterval* inner) {
    if (!inner) {
        logError("ActionEase: no action to ease");
        return false;
    }
    inner_.reset(inner);
    return initWithDuration(inner->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    if (target_) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) { inner_->update(ease(t)); }

float ActionEase::ease(float t) const {
    // Pinned ends: the curves' float arithmetic lands a hair off 0 and 1, and the eased action must end
    // exactly where the plain one would.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return curve(t);
}

EaseBackIn* EaseBackIn::create(ActionInterval* inner) { return createAutoreleased<EaseBackIn>(inner); }

float EaseBackIn::curve(float t) const {
    const float s = kBackOvershoot;
    return t * t * ((s + 1) * t - s);
}

EaseBackOut* EaseBackOut::create(ActionInterval* inner) { return createAutoreleased<EaseBackOut>(inner); }

float EaseBackOut::curve(float t) const {
    const float s = kBackOvershoot;
    const float u = t - 1;
    return u * u * ((s + 1) * u + s) + 1;
}

}  // namespace lume
