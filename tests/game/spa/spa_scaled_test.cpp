// The spa on a screen whose visible size is not 768 x 1024 (and not in the same ratio): what follows scaleX
// and scaleY, what the mean scale, what stays unscaled; and each tool's place under the finger and back.
#include <algorithm>
#include <cmath>

#include "tests/game/spa/spa_fixture.h"

using namespace lume;

namespace spa_test {
namespace {

using S = SpaGirlProbe;

// The factors come to about 0.782 and 0.879, with a mean of 0.831. As all three differ, a position
// or scale that uses the wrong one fails. The fractions also test how the canvas size is cut.
constexpr float kW = 600.6f, kH = 900.3f;
const float sx = kW / 768.0f;
const float sy = kH / 1024.0f;
const float m = (sx + sy) / 2;

// Maps a point of the 768 x 1024 design to this screen: design(384, 512) is (300.3, 450.15), its
// centre.
Vec2 design(float x, float y) { return {x * sx, y * sy}; }

// The tolerance grows with the value because parked sprites lie millions of points away, where
// neighbouring floats are up to a whole point apart. It is about 0.001 on the screen and about 10
// at 10000000.
void expectNear(Vec2 actual, Vec2 expected, const char* what) {
    const auto tol = [](float v) { return 1e-3f + std::fabs(v) * 1e-6f; };
    EXPECT_NEAR(actual.x, expected.x, tol(expected.x)) << what;
    EXPECT_NEAR(actual.y, expected.y, tol(expected.y)) << what;
}

class SpaScaled : public SpaTest {
protected:
    SpaScaled() : SpaTest(Size(kW, kH)) {}
};

// Three rules meet in this table: scenery takes sx and sy, controls and held pieces the mean, and
// children of a sprite keep plain coordinates and scale 1, as they inherit their parent's. The
// brush starts at an unscaled place, while the hit marker's is scaled.
TEST_F(SpaScaled, PositionsFollowTheTwoFactorsControlsTheMeanAndChildrenTheirParent) {
    SpaGirlProbe p = probe();
    const struct {
        const char* what;
        Node* node;
        Vec2 at;
        float scaleX, scaleY;
    } rows[] = {
        {"bgSprite", p.bgSprite(), design(384, 512), sx, sy},
        {"closedEyes", p.closedEyes(), design(390, 497), sx, sy},
        {"mask1Sprite", p.mask1(), design(395, 491), sx, sy},
        {"pimple 4", p.pimple(4), design(331, 260), sx, sy},
        {"hair 3 of the second kind", p.hair2(3), design(213, 584), sx, sy},
        {"prevArrow", p.prevArrow(), design(45, 55), sx, sy},
        {"tool2Base", p.tool2Base(), design(1200, 97), sx, sy},
        {"pumpkin1OnPlate", p.pumpkin1OnPlate(), {68, 84}, 1, 1},
        {"pumpkin1InHand", p.pumpkin1InHand(), design(1200, 70), 1.5f * m, 1.5f * m},
        {"smokeParticle", p.smokeParticle(), {100, 200}, 1, 1},
        {"spraySprite", p.spraySprite(), {-114, 173}, 1, 1},
        {"faceCanvas", p.faceCanvas(), design(384, 512), 1, 1},
        {"brush", p.brush(), {1000000, 100000}, 3 * m, 3 * m},
        {"hitMarker", p.hitMarker(), design(1000000, 10000), 0.5f * sx, 0.5f * sy},
        {"leftEyeTarget", p.leftEyeTarget(), design(282, 486), 0.5f * sx, 0.5f * sy},
        {"homeMenu", p.homeMenu(), design(82, 800), 1, 1},
        {"homeItem", p.homeMenu()->getChildren().front(), {0, 0}, 0.8f * m, 0.8f * m},
        {"nextButton", p.nextButton(), design(1700, 800), m, m},
        {"moreButton", p.moreButton(), design(82, 890), 0.8f * m, 0.8f * m},
        {"waterParticle", p.waterParticle(), design(1000000, 100000), sx, sy},
    };
    // Scales are a product or two of small numbers and so are compared almost exactly; only
    // positions need the wider tolerance.
    for (const auto& r : rows) {
        expectNear(r.node->getPosition(), r.at, r.what);
        EXPECT_FLOAT_EQ(r.node->getScaleX(), r.scaleX) << r.what;
        EXPECT_FLOAT_EQ(r.node->getScaleY(), r.scaleY) << r.what;
    }
    // The canvas is the integer part of the visible size.
    EXPECT_EQ(p.faceCanvas()->getTexture()->getPixelsWide(), 600);
    // 600.6 gives 600, where rounding would give 601.
    EXPECT_EQ(p.faceCanvas()->getTexture()->getPixelsHigh(), 900);
}

TEST_F(SpaScaled, DropsSlideFifteenScaledPointsAndPagesSlideToScaledX) {
    SpaGirlProbe p = probe();
    // One press of the next arrow: tool2Base comes in from 1200 to 166 * sx, about 129.8, and
    // tool1Icon leaves to about -325.3.
    page(2);
    expectNear(p.tool2Base()->getPosition(), design(166, 97), "tool2Base on page 1");
    expectNear(p.tool1Icon()->getPosition(), design(-416, 80), "tool1Icon off to the left");
    // Paging has already used some of the slide's ten seconds, so this runs past its end, where
    // the drop stays put. The 15 points shrink with sy to about 13.2.
    h.advance(10);
    expectNear(p.drop(10)->getPosition(), Vec2(215 * sx, 395 * sy - 15 * sy), "drop 10 after its slide");
}

// Where the held tool stands after a move to T, which bar sprite it hides, whether the eyes close, where its
// hit marker goes; and where the tool is once the touch has ended and its way back has run.
TEST_F(SpaScaled, EachToolFollowsTheFingerAtItsOffsetAndGoesBackWhenTheTouchEnds) {
    // A point in screen coordinates, not design ones, so any scaling seen below comes from the
    // offsets alone.
    const Vec2 T{300, 250};
    const Vec2 none{};
    // Sprites are named by pointers to probe methods, so one table serves every fresh spa. The
    // last three tools have no separate sprite in hand: target and follower are the same.
    const struct {
        const char* what;
        int page;
        Sprite* (SpaGirlProbe::*target)();
        Sprite* (SpaGirlProbe::*follower)();
        Vec2 offset;  // from T; multiplied by (scaleX, scaleY) when offsetScaled
        bool offsetScaled;
        Sprite* (SpaGirlProbe::*hidden)();  // or null
        bool eyesClose;
        bool marks;  // the hit marker travels with the tool
        Vec2 markerOffset;
        float markerScale;
        Vec2 backAt;  // multiplied by (scaleX, scaleY) when backScaled
        bool backScaled;
    } rows[] = {
        {"tool 1", 0, &S::tool1Icon, &S::tool1InHand, {55, 60}, false, &S::tool1Icon, true, true, {80, 110}, 0.5f,
         {100000, 1000000}, false},
        {"shower", 0, &S::showerIcon, &S::showerInHand, {55, -450}, true, &S::showerIcon, true, false, none, 0,
         {1200280, 75}, true},
        {"towel", 0, &S::towelIcon, &S::towelInHand, none, false, &S::towelIcon, true, false, none, 0,
         {1000000, 1000000}, false},
        {"tool 2", 1, &S::tool2Base, &S::tool2InHand, {30, 50}, false, &S::tool2Icon, true, true, {50, 100}, 0.5f,
         {1500, 85}, true},
        {"shower 2", 1, &S::shower2Icon, &S::showerInHand, {55, -450}, true, &S::shower2Icon, true, false, none, 0,
         {1200280, 75}, true},
        {"towel 2", 1, &S::towel2Icon, &S::towelInHand, none, false, &S::towel2Icon, true, false, none, 0,
         {1000000, 1000000}, false},
        {"plate", 2, &S::plate, &S::pumpkin1InHand, none, false, &S::pumpkin1OnPlate, true, true, none, 0.5f,
         {1200280, 75}, true},
        {"steamer", 2, &S::steamerIcon, &S::steamerInHand, {0, 80}, false, &S::steamerIcon, false, false, none, 0,
         {10000, 100000}, false},
        {"sprayer", 2, &S::dotRemover, &S::dotRemover, none, false, nullptr, false, false, none, 0, {618, 125}, true},
        {"tweezers", 3, &S::eyebrowRemover, &S::eyebrowRemover, {-70, 20}, false, nullptr, false, true, {-150, 50},
         0.3f, {244, 52}, true},
        {"pimple remover", 3, &S::pimpleRemover, &S::pimpleRemover, {-50, 20}, false, nullptr, false, true,
         {-140, 50}, 0.2f, {552, 60}, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // Each row needs a new spa, since a touch leaves traces: the arrow gate is closed for a
        // while, and the plate leaves the eyes shut.
        restart();
        // From page 0, the number of presses equals the page wanted; 0 presses none.
        page(2, r.page);
        SpaGirlProbe p = probe();
        Sprite* follower = (p.*r.follower)();
        // Read before the touch, because for the last three tools this same sprite moves away with
        // the finger.
        const Vec2 from = (p.*r.target)()->getPosition();
        h.down(from.x, from.y);
        h.step();
        h.move(T.x, T.y);
        h.step();
        // Only the showers scale their offset: (55, -450) becomes about (43.0, -395.6). Tool 1
        // keeps (55, 60) and is held at (355, 310).
        const Vec2 offset = r.offsetScaled ? design(r.offset.x, r.offset.y) : r.offset;
        expectNear(follower->getPosition(), T + offset, "held");
        if (r.hidden) {
            EXPECT_FALSE((p.*r.hidden)()->isVisible());
        }
        // Checked for every row, so a tool that should leave the eyes open fails if it closes
        // them.
        EXPECT_EQ(p.closedEyes()->isVisible(), r.eyesClose);
        if (r.marks) {
            expectNear(p.hitMarker()->getPosition(), T + r.markerOffset, "hit marker");
            // The marker takes the two factors, not the mean, on top of the tool's own size.
            EXPECT_FLOAT_EQ(p.hitMarker()->getScaleX(), r.markerScale * sx);
            EXPECT_FLOAT_EQ(p.hitMarker()->getScaleY(), r.markerScale * sy);
        }
        if (r.follower == &S::tool1InHand || r.follower == &S::tool2InHand) {
            // After its stamp the brush waits at the marker's offset, this time scaled.
            expectNear(p.brush()->getPosition(), T + design(r.markerOffset.x, r.markerOffset.y), "brush");
        }
        if (r.follower == &S::showerInHand) {
            expectNear(p.waterParticle()->getPosition(), T + design(-60, 130), "water");
        }

        h.up(T.x, T.y);
        h.step();
        // Longer than the way back takes, so the sprite is read at rest.
        h.advance(1.1f);
        // Some resting places are scaled and some are not: tool 2 ends at about (1173, 74.7),
        // still beyond the right edge at 600.6.
        expectNear(follower->getPosition(), r.backScaled ? design(r.backAt.x, r.backAt.y) : r.backAt, "back");
        if (r.hidden) {
            EXPECT_TRUE((p.*r.hidden)()->isVisible());
        }
        // Only the plate's end leaves the eyes closed.
        EXPECT_EQ(p.closedEyes()->isVisible(), r.follower == &S::pumpkin1InHand);
        // Every end parks the marker here, unscaled, even for tools that never moved it. This is
        // not its opening place, which was scaled and had a Y of 10000.
        expectNear(p.hitMarker()->getPosition(), Vec2(1000000, 10000000), "marker parked");
        // The tweezers and the pimple remover shrink the marker to 0.3 and 0.2, so their rows
        // prove that the end restores 0.5.
        EXPECT_FLOAT_EQ(p.hitMarker()->getScaleX(), 0.5f * sx);
        EXPECT_FLOAT_EQ(p.hitMarker()->getScaleY(), 0.5f * sy);
        expectNear(p.brush()->getPosition(), Vec2(1000000, 10000000), "brush parked");
        if (r.follower == &S::showerInHand) {
            // Unlike the marker and the brush, the water returns to the scaled place it had when
            // the spa opened.
            expectNear(p.waterParticle()->getPosition(), design(1000000, 100000), "water parked");
        }
    }
}

}  // namespace
}  // namespace spa_test
