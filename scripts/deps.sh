#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need; only what is missing.
set -euo pipefail
packages=(
  g++ cmake ninja-build pkg-config
  clang libclang-rt-14-dev
  libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev libsdl2-ttf-dev
  libpixman-1-dev libpugixml-dev libpng-dev libjpeg-dev libdeflate-dev
  libgtest-dev libbenchmark-dev
  python3-cairo python3-numpy lame imagemagick fonts-liberation fonts-comfortaa
  xvfb xauth x11-utils xdotool openbox
  dpkg-dev desktop-file-utils
)
# The web build and its browser test (scripts/web.sh) need more; only they ask for it.
if [ "${1:-}" = web ]; then packages+=(emscripten node-acorn chromium python3-websocket); fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
