// The headless script language: one command per line, parsed before anything runs.
#pragma once
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace lume {

struct ScriptCommand {
    enum class Kind { Wait, Down, Move, Up, Cancel, Tap, Drag, KeyBack, Pause, Resume, Shot, Dump, Quit };
    Kind kind = Kind::Wait;
    int line = 0;
    float args[5] = {0, 0, 0, 0, 0};  // wait: seconds; down..tap: x y; drag: x1 y1 x2 y2 seconds
    std::string file;                 // shot
};

// Blank lines and comments give no command. False with error naming the line for a malformed one.
bool parseScript(const std::string& text, std::vector<ScriptCommand>& out, std::string& error);

// Frames a duration takes on the virtual clock: round(seconds * 60).
int framesFor(float seconds);

// The k-th of n moves of a drag (1 <= k <= n): evenly along the line, the last exactly at the end.
Vec2 dragPoint(Vec2 from, Vec2 to, int k, int n);

}  // namespace lume
