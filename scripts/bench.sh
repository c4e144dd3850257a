#!/usr/bin/env bash
# Builds the Release configuration into a folder of its own (build-bench/, or $BUILD_DIR) and runs
# every benchmark, printing one figure a line: program/benchmark/figure=value (times in ms).
# Build output goes to stderr; JOBS limits the build's parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD_DIR=${BUILD_DIR:-build-bench}
BUILD_TYPE=Release bash scripts/setup.sh >&2
bench="$BUILD_DIR/bench"

# Google Benchmark programs (every bench/*_bench): their JSON report, one line per figure.
for path in "$bench"/*_bench; do
  program=$(basename "$path")
  "$path" --benchmark_format=json 2>/dev/null | python3 scripts/bench_figures.py "$program"
done

# The house workload: one process per variant.
for variant in full physics nav logic routines tweens baseline; do
  "$bench/house_workload" --variant "$variant" | sed "s|^|house_workload/$variant/|"
done
