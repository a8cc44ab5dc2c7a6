#!/usr/bin/env bash
# An assets folder the game may not read is reported as that, once, not as every file "not found"; a file behind
# an unreadable folder among the assets says so too. Root reads every folder, so as root the game runs as the
# unprivileged user "nobody".
# Usage: run_unreadable_assets_test.sh STARLUME SCRIPT
set -euo pipefail
starlume="$1"; script="$2"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
mkdir -p "$work/assets" "$work/partly/fonts"; chmod 000 "$work/assets" "$work/partly/fonts"; chmod 755 "$work"
as_player=()
if [ "$(id -u)" -eq 0 ]; then
  as_player=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  # nobody must reach the program and the script for the check to say anything.
  "${as_player[@]}" test -x "$starlume" -a -r "$script" || { echo "nobody cannot run $starlume: skipped"; exit 77; }
fi
status=0
out=$(cd "$work" && "${as_player[@]}" "$starlume" --headless --assets "$work/assets" --script "$script" 2>&1) ||
  status=$?
echo "status $status: $out"
[ "$status" -eq 1 ] || { echo "FAIL: expected exit status 1"; exit 1; }
grep -qF "the assets folder $work/assets cannot be read (Permission denied)" <<<"$out" ||
  { echo "FAIL: the message does not say the folder cannot be read"; exit 1; }
! grep -q "file not found" <<<"$out" || { echo "FAIL: files reported as not found"; exit 1; }

out=$(cd "$work" && "${as_player[@]}" "$starlume" --headless --assets "$work/partly" --script "$script" 2>&1) || true
grep -qF 'Cannot load font "fonts/arial.ttf": cannot be reached: Permission denied' <<<"$out" ||
  { echo "FAIL: the font behind an unreadable folder is not reported as unreadable: $out"; exit 1; }
echo "ok"
