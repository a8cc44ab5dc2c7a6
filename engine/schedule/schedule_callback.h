// What a timer runs: nodes hand these to the scheduler.
#pragma once
#include <functional>

namespace lume {

// The float is the time since the callback last ran (or since it was scheduled).
using ScheduleCallback = std::function<void(float)>;

}  // namespace lume
