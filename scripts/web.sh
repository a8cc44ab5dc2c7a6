#!/usr/bin/env bash
# The browser build: `scripts/web.sh` builds it into build/web/site; `scripts/web.sh serve [PORT]` serves that folder
# to the local network; `scripts/web.sh test` builds it and plays it in headless Chromium (tests/web/browser_test.py);
# `scripts/web.sh dist` writes the site as one archive for any static web host, build/web/starlume-web-VERSION.zip.
# `scripts/web.sh bench [--rates 4,6] [--seconds S]` prints every scene's frame figures on a throttled processor.
set -euo pipefail
cd "$(dirname "$0")/.."
what=${1:-build}
# The libraries are built once per machine, outside the clone: CI on the same machine keeps them.
if [ -z "${STARLUME_WEB_CACHE:-}" ]; then
  if mkdir -p /var/cache/starlume-web 2>/dev/null && [ -w /var/cache/starlume-web ]; then
    STARLUME_WEB_CACHE=/var/cache/starlume-web
  else
    STARLUME_WEB_CACHE=$HOME/.cache/starlume-web
  fi
fi
export STARLUME_WEB_CACHE STARLUME_WEB_PREFIX=$STARLUME_WEB_CACHE/prefix

build() {
  scripts/deps.sh web
  scripts/web-deps.sh
  mkdir -p build && cmake --preset web > build/web-configure.log 2>&1 || { cat build/web-configure.log; exit 1; }
  cmake --build --preset web
}

case "$what" in
  build) build ;;
  serve)
    port=${2:-8080}
    build
    address=$(hostname -I | awk '{print $1}')
    echo "Starlume on http://localhost:$port/ ; on a phone or tablet on this network: http://$address:$port/"
    cd build/web/site && exec /usr/bin/python3 -m http.server "$port"
    ;;
  test)
    build
    exec /usr/bin/python3 tests/web/browser_test.py build/web/site "${@:2}"
    ;;
  dist)
    build
    version=$(cat build/web/site.version)
    rm -f build/web/starlume-web-*.zip
    # Flat, with the site's own relative paths: unpacked into any folder of any host, index.html is the game.
    (cd build/web/site && /usr/bin/python3 -m zipfile -c "../starlume-web-$version.zip" *)
    echo "build/web/starlume-web-$version.zip: the site, version $version"
    echo "(a host sends .wasm as application/wasm; installing and offline play need https: see docs/web.md)"
    ;;
  bench)
    build
    exec /usr/bin/python3 tests/web/webperf_checks.py build/web/site "${@:2}"
    ;;
  *) echo "usage: scripts/web.sh [build | serve [PORT] | test | dist | bench]" >&2; exit 2 ;;
esac
