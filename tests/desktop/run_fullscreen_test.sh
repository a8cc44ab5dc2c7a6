#!/usr/bin/env bash
# The window under Xvfb with a window manager (fullscreen is the window manager's to grant): F11 fills the
# 800 x 800 screen with the frame letterboxed in it (the bars show the scene's backdrop, not black), Alt+Enter brings the window back; the window carries the
# game's icon; without --writable, F12 saves into the player's data folder, made on first use.
# Usage: run_fullscreen_test.sh STARLUME PNG_CHECK WORKDIR
set -euo pipefail
starlume="$1"; check="$2"; work="$3"

if [ "${4:-}" != "--inside-display" ]; then
  rm -rf "$work"; mkdir -p "$work/home"
  source "$(dirname "$0")/inside_display.sh"
  run_inside_display 60 "$work" "$starlume" "$check" "$work"
fi

screen=800x800; window_size=576x768
bar_px=90          # the letterbox bars of a 600 x 800 frame on the 800 x 800 screen are 100 px wide
data="$work/data/starlume"

source "$(dirname "$0")/window_steps.sh"
# Runs the command until it succeeds, for at most ten seconds (a loaded 2-core machine is slow): a window takes
# its new size when the manager grants it, the game draws the new size a frame or two later, and it names its
# icon and makes its data folder as it launches, just after the window opens.
eventually() { for _ in $(seq 100); do "$@" && return 0; sleep 0.1; done; return 1; }
geometry() { xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p'; }
sized() { [ "$(geometry)" = "$1" ]; }
until_size() { eventually sized "$1" || fail "the window is $(geometry), expected $1 after $2"; }
has_icon() { xprop -id "$window" _NET_WM_ICON | grep -q "Icon (48 x 48)"; }

openbox --sm-disable >/dev/null 2>&1 &
helpers+=($!)
# A window mapped while the manager is still starting is never managed: wait until it says it is there.
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
eventually wm_ready || fail "the window manager did not start"
start() { HOME="$work/home" XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy start_game; }

start
until_size "$window_size" "opening"
eventually has_icon || fail "the window has no 48 x 48 icon"
eventually test -d "$data" || fail "the data folder $data was not made"

# The screen as it is now, cut into the two bar strips and the middle.
grab() {
  /usr/bin/import -window root "$work/fullscreen.png"
  /usr/bin/convert "$work/fullscreen.png" -crop "${bar_px}x800+0+0" +repage "$work/left_bar.png"
  /usr/bin/convert "$work/fullscreen.png" -crop "${bar_px}x800+$((800 - bar_px))+0" +repage "$work/right_bar.png"
  /usr/bin/convert "$work/fullscreen.png" -crop "400x800+200+0" +repage "$work/middle.png"
}
# The bars are lit too, with the backdrop softened: no black on the screen.
letterboxed() { grab && lit "$work/middle.png" && lit "$work/left_bar.png" && lit "$work/right_bar.png"; }

xdotool key F11
until_size "$screen" "F11"
if ! eventually letterboxed; then
  lit "$work/middle.png" || fail "the fullscreen frame is black"
  fail "the fullscreen frame has black bars"
fi

xdotool keydown alt key Return keyup alt
until_size "$window_size" "Alt+Enter"

xdotool key F12
eventually test -f "$data/screenshot-1.png" || fail "F12 did not save into the data folder $data"
grep -qF "[file] screenshot-1.png" "$work/stdout" || fail "the screenshot was not traced"

xdotool key F11
until_size "$screen" "F11 again"
end_game
grep -qx "fullscreen 1" "$work/config/starlume/window" || fail "fullscreen was not remembered"
grep -qx "size $(tr x ' ' <<<"$window_size")" "$work/config/starlume/window" || fail "the window's own size was lost"
start
until_size "$screen" "starting where the last run was left"
end_game
echo "fullscreen test passed"
