#!/usr/bin/env bash
# Builds and runs the benchmarks (never part of the tests): each one five times, reporting the
# medians, then the budgets they are held to. Most times are CPU time of the working thread, so
# other programs on the machine do not inflate them; start-up is held to plain libpng decoding the
# same data file in the same run, as a ratio. Extra arguments go to quorvel-bench (for example
# --benchmark_filter=Frames). BUSY=1 runs them beside a process that keeps one core busy.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target quorvel-bench

results=$(mktemp)
busy=""
cleanup() {
  [ -n "$busy" ] && kill "$busy" 2>/dev/null
  rm -f "$results"
}
trap cleanup EXIT
# BUSY=1: a second process keeps one core busy beside the benches, as a busy machine would.
if [ "${BUSY:-0}" = 1 ]; then
  (exec yes >/dev/null) &
  busy=$!
fi
"$build/quorvel-bench" --benchmark_repetitions="${REPETITIONS:-5}" \
  --benchmark_report_aggregates_only=true --benchmark_out="$results" \
  --benchmark_out_format=console "$@"

# The budgets, against the medians just measured. Ratios are of two figures of the same run.
awk -v load="$(cut -d' ' -f1-3 /proc/loadavg)" -v busy="${BUSY:-0}" '
  $1 ~ /_median$/ {
    name = $1; sub(/\/iterations:[0-9]+/, "", name); sub(/\/manual_time_median$|_median$/, "", name)
    time[name] = $2; unit[name] = $3
    for (i = 6; i <= NF; i++) if ($i ~ /^[a-z_]+=/) {
      split($i, kv, "="); counter[name, kv[1]] = kv[2]
    }
  }
  function verdict(value, budget) { return value <= budget ? "ok" : "OVER" }
  function check(label, name, budget) {
    if (!(name in time)) return
    printf "  %-50s %9.3f %-2s   budget %6s %-2s  %s\n", label, time[name], unit[name], budget,
           unit[name], verdict(time[name], budget)
  }
  function ratio(label, name, budget, beside) {
    if (!((name, "ratio") in counter)) return
    printf "  %-50s %9.3f x    budget %6s x   %s  (%s ms against %s ms)\n", label,
           counter[name, "ratio"], budget, verdict(counter[name, "ratio"], budget), time[name],
           counter[name, beside]
  }
  END {
    print ""
    printf "Budgets (medians; load average %s%s):\n", load, busy ? ", beside a busy process" : ""
    check("playing frame logic, house 6, walking", "Frames/walking_logic", 200)
    check("playing frame logic, house 6, sequence", "Frames/sequence_logic", 200)
    check("software-rendered frame, walking", "Frames/walking_raster", 4000)
    check("software-rendered frame, sequence", "Frames/sequence_raster", 4000)
    ratio("first title frame, headless, against libpng", "StartupToFirstTitleFrame", "0.5",
          "libpng_ms")
    if (("StartupToFirstTitleFrame", "cpu_ratio") in counter)
      printf "  %-50s %9.3f x    budget %6s x   %s  (every thread of the game against libpng, CPU time)\n",
             "  the same in CPU time", counter["StartupToFirstTitleFrame", "cpu_ratio"], "0.5",
             verdict(counter["StartupToFirstTitleFrame", "cpu_ratio"], 0.5)
    ratio("our data-file reader against plain libpng", "DataFileReaderVsLibpng", "1.0",
          "libpng_ms")
    check("longest busy stretch, title first 3 s", "TitleFirstSeconds", 8.3)
  }' "$results"
