#!/usr/bin/env bash
# A first start: the menu, the player's name and the introduction lead to the adoption
# certificate; the player types a name over the candidate's and adopts. The house shows the new head of the family in the
# HUD, and closing the window saves slot 1 with that name in it.
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}"
e2e_start_xvfb
e2e_start_game
e2e_wait_window 60

e2e_first_start_to_adoption Player
xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null || true
# A click puts the caret into the name field: clear the candidate's name and type another.
e2e_click 560 240
xdotool key --clearmodifiers --repeat 26 --delay 20 BackSpace
xdotool type --delay 60 Wren
# The typed keys reach the game before the click.
e2e_click $((351 + 20)) $((609 + 15))  # Adopt
name_in_hud() {
    local blue
    blue="$(e2e_count_colour "$1" 55 664 200 24 054C80)"
    E2E_SEEN="$blue pixels of the HUD's blue"
    [ "$blue" -gt 20 ] && e2e_hud_shown "$1"
}
e2e_wait_shot "the house with the adopted villager's name in the HUD" 20 name_in_hud

e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
slot="$XDG_DATA_HOME/KIV/kinhaven2/Kinhaven 21.kiv"
[ -f "$slot" ] || e2e_fail "slot 1 was not saved at exit"
grep -qa 'Wren' "$slot" || e2e_fail "the typed name is not in the saved family"
e2e_log "ok: menu, adoption with a typed name, house HUD, slot 1 saved"
