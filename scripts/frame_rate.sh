#!/usr/bin/env bash
# Measures the window's frame rate the way the README states it: the normal start (the loading
# scene, then the Game scene) in a 1280x720 window under xvfb-run, 20 s of frames from 15 s in
# (--frame-times and scripts/frame_stats.py), with llvmpipe's default threads and with
# LP_NUM_THREADS=8. Builds are run interleaved, RUNS times each, and one table is printed with the
# load average taken just before each run (the figures mean little on a busy machine).
#
# usage: scripts/frame_rate.sh [NAME=BINARY[:ASSETS] ...]
#   Each argument is a build to measure: a name for the table, the larkwood binary and, when it is
#   not this worktree's, the asset folder it ships with (given to --assets). Default: this
#   worktree's Release build, build-rel/larkwood (make it with
#   BUILD_TYPE=Release BUILD_DIR=build-rel bash scripts/setup.sh).
#   A build of another revision to compare with: scripts/frame_rate.sh --prepare REV DIR
#   exports REV into DIR, builds its Release binary there and prints the argument to give.
# Environment: RUNS (default 3), THREADS (default "default 8"), SECONDS_FROM (15), SECONDS_LONG
#   (20), COUNTERS=1 adds one run per build with Mesa's GALLIUM_HUD counters ps-invocations and
#   samples-passed (fragments sent to the fragment stage and passing the depth test, per frame:
#   the median of the window's samples). Extra variables for a build go before its name, e.g.
#   LARKWOOD_DEPTH_PREPASS=1@after=build-rel/larkwood.
set -euo pipefail
cd "$(dirname "$0")/.."
here=$(pwd)

if [[ ${1:-} == --prepare ]]; then
  rev=$2 dir=$3
  mkdir -p "$dir/src"
  git archive "$rev" | tar -x -C "$dir/src"
  (cd "$dir/src" && BUILD_TYPE=Release BUILD_DIR=build JOBS=${JOBS:-3} bash scripts/setup.sh >&2)
  echo "$(git rev-parse --short "$rev")=$dir/src/build/larkwood:$dir/src/assets"
  exit 0
fi

RUNS=${RUNS:-3}
THREADS=${THREADS:-"default 8"}
FROM=${SECONDS_FROM:-15}
LONG=${SECONDS_LONG:-20}
builds=("$@")
((${#builds[@]})) || builds=("after=build-rel/larkwood")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Runs one build once; prints "fps p50 p99 render swap" (or the counters).
run_one() {
  local build=$1 threads=$2 counters=${3:-0}
  local vars="" rest=$build
  if [[ $build == *@* ]]; then vars=${build%%@*}; rest=${build#*@}; fi
  local bin=${rest#*=} assets=""
  if [[ $bin == *:* ]]; then assets=${bin#*:}; bin=${bin%%:*}; fi
  local data
  data=$(mktemp -d -p "$out")
  local cmd=(env)
  [[ -n $vars ]] && cmd+=(${vars//,/ })
  [[ $threads != default ]] && cmd+=("LP_NUM_THREADS=$threads")
  if ((counters)); then
    mkdir -p "$data/hud"
    # The HUD counts the work of the context that swaps: the frames are swapped by the one that
    # draws them for this run.
    cmd+=(GALLIUM_HUD_VISIBLE=false GALLIUM_HUD_PERIOD=0.5 "GALLIUM_HUD_DUMP_DIR=$data/hud"
      "GALLIUM_HUD=ps-invocations,samples-passed" LARKWOOD_DIRECT_PRESENT=1)
  fi
  cmd+=("$bin" --data-dir "$data" --frame-times "$data/frames.csv" --seconds $((FROM + LONG + 1)))
  [[ -n $assets ]] && cmd+=(--assets "$assets")
  xvfb-run -a -s "-screen 0 1280x720x24" "${cmd[@]}" >"$data/log" 2>&1 || true
  if ((counters)); then
    # Half-second samples: the window's ones, by their place in the run.
    local first=$((FROM * 2)) count=$((LONG * 2))
    median() { tail -n +"$first" "$1" | head -n "$count" | sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
    echo "$(median "$data/hud/ps_invocations") $(median "$data/hud/samples_passed")"
  else
    python3 scripts/frame_stats.py "$data/frames.csv" --from "$FROM" --seconds "$LONG" |
      awk -F= '{v[$1]=$2} END {print v["fps_mean"], v["frame_p50_ms"], v["frame_p99_ms"], v["render_mean_ms"], v["swap_mean_ms"]}'
  fi
}

printf "%-10s %-8s %-4s %7s %8s %8s %9s %8s  %s\n" build threads run fps p50_ms p99_ms render_ms swap_ms load1
for threads in $THREADS; do
  for ((run = 1; run <= RUNS; ++run)); do
    for entry in "${builds[@]}"; do
      name=${entry#*@}
      name=${name%%=*}
      load=$(cut -d' ' -f1 /proc/loadavg)
      read -r fps p50 p99 render swap < <(run_one "$entry" "$threads")
      printf "%-10s %-8s %-4s %7s %8s %8s %9s %8s  %s\n" "$name" "$threads" "$run" "$fps" "$p50" "$p99" "$render" "$swap" "$load"
    done
  done
done
if [[ ${COUNTERS:-0} == 1 ]]; then
  printf "\n%-10s %14s %14s\n" build ps_invocations samples_passed
  for entry in "${builds[@]}"; do
    name=${entry#*@}
    name=${name%%=*}
    read -r ps passed < <(run_one "$entry" default 1)
    printf "%-10s %14s %14s\n" "$name" "$ps" "$passed"
  done
fi
echo "machine: $(nproc) cores, $(uname -m); load average now: $(cut -d' ' -f1-3 /proc/loadavg)"
