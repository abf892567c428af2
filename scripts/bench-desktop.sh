#!/usr/bin/env bash
# Measures Glintfall the way a Linux player meets it, in one virtual X display (software rendering):
# time to first painted content, peak memory, idle processor use shown and unmapped; the still home
# screen focused (processor and wake-ups a second), the forge and the map idle, the first session's
# scene tour (worst frame, frames over 33 ms, peak memory) and the build of a 900-level map. Prints
# each beside Klickety 22.12.3's figure where one was measured (quoted from the side-by-side run
# under one Xvfb that set these targets; Klickety itself is not run here).
#   bash scripts/bench-desktop.sh [RUNS]        (default 5 runs, medians reported)
# BENCH_SUBJECTS picks what is measured (default: all, in the order below); IDLE_SECONDS how long the
# idle figures are measured (default 30); GLINTFALL_BIN measures another build of the game (default:
# build/glintfall, built Release here). glintfall-board is level 67 after 50 taps: its peak memory is
# read once they are played, its CPU over the 5 s after them.
# Installs Xvfb and xdotool with apt-get when they are missing. Builds Release.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
idle=${IDLE_SECONDS:-30}

# Klickety 22.12.3 in the same conditions (medians of 5-7 interleaved runs).
klickety_idle_cpu=0.10
klickety_tour_mib=109

need=()
for p in xvfb xdotool libx11-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "bench-desktop: installing ${need[*]}"
  $sudo apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 install -y -qq "${need[@]}" >/dev/null
fi
bash scripts/setup.sh
game=${GLINTFALL_BIN:-build/glintfall}
bench=${GLINTFALL_BENCH_BIN:-build/glintfall_bench}
if [ -z "${GLINTFALL_BIN:-}" ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release > /dev/null
  cmake --build build -j "${GLINTFALL_JOBS:-4}" --target glintfall glintfall_bench > /dev/null
fi
work=$(mktemp -d)
trap 'rm -rf "$work"; [ -n "${xpid:-}" ] && kill "$xpid" 2>/dev/null || true' EXIT
cc -O2 -o "$work/first_paint" bench/desktop/first_paint.c -lX11

# A display of its own: another program's window there could take the focus away.
Xvfb -displayfd 3 -screen 0 1280x1440x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xpid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "bench-desktop: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"

ticks() { awk '{print $14+$15}' "/proc/$1/stat" 2>/dev/null || echo 0; }
# Times any thread of the process was put to sleep or woken: each switch is a wake-up.
switches() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/ctxt_switches/{n+=$2} END{print n+0}'; }
hz=$(getconf CLK_TCK)
percent() { awk -v d="$1" -v hz="$hz" -v s="$2" 'BEGIN{printf "%.2f", d * 100 / hz / s}'; }
stop() {
  kill "$1" 2>/dev/null || true
  sleep 1; kill -9 "$1" 2>/dev/null || true
}

# One run: first paint ms, peak RSS after 10 s (KiB), CPU % shown and idle, CPU % unmapped.
# With $finished set, the program plays a script that writes that file at its end: the figures are taken
# from then on instead (peak RSS once the script is done, CPU over the 5 s after it).
measure() {
  local out pid first t0 t1 shown hidden hwm win waited
  [ -n "${finished:-}" ] && rm -f "$finished"
  out=$("$work/first_paint" 15000 "$@" 2>/dev/null) || true
  first=${out% *}; pid=${out#* }
  if [ -n "${finished:-}" ]; then
    waited=0
    while [ ! -e "$finished" ] && [ $waited -lt 1800 ] && kill -0 "$pid" 2>/dev/null; do
      sleep 0.1; waited=$((waited + 1))
    done
    [ -e "$finished" ] || echo "bench-desktop: $* did not finish its script" >&2
  fi
  sleep 5
  t0=$(ticks "$pid"); sleep 5; t1=$(ticks "$pid")
  shown=$(percent $((t1 - t0)) 5)
  hwm=$(awk '/VmHWM/{print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
  for win in $(xdotool search --pid "$pid" 2>/dev/null); do xdotool windowunmap "$win" 2>/dev/null || true; done
  sleep 2
  t0=$(ticks "$pid"); sleep 5; t1=$(ticks "$pid")
  hidden=$(percent $((t1 - t0)) 5)
  stop "$pid"
  echo "$first $hwm $shown $hidden"
}

# One run of a still screen with the window focused (as a window manager would give it): CPU % and
# wake-ups a second over $idle seconds, from 5 s after the first paint.
idle_focused() {
  local out pid win t0 t1 w0 w1
  out=$("$work/first_paint" 15000 "$@" 2>/dev/null) || true
  pid=${out#* }
  for win in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do xdotool windowfocus "$win" 2>/dev/null || true; done
  sleep 5
  t0=$(ticks "$pid"); w0=$(switches "$pid"); sleep "$idle"; t1=$(ticks "$pid"); w1=$(switches "$pid")
  stop "$pid"
  echo "$(percent $((t1 - t0)) "$idle") $(awk -v d=$((w1 - w0)) -v s="$idle" 'BEGIN{printf "%.1f", d / s}')"
}

# One scene tour (bench/desktop/scene_tour.txt) on a fresh data folder, windowed: the worst frame
# after the first (which is the first paint's), the frames over 33 ms, and the peak memory (KiB).
tour() {
  rm -rf "$work/tour-data"
  SDL_AUDIODRIVER=dummy "$game" --data-dir "$work/tour-data" --script bench/desktop/scene_tour.txt \
    --stats "$work/tour.json" --frame-times "$work/tour-frames.txt" > "$work/tour.log" 2>&1 ||
    { echo "bench-desktop: the scene tour failed:" >&2; grep -v '^\[info\]' "$work/tour.log" | tail -5 >&2; }
  # The forge idle starts where a first tour left the data: welcomed, consent given.
  [ -d "$work/seasoned" ] || cp -a "$work/tour-data" "$work/seasoned"
  local worst over peak
  worst=$(awk 'NR > 2 && $2 > m {m = $2} END{printf "%.1f", m}' "$work/tour-frames.txt")
  over=$(awk 'NR > 2 && $2 > 33 {n++} END{print n+0}' "$work/tour-frames.txt")
  peak=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["peakResidentKb"])' "$work/tour.json")
  echo "$worst $over $peak"
}

median() { sort -g | awk '{a[NR]=$1} END{print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }

declare -A result
all="glintfall-tour glintfall-home-first glintfall-home glintfall-map glintfall-board still-home forge-idle map-idle-tutorial map-build"
read -r -a subjects <<< "${BENCH_SUBJECTS:-$all}"
has() { local s; for s in "${subjects[@]}"; do [ "$s" = "$1" ] && return 0; done; return 1; }
# The game's later subjects start where the first start left its data folder.
if ! has glintfall-home-first; then rm -rf "$work/data"; fi
# The board plays 50 taps (bench/desktop/board_50_taps.txt) from a copy of that folder, so every run
# meets the same first steps.
{ cat bench/desktop/board_50_taps.txt; echo "dump-tree $work/taps-done.txt"; } > "$work/board_50_taps.txt"
board() {
  rm -rf "$work/board-data"; [ -d "$work/data" ] && cp -a "$work/data" "$work/board-data"
  finished=$work/taps-done.txt measure "$game" --data-dir "$work/board-data" --level 67 --script "$work/board_50_taps.txt"
}
forge_idle() {
  rm -rf "$work/forge-data"
  if [ -d "$work/seasoned" ]; then cp -a "$work/seasoned" "$work/forge-data"; fi
  idle_focused "$game" --data-dir "$work/forge-data" --scene ForgeScene
}
map_idle_tutorial() {
  # A fresh data folder: the first order's guide points at it.
  rm -rf "$work/map-data"
  idle_focused "$game" --data-dir "$work/map-data" --scene LevelScene
}
map_build() {
  "$bench" --benchmark_filter='BM_MapSceneBuild' --benchmark_format=csv 2>/dev/null |
    awk -F, '/BM_MapSceneBuild\/90"?,/{a=$3} /BM_MapSceneBuild\/900"?,/{b=$3} END{printf "%.2f %.2f\n", a, b}'
}
for s in "${subjects[@]}"; do
  : > "$work/$s"
  for ((i = 0; i < runs; i++)); do
    case $s in
      glintfall-tour) tour >> "$work/$s" ;;
      glintfall-home-first) rm -rf "$work/data"; measure "$game" --data-dir "$work/data" >> "$work/$s" ;;
      glintfall-home) measure "$game" --data-dir "$work/data" >> "$work/$s" ;;
      glintfall-map) measure "$game" --data-dir "$work/data" --scene LevelScene >> "$work/$s" ;;
      glintfall-board) board >> "$work/$s" ;;
      still-home)
        # A seasoned start: consent given, nothing waiting for the player.
        if [ -d "$work/seasoned" ]; then rm -rf "$work/still-data"; cp -a "$work/seasoned" "$work/still-data"; fi
        idle_focused "$game" --data-dir "$work/still-data" >> "$work/$s" ;;
      forge-idle) forge_idle >> "$work/$s" ;;
      map-idle-tutorial) map_idle_tutorial >> "$work/$s" ;;
      map-build) map_build >> "$work/$s" ;;
    esac
  done
  for col in 1 2 3 4; do result[$s,$col]=$(awk -v c=$col '{print $c}' "$work/$s" | median); done
done

mib() { awk -v k="$1" 'BEGIN{printf "%.1f", k / 1024}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN{printf "%.2f", a / b}'; }
startup=0
for s in glintfall-home-first glintfall-home glintfall-map glintfall-board; do has $s && startup=1; done
if [ $startup -eq 1 ]; then
  printf "\n%-22s %14s %14s %16s %16s\n" "medians of $runs" "first paint ms" "peak RSS MiB" "CPU % shown" "CPU % unmapped"
  for s in glintfall-home-first glintfall-home glintfall-map glintfall-board; do
    has $s || continue
    printf "%-22s %14s %14s %16s %16s\n" "$s" "${result[$s,1]}" "$(mib "${result[$s,2]}")" "${result[$s,3]}" "${result[$s,4]}"
  done
  echo "(CPU % shown: the window is never focused on a bare X server, so the game holds still.)"
fi

printf "\n%-46s %12s %16s %26s\n" "medians of $runs" "Klickety" "Glintfall" "target"
row() { printf "%-46s %12s %16s %26s\n" "$@"; }
if has still-home; then
  row "still home, focused, CPU % over ${idle} s" "$klickety_idle_cpu" "${result[still-home,1]}" "<= 0.10"
  row "still home, focused, wake-ups a second" "-" "${result[still-home,2]}" "0 (nothing can change)"
fi
has forge-idle && row "forge idle, focused, CPU %" "-" "${result[forge-idle,1]}" "<= 1.5"
has forge-idle && row "forge idle, focused, wake-ups a second" "-" "${result[forge-idle,2]}" ""
has map-idle-tutorial && row "map idle with the tutorial hand, CPU %" "-" "${result[map-idle-tutorial,1]}" "<= 1.5"
has map-idle-tutorial && row "map idle with the tutorial hand, wake-ups/s" "-" "${result[map-idle-tutorial,2]}" ""
if has glintfall-tour; then
  row "scene tour, worst frame ms (first paint apart)" "-" "${result[glintfall-tour,1]}" "<= 33"
  row "scene tour, frames over 33 ms" "-" "${result[glintfall-tour,2]}" "0"
  row "scene tour, peak memory MiB (windowed)" "$klickety_tour_mib" \
    "$(mib "${result[glintfall-tour,3]}") ($(ratio "$(mib "${result[glintfall-tour,3]}")" $klickety_tour_mib)x)" "<= 0.5x"
fi
if has map-build; then
  row "map scene build ms, 90 levels" "-" "${result[map-build,1]}" ""
  row "map scene build ms, 900 levels" "-" "${result[map-build,2]}" "<= 10, linear"
fi
