#!/usr/bin/env bash
# Builds every fuzz target with clang's libFuzzer and runs each one briefly on its corpus.
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_EACH=${FUZZ_SECONDS:-20}
# One input that takes longer than this is a hang, and fails the run.
TIMEOUT_EACH=${FUZZ_INPUT_TIMEOUT:-10}
BUILD=build/fuzz
# Warnings are errors here too, so that clang stays as quiet as the GCC test build.
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DKIV_FUZZ=ON -DKIV_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j "$(nproc)"

passed=0
failed=0
for src in fuzz/*.cpp; do
  name=$(basename "$src" .cpp)
  corpus_seed="fuzz/corpus/${name#fuzz_}"
  work=$(mktemp -d)
  [ -d "$corpus_seed" ] && cp -r "$corpus_seed"/. "$work"/
  echo "fuzz: $name for ${SECONDS_EACH}s"
  # A fixed seed makes every run walk the same inputs, so a slower machine tries a prefix
  # of what a faster one already passed.
  if ASAN_OPTIONS=detect_leaks=1 "$BUILD/fuzz/$name" -seed=1 -max_total_time="$SECONDS_EACH" -timeout="$TIMEOUT_EACH" \
       -print_final_stats=0 -close_fd_mask=3 "$work" >"$work.log" 2>&1; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    tail -n 40 "$work.log"
  fi
  rm -rf "$work" "$work.log"
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
