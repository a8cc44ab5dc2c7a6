#!/usr/bin/env bash
# Fetches the source of the decoding library the image fuzzer builds in (libpng, from Debian's source package)
# into a cache outside the clone, so the fuzzer sees inside it and the sanitizers watch it: prints the folder.
# Fetched again only when apt offers a newer version.
set -euo pipefail
cache=${STARLUME_FUZZ_CACHE:-/var/cache/starlume-fuzz}
mkdir -p "$cache" 2>/dev/null && [ -w "$cache" ] || cache=$HOME/.cache/starlume-fuzz
src=$cache/src
mkdir -p "$src"
# shellcheck source=scripts/debian-source.sh
source "$(dirname "$0")/debian-source.sh"
exec 9> "$cache/lock"
flock 9  # two builds on one machine take turns
debian_source_index "$cache" >&2
version=$(source_versions libpng1.6 | head -1)
[ -n "$version" ] || { echo "fuzz-deps: apt knows no source package libpng1.6" >&2; exit 1; }
if [ "$(cat "$cache/libpng.version" 2>/dev/null)" != "$version" ] || [ ! -f "$cache/libpng/png.c" ]; then
  unpack_source libpng1.6 "$cache/libpng" > /dev/null || { echo "fuzz-deps: cannot download libpng1.6" >&2; exit 1; }
  echo "$version" > "$cache/libpng.version"
fi
echo "$cache/libpng"
