#!/bin/sh
# Two copies of the game snapshot into one writable folder at the same time: every picture each one saved is
# there, whole, under a name of its own, and no temporary file is left.
# usage: run_two_games.sh BINARY SCRIPT WORKDIR PICTURES_PER_GAME
set -u
binary=$1 script=$2 work=$3 each=$4
rm -rf "$work" && mkdir -p "$work" || exit 1
"$binary" --headless --trace --script "$script" --writable "$work" > "$work/first.out" 2>&1 &
first=$!
"$binary" --headless --trace --script "$script" --writable "$work" > "$work/second.out" 2>&1 &
second=$!
wait "$first" || { echo "the first game failed:"; cat "$work/first.out"; exit 1; }
wait "$second" || { echo "the second game failed:"; cat "$work/second.out"; exit 1; }
status=0
saved=$(cat "$work/first.out" "$work/second.out" | grep -c '^\[file\] screenshot[0-9]*\.png$')
pictures=$(ls "$work" | grep -c '^screenshot[0-9]*\.png$')
names=$(cat "$work/first.out" "$work/second.out" | grep '^\[file\] ' | sort | uniq -d)
if [ "$saved" -ne $((2 * each)) ] || [ "$pictures" -ne $((2 * each)) ]; then
    echo "expected $((2 * each)) pictures: the games saved $saved, the folder holds $pictures"
    status=1
fi
if [ -n "$names" ]; then
    echo "both games saved under: $names"
    status=1
fi
if ls "$work" | grep -q '\.png\.'; then
    echo "temporary files left: $(ls "$work" | grep '\.png\.')"
    status=1
fi
for picture in "$work"/screenshot*.png; do
    head -c 8 "$picture" | od -An -c | grep -q 'P   N   G' || { echo "not a whole PNG: $picture"; status=1; }
done
[ "$status" -eq 0 ] && echo "two games kept all $pictures pictures"
exit "$status"
