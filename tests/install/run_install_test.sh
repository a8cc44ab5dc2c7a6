#!/usr/bin/env bash
# The game as a player gets it, from the build as it is (nothing is rebuilt), in a temporary folder:
#   install: `cmake --install` into a prefix; the installed program and the build tree's both find their assets
#   package: cpack's Debian package, its declared dependencies, unpacked with dpkg-deb -x into a root
# Either way the program is started from another folder, headless, through the loading screen to the home screen,
# and the launcher entry and the icons are checked. Nothing is installed on the system.
# Usage: run_install_test.sh install|package BUILD_DIR CMAKE CPACK PNG_CHECK SCRIPT VERSION
set -euo pipefail
mode="$1"; build="$2"; cmake="$3"; cpack="$4"; check="$5"; script="$6"; version="$7"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
mkdir "$work/elsewhere"

fail() { echo "FAIL: $*" >&2; exit 1; }

# Plays the script with the program's own assets (no --assets) from a folder that is neither the build nor the tree.
reaches_home() {
  local out status=0
  out=$(cd "$work/elsewhere" && SDL_AUDIODRIVER=dummy "$1" --headless --trace --script "$script" 2>&1) || status=$?
  [ "$status" -eq 0 ] || fail "$1 exited with status $status: $out"
  grep -qF "[scene] replace HelloWorld 1" <<<"$out" || fail "$1 did not reach the home screen: $out"
  ! grep -q "error\|not found" <<<"$out" || fail "$1 reported errors: $out"
  echo "ok: $1 reaches the home screen"
}

# The launcher entry and the icons under a prefix (ROOT/usr for the package, the prefix itself for an install).
launcher_and_icons() {
  local share="$1/share" size result
  grep -qx "Exec=starlume" "$share/applications/starlume.desktop" || fail "the launcher does not start starlume"
  grep -qx "Icon=starlume" "$share/applications/starlume.desktop" || fail "the launcher does not name the icon"
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$share/applications/starlume.desktop" || fail "desktop-file-validate refuses the launcher"
  fi
  for size in 256 48; do
    result=$("$check" "$share/icons/hicolor/${size}x${size}/apps/starlume.png") || fail "the ${size} px icon: $result"
    [[ "$result" == "${size}x${size} "* ]] || fail "the ${size} px icon is $result"
  done
  [ -f "$share/starlume/assets/starlume_icon_48.png" ] || fail "the window icon is not among the assets"
  [ ! -e "$share/starlume/assets/review" ] || fail "the review sheets were installed"
  echo "ok: launcher entry and icons under $1"
}

case "$mode" in
  install)
    "$cmake" --install "$build" --prefix "$work/prefix" >"$work/install.log" ||
      fail "cmake --install: $(cat "$work/install.log")"
    reaches_home "$work/prefix/bin/starlume"
    reaches_home "$build/hosts/starlume"
    launcher_and_icons "$work/prefix"
    ;;
  package)
    "$cpack" --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1 ||
      fail "cpack: $(cat "$work/cpack.log")"
    deb="$work/pkg/starlume_${version}_$(dpkg --print-architecture).deb"
    [ -f "$deb" ] || fail "no $deb: $(ls "$work/pkg")"
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "Depends: $depends"
    for p in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libjpeg62-turbo libsdl2-ttf-2.0-0 libpixman-1-0 libpugixml1v5 \
             libpng16-16; do
      grep -qE "(^|, )$p( |,|$)" <<<"$depends" || fail "the package does not depend on $p"
    done
    dpkg-deb -x "$deb" "$work/root"
    reaches_home "$work/root/usr/bin/starlume"
    launcher_and_icons "$work/root/usr"
    ;;
  *) fail "unknown mode $mode" ;;
esac
