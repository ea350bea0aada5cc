#!/usr/bin/env bash
# Sets the machine up, builds everything and runs every test: the normal suite, the Debian
# packages built and checked, the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, and every fuzz target for a minute (FUZZ_SECONDS). Each stage runs
# even when one before it failed; exits non-zero when any failed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
# Warnings are errors here: a switch that misses a screen state must not compile quietly.
bash scripts/build.sh -DQUORVEL_WERROR=ON -DQUORVEL_TESTS=ON
failed=()
ctest --test-dir build --output-on-failure --timeout 600 -j2 || failed+=(tests)
bash scripts/package.sh || failed+=(packages)
bash scripts/sanitize.sh || failed+=(sanitizers)
bash scripts/fuzz.sh || failed+=(fuzzing)
if ((${#failed[@]})); then
  echo "test.sh: failed: ${failed[*]}" >&2
  exit 1
fi
