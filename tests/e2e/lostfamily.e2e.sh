#!/usr/bin/env bash
# A seeded family with nobody left at home: the house tells the player the family has
# been lost, and Return leads on to the adoption screen.
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}"
e2e_seed --name Emptyhall --nobody-home
e2e_start_xvfb
e2e_start_game
e2e_wait_window 60

e2e_enter_house
# The box's text is white on its frame; the house behind it is veiled.
box_text() {
    local white
    white="$(e2e_count_colour "$1" 200 300 624 100 FFFFFF)"
    E2E_SEEN="$white white pixels where the box's text goes"
    [ "$white" -gt 50 ]
}
e2e_wait_shot "the family-lost box" 20 box_text
e2e_key Return
e2e_wait_adoption 10
e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
e2e_log "ok: family lost box, Return opens the adoption screen"
