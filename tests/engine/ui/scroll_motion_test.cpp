// The scroll gesture without a window: threshold, rubber band, fling, bounce back, and no bounce.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace lume
