#!/usr/bin/env bash
# Without a display the desktop host says to use --headless and exits with status 1, without hanging:
# whether SDL finds no driver at all (x11 named, no X server) or settles for its invisible "offscreen" one.
set -uo pipefail
starlume="$1"
failed=0
for driver in x11 ""; do
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ${driver:+SDL_VIDEODRIVER=$driver} \
        SDL_AUDIODRIVER=dummy timeout 30 "$starlume" 2>&1)
  status=$?
  echo "SDL_VIDEODRIVER='$driver': status $status: $out"
  [ "$status" -eq 1 ] || { echo "FAIL: exit status $status, expected 1" >&2; failed=1; }
  grep -q -- "--headless" <<<"$out" || { echo "FAIL: the message does not name --headless" >&2; failed=1; }
done
exit "$failed"
