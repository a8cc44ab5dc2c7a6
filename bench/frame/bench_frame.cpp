// What a frame costs at each screen size, measured against two yardsticks of the same size in the same run: one
// full-frame pixman OVER (a 50 %-alpha source over an opaque frame) and one memcpy of the frame. Scenes: the spa
// with a tool stroke, with every layer, and idle (only the more control pulses), the chooser's strip scrolled by a
// finger, the chooser fading into itself (the whole frame under a changing black, the letterbox too), and the makeup
// painting with a catalogue open. Prints one table of medians and ratios to OVER, with the
// pixman draws and the share of the frame redrawn (what changed) per frame, and the medians of the first and the
// second half of the measured frames apart (the spa's mask fades and its sparkle runs in the first). The makeup's
// snapshot runs again and again: the picture taken, the white flash fading over the scene, the panel springing up, cancelled, shrinking.
//     bench_frame [--sizes WxH,WxH,...] [--reps N] [--frame NAME]   (NAME: one row, e.g. "spa idle")
#include <pixman.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_stage.h"
#include "bench/support/frame_sizes.h"
#include "bench/support/scratch_folder.h"
#include "Classes/GameState.h"
#include "Classes/HelloWorld.h"
#include "Classes/Level_Screen.h"
#include "Classes/MakeUp_Girl.h"
#include "Classes/Spa_Girl.h"
#include "engine/base/file_utils.h"
#include "engine/base/log.h"
#include "engine/input/touch.h"
#include "engine/platform/director.h"
#include "engine/platform/glview.h"
#include "engine/platform/transition.h"
#include "engine/render/image_writer.h"
#include "engine/render/pixel_rows.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/table_view.h"

using namespace lume;

namespace {

constexpr float kFrame = bench::kFrameSeconds;
constexpr double kMinBatchSeconds = 0.02;  // each repetition runs at least this long
constexpr int kDefaultReps = 7;
constexpr int kWarmUpFrames = 120;
constexpr int kMeasuredFrames = 240;  // four seconds of the game, timed frame by frame
constexpr float kFadeSeconds = 1.0f;   // the game's scene changes
constexpr int kEyebrowGridTag = 102;
const Vec2 kEyebrowTool{170, 82};
const Vec2 kSpaTools[] = {Vec2(230, 80), Vec2(385, 53), Vec2(595, 55)};  // scrubber, shower, towel
// The makeup's camera, and the panel's cancel button once the panel has grown (design points). A snapshot's
// round: the tap, the flash and the panel (0.6 s), a rest, cancel, the panel shrinking and the camera coming back.
const Vec2 kMakeupCamera{710, 870};
const Vec2 kPanelCancel{638, 856};
constexpr long kSnapshotRoundFrames = 150;
constexpr long kSnapshotCancelFrame = 80;

using bench::FrameSize;

double seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Median seconds per call of step: batches long enough to time, repeated.
double medianSeconds(const std::function<void()>& step, int reps) {
    int batch = 1;
    for (;;) {
        const double t0 = seconds();
        for (int i = 0; i < batch; ++i) step();
        if (seconds() - t0 >= kMinBatchSeconds) break;
        batch *= 2;
    }
    std::vector<double> per;
    for (int r = 0; r < reps; ++r) {
        const double t0 = seconds();
        for (int i = 0; i < batch; ++i) step();
        per.push_back((seconds() - t0) / batch);
    }
    std::sort(per.begin(), per.end());
    return per[per.size() / 2];
}

// The yardsticks: one OVER of a 50 %-alpha picture over an opaque frame, and one copy of the frame.
struct Yardsticks {
    double over = 0, copy = 0;
};

Yardsticks measureYardsticks(FrameSize s, int reps) {
    const std::size_t n = static_cast<std::size_t>(s.width) * s.height;
    std::vector<std::uint32_t> src(n), dst(n, 0xff203040u);
    for (std::size_t i = 0; i < n; ++i) src[i] = 0x80000000u | ((i * 2654435761u) & 0x007f7f7fu);
    pixman_image_t* srcImage =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, s.width, s.height, src.data(), s.width * 4);
    pixman_image_t* dstImage =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, s.width, s.height, dst.data(), s.width * 4);
    Yardsticks y;
    y.over = medianSeconds([&] {
        pixman_image_composite32(PIXMAN_OP_OVER, srcImage, nullptr, dstImage, 0, 0, 0, 0, 0, 0, s.width, s.height);
    }, reps);
    std::vector<std::uint32_t> copy(n);
    y.copy = medianSeconds([&] {
        std::memcpy(copy.data(), dst.data(), n * 4);
        asm volatile("" : : "r"(copy.data()) : "memory");
    }, reps);
    pixman_image_unref(srcImage);
    pixman_image_unref(dstImage);
    return y;
}

// A fresh director at the frame size running the scene; returns the scene's layer.
template <class L>
L* start(FrameSize s) {
    return bench::startScene<L>(Size(static_cast<float>(s.width), static_cast<float>(s.height)));
}

// A point of a stroke that sweeps the face in a slow ellipse.
Vec2 facePoint(long k, Vec2 centre, Vec2 radius) {
    const double a = static_cast<double>(k) * 0.05;
    return {static_cast<float>(centre.x + radius.x * std::cos(a)),
            static_cast<float>(centre.y + radius.y * std::sin(a * 0.7))};
}

// The frames of one or more runs of a scene, each frame timed alone.
struct Measured {
    std::vector<double> times;  // seconds, in the order run
    double composites = 0;      // pixman draws, summed over the frames
    double redrawn = 0;         // share of the frame's pixels redrawn, summed over the frames
};

// The median of a run of frame times, and a percentile of them: the 95th is the busy frames of a scene that rests
// in between.
double percentile(std::vector<double> times, int percent) {
    if (times.empty()) return 0;
    std::sort(times.begin(), times.end());
    return times[times.size() * percent / 100];
}

// Runs warm-up frames, then times a fixed run of frames one by one: the same frames of the scene whatever the
// machine's speed (a batch sized by time would measure a scene at another moment of its sparkles and steam on a
// faster machine). Each frame is step() (input), the frame's logic and its drawing.
Measured measureFrames(const std::function<void()>& step) {
    Director* d = Director::getInstance();
    auto frame = [&] {
        step();
        d->mainLoop(kFrame);
        d->drawFrame();
    };
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
    Measured m;
    const unsigned long long before = d->getRenderer().compositeCount();
    const Size px = d->getWinSizeInPixels();
    for (int i = 0; i < kMeasuredFrames; ++i) {
        const double t0 = seconds();
        frame();
        m.times.push_back(seconds() - t0);
        for (const Rect& r : d->frameDamage()) m.redrawn += r.size.width * r.size.height / (px.width * px.height);
    }
    m.composites = static_cast<double>(d->getRenderer().compositeCount() - before);
    return m;
}

struct Row {
    const char* name;
    std::function<Measured(FrameSize)> run;
};

// A spa tool taken from its tray and moved over the face one move a frame, measured, then put down.
Measured strokeWithTool(Spa_Girl* spa, int touchId, Vec2 tool, Vec2 centre, Vec2 reach) {
    Event event(Event::Type::Touch);
    RefPtr<Touch> touch(Touch::create(touchId, tool));
    spa->onTouchBegan(touch.get(), &event);
    long k = 0;
    const Measured m = measureFrames([&] {
        touch->moveTo(facePoint(k++, centre, reach));
        spa->onTouchMoved(touch.get(), &event);
    });
    spa->onTouchEnded(touch.get(), &event);
    return m;
}

Measured spaStroke(FrameSize s) {
    return strokeWithTool(start<Spa_Girl>(s), 0, kSpaTools[0], Vec2(395, 491), Vec2(180, 220));
}

// The shower alone over the face, after tool 1 has opened the canvas: its tall spray moves over a still face.
Measured spaShower(FrameSize s) {
    Spa_Girl* spa = start<Spa_Girl>(s);
    Event event(Event::Type::Touch);
    RefPtr<Touch> scrub(Touch::create(0, kSpaTools[0]));
    spa->onTouchBegan(scrub.get(), &event);
    for (long k = 0; k < kWarmUpFrames; ++k) {
        scrub->moveTo(facePoint(k, Vec2(395, 491), Vec2(180, 220)));
        spa->onTouchMoved(scrub.get(), &event);
    }
    spa->onTouchEnded(scrub.get(), &event);
    return strokeWithTool(spa, 1, kSpaTools[1], Vec2(420, 560), Vec2(150, 160));
}

// Tool 1, the shower and the towel held together, the steam in view and a sparkle running.
Measured spaAllLayers(FrameSize s) {
    Spa_Girl* spa = start<Spa_Girl>(s);
    Event event(Event::Type::Touch);
    RefPtr<Touch> touch(Touch::create(0, kSpaTools[0]));
    for (Vec2 tool : kSpaTools) {
        touch->moveTo(tool);
        spa->onTouchBegan(touch.get(), &event);
    }
    long k = 0;
    bool sparkled = false;
    const Measured m = measureFrames([&] {
        if (!sparkled && k == kWarmUpFrames - 1) {
            spa->show_particle();
            sparkled = true;
        }
        touch->moveTo(facePoint(k++, Vec2(395, 491), Vec2(180, 220)));
        spa->onTouchMoved(touch.get(), &event);
    });
    spa->onTouchEnded(touch.get(), &event);
    return m;
}

// The title screen after its controls popped in: the girl sways, the glow fades in and out, the title breathes.
Measured title(FrameSize s) {
    start<HelloWorld>(s);
    return measureFrames([] {});
}

Measured spaIdle(FrameSize s) {
    start<Spa_Girl>(s);
    return measureFrames([] {});
}

// A finger drags the chooser's strip back and forth across the screen, one move a frame.
Measured chooserScroll(FrameSize s) {
    start<Level_Screen>(s);
    Director* d = Director::getInstance();
    for (int i = 0; i < kWarmUpFrames; ++i) d->mainLoop(kFrame);  // the intro settles
    d->queueTouchBegan(0, Vec2(700, 300));
    long k = 0;
    constexpr int kSweepFrames = 60;
    return measureFrames([&] {
        const long phase = k++ % (2 * kSweepFrames);
        const float t = static_cast<float>(phase < kSweepFrames ? phase : 2 * kSweepFrames - phase) / kSweepFrames;
        d->queueTouchMoved(0, Vec2(700 - 500 * t, 300));
    });
}

// The chooser fading into a new chooser, again and again: every frame draws the whole frame, the letterbox's bars
// too, under a changing black.
Measured chooserFade(FrameSize s) {
    start<Level_Screen>(s);
    Director* d = Director::getInstance();
    return measureFrames([d] {
        if (!d->isInTransition()) d->replaceScene(TransitionFade::create(kFadeSeconds, Level_Screen::createScene()));
    });
}

// The eyebrow catalogue open in the side panel and the finger painting one move a frame.
Measured makeupPaint(FrameSize s) {
    MakeUp_Girl* makeup = start<MakeUp_Girl>(s);
    Director* d = Director::getInstance();
    Event event(Event::Type::Touch);
    RefPtr<Touch> touch(Touch::create(0, kEyebrowTool));
    makeup->onTouchBegan(touch.get(), &event);  // the catalogue slides in over the next second
    for (int i = 0; i < 80; ++i) d->mainLoop(kFrame);
    auto* grid = static_cast<TableView*>(makeup->getChildByTag(kEyebrowGridTag));
    makeup->tableCellTouched(grid, grid->cellAtIndex(1));
    long k = 0;
    const Measured m = measureFrames([&] {
        touch->moveTo(facePoint(k++, Vec2(370, 480), Vec2(170, 200)));
        makeup->onTouchMoved(touch.get(), &event);
    });
    makeup->onTouchEnded(touch.get(), &event);
    return m;
}

// Snapshots in the makeup, one round after another (the measured frames are mostly the flash, the panel's growth
// and its shrinking); the pictures go to a folder of their own, removed afterwards.
Measured snapshot(FrameSize s) {
    const bench::ScratchFolder folder("starlume-bench-frame-snapshot");
    bench::startScene<MakeUp_Girl>(Size(static_cast<float>(s.width), static_cast<float>(s.height)),
                                   folder.writable());
    Director* d = Director::getInstance();
    for (int i = 0; i < kWarmUpFrames; ++i) d->mainLoop(kFrame);  // the scene has come in
    long k = 0;
    const Measured m = measureFrames([&] {
        const long at = k++ % kSnapshotRoundFrames;
        if (at != 0 && at != kSnapshotCancelFrame) return;
        const Vec2 p = at == 0 ? kMakeupCamera : kPanelCancel;
        d->queueTouchBegan(0, p);
        d->queueTouchEnded(0, p);
    });
    d->getImageWriter().finishAll();
    Director::reset();
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<FrameSize> sizes = bench::defaultFrameSizes();
    int reps = kDefaultReps;
    std::string only;  // one frame's name, to profile it alone
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--sizes") && i + 1 < argc) {
            sizes = bench::parseSizes("bench_frame", argv[++i]);
        } else if (!std::strcmp(argv[i], "--frame") && i + 1 < argc) {
            only = argv[++i];
        } else if (!std::strcmp(argv[i], "--reps") && i + 1 < argc) {
            reps = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: bench_frame [--sizes WxH,WxH,...] [--reps N] [--frame NAME]\n");
            return 2;
        }
    }
    const Row rows[] = {{"title", title},
                        {"spa stroke", spaStroke},
                        {"spa all layers", spaAllLayers},
                        {"spa shower", spaShower},
                        {"spa idle", spaIdle},
                        {"chooser scroll", chooserScroll},
                        {"chooser fade", chooserFade},
                        {"makeup paint", makeupPaint},
                        {"snapshot", snapshot}};
    // Every repetition of a scene's run past the default's is a fresh scene measuring the same frames, so the figure
    // is that of the same moments of the game whatever --reps asks.
    const int runs = std::max(1, reps / kDefaultReps);
    std::printf("row kernels: %s\n", lume::rows::kernelName());
    std::printf("%-11s %-16s %10s %8s %8s %10s %9s %10s %10s %10s\n", "size", "frame", "median", "x OVER", "x memcpy",
                "draws", "redrawn", "p95", "1st half", "2nd half");
    for (FrameSize s : sizes) {
        const Yardsticks y = measureYardsticks(s, reps);
        char size[32];
        std::snprintf(size, sizeof size, "%dx%d", s.width, s.height);
        std::printf("%-11s %-16s %8.3fms %8.2f %8.2f %10s\n", size, "pixman OVER", y.over * 1e3, 1.0,
                    y.over / y.copy, "1");
        std::printf("%-11s %-16s %8.3fms %8.2f %8.2f %10s\n", size, "memcpy", y.copy * 1e3, y.copy / y.over, 1.0,
                    "-");
        for (const Row& row : rows) {
            if (!only.empty() && only != row.name) continue;
            Measured all;
            std::vector<double> halves[2];
            for (int r = 0; r < runs; ++r) {
                const Measured m = row.run(s);
                all.times.insert(all.times.end(), m.times.begin(), m.times.end());
                const auto middle = m.times.begin() + static_cast<std::ptrdiff_t>(m.times.size() / 2);
                halves[0].insert(halves[0].end(), m.times.begin(), middle);
                halves[1].insert(halves[1].end(), middle, m.times.end());
                all.composites += m.composites;
                all.redrawn += m.redrawn;
            }
            const double frames = static_cast<double>(all.times.size());
            const double median = percentile(all.times, 50);
            std::printf("%-11s %-16s %8.3fms %8.2f %8.2f %10.1f %8.1f%% %8.3fms %8.3fms %8.3fms\n", size, row.name,
                        median * 1e3, median / y.over, median / y.copy, all.composites / frames,
                        all.redrawn / frames * 100, percentile(all.times, 95) * 1e3,
                        percentile(halves[0], 50) * 1e3, percentile(halves[1], 50) * 1e3);
        }
        std::fflush(stdout);
    }
    Director::reset();
    return 0;
}
