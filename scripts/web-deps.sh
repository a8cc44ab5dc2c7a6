#!/usr/bin/env bash
# Builds the libraries the web host links (zlib, libpng, FreeType, pixman, pugixml, SDL2, libmpg123 and SDL2's image,
# mixer and ttf add-ons) from Debian's source packages with emscripten, into a cache outside the clone. Each library is
# rebuilt only when it is missing or its Debian source version or its recipe here changed.
set -euo pipefail
cache=${STARLUME_WEB_CACHE:-/var/cache/starlume-web}
prefix=$cache/prefix
src=$cache/src
work=$cache/build
mkdir -p "$prefix" "$src" "$work" "$cache/stamps"
# This machine's Node.js lacks the acorn module emscripten's optimiser needs; Debian's node-acorn has it.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
jobs=${STARLUME_WEB_JOBS:-$(nproc)}
cflags="-O2"

# Debian source package name and the folder its upstream tarball unpacks to (a glob).
declare -A package=(
  [zlib]=zlib [png]=libpng1.6 [freetype]=freetype [pixman]=pixman [pugixml]=pugixml
  [sdl2]=libsdl2 [mpg123]=mpg123 [sdl2_image]=libsdl2-image [sdl2_mixer]=libsdl2-mixer [sdl2_ttf]=libsdl2-ttf
)
order=(zlib png freetype pixman pugixml sdl2 mpg123 sdl2_image sdl2_mixer sdl2_ttf)
# A library compiled against another's headers is built again when that one is.
declare -A builds_on=([sdl2_mixer]=mpg123)

# shellcheck source=scripts/debian-source.sh
source "$(dirname "$0")/debian-source.sh"

# Configures, builds and installs a CMake project into the prefix; extra arguments go to the configure step.
cmake_lib() {
  local dir=$1; shift
  rm -rf "$dir/_web"
  emcmake cmake -S "$dir" -B "$dir/_web" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cflags" "$@" > "$dir/_web.log" 2>&1 \
    || { tail -30 "$dir/_web.log"; return 1; }
  cmake --build "$dir/_web" -j "$jobs" >> "$dir/_web.log" 2>&1 && cmake --install "$dir/_web" >> "$dir/_web.log" 2>&1 \
    || { tail -30 "$dir/_web.log"; return 1; }
}

# Compiles the named C files of a folder in parallel into one static library in the prefix; flags come after "--".
compile_lib() {
  local dir=$1 out=$1/_web lib=$2; shift 2
  local files=() flags=() seen=0
  for a in "$@"; do if [ "$a" = -- ]; then seen=1; elif ((seen)); then flags+=("$a"); else files+=("$a"); fi; done
  mkdir -p "$out" "$prefix/lib"
  local objs=()
  for f in "${files[@]}"; do
    local o=$out/$(basename "${f%.c}").o
    emcc $cflags "${flags[@]}" -c "$dir/$f" -o "$o" &
    objs+=("$o")
    (( $(jobs -rp | wc -l) < jobs )) || wait -n
  done
  local failed=0
  for p in $(jobs -rp); do wait "$p" || failed=1; done
  for o in "${objs[@]}"; do [ -f "$o" ] || failed=1; done
  ((failed == 0)) || { echo "web-deps: compiling $lib failed" >&2; return 1; }
  rm -f "$prefix/lib/$lib"
  emar rcs "$prefix/lib/$lib" "${objs[@]}"
}

# zlib's CMake file names a Windows resource that Debian's repacked source lacks; its sources are few.
build_zlib() {
  compile_lib "$1" libz.a adler32.c compress.c crc32.c deflate.c gzclose.c gzlib.c gzread.c gzwrite.c infback.c \
    inffast.c inflate.c inftrees.c trees.c uncompr.c zutil.c -- -DHAVE_UNISTD_H
  mkdir -p "$prefix/include"; cp "$1/zlib.h" "$1/zconf.h" "$prefix/include/"
}
build_png() {
  cmake_lib "$1" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
    -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}
# Without a zlib of its own choosing FreeType compiles a private copy whose symbols clash with zlib's at link time.
build_freetype() {
  cmake_lib "$1" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}
# pixman's own builds are autotools and meson; its C files need only a handful of definitions, so it is compiled
# directly. It has no WebAssembly SIMD paths, but its SSE2 ones compile to WebAssembly SIMD through emscripten's SSE2
# headers (a scaled draw three to four times as fast as its generic C): they are built, and taken in
# place of the x86 processor check, which cannot run here. PIXMAN_DISABLE=sse2 in the environment still turns them
# off, as on x86.
build_pixman() {
  local dir=$1 out=$1/_web
  mkdir -p "$out"
  local version
  version=$(sed -n 's/^m4_define(\[pixman_\(major\|minor\|micro\)\], \([0-9]*\)).*/\2/p' "$dir/configure.ac" \
    | paste -sd.)
  local major minor micro; IFS=. read -r major minor micro <<< "$version"
  sed -e "s/@PIXMAN_VERSION_MAJOR@/$major/" -e "s/@PIXMAN_VERSION_MINOR@/$minor/" \
      -e "s/@PIXMAN_VERSION_MICRO@/$micro/" "$dir/pixman/pixman-version.h.in" > "$out/pixman-version.h"
  cat > "$out/pixman-wasm-sse2.c" <<'C'
#include "pixman-private.h"
pixman_implementation_t *
_pixman_x86_get_implementations (pixman_implementation_t *imp)
{
    if (!_pixman_disabled ("sse2"))
	imp = _pixman_implementation_create_sse2 (imp);
    return imp;
}
C
  local sources=(pixman pixman-access pixman-access-accessors pixman-bits-image pixman-combine32 pixman-combine-float
    pixman-conical-gradient pixman-filter pixman-sse2 pixman-mips pixman-arm pixman-ppc pixman-edge
    pixman-edge-accessors pixman-fast-path pixman-glyph pixman-general pixman-gradient-walker pixman-image
    pixman-implementation pixman-linear-gradient pixman-matrix pixman-noop pixman-radial-gradient pixman-region16
    pixman-region32 pixman-solid-fill pixman-timer pixman-trap pixman-utils)
  local files=(_web/pixman-wasm-sse2.c); for f in "${sources[@]}"; do files+=("pixman/$f.c"); done
  compile_lib "$dir" libpixman-1.a "${files[@]}" -- -DPACKAGE=\"pixman\" -DHAVE_BUILTIN_CLZ=1 -Wno-unknown-attributes \
    -DPIXMAN_NO_TLS=1 -DUSE_SSE2=1 -msimd128 -msse2 -I"$out" -I"$dir/pixman"
  mkdir -p "$prefix/include/pixman-1" "$prefix/lib/pkgconfig"
  emar rcs "$prefix/lib/libpixman-1.a" "${objs[@]}"
  cp "$dir/pixman/pixman.h" "$out/pixman-version.h" "$prefix/include/pixman-1/"
  cat > "$prefix/lib/pkgconfig/pixman-1.pc" <<PC
prefix=$prefix
Name: Pixman
Description: The pixman library (version 1), built for the web
Version: $version
Cflags: -I\${prefix}/include/pixman-1
Libs: -L\${prefix}/lib -lpixman-1
PC
}
build_pugixml() { cmake_lib "$1" -DPUGIXML_BUILD_TESTS=OFF; }
build_sdl2() {
  cmake_lib "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
}
build_sdl2_image() {
  cmake_lib "$1" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
    -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
    -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_PNG=OFF -DSDL2IMAGE_JPG=ON
  # Its config file asks for libjpeg even when the built-in stb decoder took its place.
  sed -i 's/^if(SDL2IMAGE_JPG AND NOT SDL2IMAGE_VENDORED/& AND NOT SDL2IMAGE_BACKEND_STB/' \
    "$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
}
# The desktop's MP3 decoder, so the browser plays the sounds as the desktop does: its gapless mode (on by default)
# drops the encoder's delay and padding that the LAME tag records. SDL2_mixer's built-in dr_mp3 keeps them, 1,728
# samples at 22.05 kHz, 76 ms of silence before every tap and in every loop. Its programs, output library and
# network code are left out, and of its outputs all but 16-bit, which it picks first of those SDL2_mixer accepts.
build_mpg123() {
  # Its CMake file calls check_type_size without including it (older CMake's TestBigEndian brought it along).
  sed -i 's/^include(TestBigEndian)$/&\ninclude(CheckTypeSize)/' "$1/ports/cmake/src/CMakeLists.txt"
  # check_type_size reads 9 for both under emscripten; WebAssembly's long is 4 bytes and emscripten's off_t 8.
  cmake_lib "$1/ports/cmake" -DBUILD_PROGRAMS=OFF -DBUILD_LIBOUT123=OFF -DNETWORK=OFF -DNO_ICY=ON -DGAPLESS=ON \
    -DNO_8BIT=ON -DNO_32BIT=ON -DNO_REAL=ON -DNO_NTOM=ON -DNO_DOWNSAMPLE=ON -DNO_EQUALIZER=ON -DNO_MOREINFO=ON \
    -DHAVE_SIZEOF_LONG=TRUE -DSIZEOF_LONG=4 -DHAVE_SIZEOF_OFF_T=TRUE -DSIZEOF_OFF_T=8
}
build_sdl2_mixer() {
  cmake_lib "$1" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=OFF -DSDL2MIXER_MP3_MPG123=ON -DSDL2MIXER_WAVE=ON \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_VORBIS=OFF \
    -DSDL2MIXER_CMD=OFF
}
build_sdl2_ttf() { cmake_lib "$1" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF; }

main() {
  # Two builds on one machine (a developer's and CI's, or two work trees) share the cache: one builds at a time,
  # or one would delete the source folder the other is compiling.
  exec 9> "$cache/lock"
  if ! flock -n 9; then
    echo "web-deps: another build is filling $cache; waiting for it"
    flock 9
  fi
  debian_source_index "$cache"
  local total_start=$SECONDS built=0
  for lib in "${order[@]}"; do
    local pkg=${package[$lib]} version recipe stamp
    version=$(source_versions "$pkg" | head -1)
    [ -n "$version" ] || { echo "web-deps: apt knows no source package $pkg" >&2; return 1; }
    recipe=$( (declare -f "build_$lib" cmake_lib compile_lib; echo "$cflags"
               for dep in ${builds_on[$lib]:-}; do head -1 "$cache/stamps/$dep"; done) | sha1sum | cut -c1-12)
    stamp=$cache/stamps/$lib
    # The stamp holds the newest version apt offers: when that changes, the library is built again.
    if [ -f "$stamp" ] && [ "$(head -1 "$stamp")" = "$version $recipe" ]; then continue; fi
    local start=$SECONDS dir=$work/$lib built_version
    built_version=$(unpack_source "$pkg" "$dir") ||
      { echo "web-deps: cannot download the source of $pkg" >&2; return 1; }
    echo "web-deps: building $lib from $pkg $built_version"
    "build_$lib" "$dir"
    printf '%s\nbuilt from %s\n' "$version $recipe" "$built_version" > "$stamp"
    rm -rf "$dir"
    built=$((built + 1))
    echo "web-deps: $lib built in $((SECONDS - start)) s"
  done
  echo "web-deps: $built libraries built, the rest cached, in $((SECONDS - total_start)) s ($prefix)"
}
main "$@"
