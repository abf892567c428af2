#!/usr/bin/env bash
# Kills the game at random moments while it wins a level and collects a reward, ROUNDS times
# (default 200), then checks the store each time: it opens, passes the full integrity check, and
# holds a consistent prefix (no unlock without its stars, no reward both given and pending). Then
# the same for the real game playing a forge collect, a roulette prize, the daily reward and a
# coin-shop purchase, ROUNDS rounds in all (a quarter each).
#   scripts/kill-loop.sh [ROUNDS] [SEED]
# Uses the Debug build of scripts/test.sh (build-debug).
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="${1:-200}"
seed="${2:-$RANDOM}"
if [ ! -x build-debug/test_game ]; then
    cmake -S . -B build-debug -DCMAKE_BUILD_TYPE=Debug -DGLINTFALL_SANITIZE=ON > /dev/null
    cmake --build build-debug -j "${BUILD_JOBS:-4}" --target test_game glintfall
fi
echo "kill loop: $rounds rounds, seed $seed"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
GLINTFALL_KILL_ROUNDS="$rounds" GLINTFALL_KILL_FLOW_ROUNDS="$(( (rounds + 3) / 4 ))" GLINTFALL_KILL_SEED="$seed" \
    build-debug/test_game --gtest_filter='KillLoop*.*' --gtest_brief=1
