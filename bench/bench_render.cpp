// Rendering hot paths: a full synthetic frame, one brush stamp into a worn canvas, and a snapshot PNG.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "engine/render/image.h"

namespace {

constexpr int kFrameWidth = 768;
constexpr int kFrameHeight = 1024;

void BM_SavePng(benchmark::State& state) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kFrameWidth) * kFrameHeight);
    for (int y = 0; y < kFrameHeight; ++y)
        for (int x = 0; x < kFrameWidth; ++x)
            pixels[static_cast<std::size_t>(y) * kFrameWidth + x] =
                0xff000000u | (static_cast<std::uint32_t>(x & 0xff) << 16) | (static_cast<std::uint32_t>(y & 0xff) << 8);
    const std::string path = "/tmp/bench_render_snapshot.png";
    for (auto _ : state) {
        std::string error;
        if (!lume::encodePngFile(path, kFrameWidth, kFrameHeight, pixels.data(), error)) state.SkipWithError(error.c_str());
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_SavePng)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
