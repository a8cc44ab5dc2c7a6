// The scroll gesture without a window: threshold, rubber band, fling, bounce back, and no bounce.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/scroll_motion.h"

namespace lume {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A vertical list whose offset rests between -1000 (bottom shown) and 0.
ScrollMotion verticalList(bool bounce) {
    ScrollMotion m;
    m.setAxes(false, true);
    m.setBounds({0, -1000}, {0, 0});
    m.setBounceEnabled(bounce);
    m.setOffset({0, -500});
    return m;
}

// One finger sample a frame from y0 to y1, then lift; returns the clock at the lift.
double swipe(ScrollMotion& m, float y0, float y1, int frames) {
    double t = 0;
    m.press({0, y0}, t);
    for (int k = 1; k <= frames; ++k) {
        t += kFrame;
        m.drag({0, y0 + (y1 - y0) * static_cast<float>(k) / static_cast<float>(frames)}, t);
    }
    m.release({0, y1}, t);
    return t;
}

int settle(ScrollMotion& m, int maxFrames = 600) {
    int frames = 0;
    while (m.isMoving() && frames < maxFrames) {
        m.step(kFrame);
        ++frames;
    }
    return frames;
}

TEST(ScrollMotion, SmallFingerTravelIsNotAScroll) {
    ScrollMotion m = verticalList(true);
    m.press({0, 100}, 0);
    EXPECT_FALSE(m.drag({0, 100 + ScrollMotion::kDragThresholdPoints}, kFrame));
    EXPECT_EQ(m.offset().y, -500);
    EXPECT_TRUE(m.drag({0, 100 + ScrollMotion::kDragThresholdPoints + 1}, 2 * kFrame));
    EXPECT_FLOAT_EQ(m.offset().y, -500 + ScrollMotion::kDragThresholdPoints + 1) << "content follows the finger";
    m.drag({0, 100 + 300}, 3 * kFrame);
    EXPECT_FLOAT_EQ(m.offset().y, -200);
}

TEST(ScrollMotion, FlingPastTheEndBouncesBackAndSettlesInside) {
    ScrollMotion m = verticalList(true);
    swipe(m, 100, 500, 10);  // 400 points in 1/6 s: 2400 points a second, upward
    EXPECT_GT(m.velocity().y, 1000);
    float farthest = m.offset().y;
    int frames = 0;
    while (m.isMoving() && frames < 600) {
        m.step(kFrame);
        farthest = std::max(farthest, m.offset().y);
        ++frames;
    }
    EXPECT_GT(farthest, 0) << "ran past the end";
    EXPECT_LT(frames, 600) << "settles";
    EXPECT_EQ(m.offset().y, 0) << "rests exactly on the end";
    EXPECT_FALSE(m.isMoving());
}

TEST(ScrollMotion, DraggingPastTheEndStretchesByTheResistance) {
    ScrollMotion m = verticalList(true);
    m.press({0, 0}, 0);
    m.drag({0, 700}, kFrame);  // 200 points past the top end
    EXPECT_FLOAT_EQ(m.offset().y, 200 * ScrollMotion::kOverscrollResistance);
    m.release({0, 700}, 2 * kFrame + ScrollMotion::kVelocityWindowSeconds);  // rested: no fling
    settle(m);
    EXPECT_EQ(m.offset().y, 0);
}

TEST(ScrollMotion, WithoutBounceTheOffsetNeverLeavesTheBounds) {
    ScrollMotion m = verticalList(false);
    m.press({0, 0}, 0);
    m.drag({0, 900}, kFrame);
    EXPECT_EQ(m.offset().y, 0);
    m.setOffset({0, -500});
    swipe(m, 500, 0, 5);  // hard fling downward
    while (m.isMoving()) {
        m.step(kFrame);
        ASSERT_GE(m.offset().y, -1000);
    }
    EXPECT_EQ(m.offset().y, -1000);
}

TEST(ScrollMotion, AFingerThatRestsBeforeLiftingDoesNotFling) {
    ScrollMotion m = verticalList(true);
    m.press({0, 0}, 0);
    m.drag({0, 200}, kFrame);
    m.release({0, 200}, 1.0);
    EXPECT_EQ(m.velocity().y, 0);
    EXPECT_FALSE(m.isMoving());
    EXPECT_FLOAT_EQ(m.offset().y, -300);
}

TEST(ScrollMotion, AWheelMovesAsADragOfTheSameTravel) {
    // Each row: travel in one step, then the offset it leaves, for a list resting at -500 with and without bounce.
    struct Case {
        bool bounce;
        float travel;
        float offset;
    };
    const Case cases[] = {
        {true, 120, -380},                                           // inside: exactly the travel, no threshold
        {true, -300, -800},                                          // the other way
        {true, 700, 200 * ScrollMotion::kOverscrollResistance},      // 200 past the top: the drag's rubber band
        {false, 700, 0},                                             // no bounce: held at the end
        {false, -900, -1000},
    };
    for (const Case& c : cases) {
        ScrollMotion m = verticalList(c.bounce);
        m.scrollBy({0, c.travel});
        EXPECT_FLOAT_EQ(m.offset().y, c.offset) << "bounce " << c.bounce << ", travel " << c.travel;
        settle(m);
        EXPECT_FLOAT_EQ(m.offset().y, std::clamp(c.offset, -1000.0f, 0.0f)) << "settles inside, with no fling";
    }
}

TEST(ScrollMotion, WheelStepsPastTheEndStretchAsOneLongDragWould) {
    ScrollMotion dragged = verticalList(true), wheeled = verticalList(true);
    dragged.press({0, 0}, 0);
    dragged.drag({0, 800}, kFrame);
    for (int i = 0; i < 4; ++i) wheeled.scrollBy({0, 200});
    EXPECT_FLOAT_EQ(wheeled.offset().y, dragged.offset().y);
}

TEST(ScrollMotion, ASidewaysStripTakesTheWheelDownAsAScrollToTheRight) {
    ScrollMotion m;
    m.setAxes(true, false);
    m.setBounds({-800, 0}, {0, 0});
    m.setOffset({0, 0});
    EXPECT_TRUE(m.scrollBy({0, 100}));  // the wheel turned down: a finger moving up
    EXPECT_FLOAT_EQ(m.offset().x, -100) << "the content moves left, showing what lies to the right";
    EXPECT_TRUE(m.scrollBy({50, 0}));   // a touchpad's sideways travel is taken as it is
    EXPECT_FLOAT_EQ(m.offset().x, -50);
}

TEST(ScrollMotion, AWheelWhileTheFingerHoldsTheViewDoesNothing) {
    ScrollMotion m = verticalList(true);
    m.press({0, 0}, 0);
    EXPECT_FALSE(m.scrollBy({0, 100}));
    EXPECT_EQ(m.offset().y, -500);
}

}  // namespace
}  // namespace lume
