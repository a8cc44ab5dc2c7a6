// A layer takes touches with one call: its handlers hear a claimed touch to the end, swallowing stops the
// layers behind it, and switching it off (or again) leaves exactly one listener or none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "tests/support/harness.h"

using namespace lume;

namespace {

// Writes each touch callback as "name:event" into a log that several layers can share, so one list
// shows both who heard a touch and in what order. The flag given to make() becomes the answer of
// onTouchBegan, which decides whether the layer hears the rest of that touch. The tests switch
// touches on, play touches through the harness and compare the whole log.
class RecordingLayer : public Layer {
public:
    // Only the log's address is kept, so the log must outlive any touch that can still reach the
    // layer.
    static RecordingLayer* make(std::string name, std::vector<std::string>& log, bool claim) {
        auto* layer = createAutoreleased<RecordingLayer>();
        layer->name_ = std::move(name);
        layer->log_ = &log;
        layer->claim_ = claim;
        return layer;
    }
    bool onTouchBegan(Touch*, Event*) override {
        log_->push_back(name_ + ":began");
        return claim_;
    }
    void onTouchMoved(Touch*, Event*) override { log_->push_back(name_ + ":moved"); }
    void onTouchEnded(Touch*, Event*) override { log_->push_back(name_ + ":ended"); }
    void onTouchCancelled(Touch*, Event*) override { log_->push_back(name_ + ":cancelled"); }

private:
    std::string name_;
    std::vector<std::string>* log_ = nullptr;
    bool claim_ = false;
};

using Lines = std::vector<std::string>;

}  // namespace

TEST(LayerTouches, AClaimedTouchReachesEveryHandlerAndSwallowingStopsTheLayersBehind) {
    struct Case {
        bool frontClaims, frontSwallows;
        Lines expected;
    };
    // Swallowing works only together with a claim: in the last case front swallows but declines,
    // so back still hears the touch from start to finish, and front gets nothing after began.
    const Case cases[] = {
        {true, true, {"front:began", "front:moved", "front:ended", "front:began", "front:cancelled"}},
        {true, false, {"front:began", "back:began", "front:moved", "back:moved", "front:ended", "back:ended",
                       "front:began", "back:began", "front:cancelled", "back:cancelled"}},
        {false, true, {"front:began", "back:began", "back:moved", "back:ended", "front:began", "back:began",
                       "back:cancelled"}},
    };
    for (const Case& c : cases) {
        test::Harness h;
        Lines log;
        Scene* scene = Scene::create();
        RecordingLayer* back = RecordingLayer::make("back", log, true);
        RecordingLayer* front = RecordingLayer::make("front", log, c.frontClaims);
        scene->addChild(back, 0);
        // The higher z order makes front hear first, although back is added and switched on before
        // it.
        scene->addChild(front, 1);
        h.run(scene);
        back->setTouchEnabled(true);
        front->setTouchEnabled(true, c.frontSwallows);
        h.down(10, 10);
        h.move(20, 20);
        h.up(20, 20);
        // A second touch ends in a cancel, so both ways of finishing are covered in one log.
        h.down(30, 30);
        h.cancel(30, 30);
        h.step();
        EXPECT_EQ(log, c.expected) << "claims " << c.frontClaims << " swallows " << c.frontSwallows;
    }
}

TEST(LayerTouches, SwitchingOnTwiceKeepsOneListenerAndOffHearsNothing) {
    test::Harness h;
    Lines log;
    Scene* scene = Scene::create();
    RecordingLayer* layer = RecordingLayer::make("layer", log, true);
    scene->addChild(layer);
    h.run(scene);
    layer->setTouchEnabled(true);
    // A second listener left by this call would log each event of the tap twice.
    layer->setTouchEnabled(true);
    EXPECT_TRUE(layer->isTouchEnabled());
    h.tap(10, 10);
    EXPECT_EQ(log, (Lines{"layer:began", "layer:ended"}));
    layer->setTouchEnabled(false);
    EXPECT_FALSE(layer->isTouchEnabled());
    h.tap(10, 10);
    // The log is not cleared, so a size still at 2 means the second tap added nothing.
    EXPECT_EQ(log.size(), 2u);
}
