# Sourced by the window tests: the steps they play the window with. The caller sets starlume, check and work;
# start_game sets game and window. Grabs are of the game's window alone, so they do not depend on its place.
step_ms=15000      # a step may take this long to show in the trace: the loading screen alone takes about 11 s
retry_ms=1500      # an input that lands in a scene fade is dropped; try it again after this long
settle_polls=40    # screen grabs, about a tenth of a second apart, until two in a row are the same
stdout="$work/stdout"; stderr="$work/stderr"; shots="$work/writable"
# Plain places of the leave prompt in the default window, away from its text: its white box, its grey Stay and
# its pink Leave button.
prompt_colours=("127 310 FFFFFF" "160 418 DDDDDD" "318 418 E85A9B")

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
# until_noted does the same with the host's notes.
until_seen() {
  local waiter="$1" text="$2" deadline; shift 2
  deadline=$(($(now_ms) + step_ms))
  while (($(now_ms) < deadline)); do
    xdotool "$@"
    "$waiter" "$text" "$retry_ms" && return 0
  done
  fail "'$text' never appeared after: xdotool $*"
}
until_traced() { until_seen await "$@"; }
until_noted() { until_seen await_note "$@"; }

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
  /usr/bin/import -window "$window" "$previous"
  for ((i = 0; i < settle_polls; i++)); do
    sleep 0.1
    /usr/bin/import -window "$window" "$current"
    if pictures_same "$previous" "$current" && lit "$current"; then return 0; fi
    mv "$current" "$previous"
  done
  fail "the screen did not come to rest for the $name grab"
}

# Other processes a test starts (a window manager), ended with the game when the test ends.
helpers=()
end_all() { kill "${game:-}" "${helpers[@]}" 2>/dev/null || true; }
trap end_all EXIT

# Starts the game (ARGS follow --trace) with its own config folder, waits for its window and gives it the keys;
# each start reads its output afresh. Variables set before the call (HOME=... start_game) reach the game.
start_game() {
  found=0; noted=0
  : >"$stdout"; : >"$stderr"
  # Without the guide: its hand, shown after a few idle seconds, would come and go between the pictures compared.
  XDG_CONFIG_HOME="$work/config" "$starlume" --trace --no-guide "$@" >"$stdout" 2>"$stderr" &
  game=$!
  window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Starlume$' | head -n 1) || true
  [ -n "$window" ] || fail "no window named Starlume appeared"
  # With no window manager there is no window to activate; focusing it is what sends it the keys.
  timeout 5 xdotool windowfocus --sync "$window" || fail "could not give the window the keyboard focus"
}

# Waits for the game to end by itself and checks that it ended well.
await_exit() {
  local deadline status=0
  deadline=$(($(now_ms) + step_ms))
  while game_running && (($(now_ms) < deadline)); do sleep 0.1; done
  game_running && fail "$1"
  wait "$game" || status=$?
  [ "$status" -eq 0 ] || fail "the game exited with status $status"
}

# Asks the game to end as the system does (a logout, a kill), and checks that it ended well.
end_game() {
  kill -TERM "$game"
  await_exit "the game did not end when the system asked"
}
