// Fuzzes the headless script parser: any text parses or fails with a line-numbered reason, and what parses stays
// within the runner's limits, so the runner's frame counts and the renderer's numbers cannot overflow.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "hosts/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<lume::ScriptCommand> commands;
    std::string error;
    if (!lume::parseScript(text, commands, error)) {
        if (error.rfind("script line ", 0) != 0 || error.size() > 200) __builtin_trap();  // named, and short
        return 0;
    }
    using K = lume::ScriptCommand::Kind;
    for (const lume::ScriptCommand& c : commands) {
        const bool timed = c.kind == K::Wait || c.kind == K::Drag;
        const bool point = c.kind >= K::Down && c.kind <= K::Tap;
        const int numbers = c.kind == K::Wait ? 1 : c.kind == K::Drag ? 5 : point ? 2 : 0;
        for (int i = 0; i < numbers; ++i) {
            const float v = c.args[i];
            if (!std::isfinite(v)) __builtin_trap();
            if (timed && i == numbers - 1) {
                if (v < 0 || v > lume::kMaxScriptSeconds) __builtin_trap();
                const int frames = lume::framesFor(v);
                if (frames < 0 || frames > lume::framesFor(lume::kMaxScriptSeconds)) __builtin_trap();
            } else if (std::fabs(v) > lume::kMaxScriptCoordinate) {
                __builtin_trap();
            }
        }
        if (c.kind == K::Drag) {
            const lume::Vec2 from{c.args[0], c.args[1]}, to{c.args[2], c.args[3]};
            const int n = std::max(1, lume::framesFor(c.args[4]));
            if (!(lume::dragPoint(from, to, n, n) == to)) __builtin_trap();
        }
    }
    return 0;
}
