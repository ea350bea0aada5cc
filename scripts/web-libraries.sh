#!/usr/bin/env bash
# Builds the C libraries the browser build links, for WebAssembly, from Debian's source packages:
# SDL2, libpng and zlib. emscripten's own ports would download them, which a build here must not.
# Each is built once into ${XDG_CACHE_HOME:-~/.cache}/quorvel-web/PACKAGE-VERSION/ (outside the
# clone, so every clone and every clean build shares it) and installed there as lib/ and include/.
# Prints the cache folder.
set -euo pipefail
cache=${XDG_CACHE_HOME:-$HOME/.cache}/quorvel-web
mkdir -p "$cache"
# Every object of a threaded WebAssembly program must be built with -pthread (shared memory).
flags="-O2 -pthread"

# The versions apt knows of the source package $1, newest first. A mirror may lack the newest
# one's sources (a security suite's, say), so each is tried in turn.
source_versions() { apt-cache showsrc "$1" | sed -n 's/^Version: //p' | sort -Vru; }

# Unpacks Debian's source of $1 into $2/src; sets src to the source tree's path.
fetch() {
  local version
  # A source tree unpacked before (by a build that was cut short) is used again.
  src=$(find "$2/src" -mindepth 1 -maxdepth 1 -type d 2>/dev/null | head -1)
  [ -n "$src" ] && return
  rm -rf "$2/src" && mkdir -p "$2/src"
  for version in $(source_versions "$1"); do
    if (cd "$2/src" && apt-get source -qq "$1=$version" >/dev/null 2>&1); then
      src=$(find "$2/src" -mindepth 1 -maxdepth 1 -type d | head -1)
      return
    fi
  done
  echo "web-libraries: apt-get source $1 failed (is there a deb-src entry? run scripts/setup.sh)" >&2
  exit 1
}

build_zlib() {
  local out=$1
  fetch zlib "$out"
  mkdir -p "$out/lib" "$out/include" "$out/obj"
  for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
    inftrees trees uncompr zutil; do
    emcc $flags -DHAVE_UNISTD_H -c "$src/$c.c" -o "$out/obj/$c.o"
  done
  emar rcs "$out/lib/libz.a" "$out"/obj/*.o
  cp "$src/zlib.h" "$src/zconf.h" "$out/include/"
}

build_png() {
  local out=$1 zlib=$2
  fetch libpng1.6 "$out"
  mkdir -p "$out/lib" "$out/include" "$out/obj"
  cp "$src/scripts/pnglibconf.h.prebuilt" "$out/include/pnglibconf.h"
  cp "$src/png.h" "$src/pngconf.h" "$out/include/"
  for c in png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset pngtrans \
    pngwio pngwrite pngwtran pngwutil; do
    emcc $flags -I"$out/include" -I"$zlib/include" -c "$src/$c.c" -o "$out/obj/$c.o"
  done
  emar rcs "$out/lib/libpng16.a" "$out"/obj/*.o
}

# SDL2's own CMake spends most of its time probing the compiler, one emcc run a probe; its
# fixed configuration for emscripten (include/SDL_config_emscripten.h) makes the probes needless,
# so the sources the browser's build uses are compiled directly, a folder per emcc run.
sdl_folders=". atomic audio audio/disk audio/dummy audio/emscripten cpuinfo dynapi events file
  filesystem/emscripten haptic haptic/dummy joystick joystick/emscripten joystick/virtual libm
  loadso/dlopen locale locale/emscripten misc misc/emscripten power power/emscripten render
  render/opengles2 render/software sensor sensor/dummy stdlib thread thread/pthread timer
  timer/unix video video/dummy video/emscripten video/yuv2rgb"

build_sdl2() {
  local out=$1 folder objects
  fetch libsdl2 "$out"
  mkdir -p "$out/lib" "$out/include/SDL2"
  for folder in $sdl_folders; do
    objects="$out/obj/sdl_${folder//[.\/]/_}"
    mkdir -p "$objects"
    (cd "$objects" && emcc $flags -DNDEBUG -I"$src/include" -I"$src/src" -c "$src/src/$folder"/*.c)
  done
  emar rcs "$out/lib/libSDL2.a" "$out"/obj/*/*.o
  cp "$src"/include/*.h "$out/include/SDL2/"
}

# Builds $1 unless the cache has it (keyed by the newest source version apt knows), and sets
# built to its folder; a half-built folder (no "done" mark) is built again.
ensure() {
  local package=$1 builder=$2 version dir
  version=$(source_versions "$package" | head -1)
  [ -n "$version" ] || { echo "web-libraries: no source package $package" >&2; exit 1; }
  dir="$cache/$package-${version//:/_}"
  if [ ! -f "$dir/done" ]; then
    echo "web-libraries: building $package $version for WebAssembly into $dir" >&2
    rm -rf "$dir/obj" "$dir/lib" "$dir/include" && mkdir -p "$dir"
    "$builder" "$dir" "${@:3}"
    rm -rf "$dir/src" "$dir/obj" "$dir/build"
    touch "$dir/done"
  fi
  built=$dir
}

export NODE_PATH=/usr/share/nodejs
ensure zlib build_zlib; zlib=$built
ensure libpng1.6 build_png "$zlib"; png=$built
ensure libsdl2 build_sdl2; sdl=$built
printf '%s\n%s\n%s\n' "$zlib" "$png" "$sdl"
