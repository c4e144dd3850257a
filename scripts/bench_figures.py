#!/usr/bin/env python3
"""Turns a Google Benchmark JSON report (stdin) into one figure a line:
program/benchmark/figure=value, times in ms.

usage: PROGRAM --benchmark_format=json | bench_figures.py PROGRAM
"""
import json
import sys

SCALE = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
NOT_FIGURES = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads", "iterations",
               "real_time", "cpu_time", "time_unit", "family_index", "per_family_instance_index",
               "aggregate_name", "aggregate_unit"}


def main():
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


if __name__ == "__main__":
    main()
