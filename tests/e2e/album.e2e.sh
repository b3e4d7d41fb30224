#!/usr/bin/env bash
# 'C' in the house opens the collection album on the bugs; the left strip turns back to
# the bones (the first set wraps to the last), whose plate lies lower left; the right
# strip turns on from the bones to the bugs again (the last set wraps to the first); Esc
# returns to the house.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pages-lib.sh"
e2e_init "${1:-}"
# Villagers that choose nothing by themselves bring no tip of their own (a work shift's)
# over the album's key.
e2e_seed --name Ashdown --balance 321 --members 2 --idle
e2e_start_xvfb
e2e_start_game
e2e_wait_window 60
e2e_enter_house
e2e_wait_screen "the house" 20 theMainScene
e2e_close_tip
e2e_key c
e2e_wait_screen "the album after 'c'" 10 CCollectionScene
e2e_wait_account "the album's game mode" 5 mode 11
# The album's own tip is a banner at the top: the strips beside it take their presses.

# Each set's plate shows the face of its picture, one colour for all sets, at its own
# place: the bugs' at the bottom middle from (355, 566), the bones' lower left from
# (173, 607), below the bugs' and partly beside it. Each is looked for where only it lies.
plate="$(e2e_art_hex collection-fossils_dialog.png 100 8)"
# plates FILE: how many pixels of the bugs' plate and of the bones' plate show, as
# "BUGS BONES" (of 600 and 1200): left of the bugs' words, above the bones' words.
plates() {
    echo "$(e2e_count_colour "$1" 427 592 20 30 "$plate") $(e2e_count_colour "$1" 222 614 150 8 "$plate")"
}
# page_shows FILE SET: true when the screenshot shows that set's plate and not the other's.
page_shows() {
    local bugs bones
    read -r bugs bones <<<"$(plates "$1")"
    E2E_SEEN="$bugs pixels of the bugs' plate, $bones of the bones'"
    case "$2" in
        bugs) [ "$bugs" -gt 500 ] && [ "$bones" -lt 100 ] ;;
        bones) [ "$bones" -gt 1000 ] && [ "$bugs" -lt 50 ] ;;
    esac
}
e2e_wait_shot "the bugs' page" 10 page_shows bugs
e2e_click 30 400
e2e_wait_shot "the bones' page after the left strip" 10 page_shows bones
e2e_click 990 400
e2e_wait_shot "the bugs' page again after the right strip" 10 page_shows bugs
e2e_key Escape
e2e_wait_account "the house's game mode after Esc" 10 mode 0
e2e_wait_screen "the house after Esc" 10 theMainScene
e2e_wait_shot "the house's HUD after Esc" 10 e2e_house_shown
e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
e2e_log "ok: album opened on the bugs, turned back to the bones and on to the bugs, and closed"
