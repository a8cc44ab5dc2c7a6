// The grid's scroll update over long lists: one offset change should cost the same for 100 or 10,000 cells,
// since only the visible rows are live and the ends of the used-cell list are all that is looked at.
#include <benchmark/benchmark.h>

#include "Classes/CustomTableViewCell.h"
#include "Classes/GridView.h"
#include "engine/base/ref.h"
#include "engine/platform/director.h"

using namespace lume;

namespace {

class Catalogue : public TableViewDataSource {
public:
    explicit Catalogue(ssize_t n) : n_(n) {}
    Size tableCellSizeForIndex(TableView*, ssize_t) override { return {85, 150}; }
    ssize_t numberOfCellsInTableView(TableView*) override { return n_; }
    TableViewCell* tableCellAtIndex(TableView* table, ssize_t) override {
        if (TableViewCell* cell = table->dequeueCell()) return cell;
        return CustomTableViewCell::create();
    }

private:
    ssize_t n_;
};

// The catalogue grid (one column, top-down, 130 x 550) over n cells, reloaded and showing the top.
GridView* makeGrid(Catalogue& source) {
    GridView* grid = GridView::create(&source, Size(130, 550));
    grid->retain();
    grid->setDirection(ScrollView::Direction::Vertical);
    grid->setVerticalFillOrder(TableView::VerticalFillOrder::TopDown);
    grid->setColNum(1);
    grid->setBounceable(false);
    grid->reloadData();
    return grid;
}

// Each iteration moves the view one row further down the list: one cell leaves, one is dequeued for the new row.
void BM_ScrollOneRow(benchmark::State& state) {
    Director::reset();
    Catalogue source(state.range(0));
    GridView* grid = makeGrid(source);
    const float top = grid->minContainerOffset().y;
    float y = top;
    int steps = 0;
    for (auto _ : state) {
        y += 150;
        if (y > 0) y = top;
        grid->setContentOffset({0, y});
        if (++steps % 1024 == 0) {
            state.PauseTiming();
            AutoreleasePool::instance().drain();  // what the end of a frame does
            state.ResumeTiming();
        }
    }
    state.counters["live"] = static_cast<double>(grid->liveCellCount());
    grid->release();
    AutoreleasePool::instance().drain();
    Director::reset();
}
BENCHMARK(BM_ScrollOneRow)->Arg(100)->Arg(1000)->Arg(10000);

// A drag frame that stays within the same rows: nothing is created or recycled.
void BM_ScrollWithinARow(benchmark::State& state) {
    Director::reset();
    Catalogue source(state.range(0));
    GridView* grid = makeGrid(source);
    const float middle = grid->minContainerOffset().y / 2;
    int k = 0;
    for (auto _ : state) {
        grid->setContentOffset({0, middle + static_cast<float>(k++ % 8)});
    }
    grid->release();
    AutoreleasePool::instance().drain();
    Director::reset();
}
BENCHMARK(BM_ScrollWithinARow)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
