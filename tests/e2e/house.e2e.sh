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
e2e_wait_window 60

cp "$slot" "$E2E_TMP/seeded.kiv"
backup="$XDG_DATA_HOME/KIV/kinhaven2/Kinhaven 221.kiv"
# The welcome line shows for the visit's first five seconds: it is looked for from the
# click on; the name and the coins stay.
e2e_wait_menu 60
e2e_click "$E2E_PLAY_X" "$E2E_PLAY_Y"
welcome_line() {
    local white
    white="$(e2e_count_colour "$1" 300 633 450 26 FFFFFF)"
    E2E_SEEN="$white white pixels on the status line"
    [ "$white" -gt 30 ] && e2e_hud_shown "$1"
}
e2e_wait_shot "the welcome line on the status line" 20 welcome_line
# hud_complete FILE: the HUD shows the villager's name and the coins.
hud_complete() {
    local blue black
    blue="$(e2e_count_colour "$1" 55 664 200 24 054C80)"
    black="$(e2e_count_colour "$1" 900 726 115 28 000000)"
    E2E_SEEN="$blue pixels of the name's blue, $black of the coins' black"
    [ "$blue" -gt 20 ] && [ "$black" -gt 10 ]
}
e2e_wait_shot "the HUD with name and coins" 20 hud_complete

e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
# A save keeps the file it replaces as the slot's backup: the seeded family.
cmp -s "$backup" "$E2E_TMP/seeded.kiv" || e2e_fail "the family's slot was not saved at exit (no backup of the seeded file)"
e2e_log "ok: house with HUD name, coins and status line; slot saved at exit"
