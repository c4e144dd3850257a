#!/usr/bin/env python3
"""Compiles every source of a unity build on its own, syntax only, with its target's own flags.

A unity batch includes its sources one after another, so a file that forgets an include, or uses
a name from the file before it, still builds there; this check finds it. Usage:

    python3 tools/checks/self_contained.py [BUILD_DIR]   (default: build; JOBS sets the jobs)

BUILD_DIR is a configured build (its compile_commands.json and Unity/ batches). A build
configured with -DLARKWOOD_UNITY=OFF compiles every source on its own already: nothing to check.
"""
import json
import os
import re
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

BATCH = re.compile(r"/Unity/unity_\d+_cxx\.cxx$")
INCLUDE = re.compile(r'^#include "(.+)"$', re.M)


# Batches turn this warning off (every source in one is outside the main file); alone it holds.
BATCH_ONLY_FLAGS = {"-Wno-subobject-linkage"}


def syntax_only(command, batch, source):
    """The batch's compile command for `source` alone: no object file, only the front end."""
    out, skip = [], False
    for arg in shlex.split(command):
        if skip:
            skip = False
        elif arg == "-o":
            skip = True
        elif arg != "-c" and arg not in BATCH_ONLY_FLAGS:
            out.append(source if arg == batch else arg)
    return out + ["-fsyntax-only"]


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    jobs = int(os.environ.get("JOBS") or os.cpu_count() or 1)
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    units = []
    for entry in entries:
        if not BATCH.search(entry["file"]):
            continue
        with open(entry["file"], encoding="utf-8") as f:
            for source in INCLUDE.findall(f.read()):
                units.append((entry["directory"], syntax_only(entry["command"], entry["file"], source), source))
    if not units:
        print(f"self-contained: {build} has no unity batches; every source is compiled on its own")
        return 0

    def run(unit):
        directory, args, source = unit
        done = subprocess.run(args, cwd=directory, capture_output=True, text=True)
        return source, done.returncode, done.stdout + done.stderr

    failed = 0
    with ThreadPoolExecutor(jobs) as pool:
        for source, code, text in pool.map(run, units):
            if code != 0:
                failed += 1
                print(f"self-contained: {source} does not compile on its own\n{text}")
    if failed:
        print(f"self-contained: {failed} of {len(units)} sources do not compile on their own")
        return 1
    print(f"self-contained: each of the {len(units)} sources in unity batches compiles on its own")
    return 0


if __name__ == "__main__":
    sys.exit(main())
