#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: with no preset named, the debug build with GCC, the
# clang build (sanitizers, and the fuzzers briefly) and the web version played in headless Chromium; or one
# preset: debug, asan, release, clang.
set -euo pipefail
cd "$(dirname "$0")/.."
presets=("$@")
[ $# -gt 0 ] || presets=(debug clang)
scripts/deps.sh
export SDL_AUDIODRIVER=dummy
for preset in "${presets[@]}"; do
  extra=()
  # The image fuzzer builds libpng in when its source can be had (without it, it fuzzes the system's).
  if [ "$preset" = clang ]; then extra=(-DSTARLUME_FUZZ_LIBPNG_SOURCE="$(scripts/fuzz-deps.sh || true)"); fi
  cmake --preset "$preset" "${extra[@]}"
  cmake --build --preset "$preset"
  ctest --preset "$preset" -j "$(nproc)" --no-tests=error
done
if [ $# -eq 0 ]; then
  scripts/web.sh test
  # A short browser monkey (a few minutes: scripts/monkey.sh web).
  /usr/bin/python3 tests/web/monkey_checks.py build/web/site --seconds 30
fi
