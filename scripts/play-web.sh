#!/usr/bin/env bash
# The browser's game with the online scores on this machine: installs what is missing, builds the
# site (scripts/build-web.sh), then serves it and the scores at http://127.0.0.1:8765/play/ with a
# verifier beside the service, until Ctrl+C. The scores go to build-web/scores.db.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh web
bash scripts/build-web.sh
database=build-web/scores.db
build/quorvel-scores-verifier --database "$database" &
verifier=$!
trap 'kill "$verifier" 2>/dev/null' EXIT
echo "play-web: open http://127.0.0.1:8765/play/ (the scores: http://127.0.0.1:8765/cgi/version.pl?prg=Quorvel&show&type=0)"
build/quorvel-scores --database "$database" --web build-web/site
