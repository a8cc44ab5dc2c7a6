// Peak memory and cold start of the game itself: runs the headless program through paths that visit every scene,
// at each screen size, and prints per size and path the peak resident memory and the time from starting the
// process to its first frame drawn. Each run is a fresh process, so what is measured is what a player's run holds.
// The snapshot paths take 10 and 400 pictures in one makeup visit: what the 400 hold beyond the 10 is memory that
// grows with use.
//     bench_memory [--sizes WxH,WxH,...] [--paths NAME,NAME,...] [--reps N] [--game FILE]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/frame_sizes.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDefaultReps = 3;
// Put before a path's own commands: one frame, then a line the program prints once that frame is drawn.
constexpr const char* kFirstFrameMark = "wait 0.0167\ndump\n";
constexpr const char* kDumpPrefix = "[dump]";

struct Path {
    std::string name, script;
    std::string text;  // the commands themselves, for a path made here instead of read from script
};

// Into the makeup from the chooser, then count snapshots, each closed with the panel's cancel button.
std::string snapshotsInOneVisit(int count) {
    std::string text = "wait 13\ntap 600 450\nwait 2.5\ndrag 700 300 200 300 0.5\nwait 3\ntap 450 512\nwait 1.5\n";
    for (int i = 0; i < count; ++i) text += "tap 710 870\nwait 0.8\ntap 639 856\nwait 0.8\n";
    return text;
}

// The e2e sessions, each a player's visit of a scene or two, one run through every scene, and many snapshots.
std::vector<Path> defaultPaths() {
    const std::string e2e = STARLUME_BENCH_E2E_SCRIPTS;
    return {{"spa_session", e2e + "/spa_session.script", {}},
            {"makeup_session", e2e + "/makeup_session.script", {}},
            {"dressup_session", e2e + "/dressup_session.script", {}},
            {"snapshot_forward", e2e + "/snapshot_forward.script", {}},
            {"every_scene", STARLUME_BENCH_MEMORY_SCRIPTS "/every_scene.script", {}},
            {"snapshots_10", {}, snapshotsInOneVisit(10)},
            {"snapshots_400", {}, snapshotsInOneVisit(400)}};
}

struct Run {
    bool ok = false;
    double firstFrameMs = 0;
    double peakMb = 0;
};

double now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// One run of the game through script in a folder of its own (its writable folder, where its shots land).
Run runOnce(const std::string& game, const Path& path, bench::FrameSize size) {
    Run run;
    char folderName[] = "/tmp/bench_memory_XXXXXX";
    if (!mkdtemp(folderName)) {
        std::perror("bench_memory: mkdtemp");
        return run;
    }
    const fs::path folder = folderName;
    std::stringstream text;
    text << kFirstFrameMark;
    if (path.script.empty()) {
        text << path.text;
    } else {
        std::ifstream in(path.script);
        if (!in) {
            std::fprintf(stderr, "bench_memory: cannot read the script %s\n", path.script.c_str());
            fs::remove_all(folder);
            return run;
        }
        text << in.rdbuf();
    }
    std::ofstream(folder / "run.script") << text.str();
    const std::string sizeArg = std::to_string(size.width) + "x" + std::to_string(size.height);
    const std::string scriptArg = (folder / "run.script").string();
    int out[2];
    if (pipe(out) != 0) {
        std::perror("bench_memory: pipe");
        return run;
    }
    const double start = now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        if (chdir(folderName) != 0) _exit(127);
        std::freopen("/dev/null", "w", stderr);
        execl(game.c_str(), game.c_str(), "--headless", "--size", sizeArg.c_str(), "--writable", folderName,
              "--script", scriptArg.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::FILE* lines = fdopen(out[0], "r");
    char line[4096];
    bool marked = false;
    while (std::fgets(line, sizeof line, lines)) {
        if (!marked && std::strncmp(line, kDumpPrefix, std::strlen(kDumpPrefix)) == 0) {
            run.firstFrameMs = (now() - start) * 1e3;
            marked = true;
        }
    }
    std::fclose(lines);
    int status = 0;
    rusage usage{};
    if (pid > 0 && wait4(pid, &status, 0, &usage) == pid) {
        run.ok = marked && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    return run;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::vector<std::string> splitNames(const std::string& text) {
    std::vector<std::string> names;
    std::stringstream s(text);
    for (std::string name; std::getline(s, name, ',');)
        if (!name.empty()) names.push_back(name);
    return names;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<bench::FrameSize> sizes = bench::defaultFrameSizes();
    std::vector<Path> paths = defaultPaths();
    int reps = kDefaultReps;
    std::string game = STARLUME_BENCH_GAME;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--sizes") && i + 1 < argc) {
            sizes = bench::parseSizes("bench_memory", argv[++i]);
        } else if (!std::strcmp(argv[i], "--paths") && i + 1 < argc) {
            const std::vector<std::string> wanted = splitNames(argv[++i]);
            std::erase_if(paths, [&](const Path& p) {
                return std::find(wanted.begin(), wanted.end(), p.name) == wanted.end();
            });
        } else if (!std::strcmp(argv[i], "--reps") && i + 1 < argc) {
            reps = std::max(1, std::atoi(argv[++i]));
        } else if (!std::strcmp(argv[i], "--game") && i + 1 < argc) {
            game = argv[++i];
        } else {
            std::fprintf(stderr,
                         "usage: bench_memory [--sizes WxH,...] [--paths NAME,...] [--reps N] [--game FILE]\n");
            return 2;
        }
    }
    std::printf("%-11s %-18s %12s %16s   (medians of %d runs)\n", "size", "path", "peak RSS", "to first frame",
                reps);
    bool failed = false;
    for (bench::FrameSize s : sizes) {
        char size[32];
        std::snprintf(size, sizeof size, "%dx%d", s.width, s.height);
        double worst = 0;
        for (const Path& p : paths) {
            std::vector<double> peaks, firsts;
            for (int r = 0; r < reps; ++r) {
                const Run run = runOnce(game, p, s);
                if (!run.ok) {
                    std::fprintf(stderr, "bench_memory: %s at %s did not run through (%s)\n", p.name.c_str(), size,
                                 game.c_str());
                    failed = true;
                    break;
                }
                peaks.push_back(run.peakMb);
                firsts.push_back(run.firstFrameMs);
            }
            if (peaks.empty()) continue;
            worst = std::max(worst, median(peaks));
            std::printf("%-11s %-18s %9.1f MB %13.1f ms\n", size, p.name.c_str(), median(peaks), median(firsts));
            std::fflush(stdout);
        }
        std::printf("%-11s %-18s %9.1f MB\n", size, "(largest)", worst);
    }
    return failed ? 1 : 0;
}
