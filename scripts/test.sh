#!/usr/bin/env bash
# Debug build with AddressSanitizer and UndefinedBehaviorSanitizer, then every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=${GLINTFALL_JOBS:-$(nproc)}  # a shared machine sets fewer
cmake -S . -B build-debug -DCMAKE_BUILD_TYPE=Debug -DGLINTFALL_SANITIZE=ON -DGLINTFALL_WERROR=ON > /dev/null
cmake --build build-debug -j "$jobs"
# The Debian package is a Release build of its own; its test installs, runs and removes it.
bash dist/package/build_package.sh build-debug/package "$jobs" > /dev/null
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir build-debug --output-on-failure -j "$jobs"
# The web target, played in headless Chromium.
bash tests/web/run.sh build-debug/glintfall
