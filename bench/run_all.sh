#!/usr/bin/env bash
# Runs the whole benchmark suite on a generated fleet and prints one line per measure, each
# against its baseline from the same run; everything else goes to standard error.
# Usage: bench/run_all.sh BUILD_DIR [--vehicles N] [--movements M]
# The fleet is made once per size and kept under ${PELVO_BENCH_CACHE:-/tmp/pelvo-bench}.
set -euo pipefail
usage() { echo "usage: $0 BUILD_DIR [--vehicles N] [--movements M]" >&2; exit 2; }
[ $# -ge 1 ] || usage
build=$(cd "$1" && pwd)
shift
vehicles=5000
movements=1000000
while [ $# -gt 0 ]; do
  case "$1" in
    --vehicles) [ $# -ge 2 ] || usage; vehicles=$2; shift 2 ;;
    --movements) [ $# -ge 2 ] || usage; movements=$2; shift 2 ;;
    *) usage ;;
  esac
done

company=BENCH
user=bench
password=bench-sifre
data=${PELVO_BENCH_CACHE:-/tmp/pelvo-bench}/fleet-$vehicles-$movements
# A fleet is used only once its making finished; a half-made one is made again.
if [ ! -f "$data/ready" ]; then
  rm -rf "$data"
  mkdir -p "$data"
  PELVO_PASSWORD=$password "$build/pelvo-db" init "$data" --company "$company" --user "$user" \
    --program-dir "$data" >&2
  "$build/pelvo-db" demo "$data" --company "$company" --vehicles "$vehicles" --movements "$movements" \
    --seed 1 >&2
  touch "$data/ready"
fi
fleet=$(ls "$data"/*.Fdb | head -n 1)

export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
"$build/bench/bench_lists" "$fleet"
"$build/bench/bench_pages" "$data" "$fleet" "$company" "$user" "$password"
# The writes go to a copy, so that the kept fleet stays as it was made.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$fleet" "$scratch/writes.fdb"
"$build/bench/bench_writes" "$scratch/writes.fdb"
"$build/bench/bench_vehicle_import"
"$build/bench/bench_tyre_analysis" "$fleet"
"$build/bench/bench_print" "$fleet"
