#!/usr/bin/env bash
# A long monkey under the sanitizers: scripts/monkey.sh [EVENTS (default 1000000)] [SEED (default: the time)].
set -euo pipefail
cd "$(dirname "$0")/.."
events="${1:-1000000}"
seed="${2:-$(date +%s)}"
scripts/deps.sh
cmake --preset asan >/dev/null
cmake --build --preset asan --target starlume
export SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=1
echo "monkey: $events events from seed $seed under the sanitizers"
exec build/asan/hosts/starlume --monkey "$events" --seed "$seed"
