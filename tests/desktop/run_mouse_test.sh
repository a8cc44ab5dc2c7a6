#!/usr/bin/env bash
# What a mouse player meets in the window under Xvfb: the wheel scrolls the chooser's strip as a drag of the same
# distance does and a catalogue grid likewise; a share says "Link copied" at the top, offers to open the pictures
# folder (a stand-in xdg-open notes what it was asked) and fades by itself.
# Usage: run_mouse_test.sh STARLUME PNG_CHECK WORKDIR
set -euo pipefail
starlume="$1"; check="$2"; work="$3"

if [ "${4:-}" != "--inside-display" ]; then
  rm -rf "$work"; mkdir -p "$work/writable" "$work/bin"
  source "$(dirname "$0")/inside_display.sh"
  run_inside_display 120 "$work" "$starlume" "$check" "$work"
fi
source "$(dirname "$0")/window_steps.sh"

# Window pixels of the default 576 x 768 window: design point x 0.75, y counted from the top.
play=(450 430)             # the home screen's play control, design (600, 450)
strip=(300 543)            # on the chooser's strip below its pictures, design (400, 300)
notch_px=45                # one wheel notch scrolls 60 design points
makeup_after_12=(345 384)  # the makeup's picture once the strip has moved 12 notches, design (460, 512)
eyebrow_tool=(127 706)     # on the makeup's tool bar, design (170, 82)
grid=(535 400)             # the eyebrow catalogue once it has slid in, design (714, 490)
camera=(532 115)           # design (710, 870)
share=(222 633)            # the snapshot panel's share button, design (296, 180)
offer=(288 84)             # the message's "Open pictures folder", design (384, 912)
message_area=330x92+123+18 # where the message shows, design x 164 to 604, y 878 to 1000

wheel() { xdotool mousemove --window "$window" "$1" "$2" click --repeat "$3" --delay 40 "$4"; }
crop() { /usr/bin/convert "$work/$1.png" -crop "$message_area" +repage "$work/$2.png"; }

cat >"$work/bin/xdg-open" <<OPENER
#!/bin/sh
echo "\$1" >"$work/opened"
OPENER
chmod +x "$work/bin/xdg-open"

PATH="$work/bin:$PATH" start_game --writable "$shots"
await "[scene] replace HelloWorld 1" || fail "the loading screen did not lead to the home screen"
until_traced "[audio] effect play click.mp3" $(at "${play[@]}") click 1
await "[scene] replace Level_Screen 1" || fail "play did not open the chooser"

# Two notches down move the strip as a drag of 90 pixels to the left does; two up bring it back.
settled_grab chooser
wheel "${strip[@]}" 2 5
settled_grab chooser_wheeled
pictures_differ "$work/chooser.png" "$work/chooser_wheeled.png" || fail "the wheel did not move the strip"
wheel "${strip[@]}" 2 4
settled_grab chooser_back
pictures_same "$work/chooser.png" "$work/chooser_back.png" || fail "the wheel back did not bring the strip back"
xdotool $(drag_args "${strip[@]}" $((strip[0] - notch_px)) "${strip[1]}" $((strip[0] - 2 * notch_px)) "${strip[1]}")
settled_grab chooser_dragged
pictures_same "$work/chooser_wheeled.png" "$work/chooser_dragged.png" ||
  fail "two notches did not move the strip as far as a drag of the same distance"

# Ten more notches bring the makeup's picture to the middle.
wheel "${strip[@]}" 10 5
settled_grab chooser_at_makeup
until_traced "[scene] replace MakeUp_Girl 1" $(at "${makeup_after_12[@]}") click 1

# The eyebrow tool slides its catalogue in; the wheel over it scrolls it and back.
until_traced "[audio] effect play EyeBrow1.mp3" $(at "${eyebrow_tool[@]}") click 1
settled_grab catalogue
wheel "${grid[@]}" 3 5
settled_grab catalogue_wheeled
pictures_differ "$work/catalogue.png" "$work/catalogue_wheeled.png" || fail "the wheel did not move the catalogue"
wheel "${grid[@]}" 3 4
settled_grab catalogue_back
pictures_same "$work/catalogue.png" "$work/catalogue_back.png" || fail "the wheel back did not bring the catalogue back"

# The share's message shows over the top of the screen, clear of the panel, offers the folder and fades.
until_traced "[audio] effect play camera_sound.mp3" $(at "${camera[@]}") click 1
sleep 1.5  # the panel grows
/usr/bin/import -window "$window" "$work/panel.png"; crop panel panel_top
until_noted "share: copied" $(at "${share[@]}") click 1
sleep 0.2
/usr/bin/import -window "$window" "$work/shared.png"; crop shared shared_top
pictures_differ "$work/panel_top.png" "$work/shared_top.png" || fail "no message after the share"
xdotool $(at "${offer[@]}") click 1
await_note "opening the pictures folder" || fail "the message's offer did not open the pictures folder"
for _ in $(seq 50); do [ -s "$work/opened" ] && break; sleep 0.1; done
grep -qF "$shots" "$work/opened" || fail "the folder opened was not the pictures folder: $(cat "$work/opened" 2>&1)"
for _ in $(seq 100); do
  /usr/bin/import -window "$window" "$work/later.png"; crop later later_top
  pictures_same "$work/panel_top.png" "$work/later_top.png" && break
  sleep 0.1
done
pictures_same "$work/panel_top.png" "$work/later_top.png" || fail "the message did not go by itself"

end_game
echo "mouse test passed"
