// The grid as the catalogues configure it (one column, vertical, top-down), with a data source and delegate
// that write down every call, for the grid tests.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/CustomTableViewCell.h"
#include "Classes/GridView.h"
#include "engine/scene/scene.h"
#include "tests/support/harness.h"

namespace grid_test {

using namespace lume;

class Recorder : public TableViewDataSource, public TableViewDelegate {
public:
    ssize_t cells = 8;
    Size cellSize{85, 150};
    int cellRequests = 0;
    std::vector<std::string> events;

    Size tableCellSizeForIndex(TableView*, ssize_t) override { return cellSize; }
    ssize_t numberOfCellsInTableView(TableView*) override { return cells; }
    TableViewCell* tableCellAtIndex(TableView* table, ssize_t) override {
        ++cellRequests;
        if (TableViewCell* cell = table->dequeueCell()) return cell;
        return CustomTableViewCell::create();
    }
    void tableCellTouched(TableView*, TableViewCell* c) override { note("touched", c); }
    void tableCellHighlight(TableView*, TableViewCell* c) override { note("highlight", c); }
    void tableCellUnhighlight(TableView*, TableViewCell* c) override { note("unhighlight", c); }
    void tableCellWillRecycle(TableView*, TableViewCell* c) override { note("recycle", c); }
    void scrollViewDidScroll(ScrollView*) override { events.push_back("scroll"); }

private:
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "literal" + std::string.
    void note(const char* what, TableViewCell* cell) {
        std::string line(what);
        line += ' ';
        line += std::to_string(cell->getIdx());
        events.push_back(std::move(line));
    }
};

// A 130 x 550 grid with its bottom-left corner at (600, 200) of the scene: it spans x 600..730, y 200..750.
class GridFixture : public ::testing::Test {
protected:
    static constexpr Vec2 kGridOrigin{600, 200};

    void SetUp() override {
        harness = std::make_unique<test::Harness>();
        scene = Scene::create();
        harness->run(scene);
        harness->step();
    }
    void TearDown() override { harness.reset(); }

    // The owners' order (the set-up's scroll notifications are cleared): create, tag, direction, fill order, position, columns, delegate, bounce off, add, reload.
    GridView* makeGrid(int columns = 1, TableView::VerticalFillOrder order = TableView::VerticalFillOrder::TopDown) {
        grid = GridView::create(&recorder, Size(130, 550));
        grid->setTag(2020);
        grid->setDirection(ScrollView::Direction::Vertical);
        grid->setVerticalFillOrder(order);
        grid->setPosition(kGridOrigin);
        grid->setColNum(columns);
        grid->setDelegate(&recorder);
        grid->setBounceable(false);
        scene->addChild(grid, 12);
        grid->reloadData();
        recorder.events.clear();  // tests look at what follows the set-up
        return grid;
    }

    // Where a container point is on the screen right now.
    Vec2 screenOf(Vec2 containerPoint) const { return kGridOrigin + grid->getContentOffset() + containerPoint; }

    std::string lastEvent() const { return recorder.events.empty() ? "" : recorder.events.back(); }

    std::vector<ssize_t> live() {
        std::vector<ssize_t> out;
        for (ssize_t i = 0; i < recorder.cells; ++i)
            if (grid->cellAtIndex(i)) out.push_back(i);
        return out;
    }

    std::unique_ptr<test::Harness> harness;
    Scene* scene = nullptr;
    Recorder recorder;
    GridView* grid = nullptr;
};

}  // namespace grid_test
