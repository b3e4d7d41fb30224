#!/usr/bin/env bash
# 'C' in the house opens the collection album (game mode 11) on the bugs. Each arrow is
# pressed at three points of the picture it draws, its top left and bottom right corners
# and its middle, and each press turns one set: the left arrow from the bugs back to the
# bones (the first set wraps to the last), the leaves and nuts and the bugs again; the
# right one on to the leaves and nuts, the bones (the last wraps to the first) and the
# bugs. Each page is read by the label and the count the album draws on its plate
# ("Bugs:", "Leaves & Nuts:", "Bones:", each "0 of 12" for a family that found nothing)
# and by the plate's picture at that set's place. Esc returns to the house (mode 0).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pages-lib.sh"
e2e_init "${1:-}"
# Every tip read: the album's own tip would lie over the leaves' plate, and a villager's
# (a work shift's) over the album's key.
e2e_seed --name Ashdown --balance 321 --members 2 --idle --tips-read
e2e_start_xvfb
e2e_start_game
e2e_wait_window 60
e2e_enter_house
e2e_wait_screen "the house" 20 theMainScene
e2e_wait_house 20
e2e_key c
e2e_wait_screen "the album after 'c'" 10 CCollectionScene
e2e_wait_account "the album's game mode" 5 mode 11

# Each set's plate shows the face of its picture, one colour for all sets, at its own
# place: the bugs' at the bottom middle from (355, 566), the leaves' at the top from
# (340, 95), the bones' lower left from (173, 607), below the bugs' and partly beside it.
# Each is looked for where only it lies: left of the bugs' words, above the leaves' and
# the bones' words.
plate="$(e2e_art_hex collection-fossils_dialog.png 100 8)"
# plates FILE: how many pixels of each set's plate show, as "BUGS LEAVES BONES" (of 600,
# 1200 and 1200).
plates() {
    echo "$(e2e_count_colour "$1" 427 592 20 30 "$plate") $(e2e_count_colour "$1" 410 102 200 6 "$plate")" \
        "$(e2e_count_colour "$1" 222 614 150 8 "$plate")"
}
# page_shows FILE SET LABEL: true when the album draws that set's label and its count of
# none found, no other set's label, and its plate's picture at its place and no other's.
page_shows() {
    local bugs leaves bones label
    e2e_drawn_has "$3" && e2e_drawn_has "0 of 12" || { E2E_SEEN="drawn: $(e2e_account drawn)"; return 1; }
    for label in "Bugs:" "Leaves & Nuts:" "Bones:"; do
        [ "$label" = "$3" ] && continue
        e2e_drawn_has "$label" && { E2E_SEEN="the $2' page also draws '$label'"; return 1; }
    done
    read -r bugs leaves bones <<<"$(plates "$1")"
    E2E_SEEN="$bugs pixels of the bugs' plate, $leaves of the leaves', $bones of the bones'"
    case "$2" in
        bugs) [ "$bugs" -gt 500 ] && [ "$leaves" -lt 50 ] && [ "$bones" -lt 100 ] ;;
        leaves) [ "$leaves" -gt 1000 ] && [ "$bugs" -lt 50 ] && [ "$bones" -lt 100 ] ;;
        bones) [ "$bones" -gt 1000 ] && [ "$bugs" -lt 50 ] && [ "$leaves" -lt 50 ] ;;
    esac
}
label_of() { case "$1" in bugs) echo "Bugs:" ;; leaves) echo "Leaves & Nuts:" ;; bones) echo "Bones:" ;; esac; }
# The arrows' pictures are strips of three faces; the album draws the first, the left
# arrow's at (23, 336), the right one's at (958, 336).
read -r arrow_w arrow_h <<<"$(identify -format '%w %h' "$(dirname "$E2E_GAME")/images/collection-all_arrowleft.png")"
arrow_w=$((arrow_w / 3))
# turn X Y SET: a press at window pixel (X, Y) turns the album to SET.
turn() {
    e2e_click "$1" "$2"
    e2e_wait_shot "the $3' page after a press at ($1, $2)" 10 page_shows "$3" "$(label_of "$3")"
}
e2e_wait_shot "the bugs' page" 10 page_shows bugs "Bugs:"
for left in "23 336 bones" "$((23 + arrow_w - 1)) $((336 + arrow_h - 1)) leaves" "$((23 + arrow_w / 2)) $((336 + arrow_h / 2)) bugs"; do
    turn $left
done
for right in "958 336 leaves" "$((958 + arrow_w - 1)) $((336 + arrow_h - 1)) bones" "$((958 + arrow_w / 2)) $((336 + arrow_h / 2)) bugs"; do
    turn $right
done
e2e_key Escape
e2e_wait_account "the house's game mode after Esc" 10 mode 0
e2e_wait_screen "the house after Esc" 10 theMainScene
e2e_wait_shot "the house's HUD after Esc" 10 e2e_house_shown
e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
e2e_log "ok: album opened on the bugs, each arrow turned it through the three sets at three points of its picture, and closed"
