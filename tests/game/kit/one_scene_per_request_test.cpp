// However many taps (or back keys) one slow frame queues, every scene makes one scene change and plays what one
// tap plays: the first request wins and the scene on its way out hears nothing more.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Classes/Dreesup_View.h"
#include "Classes/GameState.h"
#include "Classes/HelloWorld.h"
#include "Classes/Level_Screen.h"
#include "Classes/LoadingScreen.h"
#include "Classes/MakeUp_Girl.h"
#include "Classes/Spa_Girl.h"
#include "tests/support/harness.h"

using namespace lume;

namespace {

constexpr int kBurst = 100;
constexpr float kSettleSeconds = 2;  // the scenes' opening animations are over

struct Burst {
    const char* scene;
    std::function<Scene*()> build;
    Vec2 tap;          // a control that changes the scene
    bool backKey;      // the burst is of back keys instead of taps
    float afterwards;  // seconds to run after the burst (a fade, the loading screen's bar)
};

// What the scene did with count taps (or back keys) queued in one frame.
struct Outcome {
    std::vector<std::string> replaces, effects;
    int scenesBuilt = 0;
};

Outcome burst(const Burst& b, int count) {
    resetGameState();
    test::Harness h;
    h.run(b.build());
    h.advance(kSettleSeconds);
    h.clearLines();
    for (int i = 0; i < count; ++i) {
        if (b.backKey) {
            h.keyBack();
        } else {
            h.down(b.tap.x, b.tap.y);
            h.up(b.tap.x, b.tap.y);
        }
    }
    h.advance(b.afterwards);
    Outcome o{h.tracesStartingWith("[scene] replace"), h.tracesStartingWith("[audio] effect play"), 0};
    o.scenesBuilt = h.countLog("WIDTH==768.000000");  // every scene but the home and loading screens logs it
    return o;
}

void PrintTo(const Burst& b, std::ostream* out) { *out << b.scene << (b.backKey ? " back keys" : " taps"); }

class OneScenePerRequest : public ::testing::TestWithParam<Burst> {};

TEST_P(OneScenePerRequest, AHundredRequestsInOneFrameDoWhatOneDoes) {
    const Outcome one = burst(GetParam(), 1);
    const Outcome many = burst(GetParam(), kBurst);
    ASSERT_EQ(one.replaces.size(), 1u);
    EXPECT_EQ(many.replaces, one.replaces);
    EXPECT_EQ(many.effects.size(), one.effects.size());
    EXPECT_EQ(many.scenesBuilt, one.scenesBuilt);
}

std::string nameOf(const ::testing::TestParamInfo<Burst>& info) {
    return std::string(info.param.scene) + (info.param.backKey ? "BackKey" : "Tap");
}

INSTANTIATE_TEST_SUITE_P(
    EveryScene, OneScenePerRequest,
    ::testing::Values(Burst{"Loading", [] { return LoadingScreen::createScene(); }, {384, 512}, false, 9},
                      Burst{"Home", [] { return HelloWorld::createScene(); }, {600, 450}, false, 1.1f},
                      Burst{"Chooser", [] { return Level_Screen::createScene(); }, {350, 512}, false, 0.1f},
                      Burst{"Chooser", [] { return Level_Screen::createScene(); }, {}, true, 0.1f},
                      Burst{"Spa", [] { return Spa_Girl::createScene(); }, {82, 800}, false, 0.1f},
                      Burst{"Spa", [] { return Spa_Girl::createScene(); }, {}, true, 0.1f},
                      Burst{"Makeup", [] { return MakeUp_Girl::createScene(); }, {82, 800}, false, 0.1f},
                      Burst{"Makeup", [] { return MakeUp_Girl::createScene(); }, {}, true, 0.1f},
                      Burst{"Dressup", [] { return Dreesup_View::createScene(); }, {180, 875}, false, 0.1f},
                      Burst{"Dressup", [] { return Dreesup_View::createScene(); }, {}, true, 0.1f}),
    nameOf);

}  // namespace
