#!/usr/bin/env bash
# Sets the machine up, builds everything and runs every test. Exits non-zero when any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
ctest --test-dir build --output-on-failure --timeout 600 -j2
# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer, then every fuzz target
# for a minute (FUZZ_SECONDS).
bash scripts/sanitize.sh
bash scripts/fuzz.sh
