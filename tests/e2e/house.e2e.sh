#!/usr/bin/env bash
# A seeded family: from the menu the house opens, whose HUD shows the selected
# villager's name and age in the HUD's blue, the coin balance and the welcome line.
# Closing the window saves the family's slot.
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}"
e2e_seed --name Ashdown --balance 321 --members 2
slot="$XDG_DATA_HOME/KIV/kinhaven2/Kinhaven 21.kiv"
[ -f "$slot" ] || e2e_fail "the seeding program wrote no slot file"
e2e_start_xvfb
e2e_start_game
e2e_wait_window 20

e2e_wait_menu 30
before="$(stat -c %Y "$slot")"
e2e_enter_house
shot="$(e2e_screenshot house)" || e2e_fail "screenshot failed"
blue="$(e2e_count_colour "$shot" 55 664 200 24 054C80)"
[ "$blue" -gt 20 ] || e2e_fail "no name in the HUD's blue ($blue pixels)"
black="$(e2e_count_colour "$shot" 900 726 115 28 000000)"
[ "$black" -gt 10 ] || e2e_fail "no coin balance drawn ($black black pixels)"
white="$(e2e_count_colour "$shot" 300 633 450 26 FFFFFF)"
[ "$white" -gt 30 ] || e2e_fail "no status line ($white white pixels)"

sleep 1
e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
after="$(stat -c %Y "$slot")"
[ "$after" -gt "$before" ] || e2e_fail "the family's slot was not saved at exit"
e2e_log "ok: house with HUD name, coins and status line; slot saved at exit"
