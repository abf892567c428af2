#!/usr/bin/env bash
# Frame times of a busy board: bench/desktop/busy_board.txt (150 moves of chains and combos on
# level 67, replayed when it ends) headless and in a window under Xvfb (software rendering), each
# from a fresh data folder. Prints median, 99th percentile and worst frame, wall and processor
# time, and the frames over 33 ms, as medians over RUNS runs.
#   bash scripts/bench-board.sh [RUNS]            (default 3)
# GLINTFALL_BIN measures another build (default: build-rel/glintfall, built Release here when it is
# not given); BENCH_MODES="headless window" picks the modes; BENCH_DISPLAY an Xvfb display number
# to use (default: a free one).
# Installs Xvfb with apt-get when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
read -r -a modes <<< "${BENCH_MODES:-headless window}"
script=bench/desktop/busy_board.txt
args=(--level 67 --seed 7 --fixed-dt 16.667 --seconds 900 --script "$script")

if [[ " ${modes[*]} " == *" window "* ]] && ! command -v Xvfb >/dev/null; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "bench-board: installing xvfb"
  $sudo apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 install -y -qq xvfb >/dev/null
fi
game=${GLINTFALL_BIN:-build-rel/glintfall}
if [ -z "${GLINTFALL_BIN:-}" ]; then
  bash scripts/setup.sh
  launcher=(); command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" > /dev/null
  cmake --build build-rel -j "${GLINTFALL_JOBS:-4}" --target glintfall > /dev/null
fi
work=$(mktemp -d)
trap 'rm -rf "$work"; [ -n "${xpid:-}" ] && kill "$xpid" 2>/dev/null || true' EXIT

if [[ " ${modes[*]} " == *" window "* ]]; then
  # A display of its own (Xvfb picks a free one unless BENCH_DISPLAY names it): another program's
  # window on the same display would take the focus and hold the game still.
  if [ -n "${BENCH_DISPLAY:-}" ]; then
    Xvfb "$BENCH_DISPLAY" -screen 0 1280x1440x24 -nolisten tcp >/dev/null 2>&1 &
    xpid=$!
    export DISPLAY=$BENCH_DISPLAY
    sleep 1
  else
    Xvfb -displayfd 3 -screen 0 1280x1440x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    xpid=$!
    for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || { echo "bench-board: Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(head -n 1 "$work/display")"
  fi
fi

fields=(medianFrameWallMs p99FrameWallMs maxFrameWallMs medianFrameCpuMs p99FrameCpuMs maxFrameCpuMs framesOver33Ms frames rasterisations)
# One run: the figures above, in that order, on one line.
measure() {
  local mode=$1 run=$2 extra=()
  [ "$mode" = headless ] && extra=(--headless)
  local attempt
  # A window run is tried once more: the X server can take the focus away before the game starts.
  for attempt in 1 2; do
    rm -rf "$work/data"
    if SDL_AUDIODRIVER=dummy "$game" "${extra[@]}" --data-dir "$work/data" "${args[@]}" --stats "$work/$mode$run.json" \
        > "$work/$mode$run.log" 2>&1; then
      break
    fi
    echo "bench-board: the $mode run failed:" >&2
    grep -v '^\[info\]' "$work/$mode$run.log" | tail -5 >&2
    if [ "$mode" = headless ] || [ $attempt -eq 2 ]; then exit 1; fi
  done
  python3 - "$work/$mode$run.json" "${fields[@]}" <<'PY'
import json, sys
stats = json.load(open(sys.argv[1]))
print(" ".join(str(stats.get(f, 0)) for f in sys.argv[2:]))
PY
}
median() { sort -g | awk '{a[NR]=$1} END{print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }

printf "%-9s %9s %9s %9s %9s %9s %9s %8s %7s %8s\n" "medians" "wall med" "wall p99" "wall max" "cpu med" "cpu p99" \
  "cpu max" ">33 ms" "frames" "rasters"
for mode in "${modes[@]}"; do
  : > "$work/$mode"
  for ((i = 0; i < runs; i++)); do measure "$mode" "$i" >> "$work/$mode"; done
  row=()
  for ((c = 1; c <= ${#fields[@]}; c++)); do row+=("$(awk -v c=$c '{print $c}' "$work/$mode" | median)"); done
  printf "%-9s %9.2f %9.2f %9.1f %9.2f %9.2f %9.1f %8s %7s %8s\n" "$mode" "${row[@]}"
done
echo "(ms; targets: headless median <= 2, p99 <= 6; window median <= 6, p99 <= 12)"
