#!/usr/bin/env bash
# Plants each fault of scripts/e2e-mutants/ in a scratch copy of the game, one at a time,
# and runs the end-to-end check the fault is aimed at: the check must fail. Prints a
# table of what was caught and what was missed, and exits non-zero when a fault was
# missed or a check fails on the unchanged game. Slow (a build and a check per fault), so
# it is no part of ./test.sh.
#
#   scripts/e2e-mutants.sh [CHECK...]     only the faults aimed at the CHECKs named
#   JOBS=N                                builds with N jobs (default: every core)
#   FAULTS="NAME..."                      only the faults NAME.patch named
#   FAULTS_DIR=DIR                        the faults of DIR instead (the blind round's are
#                                         in scripts/blind-faults/e2e)
#   MUTANT_WORK=DIR                       keeps the copy, its build and logs in DIR (default
#                                         build/mutants), so that two runs can go side by side
#   MUTANT_BUILD=test                     builds the copy as the test build (Debug, with
#                                         the sanitizers) in src/build/test, where the
#                                         compiler cache holds the worktree's own test
#                                         build: only the patched files compile
#
# Each fault is a small patch, NAME.patch, whose first lines say what it is for:
#   # check: store
#   # breaks: the price is charged twice
# followed by a diff against the repository (git diff's format, paths from its root).
# A fault on a path the game picks at random (a mail or a house event) names the paths
# it lies on:
#   # paths: mail house
# and the check logs the path each run took ("path: mail"; a check that takes several
# paths in one run logs each as it begins, and a failure lies on the last one logged). Such
# a check is run again and again, up to PATH_RUNS times (12 by default), until it has
# failed on every path named; a run on a named path that passes is a miss, and paths
# never taken are reported. Each run names the first path not yet caught in E2E_PATH: a
# check that can choose its path takes that one alone, so that it is not left to chance.
# The copy is the committed tree (HEAD) in build/mutants/src, built in Release beside it;
# each patch is undone with git before the next is applied, and ccache, when installed,
# keeps the rebuilds short.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# Made absolute: the patches are applied from inside the scratch copy, and a folder that is
# not there would otherwise make a table of no faults, missed by none.
faults="$(cd "${FAULTS_DIR:-$root/scripts/e2e-mutants}" 2>/dev/null && pwd)" ||
    { echo "e2e-mutants: no folder of faults ${FAULTS_DIR:-}" >&2; exit 2; }
work="${MUTANT_WORK:-$root/build/mutants}"
src="$work/src"
build="$work/build"
[ "${MUTANT_BUILD:-release}" = test ] && build="$src/build/test"
logs="$work/logs"
mkdir -p "$work" "$logs"

only=" $* "
wanted() { [ "$only" = "  " ] || [[ "$only" == *" $1 "* ]]; }
field() { sed -n "s/^# $2: //p" "$1" | head -n 1; }

# ---- the scratch copy: the committed tree, clean ------------------------------------------
if [ ! -d "$src/.git" ] && [ ! -f "$src/.git" ]; then
    git -C "$root" worktree add --detach "$src" HEAD >/dev/null || { echo "e2e-mutants: no scratch copy" >&2; exit 2; }
fi
git -C "$src" checkout -q --detach "$(git -C "$root" rev-parse HEAD)" && git -C "$src" reset -q --hard &&
    git -C "$src" clean -qfd || { echo "e2e-mutants: cannot reset the scratch copy" >&2; exit 2; }

launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
config=(-DCMAKE_BUILD_TYPE=Release -DKIV_TESTS=ON)
# The same configuration as the worktree's test build, so that the cache's objects fit.
[ "${MUTANT_BUILD:-release}" = test ] &&
    config=(-DCMAKE_BUILD_TYPE=Debug -DKIV_SANITIZE=ON -DKIV_TESTS=ON -DKIV_BENCH=ON "-DCMAKE_CXX_FLAGS_DEBUG=-g -O1")
cmake -S "$src" -B "$build" -G Ninja "${config[@]}" "${launcher[@]}" >"$logs/configure.log" 2>&1 ||
    { echo "e2e-mutants: configure failed (see $logs/configure.log)" >&2; exit 2; }
# The screen tour also takes pictures from the unit tests' own tour.
targets=(kinhaven2 kiv_seed_family kiv_stand_in_service)
wanted screens && targets+=(kinhaven_tests)
build_game() { cmake --build "$build" -j "${JOBS:-$(nproc)}" --target "${targets[@]}" >"$1" 2>&1; }

# run_check CHECK LOG: runs the check against the scratch build; its exit status. The
# screen tour, the longest check, takes over six minutes on a loaded machine.
run_check() {
    E2E_ARTIFACTS="$work/artifacts" timeout -k 20 720 bash "$src/tests/e2e/$1.e2e.sh" "$build/kinhaven2" >"$2" 2>&1
}

# run_paths CHECK NAME BREAKS PATHS: runs the check on the planted fault until it has failed
# on each of the PATHS (words), as the "path: NAME" line of each run's log tells; adds the
# row.
run_paths() {
    local check="$1" name="$2" breaks="$3" paths="$4" run=0 path left caught=""
    left=" $paths "
    while [ -n "${left// /}" ] && [ "$run" -lt "${PATH_RUNS:-12}" ]; do
        run=$((run + 1))
        read -r want _ <<<"$left"
        if E2E_PATH="$want" run_check "$check" "$logs/$name.$run.log"; then
            path="$(sed -n 's/.*\] path: //p' "$logs/$name.$run.log" | tail -n 1)"
            if [[ " $paths " == *" $path "* ]]; then
                rows+=("$check|$name|$breaks|MISSED on path $path (run $run)")
                missed=$((missed + 1))
                return
            fi
            continue
        fi
        path="$(sed -n 's/.*\] path: //p' "$logs/$name.$run.log" | tail -n 1)"
        # A run that failed before it logged its path caught the fault on no path of its own.
        [ -n "$path" ] || path="(before the path)"
        [[ "$left" == *" $path "* ]] && { left="${left/ $path / }"; caught+="${caught:+, }$path (run $run)"; }
    done
    if [ -n "${left// /}" ]; then
        rows+=("$check|$name|$breaks|NOT SEEN on path(s)${left% } in $run runs; caught on ${caught:-none}")
        missed=$((missed + 1))
    else
        rows+=("$check|$name|$breaks|caught on every path: $caught")
    fi
}

# ---- the table ----------------------------------------------------------------------------
declare -A baseline=()
rows=()
missed=0
build_game "$logs/build-clean.log" || { echo "e2e-mutants: the unchanged game does not build (see $logs/build-clean.log)" >&2; exit 2; }
for patch in "$faults"/*.patch; do
    [ -e "$patch" ] || continue
    name="$(basename "$patch" .patch)"
    check="$(field "$patch" check)"
    breaks="$(field "$patch" breaks)"
    wanted "$check" || continue
    [ -z "${FAULTS:-}" ] || [[ " $FAULTS " == *" $name "* ]] || continue
    [ -f "$src/tests/e2e/$check.e2e.sh" ] || { rows+=("$check|$name|no such check|ERROR"); missed=$((missed + 1)); continue; }
    # The check must pass on the unchanged game first, or its failure below says nothing.
    if [ -z "${baseline[$check]:-}" ]; then
        git -C "$src" checkout -q -- . && build_game "$logs/build-clean.log"
        if run_check "$check" "$logs/$check.clean.log"; then baseline[$check]=pass; else baseline[$check]=fail; fi
    fi
    if [ "${baseline[$check]}" = fail ]; then
        rows+=("$check|$name|$breaks|CHECK FAILS UNCHANGED")
        missed=$((missed + 1))
        continue
    fi
    git -C "$src" checkout -q -- .
    if ! git -C "$src" apply "$patch" 2>"$logs/$name.apply.log"; then
        rows+=("$check|$name|$breaks|PATCH DOES NOT APPLY")
        missed=$((missed + 1))
        continue
    fi
    if ! build_game "$logs/$name.build.log"; then
        rows+=("$check|$name|$breaks|DOES NOT BUILD")
        missed=$((missed + 1))
        continue
    fi
    paths="$(field "$patch" paths)"
    if [ -n "$paths" ]; then
        run_paths "$check" "$name" "$breaks" "$paths"
    elif run_check "$check" "$logs/$name.log"; then
        rows+=("$check|$name|$breaks|MISSED")
        missed=$((missed + 1))
    else
        reason="$(grep -m1 'FAIL:' "$logs/$name.log" | sed 's/.*FAIL: //' | cut -c1-90)"
        rows+=("$check|$name|$breaks|caught: $reason")
    fi
    echo "e2e-mutants: ${rows[-1]}" >&2
done
git -C "$src" checkout -q -- .

printf '%-20s %-28s %-60s %s\n' check fault breaks result
for row in "${rows[@]}"; do
    IFS='|' read -r c n b r <<<"$row"
    printf '%-20s %-28s %-60s %s\n' "$c" "$n" "$b" "$r"
done
echo "e2e-mutants: ${#rows[@]} faults, $missed missed or not run (logs in $logs)"
[ "$missed" -eq 0 ] && [ "${#rows[@]}" -gt 0 ]
