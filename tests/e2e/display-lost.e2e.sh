#!/usr/bin/env bash
# Killing the X server under a running game saves the family slot and the settings, says
# so on stderr and ends the game with exit code 3 (the game was saved; 4 would say it
# could not be).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/family-lib.sh"
e2e_init "${1:-}"
e2e_seed_family 3 Blackout
cp "$(e2e_slot_file 3)" "$E2E_TMP/seeded.kiv"
settings="$(stat -c %i "$(e2e_slot_file 0)")"
e2e_start_xvfb
e2e_start_game
e2e_wait_window 60
# The menu comes once the loading steps have loaded the family.
e2e_wait_screen "the menu" 60 theMenuScene
e2e_wait_menu 30
kill -9 "$E2E_XVFB_PID"
wait "$E2E_XVFB_PID" 2>/dev/null
E2E_XVFB_PID=""
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 3 ] || e2e_fail "game exited with $E2E_GAME_RC after losing its display, expected 3 (saved)"
grep -qx "Kinhaven 2 lost its X display; the game was saved and ends now." "$E2E_TMP/game.err" ||
    e2e_fail "no clear line on stderr: $(tail -n 3 "$E2E_TMP/game.err")"
# A save keeps the file it replaces as the slot's previous copy.
cmp -s "$(e2e_slot_file 23)" "$E2E_TMP/seeded.kiv" || e2e_fail "slot 3 was not saved when the display was lost"
[ "$(e2e_family_name "$(e2e_slot_file 3)")" = "Blackout" ] || e2e_fail "slot 3 does not hold the family"
[ "$(stat -c %i "$(e2e_slot_file 0)")" != "$settings" ] || e2e_fail "the settings were not saved when the display was lost"
e2e_log "ok: display lost, slot 3 and the settings saved, exit $E2E_GAME_RC"
