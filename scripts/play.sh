#!/usr/bin/env bash
# Sets the machine up, builds everything and starts the game in its game directory.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
cd build/game
exec ./quorvel
