#!/usr/bin/env bash
# Builds and runs the benchmarks (never part of the tests): each one five times, reporting the
# medians, then the budgets they are held to. Times are CPU time of the working thread, so other
# programs on the machine do not inflate them. Extra arguments go to quorvel-bench
# (for example --benchmark_filter=Frames).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target quorvel-bench

results=$(mktemp)
trap 'rm -f "$results"' EXIT
"$build/quorvel-bench" --benchmark_repetitions="${REPETITIONS:-5}" \
  --benchmark_report_aggregates_only=true --benchmark_out="$results" \
  --benchmark_out_format=console "$@"

# The budgets, against the medians just measured.
awk '
  $1 ~ /_median$/ {
    name = $1; sub(/\/manual_time_median$|_median$/, "", name)
    time[name] = $2; unit[name] = $3
    for (i = 6; i <= NF; i++) if ($i ~ /^ratio=/) { ratio[name] = substr($i, 7) }
  }
  function check(label, name, budget) {
    if (!(name in time)) return
    printf "  %-42s %9.3f %-2s   budget %6s %-2s  %s\n", label, time[name], unit[name], budget,
           unit[name], time[name] < budget ? "ok" : "OVER"
  }
  END {
    print ""
    print "Budgets (medians):"
    check("playing frame logic, house 6, walking", "Frames/walking_logic", 200)
    check("playing frame logic, house 6, sequence", "Frames/sequence_logic", 200)
    check("software-rendered frame, walking", "Frames/walking_raster", 4000)
    check("software-rendered frame, sequence", "Frames/sequence_raster", 4000)
    check("start-up to the first title frame, headless", "StartupToFirstTitleFrame", 300)
    name = "DataFileReaderVsLibpng"
    if (name in ratio)
      printf "  %-42s %9.3f x    budget %6s x   %s\n", "our reader against plain libpng",
             ratio[name], "1.3", ratio[name] < 1.3 ? "ok" : "OVER"
  }' "$results"
