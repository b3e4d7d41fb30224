#!/usr/bin/env bash
# The house's commands and hotkeys with a seeded family: Esc opens the game menu over
# the house and its close button returns; space pauses ("GAME PAUSED") and resumes;
# the digit keys glide the view between fixed places; the menu's Settings opens the
# settings, whose pause shows "GAME PAUSED" after Done; the menu's Store opens the store
# and Esc comes back;
# 'D' pressed twice opens the villager page. The family is idle: a walking villager would
# draw the view after it, and the view presets are judged once the view rests.
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}"
e2e_seed --name Ashdown --balance 321 --members 2 --idle
e2e_start_xvfb
e2e_start_game
e2e_wait_window 60
e2e_enter_house
e2e_wait_house 20

# The menu is centred (its frame from 188, 143); its orange rim runs down the left side.
orange="245,150,40"
menu_open() { e2e_colour_near "$(e2e_window_pixel 187 400)" "$orange"; }
menu_closed() { ! menu_open; }
# The HUD's corner; a modal dialog lays a veil over it.
hud="$(e2e_window_pixel 5 740)"
hud_clear() { e2e_colour_near "$(e2e_window_pixel 5 740)" "$hud"; }

menu_open && e2e_fail "the menu shows before Esc"
e2e_key Escape
e2e_wait_for "the game menu" 10 menu_open
hud_clear && e2e_fail "the house is not veiled under the menu"
# The menu fades in; its buttons are clicked once it holds still.
e2e_wait_still "the game menu to hold still" 30 188 143 648 482 500
e2e_click 849 160
e2e_wait_for "the menu's close" 10 menu_closed
e2e_wait_for "the house without veil" 10 hud_clear

# Space: "GAME PAUSED" on the status line, and a second space takes it away.
status_white() { e2e_count_colour "$(e2e_screenshot status)" 300 633 450 26 FFFFFF; }
e2e_key space
paused() { [ "$(status_white)" -gt 30 ]; }
e2e_wait_for "GAME PAUSED" 10 paused
e2e_key space
resumed() { [ "$(status_white)" -lt 5 ]; }
e2e_wait_for "the status line to clear on resume" 10 resumed

# '1' and '8' are far apart: the view shows other things after the glide.
view_shot() {
    local shot
    shot="$(e2e_screenshot "$1")" || e2e_fail "screenshot failed"
    read -r wx wy <<<"$(e2e_window_origin)"
    convert "$shot" -crop 900x420+$((wx + 100))+$((wy + 180)) +repage "$E2E_TMP/$1-view.png"
}
# Each glide is measured once the view has come to rest (butterflies and birds still move).
e2e_key 1
e2e_wait_still "the view to rest after '1'" 30 100 180 900 420 30000
view_shot view1
e2e_key 8
e2e_wait_still "the view to rest after '8'" 30 100 180 900 420 30000
view_shot view8
changed="$(compare -metric AE -fuzz 10% "$E2E_TMP/view1-view.png" "$E2E_TMP/view8-view.png" null: 2>&1 || true)"
[ "${changed%%.*}" -gt 60000 ] 2>/dev/null || e2e_fail "'8' did not move the view ($changed of 378000 pixels changed)"

# Settings: the settings dialog replaces the menu; "Yes" under Pause Game, then Done:
# the house is back and paused.
done_face="$(e2e_art_colour btn_green.png 76 17)"
inside="$(e2e_art_colour OrangeDlgTileGrid.png 240 16)"
settings_open() { e2e_colour_near "$(e2e_window_pixel 450 605)" "$done_face" && e2e_colour_near "$(e2e_window_pixel 300 300)" "$inside"; }
settings_closed() { ! settings_open; }
e2e_key Escape
e2e_wait_for "the game menu" 10 menu_open
e2e_wait_still "the game menu to hold still" 30 188 143 648 482 500
e2e_click 298 253
e2e_wait_for "the settings dialog" 10 settings_open
e2e_wait_still "the settings to hold still" 30 188 143 648 482 500
# The clicks reach the dialog in order: "Yes" under Pause Game is taken before Done.
e2e_click 443 462
e2e_click 511 600
e2e_wait_for "the settings to close on Done" 10 settings_closed
e2e_wait_for "the house after Settings" 10 hud_clear
e2e_wait_for "GAME PAUSED after the settings' pause" 10 paused
e2e_key space
e2e_wait_for "the status line to clear on resume" 10 resumed

# Store: its category chooser over its own picture, and Esc comes back to the house.
store="$(e2e_art_colour awards_bg.jpg 5 5)"
e2e_key Escape
e2e_wait_for "the game menu" 10 menu_open
e2e_wait_still "the game menu to hold still" 30 188 143 648 482 500
e2e_click 598 453
in_store() { e2e_colour_near "$(e2e_window_pixel 5 5)" "$store" && [ "$(e2e_count_colour "$(e2e_screenshot title)" 420 38 190 28 FFFFFF)" -gt 50 ]; }
e2e_wait_for "the store" 10 in_store
e2e_key Escape
e2e_wait_for "the house after the store" 10 hud_clear

# 'D' twice: the villager page with its rows of labels.
e2e_key d
e2e_key d
on_page() { [ "$(e2e_count_colour "$(e2e_screenshot page)" 40 420 120 30 D8CEC5)" -gt 20 ]; }
e2e_wait_for "the villager page" 10 on_page

e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
e2e_log "ok: menu and close, pause and resume, view presets, settings, store and back, villager page"
