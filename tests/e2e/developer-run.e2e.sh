#!/usr/bin/env bash
# The developer run is one switch: "--developer" starts the game as usual and reaches the
# menu; any other option is refused with the usage before a window opens.
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}"

"$E2E_GAME" --no-such-option >"$E2E_TMP/refused.out" 2>&1
rc=$?
[ "$rc" -eq 2 ] || e2e_fail "an unknown option gave exit code $rc, expected 2"
grep -q -- "--developer" "$E2E_TMP/refused.out" || e2e_fail "the refusal does not name the switch"

e2e_start_xvfb
e2e_start_game --developer
e2e_wait_window 60
e2e_wait_menu 60 || e2e_fail "the developer run did not reach the menu"
e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
e2e_log "ok: --developer starts, an unknown option is refused"
