// A snapshot capture at 768 x 1024: the whole spa layer (every face layer, the canvas, the tool bar) drawn
// into a new picture and written as a PNG into the writable folder, as a player's tap on the camera does.
// The frame that takes it should not drop more than a couple of frames. Quote medians of the repetitions.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "Classes/GameState.h"
#include "Classes/SnapshotKeeper.h"
#include "Classes/Spa_Girl.h"
#include "engine/base/log.h"
#include "engine/platform/director.h"
#include "engine/base/file_utils.h"
#include "engine/platform/glview.h"
#include "engine/scene/scene.h"

using namespace lume;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_SnapshotCapture(benchmark::State& state) {
    Director::reset();
    setLogSink([](const std::string&) {});
    setTraceSink([](const std::string&) {});
    resetGameState();
    MUSIC = 1;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "starlume-bench-snapshot";
    std::filesystem::create_directories(folder);
    FileUtils::getInstance().setSearchPaths({STARLUME_BENCH_ASSETS});
    FileUtils::getInstance().setWritablePath(folder.string() + "/");
    GLView::setDefaultFrameSize(Size(768, 1024));
    Director* d = Director::getInstance();
    GLView* view = GLView::create("bench");
    view->setDesignResolutionSize(768, 1024, ResolutionPolicy::ShowAll);
    d->setOpenGLView(view);
    Scene* scene = Spa_Girl::createScene();
    d->runWithScene(scene);
    d->mainLoop(kFrame);
    auto* layer = static_cast<Layer*>(scene->getChildren().front());
    {
        SnapshotKeeper keeper;
        const kit::DesignSpace ds = kit::readDesignSpace();
        keeper.addCameraControl(layer, ds, Vec2(710, 870), 12);
        keeper.addPhotoFrame(layer, ds);
        keeper.addFlash(layer, ds);
        keeper.setUp(layer, nullptr, {}, {});
        for (auto _ : state) keeper.start();
    }
    Director::reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SnapshotCapture)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
