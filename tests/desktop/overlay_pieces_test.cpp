// The desktop's pieces over the game: the prompt's answers, the message's fade and offer, the paint marker's
// rule, and the overlay blended over the frame only while and where it shows.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/renderer.h"
#include "hosts/desktop/frame_overlay.h"
#include "hosts/desktop/leave_prompt.h"
#include "hosts/desktop/paint_marker.h"
#include "hosts/desktop/share_notice.h"

namespace lume {
namespace {

using Answer = LeavePrompt::Answer;

Vec2 centreOf(const Rect& r) { return {r.getMidX(), r.getMidY()}; }

// Each case is one press and one release; the answer depends on both points, so sliding from one
// button to the other counts for neither.
TEST(LeavePrompt, AClickAnswersOnlyWhenPressedAndReleasedOnOneButton) {
    const Vec2 stay = centreOf(LeavePrompt::stayButton()), leave = centreOf(LeavePrompt::leaveButton());
    const struct {
        Vec2 down, up;
        Answer answer;
    } cases[] = {
        {stay, stay, Answer::Stay},
        {leave, leave, Answer::Leave},
        {stay, leave, Answer::None},  // slid off: no answer, the prompt stays open
        {leave, stay, Answer::None},
        {Vec2(20, 20), Vec2(20, 20), Answer::None},  // on the shade
    };
    // A new prompt for each case, so a press left over from the case before cannot decide this
    // one.
    for (const auto& c : cases) {
        LeavePrompt prompt;
        prompt.open();
        prompt.press(c.down);
        EXPECT_EQ(prompt.release(c.up), c.answer);
        // An answer closes the prompt, and a click without an answer leaves it open for another
        // try.
        EXPECT_EQ(prompt.isOpen(), c.answer == Answer::None);
    }
}

// The keys answer without any press, but only while the prompt is open. The last part checks that
// closing forgets a half-made click.
TEST(LeavePrompt, TheBackKeyStaysEnterLeavesAndAClosedPromptAnswersNothing) {
    LeavePrompt prompt;
    EXPECT_EQ(prompt.backKey(), Answer::None);
    EXPECT_EQ(prompt.enterKey(), Answer::None);
    prompt.open();
    EXPECT_EQ(prompt.backKey(), Answer::Stay);
    EXPECT_FALSE(prompt.isOpen());
    prompt.open();
    EXPECT_EQ(prompt.enterKey(), Answer::Leave);
    prompt.open();
    prompt.press(centreOf(LeavePrompt::leaveButton()));
    // The back key closes the prompt between the press and the release, so the release below
    // arrives with no press of its own, though it lands on the same button.
    prompt.backKey();
    prompt.open();
    EXPECT_EQ(prompt.release(centreOf(LeavePrompt::leaveButton())), Answer::None)
        << "a press from before the prompt last closed is not a click";
}

// Times are passed in, so no case has to wait. Opacity stays 1 through the hold, then falls in a
// straight line: halfway through the fade it is 0.5, and at the fade's end 0. With the offer the
// hold is longer, so at the moment the plain message is gone the other is still fully shown.
TEST(ShareNotice, HoldsThenFadesByItselfLongerWithTheOffer) {
    const double at = 100;
    const struct {
        bool offer;
        double after;
        float opacity;
    } cases[] = {
        {false, 0, 1},
        {false, ShareNotice::kHoldSeconds, 1},
        {false, ShareNotice::kHoldSeconds + ShareNotice::kFadeSeconds / 2, 0.5f},
        {false, ShareNotice::kHoldSeconds + ShareNotice::kFadeSeconds, 0},
        {false, 60, 0},
        {true, ShareNotice::kHoldSeconds + ShareNotice::kFadeSeconds, 1},
        {true, ShareNotice::kHoldWithOfferSeconds + ShareNotice::kFadeSeconds, 0},
    };
    for (const auto& c : cases) {
        ShareNotice notice;
        EXPECT_EQ(notice.opacity(at), 0) << "nothing before a share";
        notice.show("Link copied", c.offer, at);
        // The tolerance absorbs rounding, as the times are added to a start of 100 and taken off
        // again.
        EXPECT_NEAR(notice.opacity(at + c.after), c.opacity, 1e-4) << c.offer << " " << c.after;
    }
}

TEST(ShareNotice, TheOfferTakesClicksOnlyWhileShown) {
    ShareNotice notice;
    const Vec2 offer = centreOf(ShareNotice::offerButton());
    notice.show("Link copied", false, 0);
    EXPECT_FALSE(notice.hitsOffer(offer, 0)) << "not offered";
    // Showing again replaces the message before it, and with it whether there is an offer.
    notice.show("Link copied", true, 0);
    EXPECT_TRUE(notice.hitsOffer(offer, 1));
    // The same moment as the hit above, but 200 points lower, so only the position can make it
    // miss.
    EXPECT_FALSE(notice.hitsOffer(Vec2(offer.x, offer.y - 200), 1));
    EXPECT_FALSE(notice.hitsOffer(offer, 60)) << "gone";
    // Clear of the snapshot panel, which reaches y 870 with its cancel button at its top-right corner.
    EXPECT_GT(ShareNotice::messageArea(true).getMinY(), 870);
}

// The steps share one marker and build on each other, so their order matters: each expectation
// depends on the last paint point and the last pointer call.
TEST(PaintMarker, ShowsWherePaintLandsAwayFromThePointerWhileHeld) {
    PaintMarker marker;
    marker.painted({300, 300});
    EXPECT_FALSE(marker.shownAt()) << "paint with no button held";
    marker.pointerHeld({300, 200});
    EXPECT_FALSE(marker.shownAt()) << "no paint since the press";
    marker.painted({300, 300});
    EXPECT_EQ(marker.shownAt(), Vec2(300, 300));
    // The pointer is now 10 points from the paint at (300, 300), where it was 100 away before;
    // that is near enough to hide the marker.
    marker.pointerHeld({300, 290});
    EXPECT_FALSE(marker.shownAt()) << "paint under the pointer needs no marker";
    marker.painted({1000000, 100000});
    EXPECT_FALSE(marker.shownAt()) << "paint off the screen";
    marker.painted({350, 330});
    marker.pointerLifted();
    EXPECT_FALSE(marker.shownAt());
    // The paint at (350, 330) is far from this press, so only forgetting it can keep the marker
    // hidden.
    marker.pointerHeld({10, 10});
    EXPECT_FALSE(marker.shownAt()) << "a new press forgets the last stroke's paint";
}

// A 40 x 30 frame of one opaque colour, design points mapped to pixels one to one (y down).
class FrameOverlayTest : public ::testing::Test {
protected:
    static constexpr int kW = 40, kH = 30;
    // Pixel row = 30 - design y. The square drawn at y 10 to 20 therefore lands on rows 10 to 20
    // again, which puts pixel (15, 15) inside it and (5, 5) outside.
    const AffineTransform toPixels{1, 0, 0, -1, 0, kH};
    const Rect viewport{0, 0, kW, kH};
    std::vector<std::uint32_t> frame = std::vector<std::uint32_t>(kW * kH, 0xff204060u);
    FrameOverlay overlay;

    // The list works both ways: it brings in what the game changed, and compose adds what the
    // overlay changed.
    const std::uint32_t* compose(const FrameOverlay::Painter& paint, std::vector<Rect>& changed) {
        return overlay.compose(frame.data(), kW, kH, toPixels, viewport, paint, changed);
    }
};

TEST_F(FrameOverlayTest, BlendsOverTheFrameWhileShownAndGivesTheFrameBackAfter) {
    const auto none = [](Renderer&) { return false; };
    const auto square = [](Renderer& r) {
        r.fillRect(Rect(10, 10, 10, 10), Color4B{255, 255, 255, 255}, AffineTransform::identity());
        return true;
    };
    std::vector<Rect> changed;
    // Comparing addresses, not colours, proves that nothing was copied.
    EXPECT_EQ(compose(none, changed), frame.data()) << "no overlay: the frame goes as it is";
    EXPECT_TRUE(changed.empty());

    const std::uint32_t* shown = compose(square, changed);
    ASSERT_NE(shown, frame.data());
    ASSERT_FALSE(changed.empty());
    EXPECT_EQ(shown[15 * kW + 15], 0xffffffffu);
    EXPECT_EQ(shown[5 * kW + 5], frame[5 * kW + 5]);
    EXPECT_EQ(frame[15 * kW + 15], 0xff204060u) << "the game's frame is untouched";

    // The game changes under the overlay; only its changed rectangle is told.
    frame.assign(frame.size(), 0xff000000u);
    // The whole frame is reported, so the pixel at (5, 5) must turn black while the square stays
    // white on top.
    changed.assign(1, Rect(0, 0, kW, kH));
    shown = compose(square, changed);
    EXPECT_EQ(shown[15 * kW + 15], 0xffffffffu);
    EXPECT_EQ(shown[5 * kW + 5], 0xff000000u);

    // Emptied first, so a rectangle found after the call can only come from the overlay's going
    // away.
    changed.clear();
    shown = compose(none, changed);
    ASSERT_FALSE(changed.empty()) << "where the overlay was must be shown again";
    EXPECT_EQ(shown[15 * kW + 15], 0xff000000u);
    changed.clear();
    // Once the old place has been shown again, the game's own buffer is handed back.
    EXPECT_EQ(compose(none, changed), frame.data());
}

}  // namespace
}  // namespace lume
