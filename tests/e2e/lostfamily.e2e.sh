#!/usr/bin/env bash
# A seeded family with nobody left at home: the house tells the player the family has
# been lost, and Return leads on to the adoption screen.
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}"
e2e_seed --name Emptyhall --nobody-home
e2e_start_xvfb
e2e_start_game
e2e_wait_window 20

e2e_enter_house
sleep 1
shot="$(e2e_screenshot lost)" || e2e_fail "screenshot failed"
# The box's text is white on its frame; the house behind it is veiled.
white="$(e2e_count_colour "$shot" 200 300 624 100 FFFFFF)"
[ "$white" -gt 50 ] || e2e_fail "no message box text ($white white pixels)"
e2e_key Return
e2e_wait_adoption 10
e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
e2e_log "ok: family lost box, Return opens the adoption screen"
