// A finger on a window or a page: the letterbox bars take no touches, the design area takes every one.
#include "hosts/finger_touch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/platform/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "tests/support/harness.h"

using namespace lume;

TEST(FingerTouch, ATouchBeginningInTheBarsReachesNobodyEvenWhereAParkedControlLies) {
    // 2216 x 1024: the design area at scale 1 from x = 724 to 1492, bars left and right of it.
    test::Harness h(Size(2216, 1024));
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    std::vector<std::string> heard;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&heard](Touch* t, Event*) {
        heard.push_back("began " + std::to_string(static_cast<int>(t->getLocation().x)));
        return true;  // as a scene's layer that tests a parked control's box claims every touch
    };
    listener->onTouchEnded = [&heard](Touch*, Event*) { heard.push_back("ended"); };
    Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, layer);
    h.run(scene);
    h.step();
    auto touch = [&h](MouseFinger::Phase phase, float x) {
        queueFingerTouch(MouseFinger::Touch{phase, Vec2(x, 500)}, 0);
        h.step();
    };
    for (const float x : {100.0f, 723.0f, 1493.0f, 2200.0f}) {  // in the bars (design x -624, -1, 769, 1476)
        touch(MouseFinger::Phase::Began, x);
        touch(MouseFinger::Phase::Moved, 900);
        touch(MouseFinger::Phase::Ended, 900);
    }
    EXPECT_TRUE(heard.empty()) << heard.front();
    touch(MouseFinger::Phase::Began, 724);  // the design area's edge
    touch(MouseFinger::Phase::Ended, 724);
    EXPECT_EQ(heard, (std::vector<std::string>{"began 0", "ended"}));
}
