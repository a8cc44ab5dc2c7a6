// The mouse as one finger: every touch that begins ends or is cancelled exactly once, moves only in between.
#include "hosts/desktop/mouse_finger.h"

#include <gtest/gtest.h>

namespace lume {
namespace {

using Phase = MouseFinger::Phase;

TEST(MouseFinger, PressDragReleaseIsOneTouch) {
    MouseFinger finger;
    EXPECT_FALSE(finger.move({5, 5}));  // hover
    auto began = finger.press({10, 20});
    ASSERT_TRUE(began);
    EXPECT_EQ(began->phase, Phase::Began);
    auto moved = finger.move({30, 40});
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->phase, Phase::Moved);
    EXPECT_FALSE(finger.press({50, 50}));  // a second button does not start a second touch
    auto ended = finger.release({-15, 900});  // released outside the window: still this touch's end
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->phase, Phase::Ended);
    EXPECT_EQ(ended->pixel.x, -15);
    EXPECT_FALSE(finger.release({0, 0}));
    EXPECT_FALSE(finger.move({1, 1}));
}

TEST(MouseFinger, LosingTheWindowCancelsWhereTheFingerLastWas) {
    MouseFinger finger;
    EXPECT_FALSE(finger.cancel());
    finger.press({1, 2});
    finger.move({3, 4});
    auto cancelled = finger.cancel();
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(cancelled->phase, Phase::Cancelled);
    EXPECT_EQ(cancelled->pixel.x, 3);
    EXPECT_EQ(cancelled->pixel.y, 4);
    EXPECT_FALSE(finger.release({3, 4}));  // the late release belongs to no touch
    EXPECT_TRUE(finger.press({5, 6}));
}

}  // namespace
}  // namespace lume
