// The action manager: when actions start counting, pausing with the node, and removal from inside an action.
#include <string>
#include <vector>

#include "engine/actions/action_manager.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "tests/engine/schedule/stage.h"

using namespace lume;

namespace {

class ActionManagerTest : public test::Stage {
protected:
    static ActionManager& manager() { return Director::getInstance()->getActionManager(); }
};

TEST_F(ActionManagerTest, AnActionStartedDuringAFrameEndsItsDurationLater) {
    step(4);
    node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] {
                                         node->runAction(MoveTo::create(1.0f, {60, 0}));
                                     })));
    // Started in frame 4, the delay ends in frame 34; the move started there ends in frame 94.
    EXPECT_EQ(stepUntilActionsEnd(node, 200), 94u);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
}

TEST_F(ActionManagerTest, AnActionStartedByATimerFirstAdvancesInTheNextFrame) {
    // Actions run after the timers of the same frame; one started by a timer in frame 3 still waits for frame 4.
    node->scheduleOnce([this](float) { node->runAction(MoveTo::create(1.0f, {60, 0})); }, 0.05f, "start");
    step(3);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(stepUntilActionsEnd(node, 200), 63u);
}

TEST_F(ActionManagerTest, ANodeOutsideTheRunningSceneWaitsUntilItEnters) {
    Node* offstage = Node::create();
    offstage->retain();
    offstage->runAction(MoveTo::create(1.0f, {60, 0}));
    step(10);
    EXPECT_FLOAT_EQ(offstage->getPositionX(), 0);
    scene->addChild(offstage);  // enters in frame 10; counts from frame 11
    EXPECT_EQ(stepUntilActionsEnd(offstage, 200), 70u);
    // Out of the scene (without cleanup) it is paused, and counts again from the frame after it returns.
    offstage->runAction(MoveBy::create(1.0f, {60, 0}));
    step(30);
    scene->removeChild(offstage, false);
    const float x = offstage->getPositionX();
    step(30);
    EXPECT_FLOAT_EQ(offstage->getPositionX(), x);
    scene->addChild(offstage);
    EXPECT_EQ(stepUntilActionsEnd(offstage, 200), 160u);
    offstage->release();
}

TEST_F(ActionManagerTest, StoppingTheNodesActionsFromInsideASequenceEndsItThere) {
    node->runAction(Sequence::create(CallFunc::create([this] { node->stopAllActions(); }), Hide::create()));
    step(2);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(manager().totalActionCount(), 0u);
}

TEST_F(ActionManagerTest, RemovingAnotherNodeFromInsideAnActionStopsItsActionsThisFrame) {
    Node* other = Node::create();
    scene->addChild(other);
    step(1);  // the pool lets go: the scene holds the only reference, so removing frees it at once
    int otherCalls = 0;
    // This node's action runs first (started first) and removes the other node, freeing it.
    node->runAction(CallFunc::create([other] { other->removeFromParent(); }));
    other->runAction(RepeatForever::create(CallFunc::create([&otherCalls] { ++otherCalls; })));
    const long live = Ref::liveCount();
    step(3);
    EXPECT_EQ(otherCalls, 0);
    EXPECT_LT(Ref::liveCount(), live);
    EXPECT_EQ(manager().totalActionCount(), 0u);
}

TEST_F(ActionManagerTest, ANodeRemovingItselfFromInsideItsOwnActionIsFreedSafely) {
    Node* doomed = Node::create();
    scene->addChild(doomed);
    step(1);  // the scene now holds the only reference
    int after = 0;
    doomed->runAction(Sequence::create(CallFunc::create([doomed] { doomed->removeFromParent(); }),
                                       CallFunc::create([&after] { ++after; })));
    doomed->runAction(RepeatForever::create(MoveBy::create(0.1f, {1, 0})));
    step(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(manager().numberOfRunningActions(doomed), 0u);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(ActionManagerTest, FinishedAndStoppedActionsAreReleased) {
    const long live = Ref::liveCount();
    Action* stopped = node->runAction(RepeatForever::create(MoveBy::create(0.1f, {1, 0})));
    node->runAction(Sequence::create(DelayTime::create(0.1f), Hide::create()));
    step(1);  // drains the autorelease pool: the manager holds the only references now
    node->stopAction(stopped);
    step(6);
    EXPECT_EQ(manager().totalActionCount(), 0u);
    EXPECT_EQ(Ref::liveCount(), live);
}

}  // namespace
