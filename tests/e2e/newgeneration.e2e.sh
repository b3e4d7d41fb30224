#!/usr/bin/env bash
# A family whose parent has just died while a child lives at home: after the death
# letter's OK the family tree opens by itself with the new-generation tip and its arrow
# at the New Generation button; OK, New Generation and Adopt bring the grown child into
# the house as the head of the next generation.
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}"
e2e_seed --name Oakfield --members 2 --parent-died
e2e_start_xvfb
e2e_start_game
e2e_wait_window 60
e2e_enter_house

# The letter's slate inside fills the left of the box, beside its picture.
letter_shows() {
    local letter
    letter="$(e2e_count_colour "$1" 165 300 20 100 "$(e2e_dialog_inside)")"
    E2E_SEEN="$letter pixels of the letter's paper"
    [ "$letter" -gt 500 ]
}
e2e_wait_shot "the death letter" 40 letter_shows
e2e_wait_still "the letter to hold still" 30 165 200 700 400 300
e2e_key Return

# The tip's white arrow points down at the New Generation button (x 453, bottom at 119);
# the tree behind the tip is veiled, so only the arrow is pure white there.
arrow_shows() {
    local arrow
    arrow="$(e2e_count_colour "$1" 436 60 34 59 FFFFFF)"
    E2E_SEEN="$arrow white pixels of the tip's arrow"
    [ "$arrow" -gt 40 ]
}
arrow_gone() { ! arrow_shows "$1"; }
e2e_wait_shot "the tip's arrow over the family tree" 20 arrow_shows
# The box is watched, not its arrow, which bobs while the tip shows.
e2e_wait_still "the tip to hold still" 30 130 320 760 140 300
e2e_click 512 420  # the tip's OK
e2e_wait_shot "the tip to go on its OK" 10 arrow_gone
e2e_click $((423 + 60)) $((119 + 17))  # New Generation
e2e_wait_adoption 15
e2e_click $((351 + 20)) $((609 + 15))  # Adopt
heir_in_hud() {
    local blue
    blue="$(e2e_count_colour "$1" 55 664 200 24 054C80)"
    E2E_SEEN="$blue pixels of the HUD's blue"
    [ "$blue" -gt 20 ] && e2e_hud_shown "$1"
}
e2e_wait_shot "the house with the heir's name in the HUD" 20 heir_in_hud

e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
e2e_log "ok: death letter, family tree with its tip, new generation adopted"
