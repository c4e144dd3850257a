#!/usr/bin/env bash
# Sets everything up, builds and starts the game in a window. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
exec ./build/larkwood "$@"
