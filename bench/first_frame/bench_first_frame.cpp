// What the first frame of each scene costs at each screen size: the scene is built (its pictures loaded, not timed)
// and its first frame drawn whole, which makes whatever a frame needs that the loads did not (resampled copies of
// the layers, halvings, the frame buffer). Prints the median of fresh starts per scene and size.
//     bench_first_frame [--sizes WxH,WxH,...] [--reps N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench/support/bench_stage.h"
#include "bench/support/frame_sizes.h"
#include "Classes/Dreesup_View.h"
#include "Classes/HelloWorld.h"
#include "Classes/Level_Screen.h"
#include "Classes/LoadingScreen.h"
#include "Classes/MakeUp_Girl.h"
#include "Classes/Spa_Girl.h"
#include "engine/platform/director.h"

using namespace lume;

namespace {

constexpr int kDefaultReps = 9;

struct SceneStart {
    const char* name;
    std::function<void(Size)> start;  // a fresh director running the scene, its first frame not yet drawn
};

template <class L>
SceneStart scene(const char* name) {
    return {name, [](Size pixels) { bench::startScene<L>(pixels); }};
}

double firstFrameMs(const SceneStart& s, Size pixels, int reps) {
    std::vector<double> ms;
    for (int r = 0; r < reps; ++r) {
        s.start(pixels);
        const auto t0 = std::chrono::steady_clock::now();
        Director::getInstance()->drawFrame();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<bench::FrameSize> sizes = bench::defaultFrameSizes();
    int reps = kDefaultReps;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--sizes") == 0 && i + 1 < argc) {
            sizes = bench::parseSizes(argv[0], argv[++i]);
        } else if (std::strcmp(argv[i], "--reps") == 0 && i + 1 < argc) {
            reps = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: %s [--sizes WxH,WxH,...] [--reps N]\n", argv[0]);
            return 2;
        }
    }
    const std::vector<SceneStart> scenes = {scene<LoadingScreen>("loading"), scene<HelloWorld>("home"),
                                            scene<Level_Screen>("chooser"),  scene<Spa_Girl>("spa"),
                                            scene<MakeUp_Girl>("makeup"),    scene<Dreesup_View>("dress-up")};
    std::printf("first frame, ms (median of %d fresh starts)\n%-11s", reps, "size");
    for (const SceneStart& s : scenes) std::printf(" %9s", s.name);
    std::printf("\n");
    for (const bench::FrameSize& fs : sizes) {
        char label[32];
        std::snprintf(label, sizeof label, "%dx%d", fs.width, fs.height);
        std::printf("%-11s", label);
        for (const SceneStart& s : scenes) {
            std::printf(" %9.2f", firstFrameMs(s, Size(static_cast<float>(fs.width), static_cast<float>(fs.height)),
                                               reps));
            std::fflush(stdout);
        }
        std::printf("\n");
    }
    Director::reset();
    return 0;
}
