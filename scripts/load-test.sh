#!/usr/bin/env bash
# The score service under load, on this machine's loopback only (never part of the tests):
# INSTANCES instances of quorvel-scores on one throwaway PostgreSQL server, then one instance on
# SQLite, each taking SUBMISSIONS scores from CLIENTS players at once (a token, then the score).
# Prints requests a second, latency median and 99th percentile, errors, and whether every
# accepted score was stored exactly once, with the load average beside each run.
#   SUBMISSIONS=10000 CLIENTS=32 INSTANCES=4 TAPE_BYTES=30000 bash scripts/load-test.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
submissions=${SUBMISSIONS:-10000}
clients=${CLIENTS:-32}
instances=${INSTANCES:-4}
tape_bytes=${TAPE_BYTES:-30000}

cmake --build "$build" --target quorvel-scores quorvel-scores-load >/dev/null
bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
work=$(mktemp -d /tmp/quorvel-load-XXXXXX)
pids=()

# PostgreSQL refuses to run as root: the cluster belongs to nobody then.
as_pg=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody "$work"
  as_pg=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi

cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  [ -d "$work/data" ] && "${as_pg[@]}" "$bin/pg_ctl" -D "$work/data" stop -m fast -w >/dev/null 2>&1
  rm -rf "$work"
}
trap cleanup EXIT

free_port() {
  local port
  while :; do
    port=$((20000 + RANDOM % 40000))
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || { echo "$port"; return; }
  done
}

# Starts an instance on `database`; its port goes to $instance_port.
start_instance() {
  local log="$work/instance-${#pids[@]}.log"
  "$build/quorvel-scores" --port 0 --database "$1" --tokens-per-minute 0 --tokens-per-day 0 \
    --threads 4 --connections-per-address 1000 --pending-per-address 0 >/dev/null 2>"$log" &
  pids+=($!)
  for _ in $(seq 100); do
    if grep -q "serving http" "$log"; then
      instance_port=$(grep -o "127.0.0.1:[0-9]*" "$log" | head -1 | cut -d: -f2)
      return
    fi
    sleep 0.1
  done
  echo "load-test: an instance did not start:" >&2
  cat "$log" >&2
  exit 1
}

stop_instances() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait "${pids[@]}" 2>/dev/null || true
  pids=()
}

run() {
  echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
  "$build/quorvel-scores-load" --ports "$1" --database "$2" --clients "$clients" \
    --submissions "$submissions" --tape-bytes "$tape_bytes" || status=1
  echo "load average after:  $(cut -d' ' -f1-3 /proc/loadavg)"
}
status=0

echo "== PostgreSQL, $instances instances"
pg_port=$(free_port)
"${as_pg[@]}" "$bin/initdb" -D "$work/data" -U quorvel -A trust -E UTF8 >"$work/initdb.log" 2>&1
"${as_pg[@]}" "$bin/pg_ctl" -D "$work/data" -l "$work/data/server.log" -w -o \
  "-p $pg_port -k $work -c listen_addresses=127.0.0.1 -c max_connections=100" start >/dev/null
"$bin/psql" -q -h 127.0.0.1 -p "$pg_port" -U quorvel -d postgres -c "CREATE DATABASE scores"
uri="postgresql://quorvel@127.0.0.1:$pg_port/scores"
ports=()
for _ in $(seq "$instances"); do
  start_instance "$uri"
  ports+=("$instance_port")
done
run "$(IFS=,; echo "${ports[*]}")" "$uri"
stop_instances

echo "== SQLite, 1 instance"
start_instance "$work/scores.db"
run "$instance_port" "$work/scores.db"
stop_instances
exit $status
