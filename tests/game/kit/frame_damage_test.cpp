// Frame damage in the game's own scenes: under seeded random touches (taps, drags, flings, the back key and the
// fades it starts), and through the makeup's snapshot (the flash fading over the scene, the panel growing and
// shrinking), every frame drawn from what changed equals the frame drawn whole, pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <random>
#include <vector>

#include "Classes/Level_Screen.h"
#include "Classes/MakeUp_Girl.h"
#include "Classes/Spa_Girl.h"
#include "engine/platform/director.h"
#include "engine/scene/scene.h"
#include "examples/grid_demo/grid_demo_scene.h"
#include "tests/support/harness.h"

using namespace lume;

namespace {

constexpr int kFrames = 240;
constexpr int kToolBarTop = 150;  // design points
const Vec2 kSpaTools[] = {Vec2(230, 80), Vec2(385, 53), Vec2(595, 55)};  // scrubber, shower, towel
const Size kScreens[] = {Size(384, 512), Size(576, 768)};

struct SceneCase {
    const char* name;
    std::function<Scene*()> make;
};

void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }

class FrameDamage : public ::testing::TestWithParam<SceneCase> {};

// The director's last frame against the frame drawn whole: the first pixel that differs, if one does.
::testing::AssertionResult sameAsWholeFrame(Size screen) {
    Director* d = Director::getInstance();
    std::vector<std::uint32_t> whole;
    d->drawWholeFrameInto(whole);
    const std::uint32_t* got = d->framePixels();
    std::size_t differing = 0, first = 0;
    for (std::size_t i = 0; i < whole.size(); ++i)
        if (whole[i] != got[i] && differing++ == 0) first = i;
    if (differing == 0) return ::testing::AssertionSuccess();
    const int w = static_cast<int>(screen.width);
    return ::testing::AssertionFailure() << differing << " pixels differ at " << screen.width << "x" << screen.height
                                         << ", the first at x " << first % w << ", y " << first / w;
}

TEST_P(FrameDamage, EveryFrameUnderRandomTouchesEqualsTheWholeFrame) {
    for (const Size screen : kScreens) {
        test::Harness h(screen);
        h.run(GetParam().make());
        std::mt19937 rng(20261224);
        auto coin = [&](int in) { return std::uniform_int_distribution<int>(0, in - 1)(rng) == 0; };
        // A third of the touches start on a spa tool and half the rest on the tool bars along the bottom, so
        // tools are picked up and dragged about.
        auto point = [&] {
            if (coin(3)) return kSpaTools[std::uniform_int_distribution<std::size_t>(0, 2)(rng)];
            const int top = coin(2) ? kToolBarTop : 1023;
            return Vec2(static_cast<float>(std::uniform_int_distribution<int>(0, 767)(rng)),
                        static_cast<float>(std::uniform_int_distribution<int>(0, top)(rng)));
        };
        Director* d = Director::getInstance();
        bool down = false;
        Vec2 at;
        int unchanged = 0;
        for (int f = 0; f < kFrames; ++f) {
            if (!down && coin(6)) {
                at = point();
                h.down(at.x, at.y);
                down = true;
            } else if (down && coin(8)) {
                h.up(at.x, at.y);
                down = false;
            } else if (down) {
                // Drifting up, so a tool taken from the bar is carried over the face and paints.
                at = at + Vec2(static_cast<float>(std::uniform_int_distribution<int>(-40, 40)(rng)),
                               static_cast<float>(std::uniform_int_distribution<int>(-15, 45)(rng)));
                h.move(at.x, at.y);
            } else if (coin(150)) {
                h.keyBack();
            }
            h.step();
            d->drawFrame();
            if (d->frameDamage().empty()) ++unchanged;
            ASSERT_TRUE(sameAsWholeFrame(screen)) << GetParam().name << ", frame " << f;
        }
        RecordProperty("unchanged frames", unchanged);
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, FrameDamage,
                         ::testing::Values(SceneCase{"spa", [] { return Spa_Girl::createScene(); }},
                                           SceneCase{"chooser", [] { return Level_Screen::createScene(); }},
                                           SceneCase{"grid", [] { return GridDemo::createScene(); }},
                                           SceneCase{"makeup", [] { return MakeUp_Girl::createScene(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two snapshots in the makeup, each cancelled: the scene under the flash and the panel is drawn from the copy the
// renderer settles under them (it was made), and every frame is the whole frame.
TEST(FrameDamage, TheMakeupSnapshotEqualsTheWholeFrame) {
    const Vec2 camera{710, 870}, cancel{638, 856};  // the panel's cancel once it has grown
    constexpr int kPanelFrames = 70, kShrinkFrames = 60;
    for (const Size screen : kScreens) {
        test::Harness h(screen);
        h.run(MakeUp_Girl::createScene());
        h.advance(1.0f);
        Director* d = Director::getInstance();
        std::size_t settled = 0;
        for (int round = 0; round < 2; ++round) {
            for (const auto& [tap, frames] : {std::pair{camera, kPanelFrames}, std::pair{cancel, kShrinkFrames}}) {
                h.down(tap.x, tap.y);
                h.up(tap.x, tap.y);
                for (int f = 0; f < frames; ++f) {
                    h.step();
                    d->drawFrame();
                    settled = std::max(settled, d->getRenderer().settledBytes());
                    ASSERT_TRUE(sameAsWholeFrame(screen)) << "round " << round << ", frame " << f;
                }
            }
        }
        EXPECT_GT(settled, 0u) << "no copy was settled under the flash: the proof covers nothing new";
        EXPECT_EQ(h.countTrace("[file] screenshot2.png"), 1) << "the second snapshot was not taken";
    }
}

TEST(FrameDamage, AStillSceneDrawsNothingAndReportsNoChange) {
    test::Harness h;
    h.run(GridDemo::createScene());
    Director* d = Director::getInstance();
    h.step();
    d->drawFrame();
    ASSERT_FALSE(d->frameDamage().empty());  // the first frame is drawn whole
    const unsigned long long before = d->getRenderer().compositeCount();
    h.step();
    d->drawFrame();
    EXPECT_TRUE(d->frameDamage().empty());
    EXPECT_EQ(d->getRenderer().compositeCount(), before);
}

}  // namespace
