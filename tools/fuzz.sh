#!/usr/bin/env bash
# Fuzzes every data-file loader with mutated copies of the shipped files (see tools/fuzz/main.cpp)
# and prints, per loader, the inputs tried, accepted, refused, crashed and hung. Not run by the
# tests: it takes a minute or two.
#
#   bash tools/fuzz.sh [INPUTS_PER_LOADER] [SEED]     (defaults: 3000, 1)
#
# Builds into build/ like the other scripts; inputs that crash or hang are kept in
# build/fuzz-findings/, and the script fails when there is any.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
inputs="${1:-3000}"
seed="${2:-1}"
if [ ! -f "$root/build/build.ninja" ]; then
  cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$root/build" -j4 --target larkwood_fuzz
cd "$root/build"
rm -rf fuzz-findings
exec "$root/build/tools/fuzz/larkwood_fuzz" all --inputs "$inputs" --seed "$seed" --keep "$root/build/fuzz-findings"
