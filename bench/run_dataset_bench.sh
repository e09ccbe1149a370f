#!/usr/bin/env bash
# Generates (once, cached) a fleet of 5000 vehicles and a million movements, then opens the
# movement list both ways. Usage: bench/run_dataset_bench.sh BUILD_DIR [DATA_DIR]
set -euo pipefail
build=${1:?build folder}
data=${2:-/tmp/pelvo-bench-fleet}
if [ ! -f "$data/FIRMA.FDB" ]; then
  mkdir -p "$data"
  PELVO_PASSWORD=bench "$build/pelvo-db" init "$data" --company BENCH --user bench --program-dir "$data"
  "$build/pelvo-db" demo "$data" --company BENCH --vehicles 5000 --movements 1000000 --seed 1
fi
fleet=$(ls "$data"/*.Fdb | head -n 1)
for run in 1 2; do
  "$build/bench/bench_dataset" plain "$fleet"
  "$build/bench/bench_dataset" dataset "$fleet"
done
# The movement page opening the same list in steps, against a plain fetch in the same run.
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$build/bench/bench_movement_page" "$fleet"
