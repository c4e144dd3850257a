#!/usr/bin/env python3
"""Turns a Google Benchmark JSON report (stdin) into one figure a line:
program/benchmark/figure=value, times in ms.

usage: PROGRAM --benchmark_format=json | bench_figures.py PROGRAM

A figure whose name has a unit in it must lie in that unit's sane range for this machine: one
outside (a per-item time counted in seconds, say) is said on stderr and fails the run.
"""
import json
import sys

SCALE = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
NOT_FIGURES = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads", "iterations",
               "real_time", "cpu_time", "time_unit", "family_index", "per_family_instance_index",
               "aggregate_name", "aggregate_unit"}
# Figure name suffix -> (lowest, highest) value a real measurement here can give.
SANE = {"ns_per_tween": (1.0, 100000.0)}


def insane(key, value):
    for suffix, (low, high) in SANE.items():
        if key.endswith(suffix) and not low <= value <= high:
            return f"{key}={value:g} lies outside {low:g}..{high:g}"
    return None


def main():
    failed = []
    program = sys.argv[1]
    for b in json.load(sys.stdin)["benchmarks"]:
        name = program + "/" + b["name"]
        if "error_message" in b:
            print(f"{name}/error={b['error_message']}")
            continue
        scale = SCALE[b.get("time_unit", "ns")]
        print(f"{name}/real_time_ms={b['real_time'] * scale:.4f}")
        print(f"{name}/cpu_time_ms={b['cpu_time'] * scale:.4f}")
        for key, value in b.items():
            if key not in NOT_FIGURES and isinstance(value, (int, float)) and not isinstance(value, bool):
                print(f"{name}/{key}={value:g}")
                why = insane(key, value)
                if why:
                    failed.append(f"{name}: {why}")
    for why in failed:
        print(f"bench_figures: {why}", file=sys.stderr)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
