#!/usr/bin/env bash
# Installs the packages of scripts/package.sh on a clean Debian 12 as a player would, plays, and
# takes them away again. The clean system is a chroot made by debootstrap (minbase: no X, no
# fonts, no SDL) that fetches the packages' dependencies from the Debian mirror. Checks that
#   - `apt-get install ./quorvel_*.deb` pulls in everything the game needs: `quorvel --version`
#     runs, and the game opens its window on an Xvfb screen (shared from this machine, so the
#     chroot holds only what the game pulled in) with the desktop entry's window class, and keeps
#     running until it is told to end;
#   - quorvel-scores installs its user and its units, and its verifier starts;
#   - purging both, and what they pulled in, leaves the system's files as they were.
# Slow (minutes, most of them apt's), so not part of scripts/test.sh. Root only.
#   package-check.sh [PACKAGE_DIR]     build/packages by default
# The debootstrap tarball is kept in /var/cache/quorvel-package-check between runs.
set -euo pipefail
cd "$(dirname "$0")/.."
packages=$(realpath "${1:-build/packages}")
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
cache=/var/cache/quorvel-package-check
tarball=$cache/bookworm-minbase.tar.gz

fail() { echo "package-check: $*" >&2; exit 1; }
[ "$(id -u)" = 0 ] || fail "run it as root: it makes a chroot"
for tool in debootstrap Xvfb xdotool; do
  command -v "$tool" >/dev/null || fail "$tool is needed (scripts/setup.sh test installs it)"
done
game_deb=$(ls "$packages"/quorvel_*_amd64.deb 2>/dev/null | head -1)
scores_deb=$(ls "$packages"/quorvel-scores_*_amd64.deb 2>/dev/null | head -1)
[ -n "$game_deb" ] && [ -n "$scores_deb" ] || fail "no packages in $packages: run scripts/package.sh"

if [ ! -s "$tarball" ]; then
  mkdir -p "$cache"
  echo "package-check: fetching Debian 12's base system into $tarball"
  debootstrap --variant=minbase --make-tarball="$tarball.part" bookworm "$(mktemp -d)" "$mirror" >/dev/null
  mv "$tarball.part" "$tarball"
fi

root=$(mktemp -d /var/tmp/quorvel-check.XXXXXX)
chmod 755 "$root"  # apt fetches as its own user
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  for mount in tmp/.X11-unix dev/pts dev proc; do
    mountpoint -q "$root/$mount" && umount -l "$root/$mount"
  done
  rm -rf --one-file-system "$root"
}
trap cleanup EXIT

echo "package-check: making a clean Debian 12 in $root"
debootstrap --variant=minbase --unpack-tarball="$tarball" bookworm "$root" "$mirror" >"$root.log" 2>&1 ||
  { cat "$root.log"; rm -f "$root.log"; fail "debootstrap failed"; }
rm -f "$root.log"
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mkdir -p "$root/packages" "$root/tmp/.X11-unix"
cp "$game_deb" "$scores_deb" "$root/packages/"

# Debian's PATH for a login, games included.
path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin:/usr/local/games:/usr/games
in_root() {
  chroot "$root" env -i PATH=$path HOME=/root LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive "$@"
}
# Every file of the system but those that change by themselves: apt's lists and caches, logs,
# dpkg's records, run-time files, the backups of the user files, the folders the check itself
# uses; and fontconfig's cache, which Debian's fontconfig leaves behind when it is purged.
snapshot() {
  (cd "$root" && find . -xdev \( -path ./proc -o -path ./dev -o -path ./tmp -o -path ./packages \
    -o -path ./run -o -path ./var/lib/apt -o -path ./var/cache/apt -o -path ./var/cache/debconf \
    -o -path ./var/log -o -path ./var/lib/dpkg -o -path ./var/cache/fontconfig -o -path './etc/*-' \) \
    -prune -o -print | sort)
}

in_root apt-get update -qq
before=$(snapshot)

echo "package-check: apt-get install ./$(basename "$game_deb")"
in_root apt-get install -y -qq --no-install-recommends "./packages/$(basename "$game_deb")" >/dev/null ||
  fail "the game's package did not install"
echo "package-check: $(in_root dpkg-query -W -f='${Package} ${Version}\n' quorvel)," \
  "$(($(in_root dpkg-query -W -f='${Status}\n' | grep -c 'install ok installed') )) packages in the system"
version=$(in_root quorvel --version) || fail "quorvel --version failed"
echo "package-check: quorvel --version: $version"
in_root man -w quorvel >/dev/null 2>&1 || [ -e "$root/usr/share/man/man6/quorvel.6.gz" ] || fail "no manual page"

# The game in a window on this machine's Xvfb, its socket shared into the chroot.
display=:$((70 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
mkdir -p "$root/tmp/player"
chroot "$root" env -i PATH=$path HOME=/tmp/player DISPLAY="$display" SDL_AUDIODRIVER=dummy \
  quorvel >"$root/tmp/game.log" 2>&1 &
game=$!
window=$(DISPLAY=$display timeout 20 xdotool search --sync --name '^Quorvel$' | head -1) ||
  { cat "$root/tmp/game.log"; fail "the game opened no window"; }
class=$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/org.quorvel.quorvel.desktop")
DISPLAY=$display xdotool search --class "^$class\$" | grep -qx "$window" ||
  fail "the window's class is not the desktop entry's StartupWMClass ($class)"
sleep 3
kill -0 "$game" 2>/dev/null || { cat "$root/tmp/game.log"; fail "the game ended by itself"; }
kill -TERM "$game"
status=0; wait "$game" || status=$?
[ "$status" = 0 ] || { cat "$root/tmp/game.log"; fail "the game exited $status on SIGTERM"; }
[ -s "$root/tmp/player/.local/share/quorvel/Config.cfg" ] || fail "the game saved no Config.cfg"
echo "package-check: the game opened its window (class $class) on Xvfb and ended on SIGTERM"

echo "package-check: apt-get install ./$(basename "$scores_deb")"
in_root apt-get install -y -qq --no-install-recommends "./packages/$(basename "$scores_deb")" >/dev/null ||
  fail "the score service's package did not install"
in_root getent passwd quorvel-scores >/dev/null || fail "no quorvel-scores user"
for unit in quorvel-scores.service quorvel-scores-verifier.service; do
  [ -s "$root/lib/systemd/system/$unit" ] || fail "no $unit"
done
in_root quorvel-scores-verifier --help >/dev/null 2>&1 || [ $? = 2 ] || fail "the verifier does not run"
echo "package-check: quorvel-scores installed its user and units"

in_root apt-get purge -y -qq quorvel-scores quorvel >/dev/null
in_root apt-get autoremove --purge -y -qq >/dev/null
# Debian keeps a system user when its package is purged; here it goes too, to compare.
in_root userdel quorvel-scores 2>/dev/null || true
after=$(snapshot)
! grep -i quorvel <<<"$after" || fail "purging left the files above"
left=$(diff <(echo "$before") <(echo "$after") | grep '^[<>]' || true)
[ -z "$left" ] || fail "purging left the system changed:
$left"
echo "package-check: purged, with what they pulled in: the system's files are as they were"
echo "package-check: passed"
