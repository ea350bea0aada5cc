#!/usr/bin/env bash
# The sanitizer suite: builds everything with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ (or $ASAN_BUILD_DIR), the fuzz targets with it, and
# runs every test there. Any sanitizer report fails it, and so does a leak at a program's exit
# (third-party leaks are suppressed in fuzz/lsan.supp).
#   bash scripts/sanitize.sh               configure, build, run the tests
#   bash scripts/sanitize.sh --configure   only configure (scripts/fuzz.sh uses it)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ASAN_BUILD_DIR:-build-asan}

# A sanitizer report ends the program with a failure; leaks are looked for at every exit.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:strict_string_checks=1:check_initialization_order=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0"

cmake -S . -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DQUORVEL_SANITIZE=ON -DQUORVEL_FUZZ=ON >/dev/null
[ "${1:-}" = --configure ] && exit 0

cmake --build "$build"
ctest --test-dir "$build" --output-on-failure --timeout 1200 -j2
