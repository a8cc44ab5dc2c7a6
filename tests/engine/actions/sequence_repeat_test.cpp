// Sequences hand the rest of a frame to the next action; repeat-forever restarts with it and never drifts.
#include <cmath>
#include <string>
#include <vector>

#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "tests/engine/schedule/stage.h"

using namespace lume;

namespace {

class SequenceAndRepeat : public test::Stage {};

TEST_F(SequenceAndRepeat, TheRestOfAFrameCarriesIntoTheNextAction) {
    node->setPosition(0, 0);
    node->runAction(Sequence::create(MoveBy::create(0.025f, {10, 0}), MoveBy::create(1.0f, {0, 60})));
    step(1);
    EXPECT_FLOAT_EQ(node->getPositionY(), 0);
    // Frame 2 ends the first move at 0.025 s; the 1/120 s left over already moves the second one.
    step(1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    EXPECT_NEAR(node->getPositionY(), 60.0f / 120.0f, 1e-3f);
    // The whole lasts 1.025 s: 61.5 frames, so it ends in frame 62, not 61.
    step(59);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(node->getPositionY(), 60);
}

TEST_F(SequenceAndRepeat, SeveralShortActionsRunWithinOneFrame) {
    std::vector<std::string> calls;
    const auto call = [&calls](const char* name) { return CallFunc::create([&calls, name] { calls.push_back(name); }); };
    node->runAction(Sequence::create(call("a"), DelayTime::create(0.005f), call("b"), DelayTime::create(0.005f),
                                     call("c"), DelayTime::create(0.1f), call("d")));
    EXPECT_TRUE(calls.empty());  // nothing before the first frame
    step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    // 0.11 s in all: 6.6 frames, so d comes in frame 7.
    step(5);
    EXPECT_EQ(calls.size(), 3u);
    step(1);
    EXPECT_EQ(calls.back(), "d");
}

TEST_F(SequenceAndRepeat, AMoveReadsItsStartWhenTheSequenceReachesIt) {
    node->setPosition(0, 0);
    node->runAction(Sequence::create(DelayTime::create(0.5f), MoveTo::create(0.5f, {100, 0})));
    step(10);
    node->setPosition(50, 0);
    step(20);  // the move is reached at frame 30 with nothing left over
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
    step(15);
    EXPECT_NEAR(node->getPositionX(), 75, 1e-3f);
    step(15);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
}

TEST_F(SequenceAndRepeat, AnEasedSequenceRunsForwardAndFinishesEveryAction) {
    node->setPosition(0, 0);
    bool called = false;
    node->runAction(EaseBackIn::create(
        Sequence::create(MoveBy::create(0.25f, {10, 0}), CallFunc::create([&called] { called = true; }))));
    // The back-in curve dips below zero first; time in a sequence does not run back, so nothing moves yet.
    step(5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    EXPECT_FALSE(called);
    step(10);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    EXPECT_TRUE(called);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Cycles of a whole number of frames and of a half frame: each cycle must end in the frame that holds its
// exact end time, through ten minutes of frames.
class RepeatWithoutDrift : public test::Stage, public ::testing::WithParamInterface<double> {};

TEST_P(RepeatWithoutDrift, EveryCycleEndsInTheFrameOfItsExactTime) {
    constexpr int kTenMinutes = 10 * 60 * 60;
    const double cycle = GetParam();
    std::vector<unsigned long long> ends;
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(static_cast<float>(cycle)),
                                                           CallFunc::create([&ends] { ends.push_back(frame()); }))));
    step(kTenMinutes);
    const auto expectedCycles = static_cast<std::size_t>(kTenMinutes / (cycle * 60));
    ASSERT_EQ(ends.size(), expectedCycles);
    for (std::size_t k = 1; k <= ends.size(); ++k) {
        const auto expected = static_cast<unsigned long long>(std::ceil(k * cycle * 60 - 1e-9));
        ASSERT_EQ(ends[k - 1], expected) << "cycle " << k;
    }
    EXPECT_EQ(ends.back(), static_cast<unsigned long long>(kTenMinutes));
}

INSTANTIATE_TEST_SUITE_P(Cycles, RepeatWithoutDrift, ::testing::Values(1.5, 0.125));

TEST_F(SequenceAndRepeat, ARepeatedActionOfNoDurationRunsOncePerFrame) {
    int calls = 0;
    node->runAction(RepeatForever::create(CallFunc::create([&calls] { ++calls; })));
    step(5);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(SequenceAndRepeat, ARepeatedMoveByKeepsAddingItsDelta) {
    node->setPosition(0, 0);
    node->runAction(RepeatForever::create(MoveBy::create(0.5f, {10, 0})));
    step(90);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3f);
}

}  // namespace
