#!/usr/bin/env bash
# The house's commands and hotkeys with a seeded family: Esc opens the game menu over
# the house and its close button returns; space pauses ("GAME PAUSED" on the status
# line) and a second space resumes and clears it; while paused the digit keys glide the
# view a tenth of the way a frame to their fixed places ('1' toward world (0, 1410), held
# at the world's bottom edge 1318; '8' to (540, 50)), where it rests within ten pixels;
# the menu's Settings opens the settings, whose pause shows "GAME PAUSED" after Done; the
# menu's Store opens the store and Esc comes back with the villager selected before
# selected again; 'D' opens its page. The family is idle and every tip read.
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}"
e2e_seed --name Ashdown --balance 321 --members 2 --idle --tips-read
e2e_start_xvfb
e2e_start_game
e2e_wait_window 60
e2e_enter_house
e2e_wait_house 20
e2e_wait_top "the house" 10 theMainScene

# The menu is centred (its frame from 188, 143); its orange rim runs down the left side.
orange="245,150,40"
menu_open() { e2e_colour_near "$(e2e_window_pixel 187 400)" "$orange"; }
# The HUD's corner; a modal dialog lays a veil over it.
hud="$(e2e_window_pixel 5 740)"
hud_clear() { e2e_colour_near "$(e2e_window_pixel 5 740)" "$hud"; }
# open_menu: Esc, and the game menu stands over the veiled house.
open_menu() {
    e2e_key Escape
    e2e_wait_top "the game menu after Esc" 10 theGameMenuDialog
    menu_open || e2e_fail "the game menu is not drawn (its rim at (187, 400) is $(e2e_window_pixel 187 400))"
    hud_clear && e2e_fail "the house is not veiled under the menu"
    return 0
}

menu_open && e2e_fail "the menu shows before Esc"
open_menu
e2e_click 849 160
e2e_wait_top "the house after the menu's close" 10 theMainScene
e2e_wait_for "the house without veil" 10 hud_clear

# Space: "GAME PAUSED" on the status line, and a second space takes it away.
# status_is PAUSED TEXT: the clock's pause and the status line as the game has them, and
# the status line's white text drawn or not.
status_is() {
    e2e_account_is paused "$1" && e2e_account_is statusline "$2" || return 1
    if [ -n "$2" ]; then e2e_colour_at_least "$(e2e_screenshot status)" 300 633 450 26 FFFFFF 30
    else ! e2e_colour_at_least "$(e2e_screenshot status)" 300 633 450 26 FFFFFF 4; fi
}
paused_shown() { status_is 1 "GAME PAUSED"; }
resumed_shown() { status_is 0 ""; }
e2e_key space
e2e_wait_for "GAME PAUSED" 10 paused_shown

# ---- the view presets, paused: nobody walks and the view does not follow anybody --------
# preset KEY X Y NAME: the key glides the view to rest; the view's middle is kept as NAME.
preset() {
    local shot wx wy
    e2e_glide "$1" "$2" "$3"
    shot="$(e2e_screenshot "$4")" || e2e_fail "screenshot failed"
    read -r wx wy <<<"$(e2e_window_origin)"
    convert "$shot" -crop 900x420+$((wx + 100))+$((wy + 180)) +repage "$E2E_TMP/$4-view.png"
    e2e_log "'$1' glided the view to rest at ($E2E_VIEW)"
}
# '1' aims at world (0, 1410), which the world's bottom edge holds at 1318.
preset 1 0 1318 view1
preset 8 540 50 view8
changed="$(compare -metric AE -fuzz 10% "$E2E_TMP/view1-view.png" "$E2E_TMP/view8-view.png" null: 2>&1 || true)"
[ "${changed%%.*}" -gt 60000 ] 2>/dev/null || e2e_fail "the house shows the same after '8' as after '1' ($changed of 378000 pixels changed)"
e2e_key space
e2e_wait_for "the status line to clear on resume" 10 resumed_shown

# Settings: the settings dialog replaces the menu; "Yes" under Pause Game, then Done:
# the house is back and paused.
open_menu
e2e_click 298 253
e2e_wait_top "the settings dialog" 10 theOptionsDialog
# The clicks reach the dialog in order: "Yes" under Pause Game is taken before Done.
e2e_click 443 462
e2e_click 511 600
e2e_wait_top "the house after the settings' Done" 10 theMainScene
e2e_wait_for "the house without veil after Settings" 10 hud_clear
e2e_wait_for "GAME PAUSED after the settings' pause" 10 paused_shown
e2e_key space
e2e_wait_for "the status line to clear on resume" 10 resumed_shown

# Store: its category chooser over its own picture, and Esc comes back to the house, where
# the villager selected before is selected again.
selected="$(e2e_account name)"
[ -n "$selected" ] || e2e_fail "nobody is selected before the store"
store="$(e2e_art_colour awards_bg.jpg 5 5)"
open_menu
e2e_click 598 453
e2e_wait_screen "the store" 10 CScrollingStoreScene
in_store() { e2e_colour_near "$(e2e_window_pixel 5 5)" "$store" && e2e_colour_at_least "$1" 420 38 190 28 FFFFFF 50; }
e2e_wait_shot "the store drawn" 10 in_store
e2e_key Escape
e2e_wait_top "the house after the store" 10 theMainScene
e2e_wait_for "the house without veil after the store" 10 hud_clear
e2e_wait_account "the villager selected before the store, selected again" 10 name "$selected"

# 'D' opens the selected villager's page with its rows of labels.
e2e_key d
e2e_wait_screen "the villager page after 'D'" 10 theVillagerScene
e2e_wait_shot "the villager page drawn with its labels" 10 e2e_colour_at_least 40 420 120 30 D8CEC5 20

e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
e2e_log "ok: menu and close, pause and resume, view presets, settings, store and back, $selected's page"
