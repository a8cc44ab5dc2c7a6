#!/usr/bin/env bash
# The desktop host under Xvfb: it starts, shows the game in its window, saves an F12 screenshot and closes the
# window by itself (STARLUME_DESKTOP_SELFTEST); the screenshot is the window's size and not all black, and
# neither is the screen while the window is up.
# Usage: run_desktop_test.sh STARLUME PNG_CHECK WORKDIR
set -euo pipefail
starlume="$1"; check="$2"; work="$3"
frames=240          # the self-test's F12 and close come after this many frames (about 4 s at 60 Hz)
screen_polls=12     # look at the screen up to this many times, a quarter of a second apart

if [ "${4:-}" = "--inside-display" ]; then
  # Under Xvfb: run the host, and meanwhile grab the whole screen until the window shows something.
  STARLUME_DESKTOP_SELFTEST=$frames "$starlume" --writable "$work/writable" 2>"$work/stderr" &
  host=$!
  for ((i = 0; i < screen_polls; i++)); do
    sleep 0.25
    /usr/bin/import -window root "$work/screen.png" 2>/dev/null || continue
    "$check" "$work/screen.png" >/dev/null && break
  done
  status=0; wait "$host" || status=$?
  exit "$status"
fi

rm -rf "$work"; mkdir -p "$work/writable"
status=0
timeout 90 xvfb-run -a -s "-screen 0 800x800x24" "$0" "$starlume" "$check" "$work" --inside-display || status=$?
cat "$work/stderr" >&2 || true
if [ "$status" -ne 0 ]; then echo "FAIL: the desktop host exited with status $status" >&2; exit 1; fi

shot="$work/writable/screenshot-1.png"
[ -f "$shot" ] || { echo "FAIL: no screenshot at $shot" >&2; exit 1; }
grep -qF "screenshot saved to $shot" "$work/stderr" || { echo "FAIL: the host did not say where it saved" >&2; exit 1; }

verdict=0; result=$("$check" "$shot") || verdict=$?
echo "desktop screenshot: $result"
case "$result" in 576x768\ *) ;; *) echo "FAIL: expected the default 576x768 window" >&2; exit 1;; esac
if [ "$verdict" -eq 0 ]; then
  # The screenshot comes from the director; the screen shows whether the frame reached the window.
  [ -f "$work/screen.png" ] || { echo "FAIL: could not grab the screen with /usr/bin/import (ImageMagick)" >&2; exit 1; }
  "$check" "$work/screen.png" >/dev/null || { echo "FAIL: the game drew a picture but the screen stayed black" >&2; exit 1; }
  exit 0
fi
[ "$verdict" -eq 1 ] || { echo "FAIL: unreadable screenshot" >&2; exit 1; }
echo "FAIL: the desktop screenshot is all black" >&2
exit 1
