#!/usr/bin/env bash
# Runs every tests/e2e/*.e2e.sh against the given executable, each in its own X server
# and user folder, and ends with "e2e: N passed, M failed".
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

passed=0
failed=0
for check in "$here"/*.e2e.sh; do
    [ -e "$check" ] || continue
    name="$(basename "$check" .e2e.sh)"
    began=$SECONDS
    # A hung check must not hang the whole run; TERM lets it keep its evidence. The
    # longest, villagers-alive, may watch the house for six minutes.
    if timeout -k 20 540 bash "$check" "$game"; then
        echo "e2e PASS $name ($((SECONDS - began)) s)"
        passed=$((passed + 1))
    else
        echo "e2e FAIL $name ($((SECONDS - began)) s; evidence: $E2E_ARTIFACTS/$name)"
        failed=$((failed + 1))
    fi
done
[ "$failed" -eq 0 ] || echo "e2e: the failed checks' screenshots and logs are in $E2E_ARTIFACTS"
echo "e2e: $passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
