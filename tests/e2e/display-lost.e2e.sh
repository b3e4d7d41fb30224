#!/usr/bin/env bash
# Killing the X server under a running game saves the family slot, says so on stderr
# and ends the game with a non-zero code.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/family-lib.sh"
e2e_init "${1:-}"
e2e_seed_family 3 Blackout
cp "$(e2e_slot_file 3)" "$E2E_TMP/seeded.kiv"
e2e_start_xvfb
e2e_start_game
e2e_wait_window 60
e2e_wait_menu 60
kill -9 "$E2E_XVFB_PID"
wait "$E2E_XVFB_PID" 2>/dev/null
E2E_XVFB_PID=""
e2e_wait_exit 10
[ "$E2E_GAME_RC" -ne 0 ] || e2e_fail "game exited with 0 after losing its display"
grep -q "lost its X display; the game was saved" "$E2E_TMP/game.err" || e2e_fail "no clear line on stderr"
cmp -s "$(e2e_slot_file 23)" "$E2E_TMP/seeded.kiv" || e2e_fail "slot 3 was not saved when the display was lost"
[ "$(e2e_family_name "$(e2e_slot_file 3)")" = "Blackout" ] || e2e_fail "slot 3 does not hold the family"
e2e_log "ok: display lost, slot 3 saved, exit $E2E_GAME_RC"
