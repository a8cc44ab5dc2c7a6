// The scheduler: keyed timers per node on the frame clock, with removal that is safe from inside callbacks.
#include "engine/schedule/scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/schedule/target_entries.h"

namespace lume {

namespace {

// Elapsed time within this many seconds of the interval counts as due: six frames of 1/60 s summed from
// floats must fire a 0.1 s timer on the sixth frame, not the seventh.
constexpr double kTimerDueEpsilon = 1e-6;

}  // namespace

Scheduler::~Scheduler() {
    for (Timer* timer : timers_) delete timer;
}

Scheduler::Timer* Scheduler::find(const Node* target, const std::string& key) {
    for (Timer* timer : timers_)
        if (!timer->removed && timer->target == target && timer->key == key) return timer;
    return nullptr;
}

const Scheduler::Timer* Scheduler::find(const Node* target, const std::string& key) const {
    return const_cast<Scheduler*>(this)->find(target, key);
}

void Scheduler::add(Timer timer) {
    if (!timer.callback) {
        logError("Scheduler: no callback for the timer \"%s\"; nothing scheduled", timer.key.c_str());
        return;
    }
    unschedule(timer.target, timer.key);
    timer.interval = std::max(0.0, timer.interval);
    timer.countsFrom = frame_ + 1;
    timers_.push_back(new Timer(std::move(timer)));
}

void Scheduler::schedule(Node* target, ScheduleCallback callback, float interval, const std::string& key,
                         bool paused) {
    add(Timer{target, key, std::move(callback), interval, false, paused});
}

void Scheduler::scheduleOnce(Node* target, ScheduleCallback callback, float delay, const std::string& key,
                             bool paused) {
    add(Timer{target, key, std::move(callback), delay, true, paused});
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    if (Timer* timer = find(target, key)) timer->removed = true;
    compact();
}

void Scheduler::unscheduleAll(Node* target) {
    for (Timer* timer : timers_)
        if (timer->target == target) timer->removed = true;
    compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const { return find(target, key) != nullptr; }

std::size_t Scheduler::timerCount(const Node* target) const { return target_entries::countLive(timers_, target); }

std::size_t Scheduler::totalTimerCount() const { return target_entries::countLive(timers_); }

void Scheduler::pauseTarget(Node* target) { target_entries::pause(timers_, target); }

void Scheduler::resumeTarget(Node* target) { target_entries::resume(timers_, target, frame_); }

Scheduler::HookId Scheduler::addPostTimerHook(std::function<void(float)> hook) {
    const HookId id = ++nextHookId_;
    hooks_.push_back(Hook{id, std::move(hook)});
    return id;
}

void Scheduler::removePostTimerHook(HookId id) {
    std::erase_if(hooks_, [id](const Hook& hook) { return hook.id == id; });
}

void Scheduler::update(float dt) {
    ++updating_;
    // Timers scheduled by a callback are appended behind this bound and wait for the next update.
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Timer* timer = timers_[i];
        if (!target_entries::isDueIn(*timer, frame_)) continue;
        timer->elapsed += dt;
        if (timer->elapsed < timer->interval - kTimerDueEpsilon) continue;
        const auto passed = static_cast<float>(timer->elapsed);
        if (timer->once) {
            timer->removed = true;
        } else if (timer->interval > 0) {
            // One firing per frame; a timer shorter than a frame keeps its phase but builds no backlog.
            timer->elapsed = std::fmod(std::max(0.0, timer->elapsed - timer->interval), timer->interval);
        } else {
            timer->elapsed = 0;
        }
        // The timer object lives until compact(), so the callback may unschedule or replace it.
        timer->callback(passed);
    }
    --updating_;
    compact();
    for (std::size_t i = 0; i < hooks_.size(); ++i) hooks_[i].run(dt);
}

void Scheduler::compact() {
    if (updating_ > 0) return;
    target_entries::eraseRemoved(timers_, [](Timer&) {});
}

void Scheduler::clear() {
    for (Timer* timer : timers_) timer->removed = true;
    compact();
}

}  // namespace lume
