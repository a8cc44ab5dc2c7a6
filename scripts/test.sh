#!/usr/bin/env bash
# Installs what is missing, builds a preset (debug unless named: debug, asan, release, clang) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
scripts/deps.sh
export SDL_AUDIODRIVER=dummy
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset" -j "$(nproc)" --no-tests=error
