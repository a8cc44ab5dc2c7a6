// The table view's list: recycled cells come back through dequeue, and only what fits the view is live.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/platform/director.h"
#include "engine/ui/table_view.h"
#include "tests/engine/ui/ui_fixture.h"

namespace lume::test {
namespace {

// Drives a table view through scrolling, reloading, taps and the wheel, and counts the cells it
// asks for and gives up. ListSource is both data source and delegate: it tries dequeueCell first
// and creates a cell when none comes back, so its counters tell reuse from creation. The fixture
// reloads the table once in SetUp, so a test begins with the first cells live and created already
// above zero. Offsets are those of a container measured from its bottom, where the most negative
// one shows index 0.
class ListSource : public TableViewDataSource, public TableViewDelegate {
public:
    explicit ListSource(ssize_t count) : count_(count) {}
    Size tableCellSizeForIndex(TableView*, ssize_t) override { return {100, 150}; }
    ssize_t numberOfCellsInTableView(TableView*) override { return count_; }
    // Leaves the index unset on the cell it returns; the table assigns it, as the getIdx checks
    // rely on.
    TableViewCell* tableCellAtIndex(TableView* table, ssize_t) override {
        TableViewCell* cell = table->dequeueCell();
        if (cell) {
            ++reused;
            return cell;
        }
        ++created;
        return TableViewCell::create();
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
    void tableCellWillRecycle(TableView*, TableViewCell*) override { ++recycled; }

    int created = 0, reused = 0, recycled = 0;
    std::vector<ssize_t> touched;

private:
    ssize_t count_;
};

// 100 cells of 150 points in a 550-point view: at most ceil(550 / 150) + 1 = 5 can show at once.
class TableViewTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        table = TableView::create(&source, {100, 550});
        table->setDirection(ScrollView::Direction::Vertical);
        table->setVerticalFillOrder(TableView::VerticalFillOrder::TopDown);
        table->setDelegate(&source);
        table->setPosition({0, 100});
        scene->addChild(table);
        table->reloadData();
    }
    // cellAtIndex gives null for an index with no live cell; the 100 matches the count given to
    // source.
    std::set<ssize_t> liveIndices() {
        std::set<ssize_t> live;
        for (ssize_t i = 0; i < 100; ++i)
            if (table->cellAtIndex(i)) live.insert(i);
        return live;
    }
    ListSource source{100};
    TableView* table = nullptr;
};

TEST_F(TableViewTest, StartsAtTheTopWithTheFirstCellsLive) {
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 550 - 100 * 150));
    // Three cells cover 450 of the 550 points, so index 3 shows in part and index 4, starting at
    // 600, does not.
    EXPECT_EQ(liveIndices(), (std::set<ssize_t>{0, 1, 2, 3}));
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Vec2(0, 100 * 150 - 150)) << "index 0 at the top";
}

TEST_F(TableViewTest, ScrollingThroughReusesCellsAndNeverHoldsMoreThanFit) {
    // The lowest offset, 550 - 15000 = -14450, which shows the top of the list; the loop climbs
    // from there to the list's end.
    const float bottom = table->minContainerOffset().y;
    source.recycled = source.reused = 0;
    const int freedBefore = static_cast<int>(table->recycledCellCount());
    for (float y = bottom; y <= 0; y += 37) {
        table->setContentOffset({0, y});
        ASSERT_LE(table->liveCellCount(), 5u) << "at offset " << y;
        harness->step();  // lets the pool drain between offsets, as frames do
    }
    // Steps of 37 from -14450 stop at -20, so the end itself is set by hand.
    table->setContentOffset({0, 0});
    EXPECT_EQ(liveIndices(), (std::set<ssize_t>{96, 97, 98, 99}));
    // created was not zeroed above, so this limit includes the cells made in SetUp.
    EXPECT_LE(source.created, 6);
    EXPECT_GT(source.reused, 90) << "cells that left the view came back through dequeue";
    // A recycled cell is either handed out again or still waiting, so the growth of the waiting
    // list makes up the difference.
    EXPECT_EQ(source.recycled, source.reused + static_cast<int>(table->recycledCellCount()) - freedBefore)
        << "the delegate hears of every cell that goes to the recycle list";
}

TEST_F(TableViewTest, DequeueHandsBackTheCellThatLeft) {
    TableViewCell* first = table->cellAtIndex(0);
    ASSERT_NE(first, nullptr);
    // The view now covers 14300..14850 of the container: index 0 (14850..15000) only touches its
    // edge, and index 4 (14250..14400) enters.
    table->setContentOffset({0, table->minContainerOffset().y + 150});  // index 0 scrolls out above
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
    EXPECT_EQ(table->cellAtIndex(4)->getIdx(), 4);
    // Holds only if leaving cells are recycled before entering ones are requested.
    EXPECT_EQ(table->cellAtIndex(4), first) << "the cell that left came back for the index that entered";
}

TEST_F(TableViewTest, AReloadRecyclesEveryLiveCellAndShowsTheTopAgain) {
    table->setContentOffset({0, -5000});
    const std::size_t live = table->liveCellCount();
    const std::size_t freed = table->recycledCellCount();
    source.recycled = 0;
    table->reloadData();
    EXPECT_EQ(source.recycled, static_cast<int>(live)) << "every live cell went to the recycle list";
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 550 - 100 * 150));
    EXPECT_EQ(liveIndices(), (std::set<ssize_t>{0, 1, 2, 3}));
    // All live cells join the list, then four are dequeued for indices 0 to 3.
    EXPECT_EQ(table->recycledCellCount(), freed + live - 4) << "the top cells came from the recycle list";
}

TEST_F(TableViewTest, ATapTouchesTheCellUnderTheFinger) {
    // Table at y 100..650; index 0 is the top 150 points (500..650 on screen), index 1 below it.
    harness->tap(50, 600);
    harness->tap(50, 420);
    EXPECT_EQ(source.touched, (std::vector<ssize_t>{0, 1}));
    // Starts on index 1 (350..500 on screen), so a drag mistaken for a tap would add a third
    // entry.
    harness->drag(50, 400, 50, 200, 0.3f);
    EXPECT_EQ(source.touched.size(), 2u) << "a scroll touches nothing";
}

TEST_F(TableViewTest, AWheelScrollsTheListUnderThePointerAndItsCellsFollow) {
    const Vec2 offset = table->getContentOffset();
    Director::getInstance()->queueScroll({50, 300}, {0, 450});  // three cells' worth, the wheel down
    harness->step();
    EXPECT_EQ(table->getContentOffset(), offset + Vec2(0, 450));
    EXPECT_EQ(liveIndices(), (std::set<ssize_t>{3, 4, 5, 6}));
    table->setTouchEnabled(false);  // a list that takes no finger takes no wheel either
    Director::getInstance()->queueScroll({50, 300}, {0, 150});
    harness->step();
    EXPECT_EQ(table->getContentOffset(), offset + Vec2(0, 450));
}

}  // namespace
}  // namespace lume::test
