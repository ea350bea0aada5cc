#!/usr/bin/env bash
# A short game played in real time: the real game in a virtual X display (Xvfb), driven by
# xdotool with wall-clock pauses, in a scratch copy of the game directory whose first house has a
# guard behind the open door of the start room, so three walks through that door end the game.
# When the final score has been taken the game keeps its tape; this prints its path.
#   realtime_game.sh BUILD_DIR SCRATCH
set -euo pipefail
build=$1
scratch=$2
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "realtime_game: $tool is needed" >&2; exit 1; }
done

xvfb=""
game=""
cleanup() {
  [ -n "$game" ] && kill -TERM "$game" 2>/dev/null && wait "$game" 2>/dev/null
  [ -n "$xvfb" ] && kill -TERM "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  return 0
}
trap cleanup EXIT

cp -r "$build/game" "$scratch/game"
rm -rf "$scratch/game/Config.cfg" "$scratch/game/Replays"
cat >"$scratch/house1.txt" <<'HOUSE'
level 1
map
  [   ] | [   ] | [   ] | [   ]
  [   ] | [   ] | [   ] | [   ]
  [   ] = [   ] | [   ] | [   ]
end
room (2,1): lit
room (2,2): guard
room (0,4): safe
HOUSE
"$build/tools/levelc/quorvel-levelc" "$scratch/house1.txt" "$scratch/game/Data/level1.vmap"

# A display number nobody uses: several test runs share the machine.
display=120
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=":$display"
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

# The tests run with SDL on its dummy video driver; this game must open a real window.
(cd "$scratch/game" && exec env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ./quorvel >"$scratch/game.log" 2>&1) &
game=$!
# A loaded machine may take its time to open the window.
window=$(timeout 120 xdotool search --sync --name '^Quorvel$' 2>/dev/null | head -1 || true)
[ -n "$window" ] || { echo "realtime_game: no window; the game said:" >&2; cat "$scratch/game.log" >&2; exit 1; }
sleep 1
key() { xdotool key --window "$window" "$@"; }
key space   # the title
sleep 0.5
key Return  # start
# Every round does what each screen on the way needs and nothing that harms the others: Return
# ends the house's intro, any key the quick help; walking right and Ctrl take the thief through
# the door to the guard; in the score card the digits are the name, Return takes it and Return
# answers "no" to sending. The tape appears once the answer is given.
# Rounds go on until the tape appears or the time is up: a busy machine (or a sanitizer build)
# runs the game's frames more slowly than the clock, and then each walk takes the thief less far.
deadline=$((SECONDS + ${QUORVEL_REALTIME_SECONDS:-540}))
while ((SECONDS < deadline)); do
  kill -0 "$game" 2>/dev/null || { echo "realtime_game: the game ended; it said:" >&2; cat "$scratch/game.log" >&2; exit 1; }
  tape=$(ls "$scratch/game/Replays/"*.tape 2>/dev/null | head -1 || true)
  if [ -n "$tape" ]; then
    echo "$tape"
    exit 0
  fi
  key Return
  sleep 0.7
  key space
  xdotool keydown --window "$window" Right
  sleep 1.5
  xdotool keyup --window "$window" Right
  key ctrl
  sleep 1.3
  xdotool type --window "$window" 42
  key Return
  sleep 0.3
  key Return
done
echo "realtime_game: the game never took a final score; the game said:" >&2
cat "$scratch/game.log" >&2
exit 1
