// The scheduler: keyed callbacks per node, repeating or once, on the frame clock; then the per-frame hooks.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/schedule/schedule_callback.h"

namespace lume {

// Timers belong to a node, named only: the scheduler never looks inside one.
class Node;

class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Frames are counted by the director; a timer or action made in frame N first counts time in frame N+1,
    // so a delay of D seconds after an event in frame N fires exactly D seconds (of frames) later.
    // The director calls beginFrame at the start of each frame, before it delivers input.
    void beginFrame() { ++frame_; }
    unsigned long long currentFrame() const { return frame_; }

    // interval 0 = every frame. Replaces a timer with the same target and key.
    void schedule(Node* target, ScheduleCallback callback, float interval, const std::string& key, bool paused);
    // Runs once, delay seconds from now; a delay of 0 runs on the next frame.
    void scheduleOnce(Node* target, ScheduleCallback callback, float delay, const std::string& key, bool paused);
    // Safe from inside any callback, also for the timer that is running.
    void unschedule(Node* target, const std::string& key);
    void unscheduleAll(Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;
    std::size_t timerCount(const Node* target) const;
    std::size_t totalTimerCount() const;

    // Paused timers keep their elapsed time and count again from the frame after they resume.
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    // Runs after the timers in every update (the action manager registers itself here).
    // The id removes the hook again (an owner that dies before the scheduler must).
    using HookId = std::size_t;
    HookId addPostTimerHook(std::function<void(float)> hook);
    void removePostTimerHook(HookId id);

    // One update: every due timer in the order they were scheduled, then the hooks.
    void update(float dt);

    // Drops every timer (used when the director resets). The hooks stay with their owners, and the
    // frame count keeps running so that nothing made afterwards waits on an old frame number.
    void clear();

private:
    struct Timer {
        Node* target;
        std::string key;
        ScheduleCallback callback;
        double interval;
        bool once;
        bool paused;
        bool removed = false;
        double elapsed = 0;
        unsigned long long countsFrom = 0;  // first frame whose dt counts
    };
    Timer* find(const Node* target, const std::string& key);
    const Timer* find(const Node* target, const std::string& key) const;
    void add(Timer timer);
    void compact();

    std::vector<Timer*> timers_;  // owned; in the order they were scheduled
    struct Hook {
        HookId id;
        std::function<void(float)> run;
    };
    std::vector<Hook> hooks_;
    HookId nextHookId_ = 0;
    unsigned long long frame_ = 0;
    int updating_ = 0;
};

}  // namespace lume
