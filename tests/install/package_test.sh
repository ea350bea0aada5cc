#!/usr/bin/env bash
# Looks inside the Debian packages scripts/package.sh made, as a packager would before shipping
# them: what they depend on, that their programs are stripped, a
# manual page for every program, paths of /usr in the pages and units, the desktop entry's window
# class, and the game running from the unpacked tree.
#
#   package_test.sh PACKAGE_DIR
set -euo pipefail
dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "package_test: $*" >&2; exit 1; }

deb() { ls "$dir"/$1 2>/dev/null | head -1; }
game=$(deb 'quorvel_*_amd64.deb')
scores=$(deb 'quorvel-scores_*_amd64.deb')
[ -n "$game" ] && [ -n "$scores" ] || fail "no packages in $dir"

# Read from the programs (SDL, fontconfig, libpng), opened at run time, and the fonts.
depends=$(dpkg-deb -f "$game" Depends)
for package in libsdl2-2.0-0 libfontconfig1 libpng16-16 libsdl2-mixer-2.0-0 'libcurl4 | libcurl3-gnutls' \
  fonts-dejavu-core fonts-yanone-kaffeesatz fonts-lobster fonts-comfortaa fonts-oldstandard; do
  [[ ", $depends," == *", $package"[\ ,]* ]] || fail "quorvel does not depend on $package: $depends"
done
depends=$(dpkg-deb -f "$scores" Depends)
for package in libmicrohttpd12 libsqlite3-0 libpq5 adduser "quorvel (= $(dpkg-deb -f "$game" Version))"; do
  [[ ", $depends," == *", $package"[\ ,]* ]] || fail "quorvel-scores does not depend on $package: $depends"
done
dpkg-deb --ctrl-tarfile "$scores" | tar -t | grep -Eqx '(\./)?postinst' || fail "quorvel-scores makes no user"

root=$scratch/root
dpkg-deb -x "$game" "$root"
dpkg-deb -x "$scores" "$root"
[ -x "$root/usr/games/quorvel" ] || fail "the game is not in /usr/games"
for program in "$root"/usr/bin/* "$root"/usr/games/*; do
  name=$(basename "$program")
  readelf -S "$program" | grep -q '\.debug_info' && fail "$name carries its debug info"
  ls "$root"/usr/share/man/man?/"$name".?.gz >/dev/null 2>&1 || fail "$name has no manual page"
done
[ "$(ls "$root"/usr/bin "$root"/usr/games | grep -c '^quorvel')" = 6 ] ||
  fail "expected six programs: $(ls "$root"/usr/bin "$root"/usr/games)"

# The paths of /usr, whatever prefix the build was configured with.
for unit in quorvel-scores.service quorvel-scores-verifier.service; do
  file=$root/lib/systemd/system/$unit
  [ -s "$file" ] || fail "no $unit"
  for path in $(grep -o '/usr/[^ ]*' "$file"); do
    [ -e "$root$path" ] || fail "$unit names $path, which the packages do not hold"
  done
done
zcat "$root/usr/share/man/man6/quorvel.6.gz" | grep -q '^\.I /usr/share/quorvel/$' ||
  fail "the manual page does not name /usr/share/quorvel/"

entry=$root/usr/share/applications/org.quorvel.quorvel.desktop
grep -qx 'StartupWMClass=quorvel' "$entry" || fail "the desktop entry's StartupWMClass is not the program's name"
! grep -q 'example' "$root/usr/share/metainfo/org.quorvel.quorvel.metainfo.xml" ||
  fail "the metainfo names a placeholder address"

"$root/usr/games/quorvel" --version | grep -q "^quorvel $(dpkg-deb -f "$game" Version)" ||
  fail "the unpacked game does not tell its version"
echo "package_test: 1 passed, 0 failed"
