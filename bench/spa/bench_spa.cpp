// The spa's costs: a tool-1 move (its brush stamp into the face canvas) must stay flat however long the
// stroke has been, and a frame with every layer in use (masks, drops, closed eyes, shower spray, steam,
// sparkle, tools in hand) must leave room in a 60 Hz frame. Quote medians of the repetitions.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/support/bench_stage.h"
#include "Classes/GameState.h"
#include "Classes/Spa_Girl.h"
#include "engine/base/file_utils.h"
#include "engine/base/log.h"
#include "engine/input/touch.h"
#include "engine/platform/director.h"
#include "engine/platform/glview.h"
#include "engine/scene/scene.h"

using namespace lume;

namespace {

constexpr float kFrame = bench::kFrameSeconds;
constexpr int kMovesPerFrame = 1;  // the touch hardware reports about one move a frame
constexpr int kFramesBetweenDrains = 60;

// A fresh director running a fresh spa; returns its layer.
Spa_Girl* startSpa() { return bench::startScene<Spa_Girl>(); }

// A point of a stroke that sweeps the face in a slow ellipse.
Vec2 strokePoint(long k) {
    const double a = static_cast<double>(k) * 0.05;
    return {static_cast<float>(395 + 180 * std::cos(a)), static_cast<float>(491 + 220 * std::sin(a * 0.7))};
}

// One tool-1 move after state.range(0) moves of the same stroke: the cost must not grow with the stroke.
void BM_Tool1MoveStamp(benchmark::State& state) {
    Spa_Girl* spa = startSpa();
    Event event(Event::Type::Touch);
    Touch* touch = Touch::create(0, Vec2(230, 80));
    touch->retain();
    spa->onTouchBegan(touch, &event);
    long k = 0;
    auto moveOnce = [&] {
        touch->moveTo(strokePoint(k++));
        spa->onTouchMoved(touch, &event);
        if (k % kFramesBetweenDrains == 0) Director::getInstance()->mainLoop(kFrame);  // lets fades finish
    };
    for (long i = 0; i < state.range(0); ++i) moveOnce();
    for (auto _ : state) {
        moveOnce();
    }
    spa->onTouchEnded(touch, &event);
    touch->release();
    Director::reset();
}
BENCHMARK(BM_Tool1MoveStamp)
    ->Arg(0)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A whole frame (input, timers and actions, drawing) with tool 1, the shower and the towel held together
// (a second and third finger), the steam in view and a sparkle running.
void BM_SpaFrameAllLayers(benchmark::State& state) {
    Spa_Girl* spa = startSpa();
    Director* d = Director::getInstance();
    Event event(Event::Type::Touch);
    Touch* touch = Touch::create(0, Vec2(230, 80));
    touch->retain();
    for (Vec2 tool : {Vec2(230, 80), Vec2(385, 53), Vec2(595, 55)}) {
        touch->moveTo(tool);
        spa->onTouchBegan(touch, &event);
    }
    long k = 0;
    auto frame = [&] {
        for (int m = 0; m < kMovesPerFrame; ++m) {
            touch->moveTo(strokePoint(k++));
            spa->onTouchMoved(touch, &event);
        }
        d->mainLoop(kFrame);
        d->drawFrame();
    };
    for (int i = 0; i < 120; ++i) frame();  // drops up, spray and steam at full flow
    spa->show_particle();
    for (auto _ : state) frame();
    spa->onTouchEnded(touch, &event);
    touch->release();
    Director::reset();
}
BENCHMARK(BM_SpaFrameAllLayers)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
