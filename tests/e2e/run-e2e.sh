#!/usr/bin/env bash
# Runs every tests/e2e/*.e2e.sh against the given executable, each in its own X server
# and user folder, and ends with "e2e: N passed, M failed".
#
# Most of a check's time is spent waiting for the game's fades, walks and days, so the
# checks run in lanes side by side (E2E_LANES, by default two per core and at most four:
# on two cores, four lanes end the suite in about two thirds of the time two take). A
# check's output is printed whole when it ends, so lanes never interleave.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
game="${1:-}"
if [ -z "$game" ] || [ ! -x "$game" ]; then
    echo "usage: $0 <path-to-kinhaven2>" >&2
    exit 2
fi
game="$(cd "$(dirname "$game")" && pwd)/$(basename "$game")"
# A failing check keeps its screenshots, the game's log and its output here.
export E2E_ARTIFACTS="${E2E_ARTIFACTS:-$(dirname "$game")/e2e-artifacts}"

lanes="${E2E_LANES:-$((2 * $(nproc)))}"
[ "$lanes" -ge 2 ] 2>/dev/null || lanes=2
[ "$lanes" -le 4 ] || lanes=4

outputs="$(mktemp -d "${TMPDIR:-/tmp}/kiv-e2e-run.XXXXXX")" || exit 2
trap 'rm -rf "$outputs"' EXIT
# The checks' small helper programs are built once for the whole run.
export E2E_TOOL_CACHE="$outputs/tools"
mkdir -p "$E2E_TOOL_CACHE"

# run_check NAME FILE: one check, its output kept, its verdict as the last line.
run_check() {
    local name="$1" check="$2" began=$SECONDS
    # A hung check must not hang the whole run; TERM lets it keep its evidence. The limit
    # is for a hang, not for speed (every wait of a check has its own limit): the screen
    # tour takes over nine minutes when four checks share two busy cores, over fifteen
    # when the cores also run busy loops, and over thirty beside two other whole runs and
    # several builds.
    if timeout -k 20 3600 bash "$check" "$game" >"$outputs/$name.out" 2>&1; then
        echo "e2e PASS $name ($((SECONDS - began)) s)" >>"$outputs/$name.out"
    else
        echo "e2e FAIL $name ($((SECONDS - began)) s; evidence: $E2E_ARTIFACTS/$name)" >>"$outputs/$name.out"
    fi
}

# report NAME: prints a finished check's output and counts its verdict.
passed=0
failed=0
report() {
    cat "$outputs/$1.out"
    if tail -n 1 "$outputs/$1.out" | grep -q '^e2e PASS '; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
    fi
}

declare -A running=()  # pid -> check name
# reap_one: waits for any running check and reports it.
reap_one() {
    local pid
    wait -n -p pid "${!running[@]}"
    report "${running[$pid]}"
    unset "running[$pid]"
}

# The checks that wait longest for the game (minutes of play, every screen) start first,
# so that the lanes end together rather than one of them last with a long check.
long="villagers-alive screens first-start house-sink-leak display-reset"
checks=()
for name in $long; do [ -e "$here/$name.e2e.sh" ] && checks+=("$here/$name.e2e.sh"); done
for check in "$here"/*.e2e.sh; do
    [[ " $long " == *" $(basename "$check" .e2e.sh) "* ]] || checks+=("$check")
done
for check in "${checks[@]}"; do
    [ -e "$check" ] || continue
    name="$(basename "$check" .e2e.sh)"
    while [ "${#running[@]}" -ge "$lanes" ]; do reap_one; done
    run_check "$name" "$check" &
    running[$!]="$name"
done
while [ "${#running[@]}" -gt 0 ]; do reap_one; done

[ "$failed" -eq 0 ] || echo "e2e: the failed checks' screenshots and logs are in $E2E_ARTIFACTS"
echo "e2e: $passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
