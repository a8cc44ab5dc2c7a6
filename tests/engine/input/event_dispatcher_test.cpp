// Touch and key dispatch: priority by drawing order, claiming, swallowing, cancel, and changes during dispatch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/platform/director.h"
#include "engine/platform/transition.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "tests/support/harness.h"

using namespace lume;

namespace {

// One log shared by several listeners, so the order of entries shows the order in which they were
// called. The callbacks hold it by reference and it must be alive whenever one fires.
struct Recorder {
    std::vector<std::string> events;
};

// A listener on `node` that records every phase under `name` and claims when `claim` says so.
EventListenerTouchOneByOne* listen(Node* node, const std::string& name, Recorder& rec, bool claim, bool swallow) {
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallow);
    // name and claim are captured by value because the callback runs long after listen() has
    // returned; only the recorder is shared.
    l->onTouchBegan = [&rec, name, claim](Touch*, Event*) {
        rec.events.push_back(name + ":began");
        return claim;
    };
    l->onTouchMoved = [&rec, name](Touch*, Event*) { rec.events.push_back(name + ":moved"); };
    l->onTouchEnded = [&rec, name](Touch*, Event*) { rec.events.push_back(name + ":ended"); };
    l->onTouchCancelled = [&rec, name](Touch*, Event*) { rec.events.push_back(name + ":cancelled"); };
    Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(l, node);
    return l;
}

// Members are built in the order written, so the harness exists before the first node is created
// and is destroyed after the other members. front is added before back, so drawing order must come
// from the z values 5, 1 and -1, not from the order of adding.
struct Fixture {
    test::Harness h;
    Scene* scene = Scene::create();
    Node* back = Node::create();
    Node* front = Node::create();
    Node* behindParent = Node::create();  // negative z: drawn before the scene itself
    Fixture() {
        scene->addChild(front, 5);
        scene->addChild(back, 1);
        scene->addChild(behindParent, -1);
        h.run(scene);
    }
};

}  // namespace

// The listeners are registered from rearmost to front-most, the reverse of the expected order, so
// registration order cannot produce the result. None claims or swallows, so the touch travels
// through all four. The scene's own listener comes after its children with positive z and before
// the one with negative z.
TEST(EventDispatcher, AsksTheFrontMostDrawnNodeFirst) {
    Fixture f;
    Recorder rec;
    listen(f.behindParent, "behind", rec, false, false);
    listen(f.scene, "scene", rec, false, false);
    listen(f.back, "back", rec, false, false);
    listen(f.front, "front", rec, false, false);
    f.h.tap(10, 10);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"front:began", "back:began", "scene:began", "behind:began"}));
}

TEST(EventDispatcher, ClaimersHearMovesAndEndsAndSwallowingStopsTheRest) {
    struct Case {
        bool frontSwallows;
        std::vector<std::string> expected;
    };
    // Both listeners claim in both rows. When the front one swallows, the back one is not even
    // asked, so its "began" is missing as well as the later phases.
    const Case cases[] = {
        {false, {"front:began", "back:began", "front:moved", "back:moved", "front:ended", "back:ended"}},
        {true, {"front:began", "front:moved", "front:ended"}},
    };
    for (const Case& c : cases) {
        // A new fixture per row keeps listeners and touches of one row out of the next.
        Fixture f;
        Recorder rec;
        listen(f.back, "back", rec, true, false);
        listen(f.front, "front", rec, true, c.frontSwallows);
        f.h.down(1, 1);
        f.h.move(2, 2);
        f.h.up(2, 2);
        f.h.step();
        EXPECT_EQ(rec.events, c.expected) << "front swallows: " << c.frontSwallows;
    }
}

TEST(EventDispatcher, UnclaimedTouchesHearNothingMoreAndCancelReachesClaimers) {
    Fixture f;
    Recorder rec;
    listen(f.back, "back", rec, true, false);
    // This listener is asked first and declines, so "front:began" is its only entry. The back one
    // claims and hears the rest, which ends in "cancelled" and not "ended".
    listen(f.front, "front", rec, false, false);
    f.h.down(1, 1);
    f.h.move(3, 3);
    f.h.cancel(3, 3);
    f.h.step();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"front:began", "back:began", "back:moved", "back:cancelled"}));
}

TEST(EventDispatcher, RemovingNodesDuringDispatchIsSafe) {
    Fixture f;
    Recorder rec;
    // The front listener removes the back node (and so its listener) while the touch is being dispatched.
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        rec.events.push_back("front:began");
        // The back node's listener would claim the touch, but it is removed before its turn. The
        // dispatcher must notice that in the middle of its walk: the expected events hold no
        // "back:began".
        f.back->removeFromParent();
        return true;
    };
    l->onTouchEnded = [&](Touch*, Event*) {
        rec.events.push_back("front:ended");
        // The callback is still running when its node goes, so the dispatcher has to keep the
        // listener alive until the call returns.
        f.front->removeFromParent();  // its own node, from inside its own callback
    };
    Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(l, f.front);
    listen(f.back, "back", rec, true, false);
    f.h.tap(1, 1);
    // The second tap finds no listeners left and must add nothing to the log.
    f.h.tap(1, 1);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"front:began", "front:ended"}));
    EXPECT_EQ(Director::getInstance()->getEventDispatcher().listenerCount(), 0u);
}

namespace {
// keys has no default target, so it must be set before the first key arrives; keyScene does this
// before it returns the scene.
struct KeyLayer : Layer {
    std::vector<std::string>* keys = nullptr;
    std::string name;
    void onKeyReleased(KeyCode key, Event*) override { keys->push_back(name + ":" + std::to_string(static_cast<int>(key))); }
};
Scene* keyScene(const std::string& name, std::vector<std::string>& keys) {
    Scene* scene = Scene::create();
    auto* layer = new KeyLayer();
    layer->init();
    // Gives the creator's reference from new to the autorelease pool, so that the scene's hold is
    // what keeps the layer once it has been added.
    layer->autorelease();
    layer->keys = &keys;
    layer->name = name;
    layer->setKeypadEnabled(true);
    scene->addChild(layer);
    return scene;
}
}  // namespace

// Four presses, two entries. The first reaches scene a and the last reaches scene b; the two made
// at the start and in the middle of the fade are dropped, not saved up for b. The one-second fade
// is over after the two runs of 30 frames.
TEST(EventDispatcher, KeysReachTheRunningSceneAndNothingIsDispatchedDuringAFade) {
    test::Harness h;
    std::vector<std::string> keys;
    h.run(keyScene("a", keys));
    h.keyBack();
    h.step();
    Director::getInstance()->replaceScene(TransitionFade::create(1.0f, keyScene("b", keys)));
    h.step();  // the fade starts at the end of this frame
    h.keyBack();
    h.step(30);
    h.keyBack();
    h.step(30);  // the fade has ended
    h.keyBack();
    h.step();
    EXPECT_EQ(keys, (std::vector<std::string>{"a:6", "b:6"}));
}

TEST(EventDispatcher, ALeavingSceneHearsItsClaimedTouchesCancelledBeforeItGoes) {
    // The rule must hold however the scene is replaced, including by a fade of zero length.
    for (const float fade : {-1.0f, 0.0f, 1.0f}) {  // -1: a plain replace, no fade
        SCOPED_TRACE(fade);
        Fixture f;
        Recorder rec;
        listen(f.back, "back", rec, true, false);
        listen(f.front, "front", rec, false, false);  // saw the touch begin but did not claim it
        f.h.down(1, 1);
        f.h.step();
        Scene* next = Scene::create();
        // Would claim and record any touch it was offered, so an entry named "next" would show
        // that the old finger leaked into the new scene.
        listen(next, "next", rec, true, false);
        Director::getInstance()->replaceScene(fade < 0 ? next : TransitionFade::create(fade, next));
        f.h.step();
        // Only the listener that claimed the touch is told of the cancel, and within one frame of
        // the replacement, even when the fade still has most of its second to run.
        EXPECT_EQ(rec.events, (std::vector<std::string>{"front:began", "back:began", "back:cancelled"}));
        f.h.up(1, 1);
        // Seventy frames outlast the longest fade, so a late delivery after it ends would be
        // caught too.
        f.h.step(70);
        EXPECT_EQ(rec.events.size(), 3u) << "the lift after the change reaches no one";
        EXPECT_TRUE(Director::getInstance()->getEventDispatcher().touchesInProgress().empty());
    }
}
