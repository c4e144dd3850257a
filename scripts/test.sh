#!/usr/bin/env bash
# Sets everything up, builds and runs every test; CTest prints its summary line last.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Tests that open a window get a virtual display.
xvfb-run -a -s "-screen 0 1280x720x24" \
  ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 600
