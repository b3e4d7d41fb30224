#!/usr/bin/env bash
# 'C' in the house opens the collection album on the bugs; the left strip turns to the
# bones, whose plate lies lower left; Esc returns to the house.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pages-lib.sh"
e2e_init "${1:-}"
e2e_seed --name Ashdown --balance 321 --members 2
e2e_start_xvfb
e2e_start_game
e2e_wait_window 60
e2e_enter_house
e2e_wait_house 20
e2e_dismiss_tip
e2e_open_page album c
# The bugs' page has its own look where the bones' plate goes; it is taken once the page
# holds still.
e2e_wait_still "the album to hold still" 30 180 620 600 60 20
bugs="$(e2e_screenshot bugs)" || e2e_fail "screenshot failed"
plate="$(e2e_art_hex collection-fossils_dialog.png 20 22)"
before="$(e2e_count_colour "$bugs" 180 612 40 34 "$plate")"
[ "$before" -lt 100 ] || e2e_fail "the bones' plate shows on the bugs' page ($before pixels)"
e2e_click 30 400
bones_plate() {
    local after
    after="$(e2e_count_colour "$1" 180 612 40 34 "$plate")"
    E2E_SEEN="$after pixels of the bones' plate"
    [ "$after" -gt 1000 ]
}
e2e_wait_shot "the bones' plate after the left strip" 10 bones_plate
e2e_region_changed "$bugs" "$E2E_SHOT" 180 620 600 60 || e2e_fail "the left strip did not turn the page"
e2e_key Escape
e2e_wait_shot "the house after Esc" 10 e2e_house_shown
e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
e2e_log "ok: album opened, turned to the bones and closed"
