#!/usr/bin/env bash
# Builds the Release configuration into a folder of its own (build-bench/, or $BUILD_DIR) and runs
# every benchmark, printing one figure a line: program/benchmark/figure=value (times in ms).
# Build output goes to stderr; JOBS limits the build's parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD_DIR=${BUILD_DIR:-build-bench}
BUILD_TYPE=Release bash scripts/setup.sh >&2
bench="$BUILD_DIR/bench"

# Google Benchmark programs: their JSON report, one line per figure.
for program in core_bench data_bench navigation_bench persist_bench physics_bench render_bench tween_bench world_bench; do
  "$bench/$program" --benchmark_format=json 2>/dev/null | python3 -c '
import json, sys
program = sys.argv[1]
for b in json.load(sys.stdin)["benchmarks"]:
    name = f"{program}/{b[\"name\"]}"
    if "error_message" in b:
        print(f"{name}/error={b[\"error_message\"]}")
        continue
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
    print(f"{name}/real_time_ms={b[\"real_time\"] * scale:.4f}")
    print(f"{name}/cpu_time_ms={b[\"cpu_time\"] * scale:.4f}")
    skip = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads", "iterations",
            "real_time", "cpu_time", "time_unit", "family_index", "per_family_instance_index", "aggregate_name"}
    for k, v in b.items():
        if k not in skip and isinstance(v, (int, float)):
            print(f"{name}/{k}={v:g}")
' "$program"
done

# The house workload: one process per variant.
for variant in full physics nav logic routines tweens baseline; do
  "$bench/house_workload" --variant "$variant" | sed "s|^|house_workload/$variant/|"
done
