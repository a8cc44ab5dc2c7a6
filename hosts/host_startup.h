// The start-up every host shares: files, the frame size, the game's init hook, then launch.
#pragma once
#include "engine/base/log.h"
#include "hosts/host_options.h"

namespace lume {

// Frame size in pixels as the host's surface has it (window or headless frame).
// Returns false (with the reason logged) when the game did not launch.
bool startGame(const HostOptions& options, int framePixelsWide, int framePixelsHigh);

// Ends the game: releases every scene, texture and timer.
void stopGame();

// Each line on standard output, flushed at once, so whoever reads the output sees it as it happens.
LogSink standardOutputLines();

}  // namespace lume
