# Sourced by the window tests: runs the calling test again inside a fresh Xvfb screen of 800 x 800, then shows
# what the game wrote (its standard output too when the test failed) and exits with the test's status.
# Usage: run_inside_display SECONDS WORKDIR ARGS...  (the copy inside gets ARGS, then --inside-display)
run_inside_display() {
  local seconds="$1" work="$2" status=0
  shift 2
  # -a alone races another test starting a server at the same moment: each searches from its own number.
  timeout "$seconds" xvfb-run -a -n $((100 + $$ % 5000)) -s "-screen 0 800x800x24" "$0" "$@" --inside-display ||
    status=$?
  echo "--- the game's standard error:"; cat "$work/stderr" 2>/dev/null || true
  [ "$status" -eq 0 ] || { echo "--- its standard output:"; cat "$work/stdout" 2>/dev/null || true; }
  exit "$status"
}
