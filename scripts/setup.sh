#!/usr/bin/env bash
# Installs the Debian packages Quorvel needs to build, test and run.
# Only missing packages are installed; the package lists are refreshed once, and only when needed.
set -euo pipefail

packages=(
  # tool chain
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev clang-format
  # game
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libfontconfig-dev libpng-dev zlib1g-dev libcurl4-openssl-dev
  # data builder and its checks
  libcairo2-dev libpango1.0-dev libxmp-dev
  # fonts the game's fontconfig file maps its faces to
  fonts-dejavu-core fonts-yanone-kaffeesatz fonts-lobster fonts-comfortaa fonts-oldstandard
  # score service
  libcpp-httplib-dev libsqlite3-dev
  # score service on libmicrohttpd, its PostgreSQL back-end, and the cluster its tests start
  libmicrohttpd-dev libpq-dev postgresql
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool
  # the installed game's desktop files and their checks; a small window manager for full screen
  desktop-file-utils appstream openbox
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
