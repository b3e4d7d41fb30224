#!/usr/bin/env bash
# Plants each fault of scripts/e2e-mutants/ in a scratch copy of the game, one at a time,
# and runs the end-to-end check the fault is aimed at: the check must fail. Prints a
# table of what was caught and what was missed, and exits non-zero when a fault was
# missed or a check fails on the unchanged game. Slow (a build and a check per fault), so
# it is no part of ./test.sh.
#
#   scripts/e2e-mutants.sh [CHECK...]     only the faults aimed at the CHECKs named
#   JOBS=N                                builds with N jobs (default: every core)
#
# Each fault is a small patch, NAME.patch, whose first lines say what it is for:
#   # check: store
#   # breaks: the price is charged twice
# followed by a diff against the repository (git diff's format, paths from its root).
# The copy is the committed tree (HEAD) in build/mutants/src, built in Release beside it;
# each patch is undone with git before the next is applied, and ccache, when installed,
# keeps the rebuilds short.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
faults="$root/scripts/e2e-mutants"
work="$root/build/mutants"
src="$work/src"
build="$work/build"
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
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKIV_TESTS=ON "${launcher[@]}" >"$logs/configure.log" 2>&1 ||
    { echo "e2e-mutants: configure failed (see $logs/configure.log)" >&2; exit 2; }
build_game() { cmake --build "$build" -j "${JOBS:-$(nproc)}" --target kinhaven2 kiv_seed_family kiv_stand_in_service >"$1" 2>&1; }

# run_check CHECK LOG: runs the check against the scratch build; its exit status. The
# screen tour, the longest check, takes over six minutes on a loaded machine.
run_check() {
    E2E_ARTIFACTS="$work/artifacts" timeout -k 20 720 bash "$src/tests/e2e/$1.e2e.sh" "$build/kinhaven2" >"$2" 2>&1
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
    if run_check "$check" "$logs/$name.log"; then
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
