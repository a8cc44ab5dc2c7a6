// Moves, scales, fades, waits, sequences and endless repetition, all on the shared interval clock.
#include "engine/actions/interval_actions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/log.h"
#include "engine/scene/node.h"

namespace lume {

namespace {

// Exactly b at t == 1, so an action ends on its end value whatever the rounding on the way.
float lerp(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }
Vec2 lerp(Vec2 a, Vec2 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }

constexpr float kMaxOpacity = 255.0f;

}  // namespace

// --- MoveBy / MoveTo ---

MoveBy* MoveBy::create(float duration, Vec2 delta) { return createAutoreleased<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, Vec2 delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target ? target->getPosition() : Vec2{};
    end_ = start_ + delta_;
}

void MoveBy::update(float t) {
    if (target_) target_->setPosition(lerp(start_, end_, t));
}

MoveTo* MoveTo::create(float duration, Vec2 position) { return createAutoreleased<MoveTo>(duration, position); }

bool MoveTo::init(float duration, Vec2 position) {
    position_ = position;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    end_ = position_;
}

// --- ScaleTo ---

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (target_) target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

// --- FadeTo / FadeIn / FadeOut ---

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) { return createAutoreleased<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, std::uint8_t opacity) {
    end_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    // An overshooting curve may carry the value past either end; a byte cannot follow it there.
    const float value = std::clamp(std::round(lerp(start_, end_, t)), 0.0f, kMaxOpacity);
    target_->setOpacity(static_cast<std::uint8_t>(value));
}

FadeIn* FadeIn::create(float duration) { return createAutoreleased<FadeIn>(duration, std::uint8_t{255}); }

FadeOut* FadeOut::create(float duration) { return createAutoreleased<FadeOut>(duration, std::uint8_t{0}); }

// --- DelayTime ---

DelayTime* DelayTime::create(float duration) { return createAutoreleased<DelayTime>(duration); }

// --- Sequence ---

Sequence* Sequence::create(std::vector<FiniteTimeAction*> actions) {
    return createAutoreleased<Sequence>(std::move(actions));
}

bool Sequence::init(std::vector<FiniteTimeAction*> actions) {
    double total = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            logError("Sequence: a null action was passed; it is left out");
            continue;
        }
        actions_.emplace_back(action);
        total += action->getDuration();
    }
    return initWithDuration(total);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    if (!actions_.empty()) actions_.front()->startWithTarget(target);
}

void Sequence::stop() {
    if (current_ < actions_.size()) actions_[current_]->stop();
    current_ = actions_.size();
    ActionInterval::stop();
}

double Sequence::advance(double dt) {
    double left = dt;
    while (current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_].get();
        left = action->step(left);
        // The step may have stopped us (a callback stopping its node's actions or removing the node).
        if (!target_) return 0;
        if (!action->isDone()) return 0;
        action->stop();
        if (++current_ < actions_.size()) actions_[current_]->startWithTarget(target_);
    }
    done_ = true;
    return left;
}

double Sequence::step(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    return advance(dt);
}

void Sequence::update(float t) {
    if (done_) return;
    if (t >= 1.0f) {
        // Every remaining action runs to its end now, whatever rounding left of the clock.
        advance(std::numeric_limits<double>::infinity());
        return;
    }
    const double target = std::max(0.0, static_cast<double>(t)) * duration_;
    if (target <= elapsed_) return;
    const double dt = target - elapsed_;
    elapsed_ = target;
    advance(dt);
}

// --- RepeatForever ---

RepeatForever* RepeatForever::create(FiniteTimeAction* action) { return createAutoreleased<RepeatForever>(action); }

bool RepeatForever::init(FiniteTimeAction* action) {
    if (!action) {
        logError("RepeatForever: no action to repeat");
        return false;
    }
    inner_.reset(action);
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (target_) inner_->stop();
    Action::stop();
}

double RepeatForever::step(double dt) {
    double left = dt;
    for (;;) {
        left = inner_->step(left);
        if (!target_ || !inner_->isDone()) return 0;
        inner_->stop();
        inner_->startWithTarget(target_);
        // No time left, or an action that would end again at once: the new cycle waits for the next frame.
        if (left <= 0 || inner_->getDuration() <= kActionDoneEpsilon) return 0;
    }
}

}  // namespace lume
