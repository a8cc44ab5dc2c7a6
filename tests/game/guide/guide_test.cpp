// The guide: when the hand shows and goes, the step it shows in each scene's states, that a tap where it shows
// reaches the control beneath as without it, and that the blinking repeats for a seed and keeps out of the way.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Classes/Dreesup_View.h"
#include "Classes/GameState.h"
#include "Classes/Guide.h"
#include "Classes/HelloWorld.h"
#include "Classes/Level_Screen.h"
#include "Classes/MakeUp_Girl.h"
#include "Classes/SceneKit.h"
#include "Classes/Spa_Girl.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "tests/support/harness.h"

using namespace lume;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kFramesPerSecond = 60;

// Frames stepped until the pacing starts a hint; -1 when it does not within the limit.
int framesUntilHint(guide::Pacing& p, int limit) {
    for (int f = 1; f <= limit; ++f)
        if (p.step(kFrame, false)) return f;
    return -1;
}

TEST(GuidePacing, IdleSpellThenHintThenRestAfterThreeAndATouchStartsAgain) {
    guide::Pacing p;
    EXPECT_EQ(framesUntilHint(p, 100 * kFramesPerSecond), 4 * kFramesPerSecond);
    EXPECT_TRUE(p.showing());
    // The hint loops for its time, then the next idle spell begins.
    for (int f = 0; f < 4 * kFramesPerSecond - 1; ++f) p.step(kFrame, false);
    EXPECT_TRUE(p.showing());
    p.step(kFrame, false);
    EXPECT_FALSE(p.showing());
    EXPECT_EQ(p.hintsInRow(), 1u);

    // Two more hints at the usual spell, then a longer rest before the fourth.
    for (int hint = 2; hint <= 3; ++hint) {
        EXPECT_EQ(framesUntilHint(p, 100 * kFramesPerSecond), 4 * kFramesPerSecond) << hint;
        for (int f = 0; f < 4 * kFramesPerSecond; ++f) p.step(kFrame, false);
    }
    EXPECT_EQ(p.hintsInRow(), 3u);
    EXPECT_EQ(framesUntilHint(p, 100 * kFramesPerSecond), 20 * kFramesPerSecond);

    // A touch takes the hand away at once and the count starts again from a short spell.
    p.step(kFrame, true);
    EXPECT_FALSE(p.showing());
    EXPECT_EQ(p.hintsInRow(), 0u);
    EXPECT_EQ(framesUntilHint(p, 100 * kFramesPerSecond), 4 * kFramesPerSecond);
}

// The frames (counted from 1) on which the eyes are closed.
std::vector<int> closedFrames(std::uint32_t seed, int frames, const std::function<bool(int)>& allowed) {
    guide::BlinkClock clock(seed);
    std::vector<int> closed;
    for (int f = 1; f <= frames; ++f)
        if (clock.step(kFrame, allowed(f))) closed.push_back(f);
    return closed;
}

TEST(GuideBlink, SameSeedSameBlinksEachATenthOfASecondAtGapsInTheRange) {
    const auto always = [](int) { return true; };
    const std::vector<int> a = closedFrames(7, 60 * kFramesPerSecond, always);
    EXPECT_EQ(a, closedFrames(7, 60 * kFramesPerSecond, always));
    EXPECT_NE(a, closedFrames(8, 60 * kFramesPerSecond, always));
    // Runs of six frames, starting 2.5 to 6 s after the last one ended.
    ASSERT_GE(a.size(), 6u * 10);
    int runStart = a.front(), lastEnd = 0;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        if (i < a.size() && a[i] == a[i - 1] + 1) continue;
        EXPECT_EQ(a[i - 1] - runStart + 1, 6) << "blink at frame " << runStart;
        const int gap = runStart - 1 - lastEnd;
        EXPECT_GE(gap, static_cast<int>(guide::kBlinkGapMinSeconds * kFramesPerSecond) - 1) << runStart;
        EXPECT_LE(gap, static_cast<int>(guide::kBlinkGapMaxSeconds * kFramesPerSecond) + 1) << runStart;
        lastEnd = a[i - 1];
        if (i < a.size()) runStart = a[i];
    }
    // A blink due while it may not happen is let go of, and one under way ends when it may not go on.
    EXPECT_TRUE(closedFrames(7, 60 * kFramesPerSecond, [](int) { return false; }).empty());
    const int second = a[6];
    for (int f : closedFrames(7, 60 * kFramesPerSecond, [&](int f) { return f < second + 2 || f > second + 600; }))
        EXPECT_TRUE(f < second + 2 || f > second + 600) << f;
}

TEST(GuideHand, TapPressesInPlaceAndDragSlidesFromStartToEnd) {
    const guide::Hint tap = guide::Hint::tap(Vec2(100, 200));
    float smallest = 1;
    for (int f = 0; f < kFramesPerSecond; ++f) {
        const guide::HandPose p = guide::handPose(tap, f * kFrame);
        EXPECT_EQ(p.at, tap.from);
        smallest = std::min(smallest, p.scale);
    }
    EXPECT_LT(smallest, 0.9f);
    EXPECT_EQ(guide::handPose(tap, 1.0f).scale, 1.0f);

    const guide::Hint drag = guide::Hint::drag(Vec2(0, 0), Vec2(300, 0));
    EXPECT_EQ(guide::handPose(drag, 0.1f).at, drag.from);
    EXPECT_EQ(guide::handPose(drag, 1.4f).at, drag.to);
    EXPECT_EQ(guide::handPose(drag, 1.4f + 1.8f).at, drag.to);  // it loops
    const float mid = guide::handPose(drag, 0.8f).at.x;
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, 300);
}

// ------------------------------------------------------------------ in the scenes

class GuideScene : public ::testing::Test {
protected:
    GuideScene() {
        resetGameState();
        guide::settings() = guide::Settings{};
    }
    ~GuideScene() override { guide::settings() = guide::Settings{}; }

    Guide* guideNode() const { return h.find<Guide>(); }

    // The next hint the hand shows: where it first stands, and where it is once a drag has slid.
    struct Shown {
        bool visible = false;
        Vec2 from, to;
    };
    Shown nextHint() {
        Shown s;
        Sprite* hand = guideNode() ? guideNode()->hand() : nullptr;
        for (int f = 0; hand && !s.visible && f < static_cast<int>(guide::kRestSeconds + 1) * kFramesPerSecond; ++f) {
            h.step();
            s.visible = hand->isVisible();
        }
        if (!s.visible) return s;
        s.from = hand->getPosition();
        h.advance(1.3f);
        s.to = hand->getPosition();
        return s;
    }

    // Whether the point lies on a visible node showing the picture (a sprite or a button).
    bool onPicture(const std::string& file, Vec2 p) const {
        for (Node* n : h.all()) {
            auto* s = dynamic_cast<Sprite*>(n);
            auto* b = dynamic_cast<ui::Button*>(n);
            if (!(s && s->getFileName() == file) && !(b && b->getNormalFile() == file)) continue;
            bool shown = true;
            for (const Node* up = n; up; up = up->getParent()) shown = shown && up->isVisible();
            if (shown && kit::hits(n, n->getParent()->convertToNodeSpace(p))) return true;
        }
        return false;
    }

    test::Harness h;
};

struct HintCase {
    const char* name;
    Scene* (*make)();
    std::function<void(test::Harness&)> play;  // what the child did first
    const char* startsOn;                      // the picture the hand first points at (none: startsAt)
    bool drags;
    Vec2 endsAt{};    // a drag's end, design points
    Vec2 startsAt{};  // design points
};

// A failing case names itself instead of gtest's byte dump of the struct.
void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }

void none(test::Harness&) {}
void tapAndWait(test::Harness& h, float x, float y) {
    h.tap(x, y);
    h.advance(1.5f);
}

const HintCase kHintCases[] = {
    {"TitlePlay", &HelloWorld::createScene, none, "play_btn.png", false, {}},
    {"ChooserSwipeAlongTheStrip", &Level_Screen::createScene, none, nullptr, true, {180, 300}, {620, 300}},
    {"ChooserCardOnceTheStripMoved", &Level_Screen::createScene,
     [](test::Harness& h) {
         h.drag(700, 300, 200, 300, 0.5f);
         h.advance(3);
     },
     "ls_makeupview.png", false, {}},
    {"SpaFirstToolToTheFace", &Spa_Girl::createScene, none, "panel_tool1_1.png", true, {397, 420}},
    {"SpaNextToolOnceOneWasTried", &Spa_Girl::createScene, [](test::Harness& h) { tapAndWait(h, 230, 80); },
     "panel_shower.png", true, {397, 420}},
    {"SpaArrowWhenThePageIsDone", &Spa_Girl::createScene,
     [](test::Harness& h) {
         for (const Vec2& tool : {Vec2(230, 80), Vec2(385, 53), Vec2(595, 55)}) tapAndWait(h, tool.x, tool.y);
     },
     "next_previous.png", false, {}},
    {"MakeupATool", &MakeUp_Girl::createScene, none, "eyebrow_tool.png", false, {}},
    {"MakeupAStyleInTheOpenCatalogue", &MakeUp_Girl::createScene, [](test::Harness& h) { tapAndWait(h, 170, 82); },
     "Girl_Makeup_Side_Eyebrow_1.png", false, {}},
    {"MakeupTheFaceOnceAStyleIsChosen", &MakeUp_Girl::createScene,
     [](test::Harness& h) {
         tapAndWait(h, 170, 82);
         tapAndWait(h, 714, 710);
     },
     "eyebrow_tool.png", true, {269, 570}},
    {"MakeupTheCameraOnceSomethingIsPainted", &MakeUp_Girl::createScene,
     [](test::Harness& h) {
         tapAndWait(h, 170, 82);
         tapAndWait(h, 714, 710);
         h.drag(170, 82, 269, 570, 1);
         h.advance(1);
     },
     "view_btn.png", false, {}},
    {"DressupACategory", &Dreesup_View::createScene, none, "ddress_tool.png", false, {}},
    {"DressupAnItemInTheOpenGrid", &Dreesup_View::createScene, [](test::Harness& h) { tapAndWait(h, 80, 630); },
     "dpanel_dress1.png", false, {}},
    {"DressupTheCameraOnceSomethingIsWorn", &Dreesup_View::createScene,
     [](test::Harness& h) {
         tapAndWait(h, 80, 150);
         tapAndWait(h, 714, 660);
     },
     "view_btn.png", false, {}},
};

class GuideHints : public GuideScene, public ::testing::WithParamInterface<HintCase> {};

TEST_P(GuideHints, AfterAnIdleSpellTheHandShowsTheNextStep) {
    const HintCase& c = GetParam();
    h.run(c.make());
    h.advance(1.5f);
    c.play(h);
    const Shown s = nextHint();
    ASSERT_TRUE(s.visible);
    if (c.startsOn) {
        EXPECT_TRUE(onPicture(c.startsOn, s.from)) << "the hand starts at (" << s.from.x << ", " << s.from.y << ")";
    } else {
        EXPECT_NEAR(s.from.x, c.startsAt.x, 1);
        EXPECT_NEAR(s.from.y, c.startsAt.y, 1);
    }
    if (c.drags) {
        EXPECT_NEAR(s.to.x, c.endsAt.x, 1) << s.to.y;
        EXPECT_NEAR(s.to.y, c.endsAt.y, 1) << s.to.x;
    } else {
        EXPECT_EQ(s.to, s.from);
    }
}

INSTANTIATE_TEST_SUITE_P(States, GuideHints, ::testing::ValuesIn(kHintCases),
                         [](const ::testing::TestParamInfo<HintCase>& i) { return std::string(i.param.name); });

TEST_F(GuideScene, PanelHintsTakeItsButtonsInTurnAndATouchSendsTheHandAway) {
    h.run(MakeUp_Girl::createScene());
    h.advance(1.5f);
    tapAndWait(h, 710, 870);
    h.advance(2);
    Shown first = nextHint();
    ASSERT_TRUE(first.visible);
    EXPECT_TRUE(onPicture("next_btn.png", first.from));
    h.advance(guide::kHintSeconds);
    const Shown second = nextHint();
    ASSERT_TRUE(second.visible);
    EXPECT_TRUE(onPicture("share_btn.png", second.from));

    h.down(100, 500);
    h.step();
    EXPECT_FALSE(guideNode()->hand()->isVisible());
    h.up(100, 500);
    h.step();
}

// The title played the same way with the hand on and off: the tap on play, where the hand points, acts alike.
std::vector<std::string> titleTapTraces(bool handShown) {
    resetGameState();
    guide::settings().handShown = handShown;
    test::Harness h;
    h.run(HelloWorld::createScene());
    h.advance(6);
    const bool shown = h.find<Guide>()->hand()->isVisible();
    EXPECT_EQ(shown, handShown);
    h.tap(600, 450);
    h.advance(2.5f);
    return h.traceLines();
}

TEST_F(GuideScene, ATapWhereTheHandShowsReachesTheControlBeneath) {
    const std::vector<std::string> with = titleTapTraces(true);
    EXPECT_EQ(with, titleTapTraces(false));
    EXPECT_NE(std::find(with.begin(), with.end(), "[audio] effect play click.mp3 -> 1"), with.end());
    EXPECT_NE(std::find(with.begin(), with.end(), "[scene] replace Level_Screen 1"), with.end());
}

// The frames of a title visit on which she blinks.
std::vector<int> titleBlinks(std::uint32_t seed) {
    resetGameState();
    guide::settings().blinkSeed = seed;
    test::Harness h;
    h.run(HelloWorld::createScene());
    std::vector<int> closed;
    for (int f = 1; f <= 30 * kFramesPerSecond; ++f) {
        h.step();
        if (h.find<Guide>()->closedEyes()->isVisible()) closed.push_back(f);
    }
    return closed;
}

TEST_F(GuideScene, TheTitleGirlBlinksTheSameForASeed) {
    const std::vector<int> a = titleBlinks(3);
    EXPECT_GE(a.size(), 6u * 4);
    EXPECT_EQ(a, titleBlinks(3));
    EXPECT_NE(a, titleBlinks(4));
}

TEST_F(GuideScene, NoBlinkWhileThePanelIsUp) {
    h.run(MakeUp_Girl::createScene());
    h.advance(1.5f);
    tapAndWait(h, 710, 870);
    for (int f = 0; f < 20 * kFramesPerSecond; ++f) {
        h.step();
        ASSERT_FALSE(guideNode()->closedEyes()->isVisible()) << f;
    }
}

// The snapshot draws the layer alone and the dumps list the layer's tree as before: the guide stays beside it.
TEST_F(GuideScene, TheGuideIsTheLayersSiblingAboveIt) {
    h.run(Dreesup_View::createScene());
    h.step();
    const std::vector<Node*>& top = h.scene()->getChildren();
    ASSERT_EQ(top.size(), 2u);
    EXPECT_NE(dynamic_cast<Dreesup_View*>(top[0]), nullptr);
    EXPECT_EQ(top[1], guideNode());
    EXPECT_GT(guideNode()->getLocalZOrder(), 0);
}

}  // namespace
