#!/usr/bin/env bash
# The desktop host played by a real X client under Xvfb: xdotool finds the window, presses play, drags the
# chooser's strip, opens the spa and scrubs with the first tool, saves a screenshot with F12, goes back to the
# title, where the back key asks "Leave the game?": Stay keeps the game, Enter on the prompt leaves it. The trace
# says each step reached the game; the screen grabs and the F12 file say it showed.
# Usage: run_desktop_test.sh STARLUME PNG_CHECK WORKDIR
set -euo pipefail
starlume="$1"; check="$2"; work="$3"

if [ "${4:-}" != "--inside-display" ]; then
  rm -rf "$work"; mkdir -p "$work/writable"
  source "$(dirname "$0")/inside_display.sh"
  run_inside_display 90 "$work" "$starlume" "$check" "$work"
fi

# Window pixels of the default 576 x 768 window: design point x 0.75, y counted from the top.
play=(450 430)            # the home screen's play control, design (600, 450)
stay=(213 418)            # the leave prompt's Stay button, design (284, 467)
# Plain places of the prompt, away from its text: its white box, its grey Stay and its pink Leave button.
prompt_colours=("127 310 FFFFFF" "160 418 DDDDDD" "318 418 E85A9B")
strip_right=(525 543)     # on the chooser's strip below the pictures, design (700, 300)
strip_left=(75 543)       # design (100, 300)
spa_picture=(262 384)     # the spa's picture with the strip at its start, design (350, 512)
tool1_icon=(172 708)      # the spa's first tool on its bar, design (230, 80)
face=(187 453 296 438 405 453 240 303 352 303)  # cheeks, nose and chin, design (250, 420) (395, 440) ...

step_ms=15000      # a step may take this long to show in the trace: the loading screen alone takes about 11 s
retry_ms=1500      # an input that lands in a scene fade is dropped; try it again after this long
exit_poll_seconds=0.25  # on the home screen another back key can do no harm, so it is pressed more often
settle_polls=40    # screen grabs, about a tenth of a second apart, until two in a row are the same
stdout="$work/stdout"; stderr="$work/stderr"; shots="$work/writable"

fail() { echo "FAIL: $*" >&2; exit 1; }
game_running() { kill -0 "$game" 2>/dev/null; }
pictures_differ() { "$check" "$1" "$2" >/dev/null; }
pictures_same() { local rc=0; "$check" "$1" "$2" >/dev/null || rc=$?; [ "$rc" -eq 1 ]; }
lit() { "$check" "$1" >/dev/null; }
now_ms() { local t=${EPOCHREALTIME/./}; echo $((10#$t / 1000)); }

# Waits until a line holding TEXT appears in the trace after the last line found, for at most MS
# milliseconds; each wait moves on past its line, so the steps are checked in order.
# await_note does the same with the host's notes on standard error.
found=0; noted=0
await_in() {
  local file="$1" counter="$2" text="$3" ms="${4:-$step_ms}" line deadline
  deadline=$(($(now_ms) + ms))
  while :; do
    line=$(tail -n "+$((${!counter} + 1))" "$file" | grep -n -F -m1 -- "$text" | cut -d: -f1) || true
    if [ -n "$line" ]; then printf -v "$counter" %d $((${!counter} + line)); return 0; fi
    game_running || fail "the game ended before printing '$text'"
    (($(now_ms) < deadline)) || return 1
    sleep 0.05
  done
}
await() { await_in "$stdout" found "$@"; }
await_note() { await_in "$stderr" noted "$@"; }

# Runs the xdotool command until its effect (TEXT) shows in the trace.
until_traced() {
  local text="$1" deadline; shift
  deadline=$(($(now_ms) + step_ms))
  while (($(now_ms) < deadline)); do
    xdotool "$@"
    await "$text" "$retry_ms" && return 0
  done
  fail "'$text' never appeared after: xdotool $*"
}

at() { echo mousemove --window "$window" "$1" "$2"; }

# Down at the first point, through the others, a rest (so the release does not fling), up.
drag_args() {
  local args=($(at "$1" "$2") mousedown 1); shift 2
  while (($#)); do args+=($(at "$1" "$2") sleep 0.05); shift 2; done
  echo "${args[@]}" sleep 0.2 mouseup 1
}

# The window's pixel at (X, Y) as RRGGBB.
pixel() { /usr/bin/convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6; }
shows_prompt() {
  local at
  for at in "${prompt_colours[@]}"; do
    set -- "$1" $at
    [ "$(pixel "$1" "$2" "$3")" = "$4" ] || return 1
  done
}
prompt_grab() {
  for _ in $(seq 50); do
    /usr/bin/import -window "$window" "$work/$1.png"
    [ "$2" = shown ] && shows_prompt "$work/$1.png" && return 0
    [ "$2" = gone ] && ! shows_prompt "$work/$1.png" && return 0
    sleep 0.1
  done
  fail "the leave prompt is not $2 in the $1 grab"
}

# Grabs the screen until it stops changing (a fade is over, a strip has come to rest) and shows something.
settled_grab() {
  local name="$1" previous="$work/grab-previous.png" current="$work/$1.png"
  /usr/bin/import -window root "$previous"
  for ((i = 0; i < settle_polls; i++)); do
    sleep 0.1
    /usr/bin/import -window root "$current"
    if pictures_same "$previous" "$current" && lit "$current"; then return 0; fi
    mv "$current" "$previous"
  done
  fail "the screen did not come to rest for the $name grab"
}

XDG_CONFIG_HOME="$work/config" "$starlume" --trace --writable "$shots" >"$stdout" 2>"$stderr" &
game=$!
trap 'game_running && kill "$game"' EXIT

window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Starlume$' | head -n 1) || true
[ -n "$window" ] || fail "no window named Starlume appeared"
# With no window manager there is no window to activate; focusing it is what sends it the keys.
timeout 5 xdotool windowfocus --sync "$window" || fail "could not give the window the keyboard focus"

await "[scene] replace HelloWorld 1" || fail "the loading screen did not lead to the home screen"
until_traced "[audio] effect play click.mp3" $(at "${play[@]}") click 1
await "[scene] replace Level_Screen 1" || fail "play did not open the chooser"

settled_grab chooser
# The strip follows the finger to the left and rests there, then springs back to its start past the left end.
xdotool $(drag_args "${strip_right[@]}" 425 543 325 543 "${strip_left[@]}")
settled_grab chooser_dragged
pictures_differ "$work/chooser.png" "$work/chooser_dragged.png" || fail "the drag did not move the strip"
xdotool $(drag_args "${strip_left[@]}" 225 543 375 543 "${strip_right[@]}")
settled_grab chooser_back
pictures_same "$work/chooser.png" "$work/chooser_back.png" || fail "the strip did not come back to its start"

until_traced "[scene] replace Spa_Girl 1" $(at "${spa_picture[@]}") click 1
until_traced "[audio] effect play Scrubber.mp3 loop" $(drag_args "${tool1_icon[@]}" "${face[@]}")
await "[audio] effect stopall" || fail "lifting the scrubber did not stop its sound"
settled_grab spa

until_traced "[file] screenshot-1.png" key F12
until_traced "you pressed keyback" key Escape
await "[scene] replace Level_Screen 0.5" || fail "the back key in the spa did not lead to the chooser"
settled_grab chooser_again
until_traced "you pressed keyback" key Escape
await "[scene] replace HelloWorld 0.5" || fail "the back key in the chooser did not lead home"
# On the home screen the back key asks first; Stay keeps the game, Enter on the prompt leaves.
until_traced "you pressed keyback" key Escape
await_note "[desktop] asking whether to leave the game" || fail "the back key on the title did not ask first"
prompt_grab prompt shown
xdotool $(at "${stay[@]}") click 1
await_note "[desktop] the player stays" || fail "Stay was not taken"
prompt_grab home_after_stay gone
game_running || fail "Stay ended the game"
until_traced "you pressed keyback" key Escape
await_note "[desktop] asking whether to leave the game" || fail "the back key did not ask a second time"
xdotool key Return
deadline=$(($(now_ms) + step_ms))
while game_running && (($(now_ms) < deadline)); do sleep 0.1; done
game_running && fail "Enter on the leave prompt did not end the game"
status=0; wait "$game" || status=$?
trap - EXIT
[ "$status" -eq 0 ] || fail "the game exited with status $status"
grep -qF "[desktop] [jni] exitByBackKey ()V" "$stderr" || fail "the game did not leave through the back key"
grep -qF "screenshot saved to $shots/screenshot-1.png" "$stderr" || fail "the host did not say where it saved"

result=$("$check" "$shots/screenshot-1.png") || fail "the F12 screenshot is black or unreadable: $result"
[[ "$result" == "576x768 "* ]] || fail "expected the F12 screenshot at the default 576x768: $result"
pictures_differ "$work/spa.png" "$work/chooser_again.png" || fail "the spa and the chooser look the same"
echo "desktop window test passed: screenshot $result"
