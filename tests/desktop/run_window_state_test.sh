#!/usr/bin/env bash
# The window remembers where it was left under Xvfb: moved and resized, then ended, it opens there the next
# time; a corrupt state file is one warning and the default window, and a good file is written at the end.
# Usage: run_window_state_test.sh STARLUME PNG_CHECK WORKDIR
set -euo pipefail
starlume="$1"; check="$2"; work="$3"

if [ "${4:-}" != "--inside-display" ]; then
  rm -rf "$work"; mkdir -p "$work/writable"
  source "$(dirname "$0")/inside_display.sh"
  run_inside_display 60 "$work" "$starlume" "$check" "$work"
fi
source "$(dirname "$0")/window_steps.sh"

state="$work/config/starlume/window"
geometry() { xdotool getwindowgeometry "$window" | tr -d '\n'; }
placed() { [[ "$(geometry)" == *"Position: "$1" "*"Geometry: $2"* ]]; }  # $1 may be a pattern
until_placed() {
  for _ in $(seq 50); do placed "$1" "$2" && return 0; sleep 0.1; done
  fail "the window is at $(geometry), expected $1 and $2 $3"
}

start_game --writable "$shots"
until_placed "*" 576x768 "at the first start"
xdotool windowsize "$window" 480 640 windowmove "$window" 40 20
until_placed 40,20 480x640 "after moving it"
end_game
grep -qx "position 40 20" "$state" && grep -qx "size 480 640" "$state" && grep -qx "fullscreen 0" "$state" ||
  fail "the window state was not saved: $(cat "$state" 2>&1)"

start_game --writable "$shots"
until_placed 40,20 480x640 "in the second run"
end_game

printf 'size lots\n' >"$state"
start_game --writable "$shots"
until_placed "*" 576x768 "with a corrupt state file"
end_game
[ "$(grep -c "window state .* is unusable" "$stderr")" -eq 1 ] || fail "expected one warning: $(cat "$stderr")"
grep -qx "size 576 768" "$state" || fail "the corrupt state file was not replaced: $(cat "$state")"
echo "window state test passed"
