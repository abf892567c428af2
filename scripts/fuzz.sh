#!/usr/bin/env bash
# Fuzzes every target of tests/fuzz with libFuzzer for SECONDS each (default 60), starting from the
# shipped files and the committed corpus. Builds with clang in build-fuzz. Inputs that crash land in
# build-fuzz/findings/<target>/; copy them to tests/fuzz/corpus/<target>/ once fixed, so the test
# command replays them.
#   scripts/fuzz.sh [SECONDS]      FUZZ_JOBS=N runs N targets at once (default 2)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
jobs="${FUZZ_JOBS:-2}"
build=build-fuzz
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DGLINTFALL_FUZZ=ON \
    -DGLINTFALL_TESTS=OFF -DGLINTFALL_BENCH=OFF > /dev/null
targets=()
for source in tests/fuzz/*_fuzz.cpp; do
    name=$(basename "$source" _fuzz.cpp)
    targets+=("$name")
done
cmake --build "$build" -j "${BUILD_JOBS:-4}" --target "${targets[@]/#/fuzz_}"

run_one() {
    local name="$1"
    local work="$build/corpus/$name" findings="$build/findings/$name"
    mkdir -p "$work" "$findings"
    # Seeds: the paths listed for the target, copied in (libFuzzer takes folders), then the found cases.
    local seeds
    seeds=$(sed -n "s/^$name://p" tests/fuzz/seeds.txt)
    for seed in $seeds; do
        if [ -d "$seed" ]; then
            find "$seed" -type f -exec cp -t "$work" {} + 2> /dev/null || true
        elif [ -f "$seed" ]; then
            cp "$seed" "$work/"
        fi
    done
    local status=0
    local found="tests/fuzz/corpus/$name"
    [ -d "$found" ] || found=""
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$build/fuzz_$name" "$work" $found -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$findings/" -print_final_stats=1 > "$build/$name.log" 2>&1 || status=$?
    local runs
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/$name.log" | tail -n 1)
    echo "$name: ${runs:-?} executions in ${seconds} s, exit $status"
    return $status
}

failed=0
running=0
pids=()
for name in "${targets[@]}"; do
    run_one "$name" &
    pids+=($!)
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n || failed=1
        running=$((running - 1))
    fi
done
while [ "$running" -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
done
if [ "$failed" -ne 0 ]; then
    echo "a target found a crash: see $build/findings and $build/<target>.log" >&2
    exit 1
fi
echo "no crash"
