#!/usr/bin/env bash
# Measures Glintfall beside two desktop puzzle games the way a Linux player would meet them, in one
# virtual X display: time to first painted content, peak memory, idle processor use with the window
# shown and with it unmapped. Prints each figure and its ratio to Klickety's.
#   bash scripts/bench-desktop.sh [RUNS]        (default 5 runs, medians reported)
# BENCH_SUBJECTS picks what is measured (default: all, in the order below); GLINTFALL_BIN measures
# another build of the game (default: build/glintfall, built Release here). glintfall-board is level 67
# after 50 taps: its peak memory is read once they are played, its CPU over the 5 s after them.
# Installs Xvfb, xdotool and the two peer games with apt-get when they are missing. Builds Release.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}

need=()
for p in xvfb xdotool klickety swell-foop libx11-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "bench-desktop: installing ${need[*]}"
  $sudo apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 install -y -qq "${need[@]}" >/dev/null
fi
bash scripts/setup.sh
# KDE's game will not start without a session bus: give the whole run one.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
  exec dbus-run-session -- bash "$0" "$@"
fi
game=${GLINTFALL_BIN:-build/glintfall}
if [ -z "${GLINTFALL_BIN:-}" ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release > /dev/null
  cmake --build build -j "${GLINTFALL_JOBS:-4}" --target glintfall > /dev/null
fi
work=$(mktemp -d)
trap 'rm -rf "$work"; [ -n "${xpid:-}" ] && kill "$xpid" 2>/dev/null || true' EXIT
cc -O2 -o "$work/first_paint" bench/desktop/first_paint.c -lX11

export DISPLAY=${BENCH_DISPLAY:-:77}
Xvfb "$DISPLAY" -screen 0 1280x1440x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
sleep 1

ticks() { awk '{print $14+$15}' "/proc/$1/stat" 2>/dev/null || echo 0; }
hz=$(getconf CLK_TCK)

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
  shown=$(awk -v d=$((t1 - t0)) -v hz="$hz" 'BEGIN{printf "%.2f", d * 100 / hz / 5}')
  hwm=$(awk '/VmHWM/{print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
  for win in $(xdotool search --pid "$pid" 2>/dev/null); do xdotool windowunmap "$win" 2>/dev/null || true; done
  sleep 2
  t0=$(ticks "$pid"); sleep 5; t1=$(ticks "$pid")
  hidden=$(awk -v d=$((t1 - t0)) -v hz="$hz" 'BEGIN{printf "%.2f", d * 100 / hz / 5}')
  kill "$pid" 2>/dev/null || true
  sleep 1; kill -9 "$pid" 2>/dev/null || true
  echo "$first $hwm $shown $hidden"
}

median() { sort -n | awk '{a[NR]=$1} END{print (NR%2) ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2}'; }

declare -A result
read -r -a subjects <<< "${BENCH_SUBJECTS:-klickety swell-foop glintfall-home-first glintfall-home glintfall-map glintfall-board}"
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
for s in "${subjects[@]}"; do
  : > "$work/$s"
  for ((i = 0; i < runs; i++)); do
    case $s in
      klickety) measure /usr/games/klickety >> "$work/$s" ;;
      swell-foop) measure /usr/games/swell-foop >> "$work/$s" ;;
      glintfall-home-first) rm -rf "$work/data"; measure "$game" --data-dir "$work/data" >> "$work/$s" ;;
      glintfall-home) measure "$game" --data-dir "$work/data" >> "$work/$s" ;;
      glintfall-map) measure "$game" --data-dir "$work/data" --scene LevelScene >> "$work/$s" ;;
      glintfall-board) board >> "$work/$s" ;;
    esac
  done
  for col in 1 2 3 4; do result[$s,$col]=$(awk -v c=$col '{print $c}' "$work/$s" | median); done
done

printf "\n%-22s %14s %14s %16s %16s\n" "medians of $runs" "first paint ms" "peak RSS MiB" "CPU % shown" "CPU % unmapped"
for s in "${subjects[@]}"; do
  printf "%-22s %14s %14.1f %16s %16s\n" "$s" "${result[$s,1]}" "$(awk -v k="${result[$s,2]}" 'BEGIN{print k/1024}')" \
    "${result[$s,3]}" "${result[$s,4]}"
done
has klickety || exit 0
printf "\nratios to klickety (first paint, peak memory):\n"
for s in "${subjects[@]}"; do
  [[ $s == glintfall-* ]] || continue
  printf "%-22s %14s %14s\n" "$s" "$(awk -v a="${result[$s,1]}" -v b="${result[klickety,1]}" 'BEGIN{printf "%.2f", a/b}')" \
    "$(awk -v a="${result[$s,2]}" -v b="${result[klickety,2]}" 'BEGIN{printf "%.2f", a/b}')"
done
