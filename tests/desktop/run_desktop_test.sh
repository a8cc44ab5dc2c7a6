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
strip_right=(525 543)     # on the chooser's strip below the pictures, design (700, 300)
strip_left=(75 543)       # design (100, 300)
spa_picture=(262 384)     # the spa's picture with the strip at its start, design (350, 512)
tool1_icon=(172 708)      # the spa's first tool on its bar, design (230, 80)
face=(187 453 296 438 405 453 240 303 352 303)  # cheeks, nose and chin, design (250, 420) (395, 440) ...

source "$(dirname "$0")/window_steps.sh"

start_game --writable "$shots"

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
await_exit "Enter on the leave prompt did not end the game"
grep -qF "[desktop] [jni] exitByBackKey ()V" "$stderr" || fail "the game did not leave through the back key"
grep -qF "screenshot saved to $shots/screenshot-1.png" "$stderr" || fail "the host did not say where it saved"

result=$("$check" "$shots/screenshot-1.png") || fail "the F12 screenshot is black or unreadable: $result"
[[ "$result" == "576x768 "* ]] || fail "expected the F12 screenshot at the default 576x768: $result"
pictures_differ "$work/spa.png" "$work/chooser_again.png" || fail "the spa and the chooser look the same"
echo "desktop window test passed: screenshot $result"
