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
e2e_wait_window 20
e2e_enter_house

# The letter's slate inside fills the left of the box, beside its picture.
letter=0
for i in $(seq 1 40); do
    sleep 1
    shot="$(e2e_screenshot letter)" || e2e_fail "screenshot failed"
    letter="$(e2e_count_colour "$shot" 165 300 20 100 "$(e2e_dialog_inside)")"
    [ "$letter" -gt 500 ] && break
done
[ "$letter" -gt 500 ] || e2e_fail "no death letter ($letter pixels of its paper)"
e2e_key Return

# The tip's white arrow points down at the New Generation button (x 453, bottom at 119);
# the tree behind the tip is veiled, so only the arrow is pure white there.
arrow=0
for i in $(seq 1 20); do
    sleep 0.5
    shot="$(e2e_screenshot tree)" || e2e_fail "screenshot failed"
    arrow="$(e2e_count_colour "$shot" 436 60 34 59 FFFFFF)"
    [ "$arrow" -gt 40 ] && break
done
[ "$arrow" -gt 40 ] || e2e_fail "no tip arrow over the family tree ($arrow white pixels)"

e2e_click 512 420  # the tip's OK
sleep 1.5
shot="$(e2e_screenshot tip-closed)" || e2e_fail "screenshot failed"
arrow="$(e2e_count_colour "$shot" 436 60 34 59 FFFFFF)"
[ "$arrow" -le 40 ] || e2e_fail "the tip stayed after its OK"
e2e_click $((423 + 60)) $((119 + 17))  # New Generation
e2e_wait_adoption 10
e2e_click $((351 + 20)) $((609 + 15))  # Adopt
sleep 2
shot="$(e2e_screenshot house)" || e2e_fail "screenshot failed"
blue="$(e2e_count_colour "$shot" 55 664 200 24 054C80)"
[ "$blue" -gt 20 ] || e2e_fail "no heir's name in the HUD's blue ($blue pixels)"

e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
e2e_log "ok: death letter, family tree with its tip, new generation adopted"
