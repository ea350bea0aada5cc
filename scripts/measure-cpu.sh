#!/usr/bin/env bash
# Measures the real game in a virtual X display (Xvfb): the time from starting it to its first
# title frame, then its share of one core (its CPU time over the wall time) and its resident
# memory, first on the title screen, then while the thief walks to and fro in house 6 with the
# arrow keys sent by xdotool. Every run starts the game afresh in a scratch copy of the game
# directory; the figures printed last are the medians of the runs. Before each start plain libpng
# decodes the whole data file (quorvel-bench), and the start-up is held to that time as a ratio;
# an empty SDL window's start-up is measured beside it, the least any SDL game takes here.
#
#   bash scripts/measure-cpu.sh [--runs N] [--seconds S] [--renderer game|software|opengl] [--busy]
#                               [--size WxH]
#
# --busy runs a second process that keeps one core busy beside the game all along.
# --size gives the game's window that size (800x600, the picture's own, by default; 1600x1200
# shows it at twice the size) through the window.cfg it remembers its window in, on a virtual
# screen large enough to hold it.
# --renderer game (the default) leaves the choice to the game, which takes SDL's software
# renderer where OpenGL would be drawn by the CPU, as in Xvfb; software and opengl force that
# renderer through SDL_RENDER_DRIVER (opengl in Xvfb is Mesa's llvmpipe).
# House 6 is reached as a player would reach house 1: gdb sets the game's level to 6 while the
# main menu is up, instead of playing the five houses before it.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=3
seconds=20
renderer=game
busy_beside=0
size=800x600
while (($#)); do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --renderer) renderer=$2; shift 2 ;;
    --busy) busy_beside=1; shift ;;
    --size) size=$2; shift 2 ;;
    *) echo "usage: $0 [--runs N] [--seconds S] [--renderer game|software|opengl] [--busy] [--size WxH]" >&2; exit 2 ;;
  esac
done
[[ $size =~ ^([0-9]+)x([0-9]+)$ ]] || { echo "measure-cpu: --size wants WxH, as 1600x1200" >&2; exit 2; }
width=${BASH_REMATCH[1]}
height=${BASH_REMATCH[2]}
# Twice the picture's size may cost more, within 30% of a core.
walk_budget=12
[ "$size" = 800x600 ] || walk_budget=30

bash scripts/setup.sh
for tool in Xvfb xdotool gdb cc; do
  command -v "$tool" >/dev/null || { echo "measure-cpu: $tool is needed" >&2; exit 1; }
done
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target quorvel quorvel-bench quorvel_game_data quorvel_levels quorvel_sounds

scratch=$(mktemp -d)
xvfb=""
game=""
busy=""
cleanup() {
  [ -n "$game" ] && kill -TERM "$game" 2>/dev/null && wait "$game" 2>/dev/null
  [ -n "$xvfb" ] && kill -TERM "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  [ -n "$busy" ] && kill "$busy" 2>/dev/null && wait "$busy" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
if [ "$busy_beside" = 1 ]; then
  (exec yes >/dev/null) &
  busy=$!
fi

# A copy of the game directory without the player's settings, so the game starts in a window
# with its defaults and writes its Config.cfg there, not in the build.
cp -r "$build/game" "$scratch/game"
rm -f "$scratch/game/Config.cfg" "$scratch/game/keys.cfg"
echo "0 0 $width $height" >"$scratch/game/window.cfg"

# Notes the moment of the first frame shown, and the CPU time used until then.
cat >"$scratch/first_frame.c" <<'EOF'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>
typedef struct SDL_Renderer SDL_Renderer;
void SDL_RenderPresent(SDL_Renderer* renderer) {
    static void (*present)(SDL_Renderer*);
    static int noted;
    if (!present) present = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    present(renderer);
    if (noted) return;
    noted = 1;
    struct timespec now;
    struct rusage used;
    clock_gettime(CLOCK_REALTIME, &now);
    getrusage(RUSAGE_SELF, &used);
    FILE* out = fopen(getenv("QUORVEL_FIRST_FRAME"), "w");
    if (!out) return;
    fprintf(out, "%lld %lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec,
            (long long)(used.ru_utime.tv_sec + used.ru_stime.tv_sec) * 1000000LL +
                used.ru_utime.tv_usec + used.ru_stime.tv_usec);
    fclose(out);
}
EOF
cc -O2 -shared -fPIC -o "$scratch/first_frame.so" "$scratch/first_frame.c" -ldl

# The least any SDL game can take to show a frame here: an empty window through the renderer the
# game takes in Xvfb (software, straight into the window), cleared and shown. The game's start-up
# is printed beside it.
cat >"$scratch/empty_window.c" <<'EOF'
#include <SDL2/SDL.h>
int main(void) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("Quorvel", 0, 0, 800, 600, 0);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : NULL;
    if (!renderer) return 1;
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    return 0;
}
EOF
cc -O2 -o "$scratch/empty_window" "$scratch/empty_window.c" $(pkg-config --cflags --libs sdl2)

# A display number nobody uses.
display=90
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 "$((width > 960 ? width + 64 : 1024))x$((height > 704 ? height + 64 : 768))x24" \
  -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=":$display"
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

render_env=(SDL_AUDIODRIVER=dummy)
case "$renderer" in
  game) ;;
  # SDL would otherwise show its software picture through an OpenGL texture.
  software) render_env+=(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0) ;;
  *) render_env+=(SDL_RENDER_DRIVER="$renderer") ;;
esac
ticks=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
rss_mb() { awk '/^VmRSS/ {printf "%.1f", $2 / 1024}' "/proc/$game/status"; }
peak_mb() { awk '/^VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$game/status"; }
now_ns() { date +%s%N; }

# The game's ScreenState, read with gdb from the form in main().
screen_state() {
  gdb -p "$game" -batch -ex 'frame function main' -ex 'print (int) form.ScreenState' 2>/dev/null |
    awk '/^\$1 = / {print $3}'
}
wait_state() {
  for _ in $(seq 60); do
    [ "$(screen_state)" = "$1" ] && return 0
    sleep 0.5
  done
  echo "measure-cpu: the game never reached screen state $1" >&2
  exit 1
}

# The game's share of one core, in percent, over the next `seconds`.
cpu_share() {
  local c0 t0 c1 t1
  c0=$(cpu_ticks); t0=$(now_ns)
  sleep "$seconds"
  c1=$(cpu_ticks); t1=$(now_ns)
  awk -v c="$((c1 - c0))" -v t="$((t1 - t0))" -v hz="$ticks" \
    'BEGIN {printf "%.1f", 100 * (c / hz) / (t / 1e9)}'
}

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# Plain libpng decoding the whole data file, in wall time (ms).
plain_libpng() {
  "$build/quorvel-bench" --benchmark_filter='^PlainLibpngWholeFile' --benchmark_repetitions=1 \
    --benchmark_format=csv 2>/dev/null |
    awk -F, '/^"?PlainLibpngWholeFile/ {t = $3; if ($5 ~ /us/) t /= 1000; if ($5 ~ /ns/) t /= 1e6; printf "%.1f", t}'
}

# The empty window's start-up to its frame, in ms.
empty_window() {
  rm -f "$scratch/first"
  local started shown used
  started=$(now_ns)
  (cd "$scratch" && env "${render_env[@]}" QUORVEL_FIRST_FRAME="$scratch/first" \
    LD_PRELOAD="$scratch/first_frame.so" ./empty_window) ||
    { echo "measure-cpu: the empty window failed" >&2; exit 1; }
  read -r shown used <"$scratch/first"
  echo "$(((shown - started) / 1000000))"
}

declare -a startup startup_cpu libpng ratio empty empty_ratio title title_rss walk walk_rss peak
for run in $(seq "$runs"); do
  # The empty window first: a program that starts within moments of another's leaving the
  # display was seen to take twice as long, and libpng's second in between keeps them apart.
  empty+=("$(empty_window)")
  libpng+=("$(plain_libpng)")
  empty_ratio+=("$(awk -v s="${empty[-1]}" -v l="${libpng[-1]}" 'BEGIN {printf "%.2f", s / l}')")
  rm -f "$scratch/first"
  started=$(now_ns)
  (cd "$scratch/game" && exec env "${render_env[@]}" QUORVEL_FIRST_FRAME="$scratch/first" \
    LD_PRELOAD="$scratch/first_frame.so" ./quorvel >"$scratch/game.log" 2>&1) &
  game=$!
  for _ in $(seq 300); do [ -s "$scratch/first" ] && break; sleep 0.05; done
  [ -s "$scratch/first" ] || { echo "measure-cpu: no title frame; see the game's log:" >&2; cat "$scratch/game.log" >&2; exit 1; }
  read -r shown used <"$scratch/first"
  startup+=("$(((shown - started) / 1000000))")
  startup_cpu+=("$((used / 1000))")
  ratio+=("$(awk -v s="${startup[-1]}" -v l="${libpng[-1]}" 'BEGIN {printf "%.2f", s / l}')")
  window=$(xdotool search --sync --name '^Quorvel$' | head -1)

  sleep 2  # past the first frames
  title+=("$(cpu_share)")
  title_rss+=("$(rss_mb)")

  # Title, main menu at level 6, the house's intro, the house.
  xdotool key --window "$window" space
  wait_state 3
  gdb -p "$game" -batch -ex 'frame function main' -ex 'set var form.Level = 6' >/dev/null 2>&1
  xdotool key --window "$window" Return
  wait_state 11
  xdotool key --window "$window" Return
  wait_state 12

  # To and fro across the room: a little over a second each way.
  (
    while :; do
      for key in Right Left; do
        xdotool keydown --window "$window" "$key"
        sleep 1.2
        xdotool keyup --window "$window" "$key"
      done
    done
  ) &
  walker=$!
  walk+=("$(cpu_share)")
  walk_rss+=("$(rss_mb)")
  peak+=("$(peak_mb)")
  kill "$walker"; wait "$walker" 2>/dev/null || true

  kill -TERM "$game"; wait "$game" 2>/dev/null || true
  game=""
  echo "run $run: start-up ${startup[-1]} ms (CPU ${startup_cpu[-1]} ms) against libpng" \
    "${libpng[-1]} ms and an empty window's ${empty[-1]} ms, title ${title[-1]} % of a core at ${title_rss[-1]} MB, walking" \
    "${walk[-1]} % at ${walk_rss[-1]} MB, peak ${peak[-1]} MB"
done

med() { printf '%s\n' "$@" | median; }
# ok or OVER: is $1 within the budget $2?
verdict() { awk -v v="$1" -v b="$2" 'BEGIN {print (v <= b) ? "ok" : "OVER"}'; }
show() {  # label, value, unit, budget
  printf '  %-44s %7s %-12s budget %5s %-12s %s\n' "$1" "$2" "$3" "$4" "$3" "$(verdict "$2" "$4")"
}
echo
echo "quorvel under Xvfb, renderer $renderer, window $size, medians of $runs runs" \
  "(load average now: $(cut -d' ' -f1-3 /proc/loadavg))$([ "$busy_beside" = 1 ] && echo ", beside a busy process"):"
printf '  start-up to the first title frame  %s ms (CPU %s ms); plain libpng on the data file %s ms\n' \
  "$(med "${startup[@]}")" "$(med "${startup_cpu[@]}")" "$(med "${libpng[@]}")"
show "first title frame against libpng" "$(med "${ratio[@]}")" "x" 0.5
printf '  %-44s %7s x            (%s ms: no SDL game starts faster here)\n' \
  "an empty SDL window against libpng" "$(med "${empty_ratio[@]}")" "$(med "${empty[@]}")"
show "title screen" "$(med "${title[@]}")" "% of a core" 25
show "walking in house 6" "$(med "${walk[@]}")" "% of a core" "$walk_budget"
show "resident memory, title" "$(med "${title_rss[@]}")" "MB" 64
show "resident memory, walking in house 6" "$(med "${walk_rss[@]}")" "MB" 64
printf '  resident memory at its peak          %s MB\n' "$(med "${peak[@]}")"
