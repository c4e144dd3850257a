#!/usr/bin/env python3
"""Summarises a --frame-times CSV: mean, p50 and p99 frame time (nearest rank) over a window of
the run, and the mean of each part of the frame.

usage: frame_stats.py FILE [--from S] [--seconds S]
"""
import argparse
import csv
import math


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("file")
    ap.add_argument("--from", dest="start", type=float, default=0.0, help="skip this many seconds of frames")
    ap.add_argument("--seconds", type=float, default=20.0, help="length of the window")
    a = ap.parse_args()
    rows = []
    clock = 0.0
    with open(a.file, newline="") as f:
        for r in csv.DictReader(f):
            begin = clock
            clock += float(r["total_ms"]) / 1000.0
            if begin >= a.start and begin < a.start + a.seconds:
                rows.append({k: float(v) for k, v in r.items()})
    if not rows:
        raise SystemExit("no frames in the window")
    totals = sorted(r["total_ms"] for r in rows)

    def rank(p):
        return totals[max(0, math.ceil(p * len(totals)) - 1)]

    mean = sum(totals) / len(totals)
    print(f"frames={len(rows)}")
    print(f"frame_mean_ms={mean:.2f}")
    print(f"frame_p50_ms={rank(0.50):.2f}")
    print(f"frame_p99_ms={rank(0.99):.2f}")
    print(f"fps_mean={1000.0 / mean:.1f}")
    for k in ("update_ms", "physics_ms", "render_ms", "swap_ms"):
        print(f"{k.replace('_ms', '')}_mean_ms={sum(r[k] for r in rows) / len(rows):.2f}")


if __name__ == "__main__":
    main()
