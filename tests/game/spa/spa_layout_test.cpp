// The spa as it opens: its logs, what is shown and hidden, the layering of the face, the canvas, the drops'
// ten-second slide, the spray animation and the more control's beat; and the uncovering canvas on its own.
#include <cmath>

#include "Classes/UncoverCanvas.h"
#include "engine/render/renderer.h"
#include "tests/game/spa/spa_fixture.h"

using namespace lume;

namespace spa_test {
namespace {

using SpaLayout = SpaTest;

// Gives the child's place in the parent's own list, or -1 when it is not a direct child. The
// layering test compares these places to tell which of several siblings comes later.
int drawIndex(Node* parent, Node* child) {
    const auto& kids = parent->getChildren();
    for (std::size_t i = 0; i < kids.size(); ++i)
        if (kids[i] == child) return static_cast<int>(i);
    return -1;
}

TEST_F(SpaLayout, OpensOnTheDirtyFaceWithPageZeroAndNothingHeld) {
    EXPECT_EQ(h.countLog("WIDTH==768.000000"), 1);
    EXPECT_EQ(h.countLog("HEIGHT==1024.000000"), 1);
    SpaGirlProbe p = probe();
    EXPECT_EQ(p.toolPage(), 0);
    EXPECT_EQ(p.pumpkin2Blocked(), 1);
    // One zero for each of the eleven tool flags, so a flag added to the probe's list needs this
    // count raised too.
    EXPECT_EQ(p.flags(), std::vector<int>(11, 0));
    EXPECT_EQ(p.prevArrow()->getOpacity(), 150);
    EXPECT_TRUE(p.nextArrow()->isFlippedX());
    EXPECT_EQ(p.dirtyFace()->getOpacity(), 255);
    // The drops and the pimples are both numbered from 1, so index 0 is not used here.
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(p.drop(i)->getOpacity(), 0) << "drop " << i;
    for (int i = 1; i <= 6; ++i) EXPECT_TRUE(p.pimple(i)->isVisible());
    for (Sprite* mask : {p.mask1(), p.mask2()}) {
        EXPECT_FALSE(mask->isVisible());
        EXPECT_EQ(mask->getLocalZOrder(), 1);
    }
    EXPECT_FALSE(p.spraySprite()->isVisible());
    // Everything that waits for a later page or a finger starts outside the view.
    for (Sprite* s : {p.tool2Base(), p.plate(), p.steamerIcon(), p.eyebrowRemover(), p.pimpleRemover(), p.nextButton(),
                      p.tool1InHand(), p.showerInHand(), p.tool2InHand(), p.pumpkin1InHand(), p.pumpkin2InHand(),
                      p.steamerInHand(), p.towelInHand()})
        EXPECT_GE(s->getPositionX(), 1200) << s->getFileName();
}

TEST_F(SpaLayout, ClosedEyesLieJustAboveTheBrowsAndStartHidden) {
    SpaGirlProbe p = probe();
    EXPECT_FALSE(p.closedEyes()->isVisible());
    EXPECT_EQ(p.closedEyes()->getLocalZOrder(), 10);
    // Together the two checks make the brows, the closed eyes and the dirty face direct neighbours
    // in that order. A sprite added between any two of them fails the test.
    EXPECT_EQ(drawIndex(spa(), p.closedEyes()), drawIndex(spa(), p.eyebrowSprite()) + 1);
    EXPECT_EQ(drawIndex(spa(), p.closedEyes()) + 1, drawIndex(spa(), p.dirtyFace()));
}

TEST_F(SpaLayout, CanvasIsOpaqueVisibleSizeAboveTheMasksAndTheBrushIsNeverSeen) {
    SpaGirlProbe p = probe();
    RenderTexture* canvas = p.faceCanvas();
    EXPECT_EQ(canvas->getContentSize(), Size(768, 1024));
    EXPECT_EQ(canvas->getLocalZOrder(), 3);
    // The lowest alpha over all the canvas pixels is 255, so not one pixel starts out erased.
    EXPECT_EQ(minCanvasAlpha(), 255);
    EXPECT_EQ(p.brush()->getBlendFunc(), kBlendErase);
    EXPECT_FLOAT_EQ(p.brush()->getScaleX(), 3.0f);
    for (Sprite* hidden : {p.brush(), p.hitMarker()}) EXPECT_EQ(hidden->getLocalZOrder(), -100);
}

// The fixture has run one frame of the scene: F below counts the frames its actions have had.
TEST_F(SpaLayout, DropsSlideFifteenPointsDownInTheFirstTenSeconds) {
    // At 60 frames a second the ten seconds are 600 frames. Drop 1 falls from 640 to 625, so at
    // frame 300 it is halfway, 7.5 points down at 632.5.
    SpaGirlProbe p = probe();
    h.step(299);  // F = 300
    EXPECT_NEAR(p.drop(1)->getPositionY(), 632.5f, 0.01f);
    h.step(300);  // F = 600
    EXPECT_NEAR(p.drop(1)->getPositionY(), 625, 0.01f);
    EXPECT_NEAR(p.drop(10)->getPositionY(), 380, 0.01f);
    EXPECT_FLOAT_EQ(p.drop(10)->getPositionX(), 215);
    // Two seconds past the end the drop still rests at 625: the slide neither repeats nor runs on.
    h.advance(2);
    EXPECT_NEAR(p.drop(1)->getPositionY(), 625, 0.01f);
}

TEST_F(SpaLayout, SprayCyclesItsThreeFramesAndTheMoreControlBeatsAfterTwoSeconds) {
    SpaGirlProbe p = probe();
    // Each picture lasts six frames. Starting at F = 3 puts the samples at 3, 9, 15 and 21, in the
    // middle of each picture's time, so a change falling one frame early or late does not upset
    // them.
    h.step(2);  // F = 3
    for (const char* f : {"V3_spray_1.png", "V3_spray_2.png", "V3_spray_3.png", "V3_spray_1.png"}) {
        EXPECT_EQ(p.spraySprite()->getFileName(), f);
        h.step(6);
    }
    // F = 27; the beat's first scale-down ends at F = 126 (2 s wait, 0.1 s down), the scale-up at 132.
    EXPECT_FLOAT_EQ(p.moreButton()->getScaleX(), 0.8f);
    // Two seconds are 120 frames and the scale-down takes 6 more, which gives 126; 27 of them have
    // already gone by.
    h.step(126 - 27);
    EXPECT_NEAR(p.moreButton()->getScaleX(), 0.7f, 1e-4);
    h.step(6);
    EXPECT_NEAR(p.moreButton()->getScaleX(), 0.8f, 1e-4);
}

TEST_F(SpaLayout, EachToolBarSpriteStandsWhereItsPageSays) {
    SpaGirlProbe p = probe();
    const struct {
        Sprite* s;
        float x, y;
    } rows[] = {{p.tool1Base(), 178, 80},  {p.tool1Icon(), 230, 80},   {p.showerIcon(), 385, 53},
                {p.towelIcon(), 595, 55},  {p.prevArrow(), 45, 55},    {p.nextArrow(), 715, 55},
                {p.moreButton(), 82, 890}, {p.nextButton(), 1700, 800}};
    for (const auto& r : rows) {
        EXPECT_EQ(r.s->getPosition(), Vec2(r.x, r.y)) << r.s->getFileName();
    }
}

// ---- the uncovering canvas as a piece of its own

class UncoverCanvasTest : public ::testing::Test {
protected:
    UncoverCanvasTest() {
        resetGameState();
        Scene* scene = Scene::create();
        root = Node::create();
        scene->addChild(root);
        h.run(scene);
    }
    // Takes y from the bottom while the pixel rows run from the top, hence the flip: on a canvas
    // 200 high, y = 10 reads row 189. Alpha is the top byte of the pixel. The point must lie
    // inside the canvas, as nothing checks it here.
    int alphaAt(int x, int y) {
        Texture2D* tex = keeper.canvas()->getTexture();
        return static_cast<int>(
            tex->pixels()[static_cast<std::size_t>(tex->getPixelsHigh() - 1 - y) * tex->getPixelsWide() + x] >> 24);
    }
    // Members are destroyed in reverse order, so the keeper goes first, while the harness that
    // runs the scene still exists.
    test::Harness h;
    Node* root = nullptr;
    UncoverCanvas keeper;
};

// Both sizes would round up, to 768 and 1024, so the results 767 and 1023 show that the fraction
// is cut off.
TEST_F(UncoverCanvasTest, CanvasSizeIsTheIntegerPartOfTheGivenSize) {
    RenderTexture* canvas =
        keeper.createCanvas(root, Size(767.9f, 1023.5f), Vec2(384, 512), 3, UncoverCanvas::Pixels::AsShown);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->getTexture()->getPixelsWide(), 767);
    EXPECT_EQ(canvas->getTexture()->getPixelsHigh(), 1023);
    EXPECT_EQ(canvas->getLocalZOrder(), 3);
}

TEST_F(UncoverCanvasTest, StampErasesUnderTheBrushOnlyAndRebuildCoversItAgain) {
    keeper.createCanvas(root, Size(200, 200), Vec2(100, 100), 3, UncoverCanvas::Pixels::AsShown);
    Sprite* brush = keeper.createBrush(root, "Main_Brush_1.png", 1.0f, Vec2(100, 100), -100);
    // An empty list of layers still leaves the canvas opaque, which gives the stamp something to
    // erase.
    keeper.rebuild({});
    EXPECT_EQ(alphaAt(100, 100), 255);
    keeper.stamp();
    EXPECT_EQ(alphaAt(100, 100), 0);
    EXPECT_EQ(alphaAt(10, 10), 255);
    EXPECT_EQ(alphaAt(100, 160), 255);  // outside the brush's 46 points
    brush->setPosition(Vec2(5000, 5000));
    keeper.stamp();  // outside the canvas: nothing happens
    // Covers the hole left by the first stamp, on the same canvas and with the brush still far
    // away.
    keeper.rebuild({});
    EXPECT_EQ(alphaAt(100, 100), 255);
}

// With n the integer part of the distance d, the point lies n - 1 points along the stroke, and the
// lift is then added. For d = 3.5, n is 3 and the point is 2 along, 1.5 short of the finger. For
// (6, 8), 9 of 10 points give (5.4, 7.2), lifted to (5.4, 57.2).
TEST_F(UncoverCanvasTest, StrokePointLiesOneToTwoPointsShortOfTheFingerAndNeedsMoreThanOnePoint) {
    const Vec2 lift{0, 50};
    const struct {
        Vec2 end;
        bool stamps;
        Vec2 at;
    } cases[] = {
        {{0, 0}, false, {}},           {{0.6f, 0.8f}, false, {}},  // d = 1 exactly
        {{1.2f, 1.0f}, true, {0, 50}},                             // 1 < d < 2: n - 1 = 0
        {{6, 8}, true, {5.4f, 57.2f}},                             // d = 10: 9/10 of the way
        {{3.5f, 0}, true, {2, 50}},                                // d = 3.5: n = 3
    };
    for (const auto& c : cases) {
        auto p = UncoverCanvas::strokePoint(Vec2(0, 0), c.end, lift);
        // Has to be an ASSERT: it ends the test on a mismatch, so p surely holds a value when it
        // is read below.
        ASSERT_EQ(p.has_value(), c.stamps) << c.end.x << "," << c.end.y;
        if (c.stamps) {
            EXPECT_NEAR(p->x, c.at.x, 1e-4);
            EXPECT_NEAR(p->y, c.at.y, 1e-4);
        }
    }
}

}  // namespace
}  // namespace spa_test
