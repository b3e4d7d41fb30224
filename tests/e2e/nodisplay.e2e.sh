#!/usr/bin/env bash
# Without an X display the game says why on stderr and exits non-zero.
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}"
unset DISPLAY
rc=0
(cd "$E2E_TMP" && timeout 20 "$E2E_GAME" >"$E2E_TMP/game.out" 2>"$E2E_TMP/game.err") || rc=$?
[ "$rc" -ne 0 ] || e2e_fail "game exited with 0 without a display"
[ "$rc" -ne 124 ] || e2e_fail "game kept running without a display"
grep -q "needs a graphical display (X11); none was found" "$E2E_TMP/game.err" \
    || e2e_fail "no explanation on stderr"
e2e_log "ok: exit $rc with a clear message"
