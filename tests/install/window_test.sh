#!/usr/bin/env bash
# The real program's window on a 2560x1440 virtual screen (Xvfb) with a window manager
# (openbox): the size it opens at, the title scaled into it and letterboxed when the window's shape
# differs, Alt+Enter to full screen and back to the same window, and a click on the exit page
# landing on the button drawn under it.
#
#   window_test.sh BUILD_DIR [SHOT.png-directory]
# With a second argument the screen is also kept there as screen-*.xwd for looking at.
set -euo pipefail
build=$(cd "$1" && pwd)
keep=${2:-}
scratch=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "window_test: $*" >&2; [ -f "$scratch/game.log" ] && cat "$scratch/game.log" >&2; exit 1; }
for tool in Xvfb xdotool openbox; do
  command -v "$tool" >/dev/null || fail "$tool is needed (scripts/setup.sh installs it)"
done

# A game folder of its own: the program copied (it finds its data beside itself), the data linked.
mkdir "$scratch/game" "$scratch/fb"
cp "$build/game/quorvel" "$scratch/game/"
for name in Data Sounds wdata fonts.conf moregames.url XCompose; do ln -s "$build/game/$name" "$scratch/game/$name"; done

display=100
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 2560x1440x24 -fbdir "$scratch/fb" -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=":$display"
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1.5  # the window manager takes its place

(cd "$scratch/game" && exec env SDL_AUDIODRIVER=dummy ./quorvel >"$scratch/game.log" 2>&1) &
game=$!
pids+=($game)
window=$(timeout 20 xdotool search --sync --name '^Quorvel$' | head -1)
[ -n "$window" ] || fail "no window"
# The desktop matches a window to its entry by the window's class.
class=$(sed -n 's/^StartupWMClass=//p' "$build/dist/org.quorvel.quorvel.desktop")
xdotool search --class "^$class\$" | grep -qx "$window" ||
  fail "the window's class is not the desktop entry's StartupWMClass ($class)"
sleep 2  # the title fades in

geometry() { xdotool getwindowgeometry --shell "$window" | tr '\n' ' '; }
# Polls until the window's geometry makes the test true (a busy machine is slow to redraw).
settle() {
  for _ in $(seq 100); do
    eval "$(geometry)"
    eval "$1" && return 0
    sleep 0.1
  done
  return 1
}
# The screen's pixel at x y as RRGGBB, read from Xvfb's frame buffer (an XWD file).
pixel() {
  local file=$scratch/fb/Xvfb_screen0
  local header colours line offset
  header=$(od -An -tu4 --endian=big -N4 "$file" | tr -d ' ')
  colours=$(od -An -tu4 --endian=big -j76 -N4 "$file" | tr -d ' ')
  line=$(od -An -tu4 --endian=big -j48 -N4 "$file" | tr -d ' ')
  offset=$((header + colours * 12 + $2 * line + $1 * 4))
  od -An -tx1 -j"$offset" -N3 "$file" | awk '{print $3 $2 $1}'
}
keep_screen() { [ -z "$keep" ] || cp "$scratch/fb/Xvfb_screen0" "$keep/screen-$1.xwd"; }

eval "$(geometry)"
echo "window_test: opened at ${WIDTH}x${HEIGHT}+${X}+${Y}"
# 85% of 1440 is 1224 high, 1632 wide.
((WIDTH >= 1624 && WIDTH <= 1640 && HEIGHT >= 1216 && HEIGHT <= 1232)) || fail "opened at ${WIDTH}x${HEIGHT}, not about 1632x1224"
keep_screen opened
# The title's night sky reaches the window's corners: no bars at this shape.
[ "$(pixel $((X + 4)) $((Y + 4)))" != "000000" ] || fail "the title does not fill the window"

# A wider window: black bars at the sides, the picture in the middle.
xdotool windowsize "$window" 2200 1224
settle '[ "$WIDTH" = 2200 ]' || fail "the window did not widen (${WIDTH}x${HEIGHT})"
sleep 1  # drawn at the new size
keep_screen wide
bar=$(((WIDTH - HEIGHT * 4 / 3) / 2))
((bar > 100)) || fail "the window did not widen (${WIDTH}x${HEIGHT})"
[ "$(pixel $((X + bar / 2)) $((Y + HEIGHT / 2)))" = "000000" ] || fail "no black bar on the left"
[ "$(pixel $((X + WIDTH - bar / 2)) $((Y + HEIGHT / 2)))" = "000000" ] || fail "no black bar on the right"
[ "$(pixel $((X + bar + 4)) $((Y + 4)))" != "000000" ] || fail "the picture is not beside the bar"
xdotool windowsize "$window" 1632 1224
settle '[ "$WIDTH" = 1632 ]' || fail "the window did not narrow again"

# Alt+Enter: the whole screen, then the same window again.
eval "$(geometry)"
windowed="$WIDTH $HEIGHT $X $Y"
xdotool key --window "$window" alt+Return
settle '[ "$WIDTH $HEIGHT" = "2560 1440" ]' || fail "Alt+Enter gave ${WIDTH}x${HEIGHT}, not the full screen"
sleep 1
keep_screen full
xdotool key --window "$window" alt+Return
settle '[ "$WIDTH $HEIGHT $X $Y" = "$windowed" ]' ||
  fail "back from full screen at $WIDTH $HEIGHT $X $Y, not $windowed"
state=$(xdotool getwindowname "$window")
[ "$state" = "Quorvel" ] || fail "the window is gone"

# Title, main menu, the quit question (Up to Yes), the exit page.
for key in space Escape Up Return; do
  xdotool key --window "$window" "$key"
  sleep 0.6
done
sleep 6.5  # the page's countdown, then its exit button can be clicked
keep_screen exit
# The exit button sits at 300,480 200x60 in the 800x600 picture.
scale_x=$((WIDTH * 1000 / 800))
scale_y=$((HEIGHT * 1000 / 600))
xdotool mousemove --window "$window" $((400 * scale_x / 1000)) $((510 * scale_y / 1000))
sleep 0.3
xdotool click --window "$window" 1
for _ in $(seq 50); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game" 2>/dev/null && fail "the click on the exit button did not end the game"
wait "$game" || fail "the game exited with status $?"
echo "window_test: 1 passed, 0 failed"
