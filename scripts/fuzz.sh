#!/usr/bin/env bash
# The fuzz targets, two at a time, in one of two modes.
#
#   bash scripts/fuzz.sh [TARGET...]            the check (CI): deterministic and bounded
#   bash scripts/fuzz.sh --explore [TARGET...]  exploring: fresh seeds, long runs
#
# TARGET: data_file png bmp level_file ... (all when none is named).
#
# The check first replays every kept regression input of a target (fuzz/regressions/TARGET/),
# then fuzzes from the seeds the build makes with a fixed seed (FUZZ_SEED, 1), at most FUZZ_RUNS
# (20000) executions and FUZZ_SECONDS (60) at most. The same tree gives the same run, so a landing
# never fails on a finding that has nothing to do with it.
#
# Exploring uses a fresh seed each run, FUZZ_SECONDS (600) a target and no bound on executions,
# and keeps its corpus in BUILD/fuzz/explore/TARGET so the next run goes on from there. Whatever
# either mode finds is kept in BUILD/fuzz/findings/TARGET/. Once the reader is mended, keep a
# finding as a regression input, as text:
#   od -An -tx1 -v FINDING > fuzz/regressions/TARGET/WHAT-IT-DID.hex
# (a .hex file is hexadecimal bytes; blanks, line ends and '#' comments are ignored).
#
# FUZZ_JOBS (2) is how many run at once, ASAN_BUILD_DIR (build-asan) the clang build shared with
# scripts/sanitize.sh. Fails when any target crashes, leaks, breaks a rule, times out or asks for
# more than 512 MB at once (no reader needs that much; a file that makes one do so is a bomb).
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD
build=$(realpath -m "${ASAN_BUILD_DIR:-build-asan}")
jobs=${FUZZ_JOBS:-2}

explore=0
if [ "${1:-}" = --explore ]; then
  explore=1
  shift
fi
if ((explore)); then
  seconds=${FUZZ_SECONDS:-600}
  timeout=20
else
  seconds=${FUZZ_SECONDS:-60}
  runs=${FUZZ_RUNS:-20000}
  seed=${FUZZ_SEED:-1}
  # A check must not fail because the machine is busy: an input has to be far slower than the
  # readers' real work to count as a time-out here. Exploring is stricter.
  timeout=60
fi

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

# The kept regression inputs of a target as files in $2: .hex files decoded, others copied.
regressions() {
  local name=$1 into=$2 kept
  rm -rf "$into"
  mkdir -p "$into"
  for kept in "$source/fuzz/regressions/$name"/*; do
    [ -f "$kept" ] || continue
    case $kept in
    *.hex) perl -ne 's/#.*//; s/\s+//g; print pack("H*", $_)' "$kept" >"$into/$(basename "$kept" .hex)" ;;
    *) cp "$kept" "$into/" ;;
    esac
  done
}

# One target: its regressions, then the fuzzing; its log, its exit status in a file.
run() {
  local name=$1
  local program=$fuzzdir/fuzz_$name findings=$fuzzdir/findings/$name log=$fuzzdir/$name.log
  local kept=$fuzzdir/regressions/$name work
  rm -rf "$findings"
  mkdir -p "$findings"
  local options=(-timeout="$timeout" -rss_limit_mb=3072 -malloc_limit_mb=512 -close_fd_mask=2
                 -artifact_prefix="$findings/")
  [ -f "fuzz/dicts/$name.dict" ] && options+=(-dict="$source/fuzz/dicts/$name.dict")
  local status=0
  : >"$log"
  regressions "$name" "$kept"
  local inputs=("$kept"/*)
  if [ -e "${inputs[0]}" ]; then
    echo "== replaying ${#inputs[@]} regression inputs" >>"$log"
    "$program" "${options[@]}" "${inputs[@]}" >>"$log" 2>&1 || status=$?
  fi
  if ((status == 0)); then
    if ((explore)); then
      work=$fuzzdir/explore/$name
      mkdir -p "$work"
      options+=(-max_total_time="$seconds" -seed=0)
    else
      # A fresh working corpus, so the run depends on nothing but the tree.
      work=$fuzzdir/corpus/$name
      rm -rf "$work"
      mkdir -p "$work"
      options+=(-max_total_time="$seconds" -runs="$runs" -seed="$seed")
    fi
    echo "== fuzzing" >>"$log"
    "$program" "${options[@]}" -print_final_stats=1 "$work" "$fuzzdir/seeds/$name" \
      >>"$log" 2>&1 || status=$?
  fi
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
printf '%-18s %8s %12s %8s %8s  %s\n' target seed executions cov ft result
for name in "${targets[@]}"; do
  log=$fuzzdir/$name.log
  status=$(cat "$fuzzdir/$name.status" 2>/dev/null || echo 1)
  used=$(sed -n 's/^INFO: Seed: *//p' "$log" | tail -1)
  executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  done_line=$(grep -E '^#[0-9]+[[:space:]]+(DONE|INITED|NEW|REDUCE|pulse)' "$log" | tail -1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$done_line")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$done_line")
  result=ok
  if [ "$status" != 0 ]; then
    result="FAILED (exit $status), see $log and $fuzzdir/findings/$name/"
    failed=1
  fi
  printf '%-18s %8s %12s %8s %8s  %s\n' "$name" "${used:-?}" "${executed:-?}" "${cov:-?}" \
    "${ft:-?}" "$result"
done
if ((failed)); then
  for name in "${targets[@]}"; do
    [ "$(cat "$fuzzdir/$name.status" 2>/dev/null || echo 1)" = 0 ] && continue
    echo "---- fuzz_$name"
    grep -v -E '^#[0-9]+' "$fuzzdir/$name.log" | tail -60
  done
  exit 1
fi
