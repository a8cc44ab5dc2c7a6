// Actions: changes of a node over time (interval actions) or at one moment (instant actions).
#pragma once
#include "engine/base/ref.h"

namespace lume {

class Node;

// Elapsed time within this many seconds of the duration counts as the end: float frame times summed in
// double land a hair either side of the exact end, and 60 frames of 1/60 s must end a 1 s action.
inline constexpr double kActionDoneEpsilon = 1e-6;

class Action : public Ref {
public:
    // Remembers the target and reads its start values.
    virtual void startWithTarget(Node* target);
    // Called once when the action finishes or is stopped; the target is forgotten, so a stopped action
    // that is still on the stack (stopped from inside its own step) touches nothing more.
    virtual void stop();
    // Advances by dt seconds and returns the part of dt left over after the action finished
    // (0 while it runs); isDone() tells which.
    virtual double step(double dt) = 0;
    virtual bool isDone() const = 0;
    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Node* target_ = nullptr;
    int tag_ = -1;
};

class FiniteTimeAction : public Action {
public:
    double getDuration() const { return duration_; }

protected:
    double duration_ = 0;
};

// An action that maps the elapsed fraction t in [0, 1] to the target through update(t).
// It ends exactly at its duration: the last update is update(1), and the rest of the frame is returned.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return done_; }
    // t may leave [0, 1] under an easing curve that overshoots; t == 1 must land exactly on the end value.
    virtual void update(float t) = 0;
    double getElapsed() const { return elapsed_; }

protected:
    bool initWithDuration(double duration);
    double elapsed_ = 0;
    bool done_ = false;
};

// Happens at once, in the frame it is reached, and passes the whole frame on.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return done_; }
    virtual void execute() = 0;

protected:
    bool done_ = false;
};

}  // namespace lume
