#!/usr/bin/env bash
# A seeded family lives on screen: within four minutes of play the selected villager's action
# line in the HUD names at least two different actions and the view changes, drawn from
# the villager sheets with no placeholder; the first visit's tip dialog closes with its
# OK button, the HUD's Store button opens the store and Escape comes back. No picture or
# file is missing in the whole session (splash, menu, house, dialog, store).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/art-lib.sh"
source "$(dirname "$0")/pages-lib.sh"
e2e_init "${1:-}"
# Nobody has a job: a work shift would hold the selected villager's action for minutes.
e2e_seed --name Quill --balance 4000 --members 4 --jobless
e2e_start_xvfb
e2e_start_game
e2e_wait_window 60

e2e_enter_house
e2e_wait_house 20

# The tip of the first visit: a dialog at the top of the view with a green OK button.
e2e_dismiss_tip

# Four minutes of play at most: an activity may last a minute, and a meal's preparation
# (the walk to the kitchen, cooking, serving) held one action line for over two minutes
# on a loaded machine. The action line under "Action" in the HUD, and the view; every
# look at them must show a view drawn from pictures.
declare -A actions=()
first_view=""
changed_view=0
looks=0
alive() {
    looks=$((looks + 1))
    e2e_expect_real_view "$1" "play $looks"
    actions["$(e2e_region_hash "$1" 245 685 290 26)"]=1
    view="$(e2e_region_hash "$1" 0 0 "$E2E_VIEW_W" "$E2E_VIEW_H")"
    [ -z "$first_view" ] && first_view="$view"
    [ "$view" != "$first_view" ] && changed_view=1
    E2E_SEEN="${#actions[@]} different action lines, view changed: $changed_view"
    [ "${#actions[@]}" -ge 2 ] && [ "$changed_view" -eq 1 ]
}
e2e_wait_shot "two actions in the HUD and a moving view" 240 alive

# The store from the HUD (its chooser over the store's own picture), and back.
e2e_click 420 750
store="$(e2e_art_colour awards_bg.jpg 5 5)"
in_store() {
    E2E_SEEN="corner $(e2e_pixel "$1" $((wx + 5)) $((wy + 5))), expected near $store"
    e2e_colour_near "$(e2e_pixel "$1" $((wx + 5)) $((wy + 5)))" "$store" && ! e2e_hud_shown "$1"
}
read -r wx wy <<<"$(e2e_window_origin)"
e2e_wait_shot "the store from the HUD's Store button" 15 in_store
e2e_key Escape
e2e_wait_house 15

e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
e2e_expect_no_log_line "Missing Graphic" "Unreadable Graphic" "Missing File"
e2e_log "ok: ${#actions[@]} actions seen, the view moved; dialog and store shown; nothing missing"
