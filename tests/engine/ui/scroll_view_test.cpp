// The UI scroll view with buttons on it: top-left start, a drag cancels the button, a lift in place ends it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/director.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "tests/engine/ui/ui_fixture.h"

namespace lume::test {
namespace {

using Type = ui::Widget::TouchEventType;

// A 400 x 300 horizontal strip at (100, 200) over a 1200 x 600 container, one 100 x 100 button at (150, 450).
class ScrollViewTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        view = ui::ScrollView::create();
        view->setContentSize({400, 300});
        view->setPosition({100, 200});
        view->setDirection(ui::ScrollView::Direction::Horizontal);
        view->setScrollBarEnabled(false);
        view->setBounceEnabled(true);
        view->setInnerContainerSize({1200, 600});
        scene->addChild(view);
        button = ui::Button::create(picture("pic.png", 60, 40));
        button->setContentSize({100, 100});
        view->addChild(button);
        button->setPosition({150, 450});  // container point; the view shows container y 300..600
        button->addTouchEventListener([this](Ref*, Type type) { events.push_back(static_cast<int>(type)); });
    }
    ui::ScrollView* view = nullptr;
    ui::Button* button = nullptr;
    std::vector<int> events;
    // The button's centre on screen at the start: view origin + container offset + position.
    const Vec2 buttonOnScreen{100 + 150, 200 - 300 + 450};
};

TEST_F(ScrollViewTest, StartsShowingTheTopLeftOfTheContainer) {
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -300));
    EXPECT_EQ(view->describeForDump(), " offset=(0.0,-300.0)");
    EXPECT_EQ(button->getParent(), view->getInnerContainer());
}

TEST_F(ScrollViewTest, ALiftInPlaceEndsTheButtonsTouch) {
    harness->tap(buttonOnScreen.x, buttonOnScreen.y);
    EXPECT_EQ(events, (std::vector<int>{0, 2}));
}

TEST_F(ScrollViewTest, APictureLargerThanTheButtonsSizeTakesTouchesAllOver) {
    // The chooser's cards are far larger than the 100 x 100 set for them: a tap near a card's edge counts.
    ui::Button* card = ui::Button::create(picture("card.png", 180, 160));
    card->setContentSize({100, 100});
    view->addChild(card);
    card->setPosition({300, 450});
    std::vector<int> cardEvents;
    card->addTouchEventListener([&](Ref*, Type type) { cardEvents.push_back(static_cast<int>(type)); });
    const Vec2 centre{100 + 300, 200 - 300 + 450};
    harness->tap(centre.x + 85, centre.y - 75);  // inside the picture, outside the 100 x 100 square
    EXPECT_EQ(cardEvents, (std::vector<int>{0, 2}));
    harness->tap(centre.x + 95, centre.y);  // beside the picture
    EXPECT_EQ(cardEvents, (std::vector<int>{0, 2}));
}

TEST_F(ScrollViewTest, ADragCancelsTheButtonAndScrolls) {
    harness->drag(buttonOnScreen.x + 40, buttonOnScreen.y, buttonOnScreen.x - 160, buttonOnScreen.y, 0.5f);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), 0);
    EXPECT_EQ(events.back(), 3) << "cancelled once the finger travelled far enough to scroll";
    EXPECT_EQ(std::count(events.begin(), events.end(), 2), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), 3), 1);
    EXPECT_LT(view->getInnerContainerPosition().x, -150);
    EXPECT_EQ(view->getInnerContainerPosition().y, -300) << "horizontal only";
}

TEST_F(ScrollViewTest, ALiftOffTheButtonCancelsItsTouch) {
    // Straight up, across the horizontal strip: no scroll, but the finger leaves the button before lifting.
    harness->down(buttonOnScreen.x, buttonOnScreen.y);
    harness->step();
    harness->move(buttonOnScreen.x, buttonOnScreen.y + 100);
    harness->step();
    harness->up(buttonOnScreen.x, buttonOnScreen.y + 100);
    harness->step();
    EXPECT_EQ(events, (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -300));
}

TEST_F(ScrollViewTest, ASmallWobbleStillEndsTheButtonsTouch) {
    harness->drag(buttonOnScreen.x, buttonOnScreen.y, buttonOnScreen.x + 5, buttonOnScreen.y + 5, 0.1f);
    EXPECT_EQ(events.back(), 2);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -300));
}

TEST_F(ScrollViewTest, AFlingPastTheEndSettlesInsideTheBounds) {
    // Drag the strip to the right from its left end: it stretches, then springs back to x = 0.
    harness->drag(150, 250, 450, 250, 0.1f);
    EXPECT_GT(view->getInnerContainerPosition().x, 0);
    harness->advance(3);
    EXPECT_EQ(view->getInnerContainerPosition().x, 0);
    // A fling to the left comes to rest inside [-800, 0].
    harness->drag(450, 250, 150, 250, 0.1f);
    harness->advance(3);
    const float x = view->getInnerContainerPosition().x;
    EXPECT_LE(x, 0);
    EXPECT_GE(x, -800);
    EXPECT_FALSE(view->motion().isMoving());
}

TEST_F(ScrollViewTest, APressOnAPartOfTheButtonOutsideTheViewIsNotTheButtons) {
    // Scroll the button half out of the left edge; its hidden half takes no touch.
    view->setInnerContainerPosition({-150, -300});
    harness->tap(100 - 20, buttonOnScreen.y);
    EXPECT_TRUE(events.empty());
    harness->tap(100 + 20, buttonOnScreen.y);
    EXPECT_EQ(events, (std::vector<int>{0, 2}));
}

TEST_F(ScrollViewTest, AWheelOverTheStripScrollsItAndNothingElse) {
    Director::getInstance()->queueScroll({300, 250}, {0, 120});  // over the strip, the wheel down
    harness->step();
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-120, -300));
    Director::getInstance()->queueScroll({50, 250}, {0, 120});   // beside it
    harness->step();
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-120, -300));
    EXPECT_TRUE(events.empty()) << "the button on the strip hears no touch";
    // Past the left end it stretches, then springs back as after a drag.
    Director::getInstance()->queueScroll({300, 250}, {0, -320});
    harness->step();
    EXPECT_GT(view->getInnerContainerPosition().x, 0);
    harness->advance(2);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -300));
}

}  // namespace
}  // namespace lume::test
