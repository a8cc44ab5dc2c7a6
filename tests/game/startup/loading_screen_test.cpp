// The loading screen: its target by LEVEL, the label and the bar over time, the banner, swallowed touches,
// and the back key it ignores.
#include "Classes/LoadingScreen.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/platform/director.h"
#include "engine/scene/label.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "tests/game/startup/startup_fixture.h"

using namespace lume;

namespace startup_test {
namespace {

constexpr int kFramesPerTick = 6;  // 0.1 s
constexpr int kTicksToFull = 100;
// The tick after the bar is full schedules the switch, which runs one frame later.
constexpr int kFramesToSwitch = (kTicksToFull + 1) * kFramesPerTick + 1;

class LoadingScreenTest : public StartupTest {
protected:
    void start() {
        h.run(LoadingScreen::createScene());
        label_ = h.find<Label>();
        bar_ = h.find<ProgressTimer>();
        ASSERT_NE(label_, nullptr);
        ASSERT_NE(bar_, nullptr);
    }
    // Read through pointers kept from the start: during the fade the old scene is not the running one,
    // but it lives until the fade ends.
    std::string label() const { return label_->getString(); }
    float bar() const { return bar_->getPercentage(); }

    Label* label_ = nullptr;
    ProgressTimer* bar_ = nullptr;
};

// What a layer child is, for the layout table: its picture, or its kind for nodes without one.
std::string pictureOf(const Node* node) {
    if (auto* bar = dynamic_cast<const ProgressTimer*>(node)) return "bar of " + bar->getSprite()->getFileName();
    if (auto* sprite = dynamic_cast<const Sprite*>(node)) return sprite->getFileName();
    return node->getKindName();
}

struct Placed {
    std::string picture;
    Vec2 at;
    bool visible;
};

TEST_F(LoadingScreenTest, EveryNodeAtItsDesignPointAtZeroInTheOrderItIsDrawn) {
    start();
    const std::vector<Placed> expected = {
        {"ms_bg.jpg", {384, 512}, true},           {"loading_portrait.png", {384, 512}, true},
        {"Loadinddot.png", {568, 615}, false},     {"Loadinddot.png", {588, 615}, false},
        {"Loadinddot.png", {610, 615}, false},     {"Label", {392, 540}, true},
        {"Loadindbar_1.png", {392, 455}, true},    {"bar of Loadindbar_2.png", {396, 455}, true},
    };
    const std::vector<Node*>& children = running<LoadingScreen>()->getChildren();
    ASSERT_EQ(children.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(pictureOf(children[i]), expected[i].picture) << "child " << i;
        EXPECT_EQ(children[i]->getPosition(), expected[i].at) << expected[i].picture;
        EXPECT_EQ(children[i]->getLocalZOrder(), 0) << expected[i].picture;
        EXPECT_EQ(children[i]->isVisible(), expected[i].visible) << expected[i].picture;
    }
    // The bar grows from its left edge, sideways only.
    EXPECT_EQ(bar_->getType(), ProgressTimer::Type::Bar);
    EXPECT_EQ(bar_->getMidpoint(), Vec2(0, 0));
    EXPECT_EQ(bar_->getBarChangeRate(), Vec2(1, 0));
}

struct LevelCase {
    int level;
    const char* target;
};

class LoadingScreenLeadsTo : public LoadingScreenTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LoadingScreenLeadsTo, TheSceneLevelNamesThroughAOneSecondFade) {
    LEVEL = GetParam().level;
    start();
    h.step(kFramesToSwitch - 1);
    EXPECT_TRUE(replaces().empty()) << "switched before the bar was full";
    h.step(1);
    EXPECT_EQ(replaces(), std::vector<std::string>{std::string("[scene] replace ") + GetParam().target + " 1"});
    finishFade(1);
    ASSERT_NE(h.scene(), nullptr);
    ASSERT_GT(h.scene()->getChildrenCount(), 0u);
    EXPECT_EQ(h.scene()->getChildren().front()->getKindName(), GetParam().target);
    EXPECT_EQ(h.find<LoadingScreen>(), nullptr);
    EXPECT_EQ(LEVEL, GetParam().level) << "the loading screen never writes LEVEL";
}

INSTANTIATE_TEST_SUITE_P(Levels, LoadingScreenLeadsTo,
                         ::testing::Values(LevelCase{0, "HelloWorld"}, LevelCase{1, "Spa_Girl"},
                                           LevelCase{2, "MakeUp_Girl"}, LevelCase{3, "Dreesup_View"},
                                           LevelCase{7, "Dreesup_View"}, LevelCase{-1, "Dreesup_View"}));

TEST_F(LoadingScreenTest, LabelLagsTheBarByOnePointAndNeverReads100) {
    start();
    EXPECT_EQ(label(), "0  %");
    EXPECT_EQ(bar(), 0);
    h.step(kFramesPerTick - 1);
    EXPECT_EQ(label(), "0  %") << "changed before the first tick";
    h.step(1);
    EXPECT_EQ(label(), "0 %");
    EXPECT_EQ(bar(), 1);
    h.step(kFramesPerTick);
    EXPECT_EQ(label(), "1 %");
    EXPECT_EQ(bar(), 2);
    h.step((kTicksToFull - 2) * kFramesPerTick);
    EXPECT_EQ(label(), "99 %");
    EXPECT_EQ(bar(), 100);
    // Through the switch and the fade the full bar and 99 stay.
    h.step(kFramesPerTick + 1);
    finishFade(0.4f);
    EXPECT_EQ(label(), "99 %");
    EXPECT_EQ(bar(), 100);
}

TEST_F(LoadingScreenTest, EveryBuildRequestsTheBannerWithCode1) {
    start();
    EXPECT_EQ(h.countTrace("[ads] banner show 1"), 1);
    h.run(LoadingScreen::createScene());
    EXPECT_EQ(h.countTrace("[ads] banner show 1"), 2);
}

TEST_F(LoadingScreenTest, DotsBlinkInStepEveryOneAndAHalfSeconds) {
    start();
    std::vector<Node*> dots = h.findAllByFile("Loadinddot.png");
    ASSERT_EQ(dots.size(), 3u);
    const auto shown = [&] {
        int n = 0;
        for (Node* d : dots) n += d->isVisible();
        return n;
    };
    // Sampled mid-way between the moments a dot appears or all vanish.
    const std::vector<std::pair<float, int>> timeline = {{0.25f, 0}, {0.65f, 1}, {0.9f, 2}, {1.25f, 3},
                                                         {1.75f, 0}, {2.15f, 1}, {2.4f, 2}, {2.75f, 3}};
    float now = 0;
    for (const auto& [at, expected] : timeline) {
        h.advance(at - now);
        now = at;
        EXPECT_EQ(shown(), expected) << "at " << at << " s";
    }
}

TEST_F(LoadingScreenTest, TouchesAreSwallowedDragsOnlyLogAndTheBackKeyIsIgnored) {
    start();
    // A listener drawn behind the loading screen must never hear a touch.
    int heardBehind = 0;
    Node* behind = Node::create();
    h.scene()->addChild(behind, -1);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) { return ++heardBehind, true; };
    Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, behind);

    h.step(kFramesPerTick * 3);
    const std::string labelBefore = label();
    h.clearLines();
    h.drag(100, 200, 130, 260, 0.05f);  // three moves
    h.keyBack();
    h.step();
    EXPECT_EQ(h.logLines(), (std::vector<std::string>{"110 220", "120 240", "130 260"}));
    EXPECT_EQ(heardBehind, 0);
    EXPECT_TRUE(replaces().empty());
    EXPECT_NE(h.find<LoadingScreen>(), nullptr);
    // The bar kept its pace: the six frames of the gesture make exactly one more tick.
    EXPECT_EQ(label(), "3 %");
    EXPECT_EQ(labelBefore, "2 %");
}

}  // namespace
}  // namespace startup_test
