#!/usr/bin/env bash
# Without a display the desktop host says to use --headless and exits with status 1, without hanging.
set -uo pipefail
starlume="$1"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 timeout 30 "$starlume" 2>&1)
status=$?
echo "$out"
[ "$status" -eq 1 ] || { echo "FAIL: exit status $status, expected 1" >&2; exit 1; }
grep -q -- "--headless" <<<"$out" || { echo "FAIL: the message does not name --headless" >&2; exit 1; }
