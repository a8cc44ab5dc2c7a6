// The grid demo scene played by finger: taps name their cells, a drag scrolls the list and recycles its cells.
#include <gtest/gtest.h>

#include "engine/platform/director.h"
#include "engine/scene/scene.h"
#include "examples/grid_demo/grid_demo_scene.h"
#include "tests/support/harness.h"

namespace {

using lume::test::Harness;

TEST(GridDemo, TapsAndDragsReachTheRightCells) {
    Harness h;
    h.run(GridDemo::createScene());
    h.step();
    auto* demo = h.find<GridDemo>();
    ASSERT_NE(demo, nullptr);

    h.tap(640, 700);  // list: the top cell
    h.tap(260, 700);  // tiles: top row, third column
    EXPECT_EQ(h.countLog("grid 1 cell==0"), 1);
    EXPECT_EQ(h.countLog("grid 2 cell==2"), 1);

    // Drag the list up by three rows and let the fling run out: nothing fires, the top cells are recycled.
    const float startY = demo->list->getContentOffset().y;
    h.drag(640, 250, 640, 700, 0.5f);
    h.advance(2);
    EXPECT_EQ(h.logLines().size(), 2u);
    const float scrolled = demo->list->getContentOffset().y - startY;
    EXPECT_GE(scrolled, 450);
    EXPECT_EQ(demo->list->cellAtIndex(0), nullptr);
    EXPECT_LE(demo->list->liveCellCount(), 5u);
    // The top cell now is the one the scroll brought under the view's top edge (50 points below it).
    const int top = static_cast<int>((scrolled + 50) / 150);
    h.tap(640, 700);
    EXPECT_EQ(h.logLines().back(), "grid 1 cell==" + std::to_string(top));

    lume::Director::getInstance()->drawFrame();  // the clipped draw runs without a fault
}

}  // namespace
