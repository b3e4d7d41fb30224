#!/usr/bin/env bash
# 'D' in the house (twice, with nobody selected) opens the villager page; a typed name
# and Done rename the villager, and the family file keeps the new name.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pages-lib.sh"
e2e_init "${1:-}"
e2e_seed --name Ashdown --balance 321 --members 3
slot="$XDG_DATA_HOME/KIV/kinhaven2/Kinhaven 21.kiv"
e2e_start_xvfb
e2e_start_game
e2e_wait_window 40
e2e_enter_house
sleep 1
e2e_dismiss_tip
e2e_open_page page d d
shot="$(cat "$E2E_TMP/page.path")"
labels="$(e2e_count_colour "$shot" 40 420 120 30 D8CEC5)"
[ "$labels" -gt 20 ] || e2e_fail "no villager page rows ($labels label pixels)"
grep -qa "Quillon" "$slot" && e2e_fail "the new name is in the family file before the rename"

# The name field has the caret: clear the shown name, type a new one, then Done.
for i in $(seq 1 26); do xdotool key BackSpace; done
xdotool type --delay 60 "Quillon"
sleep 0.5
e2e_click 79 750
sleep 1.5
shot="$(e2e_screenshot back)" || e2e_fail "screenshot failed"
e2e_house_shown "$shot" || e2e_fail "Done did not return to the house"

e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
grep -qa "Quillon" "$slot" || e2e_fail "the family file does not hold the new name"
e2e_log "ok: villager page opened, the villager renamed and saved"
