#!/usr/bin/env bash
# Installs the build into a scratch prefix and plays the installed game as a player would: from
# another folder, with a home of its own. Its settings must land in the player's data folder and
# nothing may be written under the prefix; the desktop files must pass the desktop's validators;
# the manual pages must name the prefix installed to, and systemd units come only with /usr.
#
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
game=""
cleanup() {
  [ -n "$game" ] && kill -KILL "$game" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "install_test: $*" >&2; exit 1; }

prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" || { cat "$scratch/install.log"; fail "install failed"; }
for file in bin/quorvel bin/quorvel-scores bin/quorvel-scores-verifier bin/quorvel-run \
  share/quorvel/Data/data.oil share/quorvel/Data/level6.vmap share/quorvel/Sounds share/quorvel/fonts.conf share/quorvel/XCompose \
  share/quorvel/screenshots/title.png share/applications/org.quorvel.quorvel.desktop \
  share/metainfo/org.quorvel.quorvel.metainfo.xml share/man/man6/quorvel.6.gz; do
  [ -e "$prefix/$file" ] || fail "$file was not installed"
done
zcat "$prefix/share/man/man6/quorvel.6.gz" | grep -qF "$prefix/share/quorvel/" ||
  fail "the manual page does not name the data folder of the prefix installed to"
[ ! -e "$prefix/lib/systemd" ] || fail "systemd units installed under a prefix systemd does not read"
# The prefix /usr, given only now, staged as a package would be: units, with its paths.
DESTDIR=$scratch/staged cmake --install "$build" --prefix /usr >"$scratch/install.log" ||
  { cat "$scratch/install.log"; fail "install to /usr failed"; }
for unit in quorvel-scores.service quorvel-scores-verifier.service; do
  grep -q "^ExecStart=/usr/bin/quorvel-scores" "$scratch/staged/lib/systemd/system/$unit" ||
    fail "$unit does not start /usr/bin's program"
done
rm -rf "$scratch/staged"
for size in 16 24 32 48 64 128 256 512; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/org.quorvel.quorvel.png
  [ -s "$icon" ] || fail "no ${size}px icon"
  # A PNG's width is the big-endian number at byte 16.
  width=$(od -An -tu1 -j16 -N4 "$icon" | awk '{print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4}')
  [ "$width" = "$size" ] || fail "the ${size}px icon is $width pixels wide"
done

desktop-file-validate "$prefix/share/applications/org.quorvel.quorvel.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.quorvel.quorvel.metainfo.xml"
man -l "$prefix/share/man/man6/quorvel.6.gz" >/dev/null 2>&1 || [ ! -x /usr/bin/man ] || fail "the manual page does not format"

installed_before=$(cd "$prefix" && find . -printf '%p %s %T@ %m\n' | sort)
mkdir -p "$scratch/home" "$scratch/elsewhere"
cd "$scratch/elsewhere"

# The command line, before any window.
status=0; "$prefix/bin/quorvel" --no-such-option >"$scratch/out" 2>&1 || status=$?
[ "$status" = 2 ] || fail "an unknown option exited $status, not 2"
grep -q -- "--fullscreen" "$scratch/out" || fail "an unknown option did not print the usage"
"$prefix/bin/quorvel" --version | grep -q "^quorvel [0-9]" || fail "--version"
"$prefix/bin/quorvel" --help | grep -q -- "--data DIR" || fail "--help"

# The game itself, headless, ended by a signal as a session's end would (it saves on the way).
env -u XDG_DATA_HOME HOME="$scratch/home" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$prefix/bin/quorvel" >"$scratch/game.log" 2>&1 &
game=$!
sleep 3
kill -0 "$game" 2>/dev/null || { cat "$scratch/game.log"; fail "the installed game did not keep running"; }
kill -TERM "$game"
status=0; wait "$game" || status=$?
game=""
[ "$status" = 0 ] || { cat "$scratch/game.log"; fail "the game exited $status"; }
[ -s "$scratch/home/.local/share/quorvel/Config.cfg" ] || { cat "$scratch/game.log"; fail "no Config.cfg in the player folder"; }
[ -z "$(ls -A "$scratch/elsewhere")" ] || fail "the game wrote into its working folder: $(ls -A)"
installed_after=$(cd "$prefix" && find . -printf '%p %s %T@ %m\n' | sort)
[ "$installed_before" = "$installed_after" ] ||
  fail "the game wrote under the prefix: $(diff <(echo "$installed_before") <(echo "$installed_after"))"
echo "install_test: 1 passed, 0 failed"
