#!/usr/bin/env bash
# The real program's remembered window on a small virtual screen (Xvfb, 1024x768) under a window
# manager that frames it (openbox): a window remembered on a larger screen opens fitted, whole on
# the screen with its shape kept; ten more starts leave it exactly where it was; Alt+F4 opens the
# quit dialog, and the exit page's button is pressed with Enter: the game is left without a mouse.
#
#   window_fit_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "window_fit_test: $*" >&2; [ -f "$scratch/game.log" ] && cat "$scratch/game.log" >&2; exit 1; }
for tool in Xvfb xdotool openbox xwininfo xprop; do
  command -v "$tool" >/dev/null || fail "$tool is needed (scripts/setup.sh installs it)"
done

mkdir "$scratch/game"
cp "$build/game/quorvel" "$scratch/game/"
for name in Data Sounds wdata fonts.conf moregames.url XCompose; do ln -s "$build/game/$name" "$scratch/game/$name"; done

display=100
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=":$display"
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1.5  # the window manager takes its place

game=""
window=""
start() {
  (cd "$scratch/game" && exec env SDL_AUDIODRIVER=dummy ./quorvel >>"$scratch/game.log" 2>&1) &
  game=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quorvel$' | head -1)
  [ -n "$window" ] || fail "no window"
  # Waits until the window manager and the game are done with its place: the same for a second.
  local last="" now=""
  for _ in $(seq 100); do
    now=$(place)
    [ "$now" = "$last" ] && break
    last=$now
    sleep 1
  done
  eval "$now"
}
# The picture's part of the window on the screen, as X says (xdotool counts the frame twice), and
# the frame around it.
place() {
  xwininfo -id "$window" | awk '/Absolute upper-left X/ {print "X=" $4} /Absolute upper-left Y/ {print "Y=" $4}
    /^  Width/ {print "WIDTH=" $2} /^  Height/ {print "HEIGHT=" $2}' | tr '\n' ' '
  xprop -id "$window" _NET_FRAME_EXTENTS | awk -F'[=,]' '{print "LEFT=" $2+0 " RIGHT=" $3+0 " TOP=" $4+0 " BOTTOM=" $5+0}'
}
stop() {
  kill -TERM "$game"
  wait "$game" || fail "the game ended with status $? on SIGTERM"
}

# Remembered on a 2560x1440 screen.
echo "464 108 1632 1224" >"$scratch/game/window.cfg"
start
echo "window_fit_test: opened at ${WIDTH}x${HEIGHT}+${X}+${Y}"
((X - LEFT >= 0 && Y - TOP >= 0 && X + WIDTH + RIGHT <= 1024 && Y + HEIGHT + BOTTOM <= 768)) ||
  fail "not whole on the screen: ${WIDTH}x${HEIGHT}+${X}+${Y}, framed $LEFT $RIGHT $TOP $BOTTOM"
((WIDTH * 3 - HEIGHT * 4 <= 4 && HEIGHT * 4 - WIDTH * 3 <= 4)) || fail "its shape was lost: ${WIDTH}x${HEIGHT}"
((HEIGHT >= 700)) || fail "shrunk more than it needed: ${WIDTH}x${HEIGHT}"
first="$X $Y $WIDTH $HEIGHT"
stop

for run in $(seq 10); do
  start
  [ "$X $Y $WIDTH $HEIGHT" = "$first" ] || fail "start $run put it at $X $Y $WIDTH $HEIGHT, not $first ($(cat "$scratch/game/window.cfg"))"
  stop
done
echo "window_fit_test: ten starts at $first"

# No mouse: Alt+F4 on the title asks for the quit dialog, Up is Yes, and the exit page's button
# takes Enter once its countdown is over.
start
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
xdotool key alt+F4
sleep 1
for key in Up Return; do
  xdotool key --window "$window" "$key"
  sleep 0.6
done
sleep 7  # the page's countdown
xdotool key --window "$window" Return
for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game" 2>/dev/null && fail "Alt+F4, Up, Enter and Enter did not end the game"
wait "$game" || fail "the game exited with status $?"
echo "window_fit_test: 1 passed, 0 failed"
