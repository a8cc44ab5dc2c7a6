// Where a scene change leads: the one place that knows every scene, so scenes open each other by name
// instead of including each other.
#pragma once
#include <cstdint>

namespace lume {
class Scene;
}

namespace nav {

enum class Destination { Home, Chooser, Spa, Makeup, Dressup, Loading };

// A fresh scene of that kind: every scene change builds its target anew.
lume::Scene* build(Destination to);
// Replaces the running scene with a fresh one through a fade of the given length (through black); nothing when
// a scene change has been asked for already in this frame.
void open(Destination to, float fadeSeconds);
// What the loading screen opens for a LEVEL: 0 the home screen, 1 the spa, 2 the makeup, any other the dress-up.
Destination forLevel(std::int32_t level);

}  // namespace nav
