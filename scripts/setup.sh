#!/usr/bin/env bash
# Installs the Debian packages Quorvel needs, as much as is asked for:
#   setup.sh play      building everything a player runs, and playing (scripts/play.sh)
#   setup.sh package   that, and making and checking the Debian packages (scripts/package.sh)
#   setup.sh web       what playing needs, and building the browser's game (scripts/play-web.sh)
#   setup.sh test      all of these, and the tests, sanitizers, fuzzing and benchmarks
#                      (scripts/test.sh)
# Only missing packages are installed; the package lists are refreshed once, and only when needed.
# No database server is left enabled at boot: the tests start a PostgreSQL cluster of their own.
set -euo pipefail
need=${1:-test}

play=(
  # tool chain
  build-essential cmake ninja-build pkg-config
  # game
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libfontconfig-dev libpng-dev zlib1g-dev libcurl4-openssl-dev
  # data builder and its checks
  libcairo2-dev libpango1.0-dev libxmp-dev
  # fonts the game's fontconfig file maps its faces to
  fonts-dejavu-core fonts-yanone-kaffeesatz fonts-lobster fonts-comfortaa fonts-oldstandard
  # score service, on libmicrohttpd, with its SQLite and PostgreSQL back-ends; the sandbox its
  # verifier replays tapes in
  libmicrohttpd-dev libsqlite3-dev libpq-dev bubblewrap
)
package=(
  # the packages' checker; the clean Debian that scripts/package-check.sh installs them on
  lintian debootstrap
)
web=(
  # the browser's game (scripts/build-web.sh) and its tests in a headless browser; apt-get source
  emscripten chromium python3-websocket dpkg-dev
)
test=(
  # sanitizers, fuzzing, the format check
  clang libclang-rt-14-dev clang-format
  # tests and benchmarks; the service's tests' own HTTP clients
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev xvfb xauth xdotool x11-utils
  # the PostgreSQL server's programs, for the cluster the service's tests start
  postgresql-15
  # the installed game's desktop files and their checks; a small window manager for full screen
  desktop-file-utils appstream openbox
)

case $need in
  play) packages=("${play[@]}") ;;
  package) packages=("${play[@]}" "${package[@]}") ;;
  web) packages=("${play[@]}" "${web[@]}") ;;
  test) packages=("${play[@]}" "${package[@]}" "${web[@]}" "${test[@]}") ;;
  *) echo "usage: setup.sh play|package|web|test" >&2; exit 2 ;;
esac

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
# The browser's build compiles SDL2, libpng and zlib from Debian's source packages (emscripten's
# own ports would download theirs), so apt needs the source entries of the suites it installs from.
if [[ $need == web || $need == test ]] &&
  ! grep -qs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/*; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      $SUDO tee /etc/apt/sources.list.d/quorvel-src.sources >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list |
      $SUDO tee /etc/apt/sources.list.d/quorvel-src.list >/dev/null
  fi
  $SUDO apt-get update -qq
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
((${#missing[@]})) || exit 0

echo "setup: installing ${missing[*]}"
# Debian makes and starts a "main" PostgreSQL cluster when the server is first installed, and
# starts it at every boot. When this installs the server, that cluster is new and empty: drop it.
fresh_postgresql=false
if [[ " ${missing[*]} " == *" postgresql-15 "* ]] && ! dpkg-query -W postgresql-common >/dev/null 2>&1; then
  fresh_postgresql=true
fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
if $fresh_postgresql; then
  [ ! -d /etc/postgresql/15/main ] || $SUDO pg_dropcluster --stop 15 main
  if command -v systemctl >/dev/null; then
    $SUDO systemctl disable --quiet postgresql.service 2>/dev/null || true
  fi
fi
