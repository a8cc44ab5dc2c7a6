#!/usr/bin/env bash
# A long monkey under the sanitizers: scripts/monkey.sh [EVENTS (default 1000000)] [SEED (default: the time)].
# The browser build's monkey, random touches on the page in headless Chromium with no console error and flat
# memory: scripts/monkey.sh web [SECONDS (default 300)] [SEED (default: the time)].
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = web ]; then
  seconds="${2:-300}"
  seed="${3:-$(date +%s)}"
  scripts/web.sh build
  echo "monkey: $seconds s of the web build from seed $seed"
  exec /usr/bin/python3 tests/web/monkey_checks.py build/web/site --seconds "$seconds" --seed "$seed"
fi
events="${1:-1000000}"
seed="${2:-$(date +%s)}"
scripts/deps.sh
cmake --preset asan >/dev/null
cmake --build --preset asan --target starlume
export SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=1
echo "monkey: $events events from seed $seed under the sanitizers"
exec build/asan/hosts/starlume --monkey "$events" --seed "$seed"
