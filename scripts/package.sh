#!/usr/bin/env bash
# Builds the Debian packages into build/packages/ (or $BUILD_DIR/packages/):
#   quorvel_VERSION_amd64.deb         the game, its data and its tools
#   quorvel-scores_VERSION_amd64.deb  the online score service, its verifier and their units
# Then checks them: lintian must find no error, and tests/install/package_test.sh looks inside
# them. Options are passed on to the build's configure, as scripts/build.sh takes them.
# scripts/package-check.sh installs them on a clean Debian 12 made for the purpose.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
bash scripts/setup.sh package
bash scripts/build.sh "$@"

rm -rf "$build/packages"
(cd "$build" && cpack --config CPackConfig.cmake >cpack.log) || { cat "$build/cpack.log"; exit 1; }
rm -rf "$build/packages/_CPack_Packages"
ls -l "$build"/packages/

# lintian checks the packages as Debian would; its warnings are listed, its errors fail.
lintian --fail-on error "$build"/packages/*.deb
bash tests/install/package_test.sh "$build/packages"
