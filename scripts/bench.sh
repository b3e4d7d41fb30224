#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them (each compares our code with a baseline),
# then measures the whole game from outside (scripts/bench-game.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKIV_BENCH=ON >/dev/null
cmake --build build/bench -j "$(nproc)"
for b in build/bench/bench/bench_*; do
  [ -x "$b" ] && "$b" "$@"
done
scripts/bench-game.sh build/bench/kinhaven2 build/bench/bench/kiv_seed_family
