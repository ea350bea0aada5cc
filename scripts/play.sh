#!/usr/bin/env bash
# Installs what playing needs, builds the game, its tools and the score service, and starts the
# game in its game directory, with the online score service beside it on 127.0.0.1:8765 (so "view
# online" works out of the box). The tests are built only where scripts/test.sh set them up.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh play
bash scripts/build.sh
cd build/game

service=""
if ! (exec 3<>/dev/tcp/127.0.0.1/8765) 2>/dev/null; then
  ../quorvel-scores --address 127.0.0.1 --port 8765 --database scores.db 2>>scores.log &
  service=$!
fi
status=0
./quorvel || status=$?
if [ -n "$service" ]; then
  kill -TERM "$service" 2>/dev/null || true
  wait "$service" 2>/dev/null || true
fi
exit $status
