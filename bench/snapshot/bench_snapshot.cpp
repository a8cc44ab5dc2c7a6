// A snapshot capture at 768 x 1024: the whole spa layer (every face layer, the canvas, the tool bar) drawn
// into a new picture and handed to the PNG writer, as a player's tap on the camera does: the frame that takes it
// stays within its budget. Beside it, the writer's encoding of that picture into a file, off the main thread.
// Quote medians of the repetitions.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/bench_stage.h"
#include "bench/support/scratch_folder.h"
#include "Classes/GameState.h"
#include "Classes/SnapshotKeeper.h"
#include "Classes/Spa_Girl.h"
#include "engine/base/log.h"
#include "engine/platform/director.h"
#include "engine/base/file_utils.h"
#include "engine/platform/glview.h"
#include "engine/render/image.h"
#include "engine/render/image_writer.h"
#include "engine/scene/scene.h"

using namespace lume;

namespace {

constexpr float kFrame = bench::kFrameSeconds;

// A director at 768 x 1024 running the spa, one frame in, writing into folder.
void setUpSpa(const bench::ScratchFolder& folder) { bench::startScene<Spa_Girl>(kDesignSize, folder.writable()); }

void BM_SnapshotCapture(benchmark::State& state) {
    const bench::ScratchFolder folder("starlume-bench-snapshot");
    setUpSpa(folder);
    Director* d = Director::getInstance();
    Scene* scene = d->getRunningScene();
    auto* layer = static_cast<Layer*>(scene->getChildren().front());
    {
        SnapshotKeeper keeper;
        const kit::DesignSpace ds = kit::readDesignSpace();
        keeper.addCameraControl(layer, ds, Vec2(710, 870), 12);
        keeper.addPhotoFrame(layer, ds);
        keeper.addFlash(layer, ds);
        keeper.setUp(layer, nullptr, {}, {});
        for (auto _ : state) {
            keeper.start();
            state.PauseTiming();
            d->getImageWriter().finishAll();  // the writer's share, on its own thread, is the next benchmark
            state.ResumeTiming();
        }
    }
    Director::reset();
}
BENCHMARK(BM_SnapshotCapture)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The writer's work for one capture of the spa: un-premultiply, deflate, write, sync and rename.
void BM_SnapshotEncode(benchmark::State& state) {
    const bench::ScratchFolder folder("starlume-bench-snapshot");
    setUpSpa(folder);
    Director* d = Director::getInstance();
    d->drawFrame();
    const Size px = d->getWinSizeInPixels();
    const std::string path = (folder.path() / "encoded.png").string();
    for (auto _ : state) {
        std::string error;
        if (!encodePngFile(path, static_cast<int>(px.width), static_cast<int>(px.height), d->framePixels(), error))
            state.SkipWithError(error.c_str());
    }
    Director::reset();
}
BENCHMARK(BM_SnapshotEncode)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The browser's way to the same file: zlib in bands of rows (SlicedPngEncoder::kBandRows), as many as a frame has
// time for; the whole file here, natively (a band is the whole over height / kBandRows).
void BM_SnapshotEncodeInSlices(benchmark::State& state) {
    const bench::ScratchFolder folder("starlume-bench-snapshot");
    setUpSpa(folder);
    Director* d = Director::getInstance();
    d->drawFrame();
    const Size px = d->getWinSizeInPixels();
    const std::string path = (folder.path() / "sliced.png").string();
    for (auto _ : state) {
        PendingPngFile file;
        std::string error;
        if (!openPngFile(path, file, error)) state.SkipWithError(error.c_str());
        SlicedPngEncoder encoder(std::move(file), static_cast<int>(px.width), static_cast<int>(px.height),
                                 d->framePixels(), true);
        while (!encoder.advance(std::chrono::steady_clock::now())) {
        }
        if (!encoder.written()) state.SkipWithError(encoder.error().c_str());
    }
    Director::reset();
}
BENCHMARK(BM_SnapshotEncodeInSlices)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
