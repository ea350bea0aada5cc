#!/usr/bin/env bash
# Sets the machine up, builds everything and runs every test: the normal suite, the Debian
# packages built and checked, the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, every fuzz target for a minute (FUZZ_SECONDS), and the browser's
# game in a headless browser. Each stage runs even when one before it failed; exits non-zero when
# any failed.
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
# The browser's game in headless chromium, timed apart: the first run on a machine also compiles
# SDL2, libpng and zlib for WebAssembly, once, into ~/.cache/quorvel-web/.
browser_start=$SECONDS
{ bash scripts/build-web.sh && /usr/bin/python3 web/browser_test.py build build-web/site build-web/test; } ||
  failed+=(browser)
echo "test.sh: the browser stage took $((SECONDS - browser_start)) s"
if ((${#failed[@]})); then
  echo "test.sh: failed: ${failed[*]}" >&2
  exit 1
fi
