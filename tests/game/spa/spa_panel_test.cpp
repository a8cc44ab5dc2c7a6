// The spa's tool bar and frame controls: paging forward and back with its slides and arrow opacities, the
// next control brought in at X 700, the arrows' 1.2 s gate, picking tools up (also in mid-slide, never from
// a page not shown), and the next, home, more and back controls.
#include "Classes/Level_Screen.h"
#include "Classes/LoadingScreen.h"
#include "Classes/MakeUp_Girl.h"
#include "tests/game/spa/spa_fixture.h"

using namespace lume;

namespace spa_test {
namespace {

using SpaPanel = SpaTest;
using S = SpaGirlProbe;

// What each page shows, at which X; every other tool-bar sprite lies at -416 (pages before) or 1200 (after).
const std::vector<Resting> kPages[4] = {
    {{"tool1Base", &S::tool1Base, 178},
     {"tool1Icon", &S::tool1Icon, 230},
     {"showerIcon", &S::showerIcon, 385},
     {"towelIcon", &S::towelIcon, 595}},
    {{"tool2Base", &S::tool2Base, 166},
     {"tool2Icon", &S::tool2Icon, 177},
     {"shower2Icon", &S::shower2Icon, 385},
     {"towel2Icon", &S::towel2Icon, 595}},
    {{"plate", &S::plate, 210}, {"steamerIcon", &S::steamerIcon, 445}, {"dotRemover", &S::dotRemover, 618}},
    {{"eyebrowRemover", &S::eyebrowRemover, 244}, {"pimpleRemover", &S::pimpleRemover, 552}},
};

class SpaPages : public SpaTest {
protected:
    // Checks that page `shown` is at rest and the others are off to their side (or at their start).
    void expectShown(int shown) {
        SpaGirlProbe p = probe();
        for (int page = 0; page < 4; ++page)
            for (const Resting& r : kPages[page]) {
                const float x = (p.*r.sprite)()->getPositionX();
                if (page == shown)
                    EXPECT_FLOAT_EQ(x, r.x) << r.name << " on page " << shown;
                else if (page < shown)
                    EXPECT_FLOAT_EQ(x, -416) << r.name << " on page " << shown;
                else
                    EXPECT_FLOAT_EQ(x, 1200) << r.name << " on page " << shown;
            }
    }
};

TEST_F(SpaPages, ForwardFourTimesShowsPagesOneToThreeThenBringsTheNextControlIn) {
    SpaGirlProbe p = probe();
    for (int expected = 1; expected <= 3; ++expected) {
        page(2);
        EXPECT_EQ(p.toolPage(), expected);
        expectShown(expected);
        EXPECT_EQ(p.prevArrow()->getOpacity(), 255);
        EXPECT_EQ(p.nextArrow()->getOpacity(), 255);
        EXPECT_FLOAT_EQ(p.nextButton()->getPositionX(), 1700);
    }
    page(2);
    EXPECT_EQ(p.toolPage(), 3);
    expectShown(3);
    EXPECT_FLOAT_EQ(p.nextButton()->getPositionX(), 700);
    EXPECT_FLOAT_EQ(p.nextButton()->getPositionY(), 800);
    EXPECT_EQ(p.nextArrow()->getOpacity(), 150);
    // The arrow's press leaves it at the uniform mean scale.
    EXPECT_FLOAT_EQ(p.nextArrow()->getScaleX(), 1.0f);

    p.nextButton()->setPositionX(1000);
    page(2);
    EXPECT_EQ(p.toolPage(), 3);
    EXPECT_FLOAT_EQ(p.nextButton()->getPositionX(), 700);
    expectShown(3);
}

TEST_F(SpaPages, BackwardRestoresEachPageAndTheArrowsAndStopsAtPageZero) {
    SpaGirlProbe p = probe();
    page(2, 4);
    page(1);
    EXPECT_EQ(p.toolPage(), 2);
    expectShown(2);
    EXPECT_EQ(p.nextArrow()->getOpacity(), 255);
    EXPECT_FLOAT_EQ(p.nextButton()->getPositionX(), 700);  // once in, it stays
    page(1);
    EXPECT_EQ(p.toolPage(), 1);
    expectShown(1);
    page(1);
    EXPECT_EQ(p.toolPage(), 0);
    expectShown(0);
    EXPECT_EQ(p.prevArrow()->getOpacity(), 150);
}

TEST_F(SpaPages, BackOnPageZeroStaysButRebuildsTheCanvasAndFadesPimplesBackIn) {
    SpaGirlProbe p = probe();
    p.prevArrow()->setOpacity(90);
    p.pimple(2)->setOpacity(0);
    p.brush()->setPosition(Vec2(400, 500));
    spa()->drawTexture();
    ASSERT_LT(canvasAlpha(400, 500), 255);
    page(1);
    EXPECT_EQ(p.toolPage(), 0);
    expectShown(0);
    EXPECT_EQ(p.prevArrow()->getOpacity(), 150);
    EXPECT_EQ(canvasAlpha(400, 500), 255);
    h.advance(1.5f);
    EXPECT_EQ(p.pimple(2)->getOpacity(), 255);
}

// Gate: the arrows react to a touch only when no touch found the gate open in the 1.2 s (72 frames) before.
TEST_F(SpaPanel, AnyTouchThatFindsTheGateOpenBlocksTheArrowsForOnePointTwoSeconds) {
    const Vec2 arrow = probe().nextArrow()->getPosition();
    const struct {
        const char* what;
        Vec2 first;
        int framesToSecond;  // from the frame the first touch is delivered to the second touch's
        int pageAfter;
    } cases[] = {
        {"arrow then arrow at once", arrow, 2, 1},
        {"elsewhere then arrow within the gate", kNowhere, 36, 0},
        {"elsewhere then arrow on the frame the reset runs", kNowhere, 72, 0},
        {"elsewhere then arrow after the reset", kNowhere, 73, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetGameState();
        h.run(Spa_Girl::createScene());
        h.step();
        SpaGirlProbe q = probe();
        h.down(c.first.x, c.first.y);
        h.step();  // delivered here
        h.up(c.first.x, c.first.y);
        h.step(c.framesToSecond - 1);
        h.down(arrow.x, arrow.y);
        h.step();
        h.up(arrow.x, arrow.y);
        h.step();
        EXPECT_EQ(q.toolPage(), c.pageAfter);
    }
}

TEST_F(SpaPanel, TouchesWhileTheGateIsClosedDoNotExtendIt) {
    SpaGirlProbe p = probe();
    const Vec2 arrow = p.nextArrow()->getPosition();
    h.tap(kNowhere.x, kNowhere.y);  // delivered in frame 1 of this test: opens again 72 frames later
    h.step(60);
    h.tap(arrow.x, arrow.y);  // closed: ignored, and the reset is not pushed back
    EXPECT_EQ(p.toolPage(), 0);
    h.step(12);
    h.tap(arrow.x, arrow.y);
    EXPECT_EQ(p.toolPage(), 1);
}

TEST_F(SpaPanel, APickUpInMidSlideTestsWhereTheSpritesAreAtThatMoment) {
    SpaGirlProbe p = probe();
    h.tap(p.nextArrow()->getPositionX(), p.nextArrow()->getPositionY());
    h.step(20);
    const Vec2 moving = p.tool2Base()->getPosition();
    ASSERT_GT(moving.x, 166);
    ASSERT_LT(moving.x, 1200);
    h.down(moving.x, moving.y);
    h.step();
    EXPECT_EQ(p.flags()[2], 1);  // tool2Active
    h.up(moving.x, moving.y);
    h.step();
    EXPECT_EQ(p.flags()[2], 0);
}

TEST_F(SpaPanel, ToolsOfPagesNotShownCannotBePickedUp) {
    SpaGirlProbe p = probe();
    // Page 0 is shown: touch where the tools of pages 2 and 3 rest when theirs is.
    const Vec2 elsewhere[] = {{210, 50}, {445, 80}, {618, 125}, {244, 52}, {552, 60}};
    for (Vec2 t : elsewhere) {
        h.down(t.x, t.y);
        h.step();
        const std::vector<int> f = p.flags();
        EXPECT_EQ(f[4] + f[5] + f[6] + f[7] + f[10], 0) << t.x << "," << t.y;
        h.up(t.x, t.y);
        h.step();
    }
}

TEST_F(SpaPanel, EachTargetPicksUpItsOwnToolOnlyAndThePickUpIsNotGated) {
    SpaGirlProbe p = probe();
    const struct {
        int page;
        Sprite* (SpaGirlProbe::*target)();
        int flag;
        const char* sound;
    } rows[] = {
        {0, &S::tool1Icon, 0, nullptr},
        {0, &S::showerIcon, 1, nullptr},
        {0, &S::towelIcon, 8, nullptr},
        {1, &S::tool2Base, 2, nullptr},
        {1, &S::shower2Icon, 3, nullptr},
        {1, &S::towel2Icon, 9, nullptr},
        {2, &S::plate, 4, nullptr},
        {2, &S::steamerIcon, 10, nullptr},
        {2, &S::dotRemover, 5, nullptr},
        {3, &S::eyebrowRemover, 7, "Twizzer (3).mp3"},
        {3, &S::pimpleRemover, 6, "pimple remover (1).mp3"},
    };
    int shown = 0;
    for (const auto& r : rows) {
        while (shown < r.page) {
            waitGate();
            page(2);
            ++shown;
        }
        const Vec2 t = (p.*r.target)()->getPosition();
        h.clearLines();
        h.down(t.x, t.y);
        h.step();
        std::vector<int> expected(11, 0);
        expected[static_cast<std::size_t>(r.flag)] = 1;
        EXPECT_EQ(p.flags(), expected) << (p.*r.target)()->getFileName();
        if (r.sound) {
            EXPECT_EQ(effects(r.sound), 1);
        }
        h.up(t.x, t.y);
        h.step();  // the next row's touch comes at once: the gate is closed, the pick-up still works
    }
}

// ---- frame controls

class SpaNext : public SpaTest, public ::testing::WithParamInterface<int> {};

TEST_P(SpaNext, NextControlHidesTheBannerAndGoesThroughTheLoadingScreenToTheMakeup) {
    const int music = GetParam();
    SpaGirlProbe p = probe();
    page(2, 4);
    MUSIC = music;
    h.clearLines();
    const Vec2 next = p.nextButton()->getPosition();
    const int touchesBefore = p.touchCount();
    h.down(next.x, next.y);
    h.step();
    // The same touch still runs the arrow block and the pick-up before the scene goes.
    EXPECT_EQ(p.touchCount(), touchesBefore + 1);
    EXPECT_EQ(p.bottomPanelBusy(), 1);
    EXPECT_EQ(effects("Bottoms.mp3"), music == 0 ? 1 : 0);
    EXPECT_EQ(allEffects(), music == 0 ? 1 : 0);
    EXPECT_EQ(h.countTrace("[ads] banner hide 1"), 1);
    EXPECT_EQ(LEVEL, 2);
    EXPECT_EQ(h.tracesStartingWith("[scene] replace"), std::vector<std::string>{"[scene] replace LoadingScreen 1"});
    h.up(next.x, next.y);
    h.advance(1.1f + 10.0f + 1.1f);
    const auto replaces = h.tracesStartingWith("[scene] replace");
    ASSERT_EQ(replaces.size(), 2u);
    EXPECT_EQ(replaces[1], "[scene] replace MakeUp_Girl 1");
    ASSERT_NE(h.scene(), nullptr);
    EXPECT_NE(dynamic_cast<MakeUp_Girl*>(h.scene()->getChildren().front()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(SoundOnAndOff, SpaNext, ::testing::Values(0, 1));

TEST_F(SpaPanel, MoreControlHidesTheBannerEachTimeAndTheSceneStays) {
    SpaGirlProbe p = probe();
    const Vec2 more = p.moreButton()->getPosition();
    for (int i = 0; i < 3; ++i) {
        h.tap(more.x, more.y);  // the press counts from the frame after the down: 0.7 at its 6th, 0.8 at its 12th
        h.step(5);
        EXPECT_NEAR(p.moreButton()->getScaleX(), 0.7f, 1e-4);
        h.step(6);
        EXPECT_NEAR(p.moreButton()->getScaleX(), 0.8f, 1e-4);
        h.step(9);
    }
    EXPECT_EQ(h.countTrace("[ads] banner hide"), 3);
    EXPECT_EQ(effects("Bottoms.mp3"), 3);
    EXPECT_TRUE(h.tracesStartingWith("[scene] replace").empty());
}

TEST_F(SpaPanel, HomeControlAndBackKeyReturnToTheChooser) {
    h.tap(82, 800);
    EXPECT_EQ(h.tracesStartingWith("[scene] replace"), std::vector<std::string>{"[scene] replace Level_Screen 1"});

    resetGameState();
    h.run(Spa_Girl::createScene());
    h.step();
    h.clearLines();
    h.keyBack();
    h.step();
    EXPECT_EQ(h.countLog("you pressed keyback"), 1);
    EXPECT_EQ(h.tracesStartingWith("[scene] replace"), std::vector<std::string>{"[scene] replace Level_Screen 0.5"});
    h.advance(0.6f);
    EXPECT_NE(dynamic_cast<Level_Screen*>(h.scene()->getChildren().front()), nullptr);
}

}  // namespace
}  // namespace spa_test
