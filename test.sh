#!/usr/bin/env bash
# Installs what is missing, builds the sanitizer test build, runs the unit tests, a short
# run of the frame benchmark, the end-to-end checks under Xvfb and a short run of every
# fuzz target.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

JOBS=$(nproc)
BUILD=build/test
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKIV_SANITIZE=ON -DKIV_TESTS=ON -DKIV_BENCH=ON \
  -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" >/dev/null
cmake --build "$BUILD" -j "$JOBS"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
(cd "$BUILD" && ctest --output-on-failure -j "$JOBS")

# A short run of the whole-frame benchmark over the generated house: it must draw every
# frame, the autosave frame included, without a fault (its timings mean nothing in a
# sanitizer build; scripts/bench.sh measures).
KIV_BENCH_SMOKE=1 "$BUILD/bench/bench_mainframe" --benchmark_filter='FullHouse|Autosave' >/dev/null

tests/e2e/run-e2e.sh "$BUILD/kinhaven2"

FUZZ_SECONDS=${FUZZ_SECONDS:-10} scripts/run-fuzz.sh

echo "test.sh: all checks passed"
