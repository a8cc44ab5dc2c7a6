// GridView in the catalogue fixture: which rows are live where, which cell a touch hits, and the touch flow.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener.h"
#include "engine/platform/director.h"
#include "tests/game/grid/grid_fixture.h"

namespace grid_test {
namespace {

using Order = TableView::VerticalFillOrder;
using Events = std::vector<std::string>;

// Adds nothing to GridFixture but a suite name. gtest builds a new fixture for each test, so the
// recorder starts at 8 cells of 85 x 150; a test that wants other numbers has to change them
// before makeGrid, whose reload reads them.
class GridViewTest : public GridFixture {};

// 8 cells of 85 x 150 in 130 x 550: content 1200 high, the offset runs from -650 (top shown) to 0 (bottom shown).
TEST_F(GridViewTest, LiveRowsFollowTheOffset) {
    makeGrid();
    EXPECT_EQ(grid->getContentOffset(), Vec2(0, -650)) << "starts showing the top";
    EXPECT_EQ(grid->getContainerSize(), Size(85, 1200));
    // The view shows the container from y = -offset to -offset + 550, here 650 to 1200. Row i
    // spans 1200 - 150(i + 1) to 1200 - 150i, so row 3 (600 to 750) is cut by the lower edge yet
    // live, and row 4 (450 to 600) is out.
    EXPECT_EQ(live(), (std::vector<ssize_t>{0, 1, 2, 3}));
    EXPECT_EQ(grid->cellAtIndex(0)->getPosition(), Vec2(0, 1050)) << "index 0 at the top";

    struct Case {
        float offsetY;
        std::vector<ssize_t> live;
    };
    // Offset -325 shows 325 to 875, which cuts row 2 (750 to 900) and row 5 (300 to 450). The
    // jumps go from the bottom back to the top, so rows that had left the view must come back too.
    for (const Case& c : {Case{0, {4, 5, 6, 7}}, Case{-325, {2, 3, 4, 5}}, Case{-650, {0, 1, 2, 3}}}) {
        grid->setContentOffset({0, c.offsetY});
        EXPECT_EQ(live(), c.live) << "offset y " << c.offsetY;
        harness->step();
    }
}

TEST_F(GridViewTest, AtTheBottomTheEdgeRowIsClampedAndTheTopCellsAreRecycled) {
    makeGrid();
    recorder.events.clear();
    grid->setContentOffset({0, 0});
    // Top-down rows count from the content's top: (1200 - 0) / 150 = 8, one more than the last
    // row, 7.
    EXPECT_EQ(grid->rowFromOffset({0, 0}), 7) << "the bottom edge computes as row 8, clamped";
    // The view's top edge: (1200 - 550) / 150 = 4.33, row 4.
    EXPECT_EQ(grid->rowFromOffset({0, 550}), 4);
    EXPECT_EQ(live(), (std::vector<ssize_t>{4, 5, 6, 7}));
    // The recorder reads the index from the cell itself, so a cell must still carry its old index
    // when the delegate hears that it is recycled.
    for (const char* r : {"recycle 0", "recycle 1", "recycle 2", "recycle 3"})
        EXPECT_EQ(std::count(recorder.events.begin(), recorder.events.end(), r), 1) << r;
    // The recorder dequeues before it creates, so the pool ends empty only if the four old cells
    // go into it before the new rows are asked for.
    EXPECT_EQ(grid->recycledCellCount(), 0u) << "all four came back through dequeue for 4 to 7";
}

TEST_F(GridViewTest, ATouchOnARowBoundaryHitsTheLowerRow) {
    makeGrid();
    // Point 1100 gives (1200 - 1100) / 150 = 0.67, row 0. Point 1050 gives exactly 1, so the
    // shared edge counts as row 1, although cell 0 is positioned at y 1050.
    for (auto [point, index] : {std::pair{Vec2(40, 1100), 0}, std::pair{Vec2(40, 1050), 1}}) {
        recorder.events.clear();
        const Vec2 at = screenOf(point);
        harness->tap(at.x, at.y);
        const std::string i = std::to_string(index);
        // The whole list is compared, so the order counts: the highlight is taken back before the
        // touch is reported, and a tap causes no scroll event.
        EXPECT_EQ(recorder.events, (Events{"highlight " + i, "unhighlight " + i, "touched " + i}))
            << "container point (" << point.x << ", " << point.y << ")";
    }
}

TEST_F(GridViewTest, ATouchRightOfTheLastColumnBelongsToThatRowsLastCell) {
    makeGrid();  // the cells are 85 wide in a 130-wide view
    // 100 / 85 would be column 1; it is clamped to 0, the last column. Unclamped, row 0 with
    // column 1 would give index 0 * 1 + 1 = 1, the cell of the row below.
    EXPECT_EQ(grid->colFromOffset({100, 0}), 0);
    const Vec2 at = screenOf({120, 1100});
    harness->tap(at.x, at.y);
    EXPECT_EQ(lastEvent(), "touched 0") << "not the next row's cell";
}

TEST_F(GridViewTest, NoCellsMeansNoScrollNotificationAndRowZero) {
    // Set before makeGrid, because the reload in there asks for the count.
    recorder.cells = 0;
    makeGrid();
    grid->setContentOffset({0, -10});
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(grid->maxRowIdx(), 0);
    EXPECT_EQ(grid->liveCellCount(), 0u);

    // A horizontal grid is laid out by its row count, as a vertical one is by its column count, so
    // it is given one before the reload.
    grid->setRowNum(1);
    grid->setDirection(ScrollView::Direction::Horizontal);
    grid->reloadData();
    EXPECT_EQ(grid->maxColIdx(), 0);
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(GridViewTest, ATouchThatTurnsIntoAScrollUnhighlightsAndDoesNotTouch) {
    // A slow drag, and a one-frame flick whose first scroll already takes the touched row out of the view.
    struct Case {
        float rise, seconds;
    };
    // A rise of 120 moves the offset to -530, where row 0 still shows (530 to 1080 is in view). A
    // rise of 300 in one frame moves it to -350, and row 0, which starts at 1050, is above the
    // view's top at 900.
    for (const Case c : {Case{120, 0.3f}, Case{300, 1.0f / 60}}) {
        makeGrid();
        const Vec2 at = screenOf({40, 1100});
        // The finger starts at screen y 650 and ends at 770 or 950, above the grid's top at 750.
        // An end out there reports nothing, so the unhighlight has to come from the scroll.
        harness->drag(at.x, at.y, at.x, at.y + c.rise, c.seconds);
        // Scroll and recycle events are left out, as their number depends on the drag and its
        // fling. The test is on the start of the line, so "unhighlight" is not taken for
        // "highlight".
        const Events touchEvents = [&] {
            Events out;
            for (const auto& e : recorder.events)
                if (e.rfind("highlight", 0) == 0 || e.rfind("unhighlight", 0) == 0 || e.rfind("touched", 0) == 0)
                    out.push_back(e);
            return out;
        }();
        EXPECT_EQ(touchEvents, (Events{"highlight 0", "unhighlight 0"})) << "rise " << c.rise;
        EXPECT_NE(grid->getContentOffset().y, -650) << "the list scrolled";
        // The next pass puts a new grid in the same place of the same scene; the old one would
        // still be there to take touches.
        grid->removeFromParent();
    }
}

TEST_F(GridViewTest, AnEndOutsideTheGridClearsTheTouchedCellSilently) {
    makeGrid();
    const Vec2 at = screenOf({40, 1100});
    harness->down(at.x, at.y);
    harness->step();
    harness->move(300, at.y);  // sideways: a vertical grid does not scroll
    harness->step();
    harness->up(300, at.y);
    harness->step();
    // Neither "unhighlight" nor "touched" follows: the delegate is not told that the highlighted
    // cell was dropped.
    EXPECT_EQ(recorder.events, (Events{"highlight 0"}));
    recorder.events.clear();
    harness->tap(at.x, at.y);
    EXPECT_EQ(lastEvent(), "touched 0") << "the next tap starts afresh";
}

TEST_F(GridViewTest, ASecondFingerUnhighlights) {
    makeGrid();
    // Point 900 is (1200 - 900) / 150 = row 2, another cell than the first finger's, so a
    // highlight of its own would show in the events.
    const Vec2 a = screenOf({40, 1100}), b = screenOf({40, 900});
    harness->down(a.x, a.y, 0);
    harness->step();
    harness->down(b.x, b.y, 1);
    harness->step();
    harness->up(b.x, b.y, 1);
    harness->up(a.x, a.y, 0);
    harness->step();
    EXPECT_EQ(recorder.events, (Events{"highlight 0", "unhighlight 0"}));
}

TEST_F(GridViewTest, ACancelledTouchUnhighlightsAndDoesNotTouch) {
    makeGrid();
    const Vec2 at = screenOf({40, 1100});
    harness->down(at.x, at.y);
    harness->step();
    harness->cancel(at.x, at.y);
    harness->step();
    // Unlike an end outside the grid, a cancel does report the unhighlight.
    EXPECT_EQ(recorder.events, (Events{"highlight 0", "unhighlight 0"}));
    recorder.events.clear();
    harness->tap(at.x, at.y);
    EXPECT_EQ(lastEvent(), "touched 0") << "the cancelled finger is not still counted as down";
}

TEST_F(GridViewTest, AHiddenGridClaimsNothingAndIgnoresAnEnd) {
    makeGrid();
    bool sceneSaw = false;
    // The listener sits on the scene, the grid's parent, so the grid is offered a touch first and
    // this one sees what the grid does not claim.
    auto* behind = EventListenerTouchOneByOne::create();
    // The assignment is also the return value: it notes the touch and claims it.
    behind->onTouchBegan = [&](Touch*, Event*) { return sceneSaw = true; };
    Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(behind, scene);
    const Vec2 at = screenOf({40, 1100});

    grid->setVisible(false);
    harness->tap(at.x, at.y);
    EXPECT_TRUE(sceneSaw) << "not claimed: the touch went on to the scene";
    EXPECT_TRUE(recorder.events.empty());

    grid->setVisible(true);
    harness->down(at.x, at.y);
    harness->step();
    grid->setVisible(false);
    harness->up(at.x, at.y);
    harness->step();
    EXPECT_EQ(recorder.events, (Events{"highlight 0"})) << "the end on a hidden grid is ignored";

    // Not wedged: the forgotten finger does not count as still down.
    grid->setVisible(true);
    recorder.events.clear();
    harness->tap(at.x, at.y);
    EXPECT_EQ(recorder.events, (Events{"highlight 0", "unhighlight 0", "touched 0"}));
}

TEST_F(GridViewTest, AnIndexAlreadyLiveIsNotUpdatedAgain) {
    // The counter also holds the requests of the set-up's reload, so the checks compare with its
    // value here.
    makeGrid();
    const int before = recorder.cellRequests;
    grid->setContentOffset({0, -650});
    // Shows 640 to 1190: row 0 and row 3 are still cut by the edges, and row 4 ends at 600, below
    // the view.
    grid->setContentOffset({0, -640});  // same rows
    EXPECT_EQ(recorder.cellRequests, before);
    // Shows 500 to 1050: row 4 (450 to 600) comes in while row 0, whose lower edge is at 1050,
    // goes out. One new row makes one request.
    grid->setContentOffset({0, -500});  // row 4 enters at the bottom
    EXPECT_EQ(recorder.cellRequests, before + 1);
}

TEST_F(GridViewTest, AZeroColumnCountIsAssertedAndActsAsAnEmptyGrid) {
    makeGrid(0);
    // At least one, since more than one step of the set-up may run into the check.
    EXPECT_GE(harness->countLog("Assert failed: _colNum != 0"), 1);
    EXPECT_EQ(grid->liveCellCount(), 0u);
    grid->setContentOffset({0, -100});
    const Vec2 at = kGridOrigin + Vec2(40, 500);
    harness->tap(at.x, at.y);
    EXPECT_TRUE(recorder.events.empty()) << "no callbacks at all";
    EXPECT_EQ(grid->maxRowIdx(), 0);

    // A list that loses its column count (a row count alone does not serve the vertical direction) is sized
    // as one with no cells, not left at its old size.
    grid->setColNum(1);
    grid->reloadData();
    // Asserted first, because a size of zero further down proves nothing unless the list had a
    // real size before.
    ASSERT_EQ(grid->getContainerSize(), Size(85, 1200));
    grid->setRowNum(1);
    grid->setColNum(0);
    grid->reloadData();
    EXPECT_EQ(grid->getContainerSize(), Size(0, 0));
    EXPECT_EQ(grid->liveCellCount(), 0u);
}

TEST_F(GridViewTest, BottomUpShowsTheRowsUnderTheView) {
    makeGrid(1, Order::BottomUp);  // index 0 at the bottom of the content
    EXPECT_EQ(grid->getContentOffset(), Vec2(0, -650));
    // Bottom-up, index i spans 150i to 150(i + 1), so the view from 650 to 1200 cuts index 4 (600
    // to 750) and holds 5 to 7.
    EXPECT_EQ(live(), (std::vector<ssize_t>{4, 5, 6, 7})) << "the top of the content holds the last rows";
    grid->setContentOffset({0, 0});
    EXPECT_EQ(live(), (std::vector<ssize_t>{0, 1, 2, 3}));
    const Vec2 at = screenOf({40, 100});
    harness->tap(at.x, at.y);
    EXPECT_EQ(lastEvent(), "touched 0");
}

TEST_F(GridViewTest, SeveralColumnsFillRowByRow) {
    recorder.cellSize = {40, 150};
    makeGrid(3);  // 8 cells: rows {0,1,2} {3,4,5} {6,7}
    // Three columns of 40 make 120, which is not widened to the view's 130, but the three rows'
    // 450 is raised to the view's 550. Top-down rows therefore count from 550.
    EXPECT_EQ(grid->getContainerSize(), Size(120, 550));
    EXPECT_EQ(grid->maxRowIdx(), 2);
    // Index 4 is row 1, column 1: x is 1 * 40, and y is the row's lower edge, 550 - 2 * 150.
    EXPECT_EQ(grid->cellAtIndex(4)->getPosition(), Vec2(40, 550 - 300));
    EXPECT_EQ(live().size(), 8u);
    // (550 - 300) / 150 = 1.67 and 90 / 40 = 2.25, so row 1 and column 2: index 1 * 3 + 2 = 5.
    Vec2 at = screenOf({90, 300});  // row 1 from the top, column 2
    harness->tap(at.x, at.y);
    EXPECT_EQ(lastEvent(), "touched 5");
    // (550 - 100) / 150 is exactly 3, clamped to row 2. Index 2 * 3 + 2 = 8 is past the last one,
    // 7.
    at = screenOf({90, 100});  // row 2, column 2: past the last cell
    harness->tap(at.x, at.y);
    // The events were not cleared after the tap before, so its line is still the last one.
    EXPECT_EQ(lastEvent(), "touched 5") << "no cell there, no callbacks";
}

}  // namespace
}  // namespace grid_test

namespace grid_test {
namespace {

TEST_F(GridViewTest, HorizontalGridsFillColumnByColumn) {
    recorder.cells = 10;
    recorder.cellSize = {50, 100};
    // Built by hand, because makeGrid sets up a vertical grid of 130 x 550.
    grid = GridView::create(&recorder, Size(130, 200));
    grid->setDirection(ScrollView::Direction::Horizontal);
    grid->setVerticalFillOrder(Order::TopDown);
    grid->setPosition(kGridOrigin);
    grid->setRowNum(2);  // 10 cells: columns {0,1} {2,3} ... {8,9}
    grid->setDelegate(&recorder);
    grid->setBounceable(false);
    scene->addChild(grid);
    grid->reloadData();
    EXPECT_EQ(grid->getContainerSize(), Size(250, 200));
    EXPECT_EQ(grid->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(grid->maxColIdx(), 4);
    EXPECT_EQ(live(), (std::vector<ssize_t>{0, 1, 2, 3, 4, 5})) << "columns 0 to 2 under a 130-wide view";
    // Index 3 is 1 * 2 + 1, column 1 and row 1. Its lower edge is 200 - 2 * 100 = 0.
    EXPECT_EQ(grid->cellAtIndex(3)->getPosition(), Vec2(50, 0)) << "row 1 of column 1, top-down";
    // The far end, 130 - 250 = -120. The view then shows x 120 to 250, which cuts column 2 (100 to
    // 150), so index 4 is the first live one.
    grid->setContentOffset({-120, 0});
    EXPECT_EQ(live(), (std::vector<ssize_t>{4, 5, 6, 7, 8, 9}));

    recorder.events.clear();
    // 160 / 50 = 3.2 and (200 - 150) / 100 = 0.5, so index 3 * 2 + 0 = 6.
    const Vec2 at = screenOf({160, 150});  // column 3, top row
    harness->tap(at.x, at.y);
    EXPECT_EQ(lastEvent(), "touched 6");

    // 3 cells: columns {0,1} {2} in a view wider than them; right of the last column is that column.
    recorder.cells = 3;
    grid->reloadData();
    // 120 / 50 would be column 2; with 3 cells in twos the last column is 1.
    EXPECT_EQ(grid->colFromOffset({120, 0}), 1);
    // Both points fall in column 1. Height 150 is row 0, index 2; height 50 is row 1, index 3,
    // which does not exist, so no event is written.
    for (auto [point, expected] : {std::pair{Vec2(120, 150), "touched 2"}, std::pair{Vec2(120, 50), ""}}) {
        recorder.events.clear();
        const Vec2 p = screenOf(point);
        harness->tap(p.x, p.y);
        EXPECT_EQ(lastEvent(), expected) << "container point (" << point.x << ", " << point.y << ")";
    }
}

// The grid is not added to the scene here: the reload alone has to fill it once it has a source.
TEST_F(GridViewTest, AGridMadeWithoutADataSourceWaitsForOne) {
    grid = GridView::create();
    EXPECT_EQ(grid->getContainerSize(), Size(0, 0));
    grid->setViewSize(Size(130, 550));
    grid->setVerticalFillOrder(Order::TopDown);
    grid->setColNum(1);
    grid->reloadData();  // nothing to show yet, and nothing asked
    EXPECT_EQ(grid->liveCellCount(), 0u);
    EXPECT_EQ(recorder.cellRequests, 0);
    grid->setDataSource(&recorder);
    grid->reloadData();
    EXPECT_EQ(live(), (std::vector<ssize_t>{0, 1, 2, 3}));
}

}  // namespace
}  // namespace grid_test
