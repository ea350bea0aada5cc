#!/usr/bin/env bash
# Runs every fuzz target (or those named) for a bounded time, two at a time, starting from the
# seeds the build makes. Fails when any target finds a crash, a leak, undefined behaviour, a
# time-out or a broken rule; the input that did it is kept in BUILD/fuzz/findings/TARGET/.
#   bash scripts/fuzz.sh [TARGET...]      TARGET: data_file png bmp level_file ...
# FUZZ_SECONDS (60) is each target's time, FUZZ_JOBS (2) how many run at once, ASAN_BUILD_DIR
# (build-asan) the clang build shared with scripts/sanitize.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD
build=$(realpath -m "${ASAN_BUILD_DIR:-build-asan}")
seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-2}

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$source/fuzz/lsan.supp:print_suppressions=0"

bash scripts/sanitize.sh --configure
cmake --build "$build" --target fuzz_all

fuzzdir=$build/fuzz
if (($#)); then
  targets=("$@")
else
  targets=()
  for program in "$fuzzdir"/fuzz_*; do
    [ -f "$program" ] && [ -x "$program" ] && targets+=("${program##*/fuzz_}")
  done
fi

# One target: a fresh working corpus beside the seeds, its log, its exit status in a file.
run() {
  local name=$1
  local work=$fuzzdir/corpus/$name findings=$fuzzdir/findings/$name
  rm -rf "$work" "$findings"
  mkdir -p "$work" "$findings"
  local options=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=3072 -close_fd_mask=2
                 -print_final_stats=1 -artifact_prefix="$findings/")
  [ -f "fuzz/dicts/$name.dict" ] && options+=(-dict="$source/fuzz/dicts/$name.dict")
  local status=0
  "$fuzzdir/fuzz_$name" "${options[@]}" "$work" "$fuzzdir/seeds/$name" \
    >"$fuzzdir/$name.log" 2>&1 || status=$?
  echo "$status" >"$fuzzdir/$name.status"
}

for name in "${targets[@]}"; do
  [ -x "$fuzzdir/fuzz_$name" ] || { echo "fuzz: no target $name" >&2; exit 2; }
  rm -f "$fuzzdir/$name.status"
  while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
  run "$name" &
done
wait

failed=0
printf '%-18s %12s %8s %8s  %s\n' target executions cov ft result
for name in "${targets[@]}"; do
  log=$fuzzdir/$name.log
  status=$(cat "$fuzzdir/$name.status" 2>/dev/null || echo 1)
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  done_line=$(grep -E '^#[0-9]+[[:space:]]+(DONE|INITED|NEW|REDUCE|pulse)' "$log" | tail -1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$done_line")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$done_line")
  result=ok
  if [ "$status" != 0 ]; then
    result="FAILED (exit $status), see $log and $fuzzdir/findings/$name/"
    failed=1
  fi
  printf '%-18s %12s %8s %8s  %s\n' "$name" "${runs:-?}" "${cov:-?}" "${ft:-?}" "$result"
done
if ((failed)); then
  for name in "${targets[@]}"; do
    [ "$(cat "$fuzzdir/$name.status" 2>/dev/null || echo 1)" = 0 ] && continue
    echo "---- fuzz_$name"
    grep -v -E '^#[0-9]+' "$fuzzdir/$name.log" | tail -60
  done
  exit 1
fi
