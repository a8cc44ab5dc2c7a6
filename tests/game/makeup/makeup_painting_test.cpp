// Painting by uncovering, read from the canvas pixels: a stroke with no style chosen, a style painted half way
// and then made whole by another category's rebuild, a second style over the first, every rebuild's exact list,
// the eyeshadow's trailing stamp, the mascara wand, the corner rule, a cancelled touch, and the snapshot state
// that keeps every tool, arrow and control still.
#include <cstdlib>
#include <functional>
#include <stdexcept>

#include "tests/game/makeup/makeup_fixture.h"

using namespace lume;

namespace makeup_test {
namespace {

constexpr Vec2 kLipsLeft{335, 403};   // the left half of the lips, where a stamp lands
constexpr Vec2 kLipsRight{405, 403};  // the right half, beyond that stamp's reach
constexpr Vec2 kNowhere{400, 760};    // above the face, on no control or tool

class MakeUpPainting : public MakeUpTest {
protected:
    const CategoryCase& category(const char* name) {
        static const std::vector<CategoryCase> cases = categoryCases();
        for (const CategoryCase& c : cases)
            if (std::string(c.name) == name) return c;
        throw std::runtime_error(name);
    }
    // Holds a tool of the page shown and paints stamps at the given design points.
    void paintWith(Sprite* tool, std::initializer_list<Vec2> stamps) {
        std::vector<Vec2> moves;
        for (Vec2 s : stamps) moves.push_back(fingerFor(s));
        const Vec2 from = tool->getPosition();
        h.down(from.x, from.y);
        h.step();
        for (Vec2 m : moves) {
            h.move(m.x, m.y);
            h.step();
        }
        h.up(moves.back().x, moves.back().y);
        h.step();
    }
    // A picture of the whole scene as it stands (the layer drawn with all its children).
    std::vector<std::uint32_t> scenePicture() { return drawnAlone({scene()}); }
    // Largest channel difference between two pictures inside a square around a design point.
    static int largestChange(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, Vec2 at,
                             int half) {
        int most = 0;
        for (int y = static_cast<int>(at.y) - half; y <= static_cast<int>(at.y) + half; ++y)
            for (int x = static_cast<int>(at.x) - half; x <= static_cast<int>(at.x) + half; ++x) {
                const std::size_t i = static_cast<std::size_t>(1023 - y) * 768 + static_cast<std::size_t>(x);
                for (int shift = 0; shift < 32; shift += 8)
                    most = std::max(most, std::abs(static_cast<int>((a[i] >> shift) & 0xff) -
                                                   static_cast<int>((b[i] >> shift) & 0xff)));
            }
        return most;
    }
    static std::uint32_t pixelOf(const std::vector<std::uint32_t>& picture, Vec2 at) {
        return picture[static_cast<std::size_t>(1023 - static_cast<int>(at.y)) * 768 + static_cast<std::size_t>(at.x)];
    }
    std::vector<Node*> base() {
        P p = probe();
        return {p.bgSprite(),      p.charSprite(),     p.defaultEyebrow(), p.whiteEyesSprite(),
                p.defaultEyeball(), p.defaultMaskara(), p.defaultLips()};
    }
};

TEST_F(MakeUpPainting, LipstickWithNoStyleChosenUncoversOnlyTheDefaultLips) {
    goToPage(1);
    P p = probe();
    const std::vector<std::uint32_t> before = scenePicture();
    const Vec2 from = p.lipsTool()->getPosition();
    h.down(from.x, from.y);
    h.step();
    h.move(fingerFor(kLipsLeft).x, fingerFor(kLipsLeft).y);
    h.step();
    EXPECT_EQ(p.flags(), (std::vector<bool>{false, false, false, true, false}));
    EXPECT_EQ(p.lipsTool()->getPosition(), fingerFor(kLipsLeft) + Vec2(0, 50));
    h.up(fingerFor(kLipsLeft).x, fingerFor(kLipsLeft).y);
    h.step();
    h.advance(0.6f);  // the lipstick is back on the bar
    EXPECT_EQ(canvasAlpha(kLipsLeft), 0);
    for (Sprite* s : p.lipsStyles()) EXPECT_FALSE(s->isVisible());
    EXPECT_LE(largestChange(before, scenePicture(), kLipsLeft, 45), 2);
}

TEST_F(MakeUpPainting, LipstickTwoPaintedHalfWayShowsOnlyWhereTheStampsWentAndTheToolGoesHome) {
    choose(category("lipstick"), 1);
    P p = probe();
    const std::vector<std::uint32_t> defaultFace = scenePicture();
    const std::vector<std::uint32_t> defaultCanvas = canvasPixels();
    paintWith(p.lipsTool(), {kLipsLeft - Vec2(4, 0), kLipsLeft});
    EXPECT_TRUE(p.lipsStyles()[1]->isVisible());
    for (int i : {0, 2, 3, 4, 5, 6, 7}) EXPECT_FALSE(p.lipsStyles()[static_cast<std::size_t>(i)]->isVisible());
    EXPECT_EQ(canvasAlpha(kLipsLeft), 0);
    EXPECT_EQ(canvasAlpha(kLipsRight), 255);
    // The lipstick slides home in half a second.
    h.advance(0.25f);
    EXPECT_GT(p.lipsTool()->getPositionY(), 100);
    h.advance(0.3f);
    EXPECT_EQ(p.lipsTool()->getPosition(), Vec2(555, 100));
    const std::vector<std::uint32_t> painted = scenePicture();
    EXPECT_GT(largestChange(defaultFace, painted, kLipsLeft, 2), 20);
    EXPECT_LE(largestChange(defaultFace, painted, kLipsRight, 2), 2);

    // An eyeshadow choice draws the lipstick into the canvas whole, the half never painted included.
    choose(category("eyeshadow"), 0);
    EXPECT_EQ(canvasAlpha(kLipsLeft), 255);
    EXPECT_NE(pixelOf(canvasPixels(), kLipsRight), pixelOf(defaultCanvas, kLipsRight));
    std::vector<Node*> drawn = base();
    drawn.push_back(p.lipsStyles()[1]);
    EXPECT_EQ(differing(canvasPixels(), drawnAlone(drawn)), 0);
}

TEST_F(MakeUpPainting, ASecondEyebrowStyleStartsFromTheDefaultBrowsUntilTheToolMovesAgain) {
    choose(category("eyebrow"), 2);
    P p = probe();
    const std::vector<std::uint32_t> defaultCanvas = canvasPixels();
    paintWith(p.eyebrowTool(), {{230, 618}, {260, 618}, {290, 618}, {450, 618}, {490, 618}});
    ASSERT_TRUE(p.eyebrowStyles()[2]->isVisible());
    ASSERT_EQ(canvasAlpha({260, 618}), 0);
    waitGates();
    tapCell(p.eyebrowGrid(), 4);
    EXPECT_EQ(p.indices()[0], 5);
    EXPECT_EQ(N_eyebrow, 5);
    // The rebuild leaves the eyebrows out: the default brows are back, and style 3 waits below the canvas.
    EXPECT_EQ(differing(canvasPixels(), defaultCanvas), 0);
    EXPECT_TRUE(p.eyebrowStyles()[2]->isVisible());
    waitGates();
    paintWith(p.eyebrowTool(), {{260, 618}});
    EXPECT_FALSE(p.eyebrowStyles()[2]->isVisible());
    EXPECT_TRUE(p.eyebrowStyles()[4]->isVisible());
}

// Each choice rebuilds the canvas from its own list, with every family showing its first style beforehand.
struct RebuildCase {
    const char* category;
    // The expected layers after the choice of style 2, from the base list and the seven families.
    std::function<std::vector<Node*>(P&, const std::vector<Node*>&)> layers;
};

std::ostream& operator<<(std::ostream& os, const RebuildCase& c) { return os << c.category; }

std::vector<Node*> with(std::vector<Node*> list, std::initializer_list<std::reference_wrapper<P::Family>> families) {
    for (P::Family& f : families) list.insert(list.end(), f.begin(), f.end());
    return list;
}

class EachRebuild : public MakeUpPainting, public ::testing::WithParamInterface<RebuildCase> {};

TEST_P(EachRebuild, DrawsExactlyItsListInItsOrder) {
    P p = probe();
    for (auto family : {&P::eyebrowStyles, &P::eyeshadowStyles, &P::eyeballStyles, &P::maskaraStyles,
                        &P::blushStyles, &P::lipsStyles})
        (p.*family)()[0]->setVisible(true);
    choose(category(GetParam().category), 1);
    EXPECT_EQ(differing(canvasPixels(), drawnAlone(GetParam().layers(p, base()))), 0);
}

INSTANTIATE_TEST_SUITE_P(
    SixRebuilds, EachRebuild,
    ::testing::Values(
        RebuildCase{"eyebrow",
                    [](P& p, const std::vector<Node*>& b) {
                        return with(b, {p.eyeshadowStyles(), p.eyeballStyles(), p.maskaraStyles(), p.blushStyles(),
                                        p.lipsStyles()});
                    }},
        RebuildCase{"eyeshadow",
                    [](P& p, const std::vector<Node*>& b) {
                        return with(b, {p.eyebrowStyles(), p.eyeballStyles(), p.maskaraStyles(), p.blushStyles(),
                                        p.lipsStyles()});
                    }},
        RebuildCase{"mascara",
                    [](P& p, const std::vector<Node*>&) {
                        std::vector<Node*> list = with({p.bgSprite(), p.charSprite(), p.defaultEyebrow(),
                                                        p.whiteEyesSprite(), p.defaultEyeball(), p.defaultLips()},
                                                       {p.eyebrowStyles(), p.eyeballStyles(), p.eyeshadowStyles()});
                        list.push_back(p.defaultMaskara());
                        return with(list, {p.blushStyles(), p.lipsStyles()});
                    }},
        RebuildCase{"blush",
                    [](P& p, const std::vector<Node*>& b) {
                        return with(b, {p.eyebrowStyles(), p.eyeshadowStyles(), p.eyeballStyles(), p.maskaraStyles(),
                                        p.lipsStyles()});
                    }},
        RebuildCase{"lipstick",
                    [](P& p, const std::vector<Node*>& b) {
                        return with(b, {p.eyebrowStyles(), p.eyeshadowStyles(), p.eyeballStyles(), p.maskaraStyles(),
                                        p.blushStyles()});
                    }},
        RebuildCase{"lens",
                    [](P& p, const std::vector<Node*>& b) {
                        return with(b, {p.eyebrowStyles(), p.eyeshadowStyles(), p.eyeballStyles(), p.maskaraStyles(),
                                        p.lipsStyles(), p.blushStyles()});
                    }}),
    [](const auto& info) { return std::string(info.param.category); });

TEST_F(MakeUpPainting, TheEyeshadowStampsWhereThePreviousMoveLeftTheBrush) {
    choose(category("eyeshadow"), 0);
    P p = probe();
    const Vec2 from = p.eyeshadowBox()->getPosition();
    h.down(from.x, from.y);
    h.step();
    h.move(250, 520);
    h.step();
    // The first move stamps where the last touch end parked the brush, outside the canvas.
    EXPECT_EQ(canvasAlpha({250 + 125, 520 + 40}), 255);
    EXPECT_EQ(p.eyeshadowTool()->getPosition(), Vec2(300, 545));
    EXPECT_EQ(p.brush()->getPosition(), Vec2(375, 560));
    h.move(300, 520);
    h.step();
    EXPECT_EQ(canvasAlpha({375, 560}), 0);
    EXPECT_EQ(canvasAlpha({425, 560}), 255);  // not yet under this move's finger
    h.up(300, 520);
    h.step();
    EXPECT_EQ(p.brush()->getPosition(), Vec2(10000, 10000));
    h.advance(0.5f);
    EXPECT_EQ(p.eyeshadowTool()->getPosition(), Vec2(568, 75));
}

TEST_F(MakeUpPainting, TheMascaraTubeIsSilentAndHidesWhileItsWandPaintsLeftOfTheFinger) {
    goToPage(1);
    P p = probe();
    h.clearLines();
    const Vec2 tube = p.maskaraPanelTool()->getPosition();
    h.down(tube.x, tube.y);
    h.step();
    EXPECT_EQ(allEffects(), 0);
    EXPECT_TRUE(p.maskaraPanelTool()->isVisible());
    h.move(300, 480);
    h.step();
    EXPECT_FALSE(p.maskaraPanelTool()->isVisible());
    EXPECT_EQ(p.maskaraTool()->getPosition(), Vec2(250, 480));
    EXPECT_EQ(p.brush()->getPosition(), Vec2(180, 490));
    EXPECT_EQ(canvasAlpha({300, 529}), 0);  // the stamp lands 50 above the finger
    h.up(300, 480);
    h.step();
    EXPECT_TRUE(p.maskaraPanelTool()->isVisible());
    EXPECT_EQ(p.maskaraTool()->getPosition(), Vec2(10000, 10000));
    EXPECT_EQ(p.flags(), std::vector<bool>(5, false));
}

TEST_F(MakeUpPainting, AMoveWithinOnePointOfTheCornerMakesNoStamp) {
    P p = probe();
    const std::vector<std::uint32_t> canvas = canvasPixels();
    const Vec2 brow = p.eyebrowTool()->getPosition();
    h.down(brow.x, brow.y);
    h.step();
    h.move(0.5f, 0.5f);
    h.step();
    EXPECT_EQ(differing(canvas, canvasPixels()), 0);
    EXPECT_EQ(p.brush()->getPosition(), Vec2(1000000, 100000));
    EXPECT_EQ(p.eyebrowTool()->getPosition(), Vec2(0.5f, 60.5f));
    h.move(1.2f, 1.0f);  // between one and two points away: the stamp lands near (0, 50)
    h.step();
    EXPECT_LT(canvasAlpha({1, 50}), 255);
    h.up(1.2f, 1.0f);
    h.step();
}

TEST_F(MakeUpPainting, ACancelledTouchPutsItsToolBackAndTheNextTouchPaintsNothing) {
    goToPage(1);
    P p = probe();
    const Vec2 from = p.lipsTool()->getPosition();
    h.down(from.x, from.y);
    h.step();
    h.move(400, 500);
    h.step();
    h.cancel(400, 500);
    h.step();
    EXPECT_EQ(p.flags(), std::vector<bool>(5, false));
    EXPECT_EQ(p.brush()->getPosition(), Vec2(10000, 10000));
    h.advance(0.5f);
    EXPECT_EQ(p.lipsTool()->getPosition(), Vec2(555, 100));
    const std::vector<std::uint32_t> canvas = canvasPixels();
    waitGates();
    stroke(kNowhere, {{300, 500}, {320, 520}});
    EXPECT_EQ(differing(canvas, canvasPixels()), 0);
    EXPECT_EQ(p.lipsTool()->getPosition(), Vec2(555, 100));
    EXPECT_EQ(h.countLog("2==400 500"), 1);  // a cancelled touch is logged as an ended one
    EXPECT_EQ(h.countLog("3==320 520"), 1);
}

TEST_F(MakeUpPainting, WhileTheSnapshotIsUpNoToolArrowOrControlReacts) {
    P p = probe();
    p.cameraButton()->setOpacity(250);
    h.clearLines();
    for (Sprite* s : {p.eyebrowTool(), p.nextArrow(), p.moreButton()}) {
        const Vec2 at = s->getPosition();
        h.tap(at.x, at.y);
    }
    EXPECT_EQ(p.touchCount(), 3);
    EXPECT_EQ(p.flags(), std::vector<bool>(5, false));
    EXPECT_EQ(p.toolPage(), 0);
    EXPECT_EQ(p.bottomPanelBusy(), 0);
    EXPECT_EQ(p.sidePanelBusy(), 0);
    EXPECT_EQ(allEffects(), 0);
    EXPECT_TRUE(h.tracesStartingWith("[ads]").empty());
    EXPECT_EQ(h.countLog("3==82 890"), 1);
}

TEST_F(MakeUpPainting, ACameraTapStillReachesTheArrowsAndToolsOfTheSameTouch) {
    P p = probe();
    const Vec2 camera = p.cameraButton()->getPosition();
    h.tap(camera.x, camera.y);
    EXPECT_EQ(p.cameraButton()->getOpacity(), 250);
    EXPECT_EQ(p.bottomPanelBusy(), 1);
    EXPECT_EQ(p.sidePanelBusy(), 1);
}

}  // namespace
}  // namespace makeup_test
