#!/usr/bin/env bash
# 'D' in the house (twice, with nobody selected) opens the villager page. Keys pressed on
# the page go into no name; a click into the name field, a typed name and Done rename the
# villager, and the family file keeps the new name.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pages-lib.sh"
e2e_init "${1:-}"
e2e_seed --name Ashdown --balance 321 --members 3
slot="$XDG_DATA_HOME/KIV/kinhaven2/Kinhaven 21.kiv"
e2e_start_xvfb
e2e_start_game
e2e_wait_window 60
e2e_enter_house
e2e_wait_house 20
e2e_dismiss_tip
e2e_open_page page d d
page_rows() {
    local labels
    labels="$(e2e_count_colour "$1" 40 420 120 30 D8CEC5)"
    E2E_SEEN="$labels label pixels"
    [ "$labels" -gt 20 ]
}
e2e_wait_shot "the villager page's rows" 10 page_rows
grep -qa "Quillon" "$slot" && e2e_fail "the new name is in the family file before the rename"

# Keys before a click into the field rename nobody: Backspace would have emptied the name
# and the letters would have followed it.
for i in $(seq 1 26); do xdotool key BackSpace; done
xdotool type --delay 60 "dddd"
# A click puts the caret into the name field: clear the shown name, type a new one, Done.
e2e_click 165 318
for i in $(seq 1 26); do xdotool key BackSpace; done
xdotool type --delay 60 "Quillon"
# The typed keys reach the game before the click.
e2e_click 79 750
e2e_wait_shot "the house after Done" 10 e2e_house_shown

e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
grep -qa "Quillon" "$slot" || e2e_fail "the family file does not hold the new name"
grep -qa "dddd" "$slot" && e2e_fail "keys pressed before a click into the field went into a name"
e2e_log "ok: villager page opened, the villager renamed and saved"
