#!/usr/bin/env bash
# Plants each fault given in a scratch copy of the game, one at a time, and runs the
# whole suite of ./test.sh against it (the unit tests, the frame tests, the frame
# benchmark's short run and the end-to-end checks; not the fuzz targets): prints which
# tests and checks caught each fault, and exits non-zero when a fault was caught by
# nothing, did not apply or build, or the suite fails on the unchanged game. Slow (the
# whole suite per fault), so it is no part of ./test.sh.
#
#   scripts/suite-mutants.sh FAULT.patch...   the faults, in scripts/e2e-mutants/'s format
#   JOBS=N                                    builds and unit-test shards (default: every core)
#   PARTS="unit frame bench e2e"              the parts of the suite run (default: all four)
#   BASELINE=0                                skips the run on the unchanged game
#   MUTANT_WORK=DIR                           the scratch copy, its build and the logs
#                                             (default build/mutants, shared with
#                                             scripts/e2e-mutants.sh MUTANT_BUILD=test)
#
# A fault is a small patch whose first lines say what it breaks:
#   # breaks: the price is charged twice
# followed by a diff against the repository (git diff's format, paths from its root); a
# "# check:" line, which scripts/e2e-mutants.sh reads, is shown and otherwise ignored.
# The copy is the committed tree (HEAD) in MUTANT_WORK/src, built as the test build
# (Debug, with the sanitizers) in src/build/test; the build is kept between runs, so a
# fault rebuilds only the files it touches (and ccache, when installed, gives back the
# unchanged ones when the fault is undone). The first run builds the copy whole.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
work="${MUTANT_WORK:-$root/build/mutants}"
src="$work/src"
build="$src/build/test"
logs="$work/suite-logs"
parts=" ${PARTS:-unit frame bench e2e} "
jobs="${JOBS:-$(nproc)}"
mkdir -p "$work" "$logs"
[ "$#" -gt 0 ] || { sed -n '2,/^set -uo/p' "$0" | sed '$d; s/^# \{0,1\}//' >&2; exit 2; }
patches=()
for patch in "$@"; do
    [ -f "$patch" ] || { echo "suite-mutants: no such fault: $patch" >&2; exit 2; }
    patches+=("$(cd "$(dirname "$patch")" && pwd)/$(basename "$patch")")
done
field() { sed -n "s/^# $2: //p" "$1" | head -n 1; }

# ---- the scratch copy: the committed tree, clean ------------------------------------------
if [ ! -d "$src/.git" ] && [ ! -f "$src/.git" ]; then
    git -C "$root" worktree add --detach "$src" HEAD >/dev/null || { echo "suite-mutants: no scratch copy" >&2; exit 2; }
fi
git -C "$src" checkout -q --detach "$(git -C "$root" rev-parse HEAD)" && git -C "$src" reset -q --hard &&
    git -C "$src" clean -qfd -e build || { echo "suite-mutants: cannot reset the scratch copy" >&2; exit 2; }

launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
# The configuration of ./test.sh's build, so that the compiler cache's objects fit.
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKIV_SANITIZE=ON -DKIV_TESTS=ON -DKIV_BENCH=ON \
    "-DCMAKE_CXX_FLAGS_DEBUG=-g -O1" "${launcher[@]}" >"$logs/configure.log" 2>&1 ||
    { echo "suite-mutants: configure failed (see $logs/configure.log)" >&2; exit 2; }
build_all() { nice cmake --build "$build" -j "$jobs" >"$1" 2>&1; }

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# ---- the parts of the suite, each adding what failed to $caught ---------------------------
# failed_tests LOG: the names ("Suite.Test") of the tests a gtest log says failed.
failed_tests() { grep -o '^\[  FAILED  \] [A-Za-z0-9_/]*\.[A-Za-z0-9_/]*' "$1" | cut -c14- | sort -u; }
# unit_tests DIR: the unit tests in shards as ./test.sh runs them (shuffled); a failed test
# is named, a shard that ended without naming one (a sanitizer's report) by its first
# error line.
unit_tests() {
    local dir="$1" pids=() i seed=$((RANDOM % 99999 + 1)) failed
    mkdir -p "$dir"
    for ((i = 0; i < jobs; i++)); do
        (cd "$build/tests" &&
            SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy GTEST_TOTAL_SHARDS="$jobs" GTEST_SHARD_INDEX="$i" \
                timeout -k 10 1200 ./kinhaven_tests --gtest_brief=1 --gtest_shuffle --gtest_random_seed="$seed" \
                >"$dir/shard-$i.log" 2>&1) &
        pids+=($!)
    done
    for i in "${!pids[@]}"; do
        wait "${pids[$i]}" && continue
        failed="$(failed_tests "$dir/shard-$i.log")"
        if [ -n "$failed" ]; then
            caught+=($(sed 's/^/unit:/' <<<"$failed"))
        else
            caught+=("unit:shard-$i($(grep -m1 -E 'ERROR|runtime error|Segmentation|Abort' "$dir/shard-$i.log" | cut -c1-60 | tr ' ' '_'))")
        fi
    done
}
frame_tests() {
    (cd "$build/tests" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -k 10 1200 ./kinhaven_frame_tests \
        --gtest_brief=1 >"$1" 2>&1) && return
    local failed
    failed="$(failed_tests "$1")"
    if [ -n "$failed" ]; then caught+=($(sed 's/^/frame:/' <<<"$failed")); else caught+=("frame:(ended)"); fi
}
bench_smoke() {
    KIV_BENCH_SMOKE=1 timeout -k 10 1200 "$build/bench/bench_mainframe" --benchmark_filter='FullHouse|Autosave' \
        >"$1" 2>&1 || caught+=("bench:bench_mainframe")
}
e2e_checks() {
    local name
    E2E_ARTIFACTS="$2" "$src/tests/e2e/run-e2e.sh" "$build/kinhaven2" >"$1" 2>&1 && return
    for name in $(sed -n 's/^e2e FAIL \([^ ]*\) .*/\1/p' "$1"); do caught+=("e2e:$name"); done
    grep -q '^e2e FAIL ' "$1" || caught+=("e2e:(the run ended)")
}
# run_suite NAME: every part chosen, the logs under $logs/NAME; fills $caught.
run_suite() {
    caught=()
    rm -rf "${logs:?}/$1" && mkdir -p "$logs/$1"
    [[ "$parts" == *" unit "* ]] && unit_tests "$logs/$1/unit"
    [[ "$parts" == *" frame "* ]] && frame_tests "$logs/$1/frame.log"
    [[ "$parts" == *" bench "* ]] && bench_smoke "$logs/$1/bench.log"
    [[ "$parts" == *" e2e "* ]] && e2e_checks "$logs/$1/e2e.log" "$logs/$1/e2e-artifacts"
    return 0
}

# ---- the table ----------------------------------------------------------------------------
rows=()
missed=0
build_all "$logs/build-clean.log" || { echo "suite-mutants: the unchanged game does not build (see $logs/build-clean.log)" >&2; exit 2; }
if [ "${BASELINE:-1}" != 0 ]; then
    echo "suite-mutants: the suite on the unchanged game" >&2
    run_suite unchanged
    if [ "${#caught[@]}" -gt 0 ]; then
        echo "suite-mutants: the suite fails on the unchanged game: ${caught[*]} (logs in $logs/unchanged)" >&2
        exit 2
    fi
fi
for patch in "${patches[@]}"; do
    name="$(basename "$patch" .patch)"
    breaks="$(field "$patch" breaks)"
    aimed="$(field "$patch" check)"
    git -C "$src" checkout -q -- .
    if ! git -C "$src" apply "$patch" 2>"$logs/$name.apply.log"; then
        rows+=("$name|$breaks|PATCH DOES NOT APPLY")
        missed=$((missed + 1))
        continue
    fi
    if ! build_all "$logs/$name.build.log"; then
        rows+=("$name|$breaks|DOES NOT BUILD (see $logs/$name.build.log)")
        missed=$((missed + 1))
        continue
    fi
    echo "suite-mutants: $name planted, the suite runs" >&2
    run_suite "$name"
    if [ "${#caught[@]}" -eq 0 ]; then
        rows+=("$name|$breaks|MISSED by the whole suite")
        missed=$((missed + 1))
    else
        rows+=("$name|$breaks|caught by ${#caught[@]}: ${caught[*]}${aimed:+ (aimed at e2e:$aimed)}")
    fi
    echo "suite-mutants: ${rows[-1]}" >&2
done
git -C "$src" checkout -q -- .
# The copy's build goes back to the committed tree, for the next run.
build_all "$logs/build-restored.log" || echo "suite-mutants: the restored copy does not build (see $logs/build-restored.log)" >&2

printf '%-32s %-60s %s\n' fault breaks result
for row in "${rows[@]}"; do
    IFS='|' read -r n b r <<<"$row"
    printf '%-32s %-60s %s\n' "$n" "$b" "$r"
done
echo "suite-mutants: ${#rows[@]} faults, $missed missed, not applied or not built (logs in $logs)"
[ "$missed" -eq 0 ] && [ "${#rows[@]}" -gt 0 ]
