// The dress-up's touches: a tool opens its category (beat, sound, its grid in, the panel in, the others out),
// the 1.1 s gate, the frame controls, the snapshot state keeping the tools still, and the end-of-touch log line.
#include "tests/game/dressup/dressup_fixture.h"

using namespace lume;

namespace dressup_test {
namespace {

using DressupTouch = DressupTest;

TEST_F(DressupTouch, EachToolOpensItsCategoryWithItsBeatSoundAndSlides) {
    for (const Wardrobe& w : wardrobes()) {
        SCOPED_TRACE(w.name);
        resetGameState();
        restart();
        h.clearLines();
        tap(w.toolAt);  // the touch began in the first of its two frames: one frame of the beat has run
        EXPECT_EQ(effects(w.openSound), 1);
        EXPECT_EQ(allEffects(), 1);
        EXPECT_GT(tool(w)->getScaleX(), 1.0f);
        h.step(5);
        EXPECT_NEAR(tool(w)->getScaleX(), 1.1f, 1e-4);
        // Halfway through the linear one-second slides.
        h.step(24);
        EXPECT_NEAR(grid(w)->getPositionX(), (1200 + 640) / 2.0f, 1.0f);
        EXPECT_NEAR(probe().sidePanel()->getPositionX(), (1200 + 692) / 2.0f, 1.0f);
        h.advance(1);
        EXPECT_FLOAT_EQ(tool(w)->getScaleX(), 1.0f);
        EXPECT_EQ(grid(w)->getPosition(), Vec2(640, 156));
        EXPECT_EQ(probe().sidePanel()->getPosition(), Vec2(692, 473));
        for (const Wardrobe& other : wardrobes()) {
            if (&other == &w) continue;
            EXPECT_EQ(grid(other)->getPosition(), Vec2(1000, 156)) << other.name;
        }
    }
}

TEST_F(DressupTouch, SwitchingCategoriesSlidesTheOpenGridOutWhileTheNewOneComesIn) {
    const Wardrobe& dress = wardrobes()[1];
    const Wardrobe& hair = wardrobes()[0];
    tap(dress.toolAt);
    h.advance(2);
    tap(hair.toolAt);
    h.step(29);  // halfway: the tap's own second frame was the first
    EXPECT_NEAR(grid(dress)->getPositionX(), (640 + 1000) / 2.0f, 1.0f);
    EXPECT_NEAR(grid(hair)->getPositionX(), (1000 + 640) / 2.0f, 1.0f);
    h.advance(1);
    EXPECT_EQ(grid(dress)->getPosition(), Vec2(1000, 156));
    EXPECT_EQ(grid(hair)->getPosition(), Vec2(640, 156));
    EXPECT_EQ(probe().sidePanel()->getPosition(), Vec2(692, 473));
    // A choice now dresses her hair, not the dress.
    choose(0);
    EXPECT_EQ(visibleItems(hair), std::vector<int>{1});
    EXPECT_TRUE(visibleItems(dress).empty());
}

TEST_F(DressupTouch, OpeningTheSameCategoryAgainReplaysItsBeatAndSound) {
    const Wardrobe& purse = wardrobes()[4];
    open(purse);
    open(purse);
    EXPECT_EQ(effects("Purse.mp3"), 2);
    EXPECT_EQ(grid(purse)->getPosition(), Vec2(640, 156));
}

TEST_F(DressupTouch, AnyTouchClosesTheToolsForOnePointOneSeconds) {
    const Wardrobe& shoes = wardrobes()[5];
    tap(kNowhere);  // hits nothing, still closes the gate
    EXPECT_EQ(probe().sidePanelBusy(), 1);
    h.advance(0.5f);
    tap(shoes.toolAt);
    EXPECT_EQ(effects(shoes.openSound), 0);
    h.advance(0.55f);  // 67 frames after the first touch began: just past 1.1 s
    EXPECT_EQ(probe().sidePanelBusy(), 0);
    tap(shoes.toolAt);
    EXPECT_EQ(effects(shoes.openSound), 1);
    EXPECT_EQ(probe().sidePanelBusy(), 1);
}

TEST_F(DressupTouch, WithSoundOffTheCategoriesOpenSilently) {
    MUSIC = 1;
    restart();
    h.clearLines();
    open(wardrobes()[3]);
    EXPECT_EQ(allEffects(), 0);
    EXPECT_EQ(grid(wardrobes()[3])->getPosition(), Vec2(640, 156));
}

TEST_F(DressupTouch, WhileTheSnapshotIsUpTheToolsDoNotAnswerAndTheGateStaysOpen) {
    const Vec2 camera = probe().cameraButton()->getPosition();
    tap(camera);
    EXPECT_EQ(probe().cameraButton()->getOpacity(), 250);
    h.advance(1.2f);  // the gate the camera's own touch closed opens again
    h.clearLines();
    const Wardrobe& hair = wardrobes()[0];
    tap(hair.toolAt);
    EXPECT_EQ(probe().sidePanelBusy(), 0);
    EXPECT_EQ(allEffects(), 0);
    h.advance(1.2f);
    EXPECT_EQ(grid(hair)->getPosition(), Vec2(1200, 156));
}

TEST_F(DressupTouch, TheEndOfATouchLogsTheTouchCountAndWhereItEnded) {
    h.down(300, 400);
    h.step();
    h.up(310.5f, 420.25f);
    h.step();
    EXPECT_EQ(h.countLog("1==310.500000 420.250000"), 1);
    tap(kNowhere);
    EXPECT_EQ(h.countLog("2==500.000000 950.000000"), 1);
    EXPECT_EQ(probe().touchCount(), 2);
}

TEST_F(DressupTouch, TheHomeControlGoesHomeAndTheBackKeyToTheChooser) {
    const Vec2 home = probe().homeMenu()->getPosition();
    tap(home);
    EXPECT_EQ(h.tracesStartingWith("[scene] replace"), std::vector<std::string>{"[scene] replace HelloWorld 1"});
    restart();
    h.clearLines();
    h.keyBack();
    h.step();
    EXPECT_EQ(h.countLog("you pressed keyback"), 1);
    EXPECT_EQ(h.tracesStartingWith("[scene] replace"), std::vector<std::string>{"[scene] replace Level_Screen 0.5"});
}

TEST_F(DressupTouch, TheMoreControlHidesTheBannerEveryTimeAndStays) {
    const Vec2 more = probe().moreButton()->getPosition();
    tap(more);
    h.advance(0.3f);
    tap(more);
    EXPECT_EQ(h.countTrace("[ads] banner hide"), 2);
    EXPECT_EQ(effects("Bottoms.mp3"), 2);
    EXPECT_TRUE(h.tracesStartingWith("[scene] replace").empty());
}

}  // namespace
}  // namespace dressup_test
