// The makeup's costs: a painting move (the overlay swap and one brush stamp into the face canvas) must stay
// flat however long the stroke has been, a catalogue choice (one canvas rebuild) must be quick enough for a
// tap, and a frame with a catalogue open and a finger painting must leave room in a 60 Hz frame.
// Quote medians of the repetitions.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/support/bench_stage.h"
#include "Classes/GameState.h"
#include "Classes/MakeUp_Girl.h"
#include "engine/base/log.h"
#include "engine/input/touch.h"
#include "engine/platform/director.h"
#include "engine/base/file_utils.h"
#include "engine/platform/glview.h"
#include "engine/scene/scene.h"
#include "engine/ui/table_view.h"
#include "engine/ui/table_view_cell.h"

using namespace lume;

namespace {

constexpr float kFrame = bench::kFrameSeconds;
constexpr int kFramesBetweenDrains = 60;
constexpr int kEyebrowGridTag = 102;
constexpr int kLipsGridTag = 108;
const Vec2 kEyebrowTool{170, 82};

// A fresh director running a fresh makeup; returns its layer.
MakeUp_Girl* startMakeup() { return bench::startScene<MakeUp_Girl>(); }

// Chooses style index + 1 in the catalogue with the tag, as a tap on its cell does.
void choose(MakeUp_Girl* makeup, int tag, ssize_t index) {
    auto* grid = static_cast<TableView*>(makeup->getChildByTag(tag));
    makeup->tableCellTouched(grid, grid->cellAtIndex(index));
}

// Eyebrow style 3 chosen and the pencil picked up by a touch the caller moves, ends and releases.
Touch* holdEyebrowStyle3(MakeUp_Girl* makeup, Event& event) {
    choose(makeup, kEyebrowGridTag, 2);
    Touch* touch = Touch::create(0, kEyebrowTool);
    touch->retain();
    makeup->onTouchBegan(touch, &event);
    return touch;
}

// A point of a stroke that sweeps the face in a slow ellipse.
Vec2 strokePoint(long k) {
    const double a = static_cast<double>(k) * 0.05;
    return {static_cast<float>(370 + 170 * std::cos(a)), static_cast<float>(480 + 200 * std::sin(a * 0.7))};
}

// One eyebrow move after state.range(0) moves of the same stroke, with a style chosen so every move swaps
// the overlay: the cost must not grow with the stroke.
void BM_PaintingMove(benchmark::State& state) {
    MakeUp_Girl* makeup = startMakeup();
    Event event(Event::Type::Touch);
    Touch* touch = holdEyebrowStyle3(makeup, event);
    long k = 0;
    auto moveOnce = [&] {
        touch->moveTo(strokePoint(k++));
        makeup->onTouchMoved(touch, &event);
        if (k % kFramesBetweenDrains == 0) Director::getInstance()->mainLoop(kFrame);
    };
    for (long i = 0; i < state.range(0); ++i) moveOnce();
    for (auto _ : state) moveOnce();
    makeup->onTouchEnded(touch, &event);
    touch->release();
    Director::reset();
}
BENCHMARK(BM_PaintingMove)
    ->Arg(0)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One lipstick choice: its rebuild draws the base face and every shown overlay of the other categories.
void BM_CatalogueChoice(benchmark::State& state) {
    MakeUp_Girl* makeup = startMakeup();
    Event event(Event::Type::Touch);
    Touch* touch = holdEyebrowStyle3(makeup, event);
    for (long k = 0; k < 20; ++k) {  // a painted eyebrow, so the rebuild has an overlay to draw
        touch->moveTo(strokePoint(k));
        makeup->onTouchMoved(touch, &event);
    }
    makeup->onTouchEnded(touch, &event);
    touch->release();
    ssize_t style = 0;
    for (auto _ : state) {
        choose(makeup, kLipsGridTag, style);
        style = (style + 1) % 5;
    }
    Director::reset();
}
BENCHMARK(BM_CatalogueChoice)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A whole frame (input, timers and actions, drawing) with the eyebrow catalogue open in the side panel and
// the finger painting one move a frame.
void BM_MakeupFrameCatalogueOpen(benchmark::State& state) {
    MakeUp_Girl* makeup = startMakeup();
    Director* d = Director::getInstance();
    Event event(Event::Type::Touch);
    Touch* touch = Touch::create(0, kEyebrowTool);
    touch->retain();
    makeup->onTouchBegan(touch, &event);  // the catalogue slides in over the next second
    for (int i = 0; i < 80; ++i) d->mainLoop(kFrame);
    choose(makeup, kEyebrowGridTag, 1);
    long k = 0;
    auto frame = [&] {
        touch->moveTo(strokePoint(k++));
        makeup->onTouchMoved(touch, &event);
        d->mainLoop(kFrame);
        d->drawFrame();
    };
    for (int i = 0; i < 60; ++i) frame();
    for (auto _ : state) frame();
    makeup->onTouchEnded(touch, &event);
    touch->release();
    Director::reset();
}
BENCHMARK(BM_MakeupFrameCatalogueOpen)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
