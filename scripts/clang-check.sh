#!/usr/bin/env bash
# Checks that clang compiles the whole default tree, tests and benchmarks included, without
# a warning. Every translation unit goes through clang's front end with the build's own
# flags and -Werror, and nothing is generated or linked: the GCC build does that. The game
# library's units are left to the fuzz build, which compiles them with clang and -Werror.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=build/clang-check
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Debug -DKIV_TESTS=ON -DKIV_BENCH=ON -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" >/dev/null
cmake -DCOMMANDS="$BUILD/compile_commands.json" -DOUT="$BUILD/clang-check.ninja" -P scripts/clang-check.cmake
ninja -C "$BUILD" -f clang-check.ninja -k 0 -j "${JOBS:-$(nproc)}"
echo "clang: every translation unit compiles without a warning"
