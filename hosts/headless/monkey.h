// The monkey: seeded random input across every scene of the game, to shake out crashes, leaks and stuck state.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "hosts/host_options.h"

namespace lume {

struct MonkeyReport {
    std::uint64_t seed = 0;
    long long events = 0;  // input events sent (touch phases, keys, background, foreground, shots)
    long long frames = 0;
    int restarts = 0;      // the game asked to end (the back key at home) and was launched again
    int errors = 0;        // engine error lines: valid input should never cause one
    std::map<std::string, long long> eventsByScene;  // the class of the running scene's layer
};

// Runs options.monkeyEvents events from options.seed on the virtual clock; the same seed sends the same events.
// False when the game did not launch.
bool runMonkey(const HostOptions& options, MonkeyReport& report);

// "monkey: seed S, E events, F frames, R restarts, N errors; scenes visited (K): A=n B=m ..."
std::string describe(const MonkeyReport& report);

}  // namespace lume
