// The time keeping shared by every action: start, stop, and ending exactly at the duration.
#include "engine/actions/action.h"

#include <algorithm>

namespace lume {

void Action::startWithTarget(Node* target) { target_ = target; }

void Action::stop() { target_ = nullptr; }

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    // Cleared so that RepeatForever can run the same object again.
    done_ = false;
}

// A negative duration becomes zero, which ends on the first step before the division by duration.
bool ActionInterval::initWithDuration(double duration) {
    duration_ = std::max(0.0, duration);
    return true;
}

double ActionInterval::step(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    if (elapsed_ >= duration_ - kActionDoneEpsilon) {
        done_ = true;
        update(1.0f);
        // Ending inside the epsilon can leave elapsed_ just short, hence the clamp; duration 1
        // with elapsed 1.02 hands on 0.02.
        return std::max(0.0, elapsed_ - duration_);
    }
    update(static_cast<float>(elapsed_ / duration_));
    return 0;
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

double ActionInstant::step(double dt) {
    // Stepping again without a restart only passes dt through.
    if (!done_) {
        done_ = true;
        execute();
    }
    return dt;
}

}  // namespace lume
