#!/usr/bin/env bash
# Flips random bits in the store, or cuts it short, ROUNDS times (default 500), and checks after each
# round that the game opens it writable and has every key its newest backup holds.
#   scripts/damage-loop.sh [ROUNDS] [SEED]
# Uses the Debug build of scripts/test.sh (build-debug).
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="${1:-500}"
seed="${2:-$RANDOM}"
if [ ! -x build-debug/test_engine ]; then
    cmake -S . -B build-debug -DCMAKE_BUILD_TYPE=Debug -DGLINTFALL_SANITIZE=ON > /dev/null
    cmake --build build-debug -j "${BUILD_JOBS:-4}" --target test_engine
fi
echo "damage loop: $rounds rounds, seed $seed"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
GLINTFALL_DAMAGE_ROUNDS="$rounds" GLINTFALL_DAMAGE_SEED="$seed" \
    build-debug/test_engine --gtest_filter='StoreRecovery.BitFlips*' --gtest_brief=1
