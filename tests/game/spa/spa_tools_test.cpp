// The spa's tools under the finger: the scrubbers' mask flags, stamps and sounds; the wash and dry
// arithmetic and the sparkle cycle; paging that rebuilds the canvas but keeps the flags; the pumpkin order;
// plucking and popping once each; silence with sound off; and a touch cancelled, or left behind by the back
// key, that puts its tool back.
#include "tests/game/spa/spa_fixture.h"

using namespace lume;

namespace spa_test {
namespace {

using S = SpaGirlProbe;

class SpaTools : public SpaTest {
protected:
    Vec2 target(Sprite* (SpaGirlProbe::*sprite)()) { return (probe().*sprite)()->getPosition(); }
    // Holds tool 1 and moves it twice over the mask, so the second move finds the brush over it.
    void rubMask(Sprite* (SpaGirlProbe::*tool)()) {
        stroke(target(tool), {kMaskCentre, kMaskCentre + Vec2(5, 4)}, kMaskCentre);
    }
    int dropOpacity() { return probe().drop(1)->getOpacity(); }
};

TEST_F(SpaTools, TheFirstMoveOfAScrubStampsButNeverSetsTheMaskFlag) {
    SpaGirlProbe p = probe();
    stroke(target(&S::tool1Icon), {kMaskCentre}, kMaskCentre);
    EXPECT_EQ(p.mask1Applied(), 0);
    EXPECT_LT(minCanvasAlpha(), 255);  // it stamped all the same
    // Both masks went up to z 2 with the first stamp, still below the canvas.
    EXPECT_EQ(p.mask1()->getLocalZOrder(), 2);
    EXPECT_EQ(p.mask2()->getLocalZOrder(), 2);
    rubMask(&S::tool1Icon);
    EXPECT_EQ(p.mask1Applied(), 1);
    EXPECT_EQ(p.mask2Applied(), 0);
    EXPECT_TRUE(p.mask1()->isVisible());
    EXPECT_FALSE(p.mask2()->isVisible());
}

TEST_F(SpaTools, AMoveWithinOnePointOfTheCornerMakesNoStampAndLeavesTheBrush) {
    SpaGirlProbe p = probe();
    h.down(230, 80);
    h.step();
    h.move(300, 500);
    h.step();
    EXPECT_EQ(p.brush()->getPosition(), Vec2(380, 610));  // finger + (80, 110) after the stamp
    EXPECT_EQ(canvasAlpha(1, 50), 255);
    h.move(0.5f, 0.5f);
    h.step();
    EXPECT_EQ(p.brush()->getPosition(), Vec2(380, 610));
    EXPECT_EQ(canvasAlpha(1, 50), 255);
    h.move(1.2f, 1.0f);  // between one and two points away: the stamp lands at (0, 50)
    h.step();
    EXPECT_LT(canvasAlpha(1, 50), 255);
    EXPECT_NEAR(p.brush()->getPositionX(), 81.2f, 1e-3);
    EXPECT_NEAR(p.brush()->getPositionY(), 111.0f, 1e-3);
    EXPECT_EQ(p.strokeStart(), Vec2(0, 0));
    h.up(1.2f, 1.0f);
    h.step();
    EXPECT_GT(p.brush()->getPositionX(), 100000);  // parked again
}

TEST_F(SpaTools, ScrubSoundsStartOnceFromTheFirstMoveInsideTheMaskAndStopAtTheEnd) {
    h.down(230, 80);
    h.step();
    h.move(60, 950);  // outside the mask
    h.step();
    EXPECT_EQ(allEffects(), 0);
    for (int i = 0; i < 3; ++i) {
        h.move(kMaskCentre.x + i, kMaskCentre.y);
        h.step();
    }
    EXPECT_EQ(effects("Scrubber (1).mp3"), 1);
    EXPECT_EQ(h.tracesStartingWith("[audio] effect play Scrubber.mp3 loop").size(), 1u);
    EXPECT_EQ(allEffects(), 2);
    h.up(kMaskCentre.x, kMaskCentre.y);
    h.step();
    EXPECT_EQ(h.countTrace("[audio] effect stopall"), 1);
}

TEST_F(SpaTools, ToolOneWipesAPimpleForAWhileAndPagingBringsItBack) {
    SpaGirlProbe p = probe();
    stroke(target(&S::tool1Icon), {{318, 456}}, {318, 456});  // the marker over pimple 1
    h.step(6);
    EXPECT_EQ(p.pimple(1)->getOpacity(), 0);
    EXPECT_EQ(p.pimplePopped(1), 0);
    waitGate();
    page(2);
    h.advance(1.5f);
    EXPECT_EQ(p.pimple(1)->getOpacity(), 255);
}

// ---- sound off

TEST_F(SpaTools, WithSoundOffEveryToolIsSilentAndTheShowerLeavesWipedPimplesWiped) {
    MUSIC = 1;
    SpaGirlProbe p = probe();
    stroke(target(&S::tool1Icon), {{318, 456}, kMaskCentre, kMaskCentre}, kMaskCentre);
    stroke(target(&S::showerIcon), {{400, 600}, {410, 600}}, {410, 600});
    stroke(target(&S::towelIcon), {{400, 600}, {410, 600}}, {410, 600});
    h.advance(2);
    EXPECT_EQ(p.pimple(1)->getOpacity(), 0);  // no show_all from the shower
    page(2);
    stroke(target(&S::tool2Base), {kMaskCentre, kMaskCentre}, kMaskCentre);
    stroke(target(&S::shower2Icon), {{400, 600}}, {400, 600});
    stroke(target(&S::towel2Icon), {{400, 600}}, {400, 600});
    waitGate();
    page(2);
    stroke(target(&S::dotRemover), {{400, 600}, {420, 600}}, {420, 600});
    EXPECT_EQ(allEffects(), 0);
}

TEST_F(SpaTools, WithSoundOnTheShowerStartsOncePerTouchAndFadesWipedPimplesBackIn) {
    SpaGirlProbe p = probe();
    stroke(target(&S::tool1Icon), {{318, 456}}, {318, 456});
    h.step(6);
    ASSERT_EQ(p.pimple(1)->getOpacity(), 0);
    h.clearLines();
    stroke(target(&S::showerIcon), {{400, 600}, {410, 600}, {420, 600}}, {420, 600});
    EXPECT_EQ(effects("Shower (5).mp3"), 1);
    EXPECT_EQ(h.tracesStartingWith("[audio] effect play Shower.mp3 loop").size(), 1u);
    EXPECT_EQ(h.countTrace("[audio] effect stopall"), 1);
    h.advance(1.5f);
    EXPECT_EQ(p.pimple(1)->getOpacity(), 255);
    stroke(target(&S::showerIcon), {{400, 600}}, {400, 600});
    EXPECT_EQ(effects("Shower (5).mp3"), 2);
}

// ---- wash and dry

TEST_F(SpaTools, AShowerWithoutMasksOnlyRaisesTheDropsByThreeUpToFull) {
    SpaGirlProbe p = probe();
    h.down(385, 53);
    h.step();
    for (int k = 1; k <= 86; ++k) {
        h.move(400, 600 + static_cast<float>(k % 2));
        h.step();
        const int expected = k == 1 ? 3 : k == 84 ? 252 : k == 85 ? 255 : -1;
        if (expected >= 0) {
            EXPECT_EQ(dropOpacity(), expected) << "after wash step " << k;
        }
    }
    EXPECT_EQ(dropOpacity(), 255);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(p.drop(i)->getOpacity(), 255);
    EXPECT_EQ(p.dirtyFace()->getOpacity(), 255);
    EXPECT_EQ(p.mask1()->getOpacity(), 255);
    EXPECT_EQ(p.showerInHand()->getLocalZOrder(), 21);
    EXPECT_FALSE(p.showerIcon()->isVisible());
    EXPECT_TRUE(p.closedEyes()->isVisible());
    h.up(400, 600);
    h.step();
    EXPECT_EQ(p.showerInHand()->getLocalZOrder(), 10);
    EXPECT_FALSE(p.showerInHand()->isVisible());
    EXPECT_TRUE(p.showerIcon()->isVisible());
    EXPECT_FALSE(p.closedEyes()->isVisible());
}

TEST_F(SpaTools, DryingFullDropsTakesOneHundredAndFourStepsAndTheLastShowsTheSparkle) {
    SpaGirlProbe p = probe();
    for (int k = 0; k < 85; ++k) spa()->showermethod();
    ASSERT_EQ(dropOpacity(), 255);
    h.down(595, 55);
    h.step();
    for (int k = 1; k <= 104; ++k) {
        h.move(400, 600 + static_cast<float>(k % 2));
        h.step();
        if (k == 103) {
            EXPECT_EQ(dropOpacity(), 49);
            EXPECT_EQ(sparkles(), 0);
        }
    }
    EXPECT_EQ(dropOpacity(), 0);
    EXPECT_EQ(sparkles(), 1);
    EXPECT_EQ(p.particleShown(), 1);
    EXPECT_EQ(p.dropsWet(), 0);
    EXPECT_EQ(h.tracesStartingWith("[audio] effect play towel rub.mp3 loop").size(), 1u);
    h.move(400, 600);
    h.step();
    EXPECT_EQ(sparkles(), 1);  // once per cycle
}

TEST_F(SpaTools, ATowelBeforeAnyShowerShowsNoSparkle) {
    stroke(target(&S::towelIcon), {{400, 600}, {401, 600}, {402, 600}}, {402, 600});
    EXPECT_EQ(dropOpacity(), 0);
    EXPECT_EQ(sparkles(), 0);
}

// A second shower and towel cycle without paging shows the sparkle again only with sound on, whose shower
// start runs show_all.
class SpaSparkleCycle : public SpaTools, public ::testing::WithParamInterface<int> {};

TEST_P(SpaSparkleCycle, SecondCycleSparklesOnlyWithSoundOn) {
    MUSIC = GetParam();
    stroke(target(&S::showerIcon), {{400, 600}}, {400, 600});
    ASSERT_EQ(dropOpacity(), 3);
    stroke(target(&S::towelIcon), {{400, 600}}, {400, 600});
    EXPECT_EQ(dropOpacity(), 0);
    EXPECT_EQ(sparkles(), 1);
    stroke(target(&S::showerIcon), {{400, 600}}, {400, 600});
    stroke(target(&S::towelIcon), {{400, 600}}, {400, 600});
    EXPECT_EQ(sparkles(), MUSIC == 0 ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(SoundOnAndOff, SpaSparkleCycle, ::testing::Values(0, 1));

TEST_F(SpaTools, OneMaskHalvesTheDirtBothRemoveItAndEachWashFadesAMaskByOne) {
    SpaGirlProbe p = probe();
    rubMask(&S::tool1Icon);
    ASSERT_EQ(p.mask1Applied(), 1);
    stroke(target(&S::showerIcon), {{400, 600}}, {400, 600});
    EXPECT_EQ(p.dirtyFace()->getOpacity(), 150);
    EXPECT_EQ(p.mask1()->getOpacity(), 254);
    EXPECT_EQ(p.mask2()->getOpacity(), 255);
    waitGate();
    page(2);
    rubMask(&S::tool2Base);
    ASSERT_EQ(p.mask2Applied(), 1);
    stroke(target(&S::shower2Icon), {{400, 600}}, {400, 600});
    EXPECT_EQ(p.dirtyFace()->getOpacity(), 0);
    EXPECT_EQ(p.mask1()->getOpacity(), 253);
    EXPECT_EQ(p.mask2()->getOpacity(), 254);
    // From 254 the second mask reaches 9 after 245 more washes, whether shown or not, and 0 at the next.
    for (int k = 0; k < 245; ++k) spa()->showermethod();
    EXPECT_EQ(p.mask2()->getOpacity(), 9);
    spa()->showermethod();
    EXPECT_EQ(p.mask2()->getOpacity(), 0);
    EXPECT_EQ(p.mask1()->getOpacity(), 0);
}

TEST_F(SpaTools, PagingRebuildsTheCanvasButKeepsTheMaskFlagsForTheWash) {
    SpaGirlProbe p = probe();
    rubMask(&S::tool1Icon);
    ASSERT_LT(minCanvasAlpha(), 255);
    waitGate();
    page(2);
    EXPECT_EQ(minCanvasAlpha(), 255);
    EXPECT_EQ(p.mask1Applied(), 1);
    stroke(target(&S::shower2Icon), {{400, 600}}, {400, 600});
    EXPECT_EQ(p.dirtyFace()->getOpacity(), 150);
    // Arriving at page 3 and stepping back to page 2 leave the canvas as it is.
    waitGate();
    page(2);
    p.brush()->setPosition(Vec2(400, 500));
    spa()->drawTexture();
    page(2);
    ASSERT_EQ(p.toolPage(), 3);
    EXPECT_LT(canvasAlpha(400, 500), 255);
    page(1);
    ASSERT_EQ(p.toolPage(), 2);
    EXPECT_LT(canvasAlpha(400, 500), 255);
}

// ---- pumpkins

TEST_F(SpaTools, PumpkinPiecesGoOnTheLeftEyeFirstAndReturnToThePlateWhenDroppedElsewhere) {
    SpaGirlProbe p = probe();
    page(2, 2);
    const Vec2 plate = target(&S::plate);
    const Vec2 parked = p.pumpkin2InHand()->getPosition();

    // The right eye first: only the first piece follows, and it is not placed there.
    stroke(plate, {kRightEye}, kRightEye);
    EXPECT_EQ(p.pumpkin1Placed(), 0);
    EXPECT_EQ(p.pumpkin2InHand()->getPosition(), parked);
    EXPECT_TRUE(p.pumpkin1OnPlate()->isVisible());
    EXPECT_GT(p.pumpkin1InHand()->getPositionX(), 100000);
    EXPECT_TRUE(p.closedEyes()->isVisible());  // the plate's end does not hide them

    h.clearLines();
    stroke(plate, {kLeftEye, kRightEye}, kRightEye);
    EXPECT_EQ(p.pumpkin1Placed(), 1);
    EXPECT_EQ(p.pumpkin2Blocked(), 0);
    EXPECT_EQ(effects("Eyemask (4).mp3"), 1);
    EXPECT_EQ(p.pumpkin1InHand()->getPosition(), kLeftEye);
    EXPECT_EQ(p.pumpkin2InHand()->getPosition(), parked);  // one piece per touch

    stroke(plate, {{400, 700}}, {400, 700});
    EXPECT_EQ(p.pumpkin2Blocked(), 0);
    EXPECT_TRUE(p.pumpkin2OnPlate()->isVisible());
    EXPECT_GT(p.pumpkin2InHand()->getPositionX(), 100000);

    stroke(plate, {kRightEye}, kRightEye);
    EXPECT_EQ(p.pumpkin2Blocked(), 1);
    EXPECT_EQ(effects("Eyemask (4).mp3"), 2);
    EXPECT_EQ(p.pumpkin2InHand()->getPosition(), kRightEye);
    EXPECT_FALSE(p.pumpkin2OnPlate()->isVisible());

    // After both: a plate touch only closes the eyes.
    const Vec2 piece2 = p.pumpkin2InHand()->getPosition();
    stroke(plate, {{300, 300}}, {300, 300});
    EXPECT_EQ(p.pumpkin2InHand()->getPosition(), piece2);
    EXPECT_EQ(effects("Eyemask (4).mp3"), 2);

    // Each piece rests three seconds on its eye, then drops off the screen in two.
    h.advance(5.1f);
    EXPECT_FLOAT_EQ(p.pumpkin1InHand()->getPositionY(), -100);
    EXPECT_FLOAT_EQ(p.pumpkin2InHand()->getPositionY(), -100);
    EXPECT_FLOAT_EQ(p.pumpkin2InHand()->getPositionX(), kRightEye.x);

    // The closed eyes stay until a tool 1, tool 2, shower or towel touch ends.
    EXPECT_TRUE(p.closedEyes()->isVisible());
    page(1, 2);
    h.tap(595, 55);
    EXPECT_FALSE(p.closedEyes()->isVisible());
}

// ---- plucking and popping

TEST_F(SpaTools, EachHairIsPluckedOnceAndTheTweezersCloseForAFifthOfASecond) {
    SpaGirlProbe p = probe();
    page(2, 3);
    const Vec2 over{446, 503};  // the marker (finger - 150, + 50) over hair 1 of the first kind
    h.down(244, 52);
    h.step();
    EXPECT_EQ(effects("Twizzer (3).mp3"), 1);
    h.move(over.x, over.y);
    h.step();
    EXPECT_EQ(p.hairs1Plucked(1), 1);
    EXPECT_EQ(effects("Twizzer.mp3"), 1);
    EXPECT_EQ(p.eyebrowRemover()->getFileName(), "eyebrw_remover1.png");
    EXPECT_EQ(p.eyebrowRemover()->getPosition(), over + Vec2(-70, 20));
    h.move(over.x + 1, over.y);  // the falling hair is still under the marker
    h.step();
    EXPECT_EQ(effects("Twizzer.mp3"), 1);
    h.step(11);
    EXPECT_EQ(p.eyebrowRemover()->getFileName(), "eyebrw_remover.png");
    h.up(over.x, over.y);
    h.step();
    for (int i = 2; i <= 4; ++i) EXPECT_EQ(p.hairs1Plucked(i), 0);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(p.hairs2Plucked(i), 0);
    h.advance(2);
    EXPECT_FLOAT_EQ(p.hair1(1)->getPositionY(), -50);
    EXPECT_EQ(p.eyebrowRemover()->getPosition(), Vec2(244, 52));  // back on its page
}

TEST_F(SpaTools, EachPimpleIsPoppedOnceForGood) {
    SpaGirlProbe p = probe();
    page(2, 3);
    const Vec2 over{538, 516};  // the marker (finger - 140, + 50) over pimple 1
    h.down(552, 60);
    h.step();
    EXPECT_EQ(effects("pimple remover (1).mp3"), 1);
    h.move(over.x, over.y);
    h.step();
    h.move(over.x + 1, over.y);
    h.step();
    EXPECT_EQ(p.pimplePopped(1), 1);
    EXPECT_EQ(effects("Pimple Burst.mp3"), 1);
    for (int i = 2; i <= 6; ++i) EXPECT_EQ(p.pimplePopped(i), 0);
    h.up(over.x, over.y);
    h.step();
    stroke({552, 60}, {over}, over);
    EXPECT_EQ(effects("Pimple Burst.mp3"), 1);
    // Paging back fades only the unpopped pimples in.
    waitGate();
    page(1);
    h.advance(1.5f);
    EXPECT_EQ(p.pimple(1)->getOpacity(), 0);
    EXPECT_EQ(p.pimple(2)->getOpacity(), 255);
}

TEST_F(SpaTools, TheSprayerLoopsItsSoundOnceAndStopsItsOwnEffectAtTheEnd) {
    SpaGirlProbe p = probe();
    page(2, 2);
    h.down(618, 125);
    h.step();
    for (int k = 0; k < 3; ++k) {
        h.move(400 + k, 500);
        h.step();
    }
    const auto plays = h.tracesStartingWith("[audio] effect play wash1.mp3 loop -> ");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_TRUE(p.spraySprite()->isVisible());
    EXPECT_EQ(p.dotRemover()->getPosition(), Vec2(402, 500));
    h.up(402, 500);
    h.step();
    const std::string id = plays[0].substr(std::string("[audio] effect play wash1.mp3 loop -> ").size());
    EXPECT_EQ(h.countTrace("[audio] effect stop " + id), 1);
    EXPECT_FALSE(p.spraySprite()->isVisible());
    h.advance(1);
    EXPECT_EQ(p.dotRemover()->getPosition(), Vec2(618, 125));
}

// A second finger shares the flags: its end clears the tweezers' flag too and sends them to their page-3
// place, even though that finger has just paged the bar back to page 2.
TEST_F(SpaTools, TheFirstOfTwoFingersToLiftPutsTheToolBackWhateverPageIsShown) {
    SpaGirlProbe p = probe();
    page(2, 3);
    h.down(244, 52, 0);
    h.step();
    h.move(300, 300, 0);
    h.step();
    waitGate();
    h.down(45, 55, 1);  // the previous arrow
    h.step();
    EXPECT_EQ(p.toolPage(), 2);
    h.up(45, 55, 1);
    h.step();
    EXPECT_EQ(p.flags(), std::vector<int>(11, 0));
    h.advance(1.1f);
    EXPECT_EQ(p.eyebrowRemover()->getPosition(), Vec2(244, 52));
    h.move(320, 320, 0);  // the first finger holds nothing any more
    h.step();
    EXPECT_EQ(p.eyebrowRemover()->getPosition(), Vec2(244, 52));
    h.up(320, 320, 0);
    h.step();
}

// ---- a touch the system cancels, or that its scene outlives

// The tools that loop a sound while held, where they are picked up and the line that stops their loop.
struct LoopingTool {
    const char* what;
    int page;
    Vec2 pickUp;
    const char* stopLine;  // prefix of the line that stops the loop
};
constexpr LoopingTool kLoopingTools[] = {
    {"tool 1", 0, {230, 80}, "[audio] effect stopall"},
    {"shower", 0, {385, 53}, "[audio] effect stopall"},
    {"towel", 0, {595, 55}, "[audio] effect stopall"},
    {"sprayer", 2, {618, 125}, "[audio] effect stop "},
};

class SpaHeldTool : public SpaTools {
protected:
    // A fresh spa with the tool held over the mask, its loop playing, and the lines so far cleared.
    SpaGirlProbe holdOverTheMask(const LoopingTool& tool) {
        resetGameState();
        h.run(Spa_Girl::createScene());
        h.step();
        page(2, tool.page);
        h.down(tool.pickUp.x, tool.pickUp.y);
        h.step();
        h.move(kMaskCentre.x, kMaskCentre.y);
        h.step();
        h.move(kMaskCentre.x + 3, kMaskCentre.y);
        h.step();
        h.clearLines();
        return probe();
    }
};

TEST_F(SpaHeldTool, ACancelledTouchRunsTheEndStepsSoNoToolStaysHeldAndNoLoopKeepsPlaying) {
    for (const LoopingTool& r : kLoopingTools) {
        SCOPED_TRACE(r.what);
        SpaGirlProbe p = holdOverTheMask(r);
        h.cancel(kMaskCentre.x + 3, kMaskCentre.y);
        h.step();
        EXPECT_EQ(p.flags(), std::vector<int>(11, 0));
        EXPECT_EQ(h.tracesStartingWith(r.stopLine).size(), 1u);
        EXPECT_EQ(h.logLines().back(), std::to_string(p.touchCount()) + "==398 491");
        // Later touches move nothing.
        const Vec2 brushBefore = p.brush()->getPosition();
        stroke(kNowhere, {{410, 500}}, {410, 500});
        EXPECT_EQ(p.brush()->getPosition(), brushBefore);
        EXPECT_EQ(allEffects(), 0);
    }
}

// The back key while a tool is held: the fade drops the lift, so the spa must hear its touch cancelled
// before it leaves, or the loop plays on through the chooser.
TEST_F(SpaHeldTool, LeavingByTheBackKeyWithAToolHeldCancelsTheTouchAndStopsItsLoop) {
    for (const LoopingTool& r : kLoopingTools) {
        SCOPED_TRACE(r.what);
        SpaGirlProbe p = holdOverTheMask(r);
        h.keyBack();
        h.step();
        EXPECT_EQ(h.tracesStartingWith(r.stopLine).size(), 1u) << "cancelled as the fade starts";
        EXPECT_EQ(p.flags(), std::vector<int>(11, 0));
        h.up(kMaskCentre.x + 3, kMaskCentre.y);
        h.advance(1);
        EXPECT_EQ(h.tracesStartingWith(r.stopLine).size(), 1u) << "and only once";
    }
}

}  // namespace
}  // namespace spa_test
