#!/usr/bin/env bash
# Server news: a stand-in game service holds two messages; the main menu asks for them
# first, and they come in two message boxes over it, one after the other, and both are
# marked read; the house that follows shows no third. Then the game menu's Help opens the
# help page, and its Done closes it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/copy-lib.sh"
e2e_init "${1:-}"

# kiv.ini is read beside the executable: a private copy of the game points at the stand-in.
e2e_game_copy
e2e_start_standin --reply 'login.php={"session_id":"e2e-session"}' \
    --reply 'message.php={"messages":[{"message":"First news from the island.","id":71},{"message":"Second news.","id":72}]}' \
    --reply 'markmessage.php={"ok":1}'

e2e_seed --name Ashdown --balance 321 --members 2
e2e_start_xvfb
e2e_start_game
e2e_wait_window 60

# The menu's marker pixel, clear or under a modal box's veil.
menu_clear() { e2e_menu_colour "$(e2e_window_pixel "$E2E_MENU_X" "$E2E_MENU_Y")"; }
box_on_menu() { e2e_colour_near "$(e2e_window_pixel "$E2E_MENU_X" "$E2E_MENU_Y")" "17,68,104"; }

# The menu asks every frame, so the second box may follow the first at once: it is told
# from the first by its text (the box's middle changes).
box_middle() {
    local shot
    shot="$(e2e_screenshot "box")" || e2e_fail "screenshot failed"
    read -r wx wy <<<"$(e2e_window_origin)"
    convert "$shot" -crop "500x200+$((wx + 262))+$((wy + 284))" +repage "$1"
}
first_gone() {
    menu_clear && return 0
    box_middle "$E2E_TMP/now.png"
    local changed
    changed="$(compare -metric AE -fuzz 5% "$E2E_TMP/first.png" "$E2E_TMP/now.png" null: 2>&1 || true)"
    [ "${changed%%.*}" -gt 200 ] 2>/dev/null
}
e2e_wait_for "the first news box over the menu" 40 box_on_menu
# The box fades in: its text is taken once it holds still.
e2e_wait_still "the first box to hold still" 30 262 284 500 200 100
box_middle "$E2E_TMP/first.png"
e2e_key Return
e2e_wait_for "the first box to close" 10 first_gone
e2e_wait_for "the second news box" 15 box_on_menu
e2e_wait_still "the second box to hold still" 30 262 284 500 200 100
e2e_key Return
e2e_wait_for "the second box to close" 10 menu_clear

# The house shows no third box: its HUD stays unveiled.
e2e_enter_house
e2e_wait_house 20
e2e_hold "the house without a third box" 8 e2e_hud_shown
fetches="$(grep -c '/game_backend/message.php?' "$E2E_TMP/requests.log")"
marks="$(grep -c '/game_backend/markmessage.php?' "$E2E_TMP/requests.log")"
[ "$fetches" -eq 1 ] || e2e_fail "$fetches message fetches, expected 1"
[ "$marks" -eq 2 ] || e2e_fail "$marks messages marked read, expected 2"

# Help from the game menu: the help page (its header at the top, its Done at the bottom
# left); Done goes back to the house.
e2e_key Escape
# The game menu (its orange rim down the left side) fades in over the house.
orange="245,150,40"
menu_open() { e2e_colour_near "$(e2e_window_pixel 187 400)" "$orange"; }
e2e_wait_for "the game menu" 10 menu_open
e2e_wait_still "the game menu to hold still" 30 188 143 648 482 500
e2e_click 298 453
done_face="$(e2e_art_colour btn_orange.png 26 22)"
help_top="$(e2e_art_colour help.jpg 5 5)"
in_help() { e2e_colour_near "$(e2e_window_pixel 5 5)" "$help_top" && e2e_colour_near "$(e2e_window_pixel 30 755)" "$done_face"; }
e2e_wait_for "the help screen" 10 in_help
e2e_click 60 750
e2e_wait_house 10

e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
e2e_log "ok: two news boxes over the menu one after the other, both marked read, none in the house; help from the game menu"
