#!/usr/bin/env bash
# 'C' in the house opens the collection album on the bugs; the left strip turns to the
# bones, whose plate lies lower left; Esc returns to the house.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pages-lib.sh"
e2e_init "${1:-}"
e2e_seed --name Ashdown --balance 321 --members 2
e2e_start_xvfb
e2e_start_game
e2e_wait_window 20
e2e_enter_house
sleep 1
e2e_dismiss_tip
e2e_open_page album c
bugs="$(cat "$E2E_TMP/album.path")"
e2e_click 30 400
sleep 1
bones="$(e2e_screenshot bones)" || e2e_fail "screenshot failed"
e2e_region_changed "$bugs" "$bones" 180 620 600 60 || e2e_fail "the left strip did not turn the page"
plate="$(e2e_art_hex collection-fossils_dialog.png 20 22)"
before="$(e2e_count_colour "$bugs" 180 612 40 34 "$plate")"
after="$(e2e_count_colour "$bones" 180 612 40 34 "$plate")"
[ "$before" -lt 100 ] && [ "$after" -gt 1000 ] || e2e_fail "the bones' plate is not shown ($before, $after)"
e2e_key Escape
sleep 1.5
shot="$(e2e_screenshot back)" || e2e_fail "screenshot failed"
e2e_house_shown "$shot" || e2e_fail "Esc did not return to the house"
e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
e2e_log "ok: album opened, turned to the bones and closed"
