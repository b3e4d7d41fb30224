#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer test build, checks that clang compiles every
# file without a warning, runs the unit tests, a short run of the frame benchmark, the
# end-to-end checks under Xvfb and a short run of every fuzz target.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

JOBS=$(nproc)
BUILD=build/test
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKIV_SANITIZE=ON -DKIV_TESTS=ON -DKIV_BENCH=ON \
  -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" >/dev/null
cmake --build "$BUILD" -j "$JOBS"

# clang must compile the whole tree, tests and benchmarks with them, without a warning too.
scripts/clang-check.sh

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The unit tests run as one process per core, each a shard of the whole binary: a process
# per test would spend most of the run starting the sanitizer runtime. Each shard runs its
# tests in a shuffled order, new for every run, so a test that leans on what an earlier
# one left behind fails where it is written; KIV_TEST_SEED repeats a run's order. A shard
# that fails prints its whole output (failed tests only, or the sanitizer's report).
run_unit_tests() {
    local dir="$PWD/$BUILD/unit-logs" pids=() i rc=0 seed="${KIV_TEST_SEED:-$((RANDOM % 99999 + 1))}"
    rm -rf "$dir"
    mkdir -p "$dir"
    echo "unit tests: shuffled with seed $seed (KIV_TEST_SEED=$seed ./test.sh runs them in the same order)"
    for ((i = 0; i < JOBS; i++)); do
        (cd "$BUILD/tests" &&
            SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy GTEST_TOTAL_SHARDS="$JOBS" GTEST_SHARD_INDEX="$i" \
                timeout -k 10 1200 ./kinhaven_tests --gtest_brief=1 --gtest_shuffle --gtest_random_seed="$seed" \
                >"$dir/shard-$i.log" 2>&1) &
        pids+=($!)
    done
    for i in "${!pids[@]}"; do
        if ! wait "${pids[$i]}"; then
            rc=1
            echo "unit tests: shard $i of $JOBS failed (seed $seed):"
            cat "$dir/shard-$i.log"
        fi
    done
    grep -h '^\[==========\] .* ran\|^\[  PASSED  \]\|^\[  FAILED  \]' "$dir"/shard-*.log || true
    return "$rc"
}
run_unit_tests

# The cached world layer against drawing everything, over a minute of play in the house
# (a process of its own: it wires the whole game); a differing frame is saved beside it.
(cd "$BUILD/tests" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -k 10 1200 ./kinhaven_frame_tests --gtest_brief=1)

# A short run of the whole-frame benchmark over the generated house: it must draw every
# frame, the autosave frame included, without a fault (its timings mean nothing in a
# sanitizer build; scripts/bench.sh measures).
KIV_BENCH_SMOKE=1 "$BUILD/bench/bench_mainframe" --benchmark_filter='FullHouse|Autosave' >/dev/null

tests/e2e/run-e2e.sh "$BUILD/kinhaven2"

FUZZ_SECONDS=${FUZZ_SECONDS:-10} scripts/run-fuzz.sh

echo "test.sh: all checks passed"
