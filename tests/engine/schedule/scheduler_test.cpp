// Timers on the frame clock: when they fire, what they are passed, and changes made from inside callbacks.
#include <string>
#include <vector>

#include "engine/actions/action_manager.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/schedule/scheduler.h"
#include "tests/engine/schedule/stage.h"

using namespace lume;

namespace {

// The fixture puts a timer on the stage's node, steps the director frame by frame, and compares
// the frame numbers and times the callback recorded with those worked out from 1/60 s frames. Most
// cases go through the node's own schedule calls, while the scheduler is asked directly only for
// its timer counts. Several cases change the timers or the tree from inside a callback, when the
// scheduler is in the middle of its update. The last two drive a separate Scheduler by hand,
// calling beginFrame and then update for each frame.
class SchedulerTest : public test::Stage {
protected:
    static Scheduler& scheduler() { return Director::getInstance()->getScheduler(); }

    // Schedules on node a timer that records the frames it fires in and what it is passed.
    void record(float interval, const std::string& key, bool once = false) {
        // Both lists grow together, so passed[i] is the time handed over in frames[i].
        auto callback = [this](float dt) {
            frames.push_back(frame());
            passed.push_back(dt);
        };
        if (once)
            node->scheduleOnce(callback, interval, key);
        else
            node->schedule(callback, interval, key);
    }

    std::vector<unsigned long long> frames;
    std::vector<float> passed;
};

TEST_F(SchedulerTest, ATenthOfASecondFiresEverySixthFramePassingItsInterval) {
    record(0.1f, "tick");
    step(60);
    // 0.1 s is six frames of 1/60 s. The full list also shows that rounding in the summed frame
    // times never pushes a firing one frame late over the whole second.
    EXPECT_EQ(frames, (std::vector<unsigned long long>{6, 12, 18, 24, 30, 36, 42, 48, 54, 60}));
    for (float dt : passed) EXPECT_NEAR(dt, 0.1f, 1e-5f);
}

TEST_F(SchedulerTest, IntervalZeroFiresEveryFramePassingTheFrame) {
    record(0.0f, "every");
    step(3);
    EXPECT_EQ(frames, (std::vector<unsigned long long>{1, 2, 3}));
    for (float dt : passed) EXPECT_FLOAT_EQ(dt, 1.0f / 60);
}

TEST_F(SchedulerTest, OnceFiresAfterItsDelayAndIsGone) {
    struct Case {
        float delay;
        unsigned long long frame;
    };
    // A delay of 0 still waits for the next frame. The others are delay x 60: 0.1 s gives 6 and
    // 1.2 s gives 72.
    for (const Case c : {Case{0.0f, 1}, Case{0.1f, 6}, Case{1.0f, 60}, Case{1.2f, 72}}) {
        SCOPED_TRACE(c.delay);
        frames.clear();
        // The frame counter runs on from case to case, so each firing is measured from the frame
        // its timer was scheduled in.
        const unsigned long long start = frame();
        record(c.delay, "once", true);
        // 100 frames outlast the longest delay of 72, and a short timer that wrongly repeated
        // would leave more than one entry.
        step(100);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0] - start, c.frame);
        EXPECT_FALSE(node->isScheduled("once"));
    }
}

TEST_F(SchedulerTest, ATimerScheduledInsideACallbackWaitsForTheNextFrame) {
    node->scheduleOnce([this](float) { record(0.0f, "inner", true); }, 0.05f, "outer");
    step(10);
    // The outer one fires in frame 3; the one it schedules with no delay runs in frame 4, not in frame 3.
    EXPECT_EQ(frames, (std::vector<unsigned long long>{4}));
}

TEST_F(SchedulerTest, UnschedulingInsideACallbackIsSafeForItselfAndOthers) {
    int selfCalls = 0;
    node->schedule(
        [this, &selfCalls](float) {
            // The timer removes itself while its own callback is running, so the rest of this call
            // must still work and no third call may follow.
            if (++selfCalls == 2) node->unschedule("self");
        },
        0.0f, "self");
    // "killer" runs before "victim" in each update; from frame 2 on it removes the victim before its turn.
    node->schedule(
        [this](float) {
            if (frame() == 2) node->unschedule("victim");
        },
        0.0f, "killer");
    record(0.0f, "victim");
    step(5);
    EXPECT_EQ(selfCalls, 2);
    // The victim had its turn in frame 1. In frame 2 it was due as well, but the killer ran first,
    // and a removal counts at once, even for timers still waiting in the same update.
    EXPECT_EQ(frames, (std::vector<unsigned long long>{1}));
    EXPECT_EQ(scheduler().timerCount(node), 1u);
}

TEST_F(SchedulerTest, SchedulingAnExistingKeyReplacesTheTimer) {
    int first = 0;
    node->schedule([&first](float) { ++first; }, 0.0f, "key");
    step(2);
    record(0.1f, "key");
    step(12);
    EXPECT_EQ(first, 2);
    // The new timer counts from its own start in frame 2 and takes over no elapsed time from the
    // old one: 2 + 6 = 8, then 14.
    EXPECT_EQ(frames, (std::vector<unsigned long long>{8, 14}));
    EXPECT_EQ(scheduler().timerCount(node), 1u);
}

TEST_F(SchedulerTest, DueTimersRunInSchedulingOrderThenTheActions) {
    std::vector<std::string> order;
    // "b" is scheduled before "a", so an order sorted by key would show up as a failure.
    node->schedule([&order](float) { order.push_back("b"); }, 0.0f, "b");
    node->schedule([&order](float) { order.push_back("a"); }, 0.0f, "a");
    node->runAction(CallFunc::create([&order] { order.push_back("action"); }));
    step(1);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "action"}));
}

TEST_F(SchedulerTest, APausedNodeKeepsItsElapsedTimeAndCountsAgainAfterItReturns) {
    // Without this reference, removing the node from the scene below could free it before it is
    // added back.
    node->retain();
    record(0.1f, "tick");
    step(3);
    scene->removeChild(node, false);  // leaves the running scene: paused, not cleaned up
    step(20);
    scene->addChild(node);  // back in frame 23: three frames of the interval remain
    step(3);
    // Three frames count before the removal and the 20 away do not, so the sixth counted frame is
    // 23 + 3 = 26. A timer that started afresh would not fire until 29.
    EXPECT_EQ(frames, (std::vector<unsigned long long>{26}));
    node->release();
}

TEST_F(SchedulerTest, ARemovedNodesTimersAndActionsEnd) {
    int calls = 0;
    node->schedule([&calls](float) { ++calls; }, 0.0f, "tick");
    // This action has no end of its own, so a count of zero below can only come from the removal.
    node->runAction(RepeatForever::create(MoveBy::create(0.1f, {1, 0})));
    step(2);
    node->removeFromParent();
    EXPECT_EQ(scheduler().totalTimerCount(), 0u);
    EXPECT_EQ(Director::getInstance()->getActionManager().totalActionCount(), 0u);
    step(5);
    EXPECT_EQ(calls, 2);
}

TEST_F(SchedulerTest, ANodeFreedInsideItsOwnCallbackTakesItsTimersWithIt) {
    Node* doomed = Node::create();
    scene->addChild(doomed);
    step(1);  // the scene holds the only reference now
    int later = 0;
    // The removal drops the last reference while this callback is still running, so the scheduler
    // must go on without touching the freed node or its second timer, which is due in the same
    // update.
    doomed->schedule([doomed](float) { doomed->removeFromParent(); }, 0.0f, "first");
    doomed->schedule([&later](float) { ++later; }, 0.0f, "second");
    step(3);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(scheduler().totalTimerCount(), 0u);
}

// Pure cases on a scheduler of their own: the frame clock without a director.
TEST(SchedulerClock, HooksRunAfterTimersAndARemovedHookStops) {
    Scheduler scheduler;
    std::vector<std::string> order;
    const Scheduler::HookId hook = scheduler.addPostTimerHook([&order](float) { order.push_back("hook"); });
    scheduler.schedule(nullptr, [&order](float) { order.push_back("timer"); }, 0.0f, "t", false);
    scheduler.beginFrame();
    scheduler.update(1.0f / 60);
    // Removed between two frames, the hook leaves only the timer to run in the second one, hence a
    // single "hook" in the expected order.
    scheduler.removePostTimerHook(hook);
    scheduler.beginFrame();
    scheduler.update(1.0f / 60);
    EXPECT_EQ(order, (std::vector<std::string>{"timer", "hook", "timer"}));
}

TEST(SchedulerClock, ATimerShorterThanAFrameFiresOncePerFrameWithoutABacklog) {
    Scheduler scheduler;
    std::vector<float> passed;
    scheduler.schedule(nullptr, [&passed](float dt) { passed.push_back(dt); }, 0.001f, "fast", false);
    for (int i = 0; i < 100; ++i) {
        scheduler.beginFrame();
        scheduler.update(1.0f / 60);
    }
    // About 16 intervals of 0.001 s fit in one frame, yet each update gives one call. The bound on
    // the last value shows that unspent time does not pile up: after 100 frames it is still less
    // than a frame plus one interval.
    ASSERT_EQ(passed.size(), 100u);
    EXPECT_LT(passed.back(), 1.0f / 60 + 0.001f);
}

}  // namespace
