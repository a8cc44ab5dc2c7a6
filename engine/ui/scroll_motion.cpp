// The scrolling gesture: drag with a rubber band past the ends, fling with exponential decay, spring back.
#include "engine/ui/scroll_motion.h"

#include <algorithm>
#include <cmath>

namespace lume {

// Turns timed finger positions, wheel travel and frame steps into one content offset. A touch runs
// press, drag, then release or letGo; release converts the recent samples into a velocity, and
// later step calls carry that fling, spring a stretched axis back or play the glide set up by
// animateTo. While a finger is down step does nothing, so the finger alone moves the offset.
// Bounds do not clamp the offset at once: rubberBand shapes it during a drag, and stepAxis brings
// it back afterwards.
void ScrollMotion::setAxes(bool horizontal, bool vertical) {
    axisX_ = horizontal;
    axisY_ = vertical;
}

// Sorting each axis lets the corners come in either order and keeps lo <= hi, which std::clamp
// requires in animateTo and stepAxis.
void ScrollMotion::setBounds(Vec2 lo, Vec2 hi) {
    lo_ = {std::min(lo.x, hi.x), std::min(lo.y, hi.y)};
    hi_ = {std::max(lo.x, hi.x), std::max(lo.y, hi.y)};
}

void ScrollMotion::setOffset(Vec2 offset) {
    offset_ = offset;
    velocity_ = {};
    gliding_ = false;
    if (pressed_) {
        // Keep following the finger from here.
        pressOffset_ = offset;
        // The press point moves along with the offset; otherwise the next drag would add the whole
        // travel since the press to the new offset.
        if (!samples_.empty()) pressFinger_ = samples_.back().finger;
    }
}

// Two samples stay however old they are, so release must check the time window again.
void ScrollMotion::record(Vec2 finger, double time) {
    samples_.push_back({time, finger});
    while (samples_.size() > 2 && samples_.front().time < time - kVelocityWindowSeconds) samples_.pop_front();
}

void ScrollMotion::press(Vec2 finger, double time) {
    pressed_ = true;
    scrolled_ = false;
    velocity_ = {};
    gliding_ = false;
    pressFinger_ = finger;
    pressOffset_ = offset_;
    samples_.clear();
    record(finger, time);
}

// With bounce and hi = 0, a raw offset of 40 shows as 20; without bounce it stays at 0.
float ScrollMotion::rubberBand(float raw, float lo, float hi) const {
    if (raw > hi) return bounce_ ? hi + (raw - hi) * kOverscrollResistance : hi;
    if (raw < lo) return bounce_ ? lo + (raw - lo) * kOverscrollResistance : lo;
    return raw;
}

float ScrollMotion::unstretched(float offset, float lo, float hi) const {
    if (!bounce_) return offset;
    if (offset > hi) return hi + (offset - hi) / kOverscrollResistance;
    if (offset < lo) return lo + (offset - lo) / kOverscrollResistance;
    return offset;
}

// The stretch is undone before the travel is added, so resistance is not applied twice. With hi =
// 0 and 20 showing, the raw offset is 40; a travel of 10 makes it 50, shown as 25. Adding to the
// 20 directly would give 15, a step backwards.
bool ScrollMotion::scrollBy(Vec2 travel) {
    if (pressed_) return false;
    if (axisX_ && !axisY_ && travel.x == 0) travel.x = -travel.y;  // the wheel down shows what lies to the right
    const Vec2 before = offset_;
    velocity_ = {};
    gliding_ = false;
    if (axisX_) offset_.x = rubberBand(unstretched(offset_.x, lo_.x, hi_.x) + travel.x, lo_.x, hi_.x);
    if (axisY_) offset_.y = rubberBand(unstretched(offset_.y, lo_.y, hi_.y) + travel.y, lo_.y, hi_.y);
    return !(offset_ == before);
}

bool ScrollMotion::drag(Vec2 finger, double time) {
    if (!pressed_) return false;
    record(finger, time);
    const Vec2 travel = finger - pressFinger_;
    const Vec2 along{axisX_ ? travel.x : 0.0f, axisY_ ? travel.y : 0.0f};
    // Only travel along scrolling axes counts, and exactly 10 points is still a tap. Once
    // scrolled_ is set, the finger may come back near its start and keep scrolling.
    if (!scrolled_ && along.length() <= kDragThresholdPoints) return false;
    scrolled_ = true;
    const Vec2 raw = pressOffset_ + along;
    if (axisX_) offset_.x = rubberBand(raw.x, lo_.x, hi_.x);
    if (axisY_) offset_.y = rubberBand(raw.y, lo_.y, hi_.y);
    return true;
}

void ScrollMotion::release(Vec2 finger, double time) {
    if (!pressed_) return;
    // A touch that never became a scroll is not dragged here, so the lift itself cannot start one.
    if (scrolled_) drag(finger, time);
    record(finger, time);
    velocity_ = {};
    if (scrolled_) {
        // Speed over the last stretch of samples; a finger that rested before lifting gives none.
        const Sample* first = nullptr;
        for (const Sample& s : samples_)
            if (s.time >= time - kVelocityWindowSeconds) {
                first = &s;
                break;
            }
        const Sample& last = samples_.back();
        // After a rest longer than the window, the first sample inside it is the lift itself. The
        // times are then equal, which leaves the velocity zero and avoids dividing by zero.
        if (first && last.time > first->time) {
            Vec2 v = (last.finger - first->finger) / static_cast<float>(last.time - first->time);
            if (!axisX_) v.x = 0;
            if (!axisY_) v.y = 0;
            const float speed = v.length();
            // Both components shrink by the same factor, so the direction holds: (4800, 6400) has
            // speed 8000 and becomes (3600, 4800).
            if (speed > kMaxFlingSpeed) v = v * (kMaxFlingSpeed / speed);
            velocity_ = v;
        }
    }
    pressed_ = false;
    scrolled_ = false;
    samples_.clear();
}

void ScrollMotion::letGo() {
    pressed_ = false;
    scrolled_ = false;
    velocity_ = {};
    samples_.clear();
}

void ScrollMotion::animateTo(Vec2 target, double seconds) {
    target = {std::clamp(target.x, lo_.x, hi_.x), std::clamp(target.y, lo_.y, hi_.y)};
    if (seconds <= 0) {
        // Jumping here keeps a zero duration out of the division in step.
        setOffset(target);
        return;
    }
    velocity_ = {};
    gliding_ = true;
    glideFrom_ = offset_;
    glideTo_ = target;
    glideElapsed_ = 0;
    glideDuration_ = seconds;
}

bool ScrollMotion::isMoving() const {
    if (pressed_) return false;
    return gliding_ || velocity_.x != 0 || velocity_.y != 0 || (axisX_ && outside(offset_.x, lo_.x, hi_.x)) ||
           (axisY_ && outside(offset_.y, lo_.y, hi_.y));
}

// Handles one axis in one of three states: outside and still moving outward (brake), outside
// otherwise (spring back), or inside (fling). The exponential factors depend on dt, so the decay
// over a given time does not depend on the frame rate.
void ScrollMotion::stepAxis(float& offset, float& velocity, float lo, float hi, double dt) const {
    if (outside(offset, lo, hi)) {
        const float bound = offset > hi ? hi : lo;
        if (!bounce_) {
            offset = bound;
            velocity = 0;
            return;
        }
        const bool outward = (offset > hi && velocity > 0) || (offset < lo && velocity < 0);
        if (outward) {
            offset += static_cast<float>(velocity * dt);
            velocity = static_cast<float>(velocity * std::exp(-kOverscrollDecayPerSecond * dt));
            if (std::fabs(velocity) < kStopSpeed) velocity = 0;
            return;
        }
        velocity = 0;
        // The remaining gap shrinks by a factor: 20 points out with dt = 0.1 leaves about 7.4. It
        // would never quite reach zero, hence the snap below.
        offset = bound + static_cast<float>((offset - bound) * std::exp(-kBounceBackPerSecond * dt));
        if (std::fabs(offset - bound) < kSettleDistancePoints) offset = bound;
        return;
    }
    if (velocity == 0) return;
    float next = offset + static_cast<float>(velocity * dt);
    velocity = static_cast<float>(velocity * std::exp(-kFlingDecayPerSecond * dt));
    if (std::fabs(velocity) < kStopSpeed) velocity = 0;
    // With bounce on, next may pass the end; the following step then takes the braking branch.
    if (!bounce_ && outside(next, lo, hi)) {
        next = std::clamp(next, lo, hi);
        velocity = 0;
    }
    offset = next;
}

bool ScrollMotion::step(double dt) {
    if (pressed_ || dt <= 0) return false;
    const Vec2 before = offset_;
    if (gliding_) {
        glideElapsed_ = std::min(glideElapsed_ + dt, glideDuration_);
        const double t = glideElapsed_ / glideDuration_;
        // Halfway through the time, 1 - 0.5 * 0.5 puts the glide at 75% of the way.
        const float eased = static_cast<float>(1 - (1 - t) * (1 - t));  // ease out
        offset_ = glideFrom_ + (glideTo_ - glideFrom_) * eased;
        if (glideElapsed_ >= glideDuration_) {
            offset_ = glideTo_;
            gliding_ = false;
        }
    } else {
        if (axisX_) stepAxis(offset_.x, velocity_.x, lo_.x, hi_.x, dt);
        else velocity_.x = 0;
        if (axisY_) stepAxis(offset_.y, velocity_.y, lo_.y, hi_.y, dt);
        else velocity_.y = 0;
    }
    return !(offset_ == before);
}

}  // namespace lume
