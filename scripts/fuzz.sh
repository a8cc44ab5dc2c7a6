#!/usr/bin/env bash
# Runs every fuzzer in parallel for SECONDS (default 600) from its seed corpus: scripts/fuzz.sh [SECONDS].
# New inputs and any crash go into build/clang/tests/fuzz/work/NAME/; the status is non-zero if any fuzzer failed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
scripts/deps.sh
cmake --preset clang -DSTARLUME_FUZZ_LIBPNG_SOURCE="$(scripts/fuzz-deps.sh || true)" >/dev/null
cmake --build --preset clang --target fuzz_image fuzz_particles fuzz_script
export ASAN_OPTIONS=detect_leaks=1
pids=()
for name in image particles script; do
  work=build/clang/tests/fuzz/work/$name
  mkdir -p "$work/corpus" "$work/artifacts"
  dict=(); [ -f "tests/fuzz/$name.dict" ] && dict=(-dict="tests/fuzz/$name.dict")
  build/clang/tests/fuzz/fuzz_$name -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 "${dict[@]}" \
    -artifact_prefix="$work/artifacts/" "$work/corpus" "tests/fuzz/corpus/$name" >"$work/log.txt" 2>&1 &
  pids+=($!)
done
status=0
for i in 0 1 2; do
  name=(image particles script)
  if wait "${pids[$i]}"; then echo "fuzz_${name[$i]}: clean"
  else echo "fuzz_${name[$i]}: FAILED (see its log.txt)"; status=1; fi
done
exit $status
