// The scrolling gesture as a pure state machine: finger samples and the frame clock in, a content offset out.
// Both scroll views drive one; tests drive it without a window.
#pragma once
#include <deque>

#include "engine/base/geometry.h"

namespace lume {

class ScrollMotion {
public:
    // Finger travel (points, in the scroll view's space) before a touch counts as a scroll.
    static constexpr float kDragThresholdPoints = 10.0f;
    // Release speed is measured over the finger samples of this last stretch of time.
    static constexpr double kVelocityWindowSeconds = 0.1;
    // A fling's speed falls as exp(-k t).
    static constexpr double kFlingDecayPerSecond = 4.0;
    static constexpr float kMaxFlingSpeed = 6000.0f;  // points per second
    static constexpr float kStopSpeed = 10.0f;        // points per second; slower counts as stopped
    // Past an end the content follows the finger by this fraction (rubber band).
    static constexpr float kOverscrollResistance = 0.5f;
    // A fling that runs past an end is braked this hard, then springs back.
    static constexpr double kOverscrollDecayPerSecond = 25.0;
    // The spring back closes the gap to the end as exp(-k t).
    static constexpr double kBounceBackPerSecond = 10.0;
    static constexpr float kSettleDistancePoints = 0.5f;

    // Which axes scroll; the other stays where it is.
    void setAxes(bool horizontal, bool vertical);
    // The range the offset rests in, per axis (lo <= hi).
    void setBounds(Vec2 lo, Vec2 hi);
    void setBounceEnabled(bool enabled) { bounce_ = enabled; }

    // Jumps to the offset and stops any motion.
    void setOffset(Vec2 offset);
    Vec2 offset() const { return offset_; }

    // A finger comes down: any motion stops where it is.
    void press(Vec2 finger, double time);
    // The finger moves; true once it has travelled beyond the drag threshold (the touch is a scroll).
    bool drag(Vec2 finger, double time);
    // The finger lifts: a scroll turns into a fling, then settles inside the bounds.
    void release(Vec2 finger, double time);
    // The finger is gone without a fling (cancel, a second finger): settle inside the bounds.
    void letGo();
    // A wheel or touchpad scroll: the offset moves as a drag of this travel would (past an end by the same rubber
    // band, continued from any stretch still showing), then settles as after a lift at rest, with no fling. A view
    // that scrolls only sideways takes an up-down travel as a sideways one. Ignored while a finger holds the view;
    // true when the offset changed.
    bool scrollBy(Vec2 travel);
    // Glides to the target (clamped into the bounds) in the given time, easing out.
    void animateTo(Vec2 target, double seconds);

    // Advances a fling, a bounce or a glide by dt; true when the offset changed.
    bool step(double dt);

    bool isPressed() const { return pressed_; }
    bool hasScrolled() const { return scrolled_; }
    // A fling, bounce or glide is under way.
    bool isMoving() const;
    Vec2 velocity() const { return velocity_; }
    Vec2 lowerBound() const { return lo_; }
    Vec2 upperBound() const { return hi_; }

private:
    struct Sample {
        double time;
        Vec2 finger;
    };
    float rubberBand(float raw, float lo, float hi) const;
    // The finger position a stretched offset stands for: rubberBand undone.
    float unstretched(float offset, float lo, float hi) const;
    void stepAxis(float& offset, float& velocity, float lo, float hi, double dt) const;
    bool outside(float value, float lo, float hi) const { return value < lo || value > hi; }
    void record(Vec2 finger, double time);

    bool axisX_ = true, axisY_ = true;
    bool bounce_ = true;
    Vec2 lo_, hi_;
    Vec2 offset_;
    Vec2 velocity_;

    bool pressed_ = false;
    bool scrolled_ = false;
    Vec2 pressFinger_, pressOffset_;
    std::deque<Sample> samples_;

    bool gliding_ = false;
    Vec2 glideFrom_, glideTo_;
    double glideElapsed_ = 0, glideDuration_ = 0;
};

}  // namespace lume
