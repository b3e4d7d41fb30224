#!/usr/bin/env bash
# A seeded family lives on screen: within six minutes of play the selected villager's
# action line names at least two different actions, each written in the HUD's Action
# field (its blue ink, and the text the frame draws: an action named but not drawn fails
# at once, on the second look that shows it), the field shows two different pictures,
# and the view changes, drawn from the villager sheets with no placeholder (no more than
# 20 magenta pixels, many colours, no flat tenth). With the game paused, the selected
# villager's body stands in its selection ring: the ring's back shows on either side of
# it and is hidden behind it, and a ring seen whole behind it fails at once, on the first
# look that shows it. The first visit's tip closes with its OK button, the HUD's Store
# button opens the store (its picture at the corner, the HUD gone) and Escape comes back
# to the house. The log of the whole session (splash, menu, house, dialog, store) names
# no missing or unreadable picture and no missing file.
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
e2e_close_tip

# ring_pixels FILE X Y W H: pixels of the selection ring's yellow in the window rectangle.
# The ring is told by its hue, not its brightness: the day's light and the weather dim it
# (222,182,57 at noon, 190,153,66 under clouds), while the floors' browns hold more blue.
ring_pixels() {
    read -r wx wy <<<"$(e2e_window_origin)"
    convert "$1" -crop "$4x$5+$((wx + $2))+$((wy + $3))" +repage txt:- 2>/dev/null |
        awk -F'[(),]' 'NR > 1 && $3 >= 150 && $3 <= 250 {
            if ($4 >= 0.74 * $3 && $4 <= 0.87 * $3 && $5 >= 0.15 * $3 && $5 <= 0.40 * $3) n++
        } END { print n + 0 }'
}
# selected_feet: "X,Y" of the selected villager's feet in the window, as the account has it.
selected_feet() { tr ' ' '\n' <<<"$(e2e_account villagers)" | sed -n 's/^[0-9]*\*://p'; }
# in_sight FEET: true when feet at "X,Y" have their ring's back, where body_in_ring reads
# it, in the view: right of the tool tray (71), left of the window's edge and above the
# HUD's bar (627).
in_sight() { local x y; IFS=, read -r x y <<<"$1"; [ "$x" -ge 94 ] && [ "$x" -le 1000 ] && [ "$y" -ge 40 ] && [ "$y" -le 645 ]; }
# body_in_ring FILE FEET: true when the screenshot shows the selected villager's ring's
# back edge (some 30 pixels above the feet) on either side of the villager and hidden by
# its body in the middle; the head is drawn higher up.
body_in_ring() {
    local x y left middle right
    [ -n "$2" ] || { E2E_SEEN="nobody selected"; return 1; }
    IFS=, read -r x y <<<"$2"
    E2E_SEEN="the selected villager at $2, where its ring is not whole in the view"
    in_sight "$2" || return 1
    left="$(ring_pixels "$1" $((x - 22)) $((y - 31)) 9 10)"
    middle="$(ring_pixels "$1" $((x - 4)) $((y - 31)) 9 10)"
    right="$(ring_pixels "$1" $((x + 14)) $((y - 31)) 9 10)"
    E2E_SEEN="ring's back at $2: $left yellow pixels left, $middle behind the villager, $right right"
    # The ring's back as whole behind the villager as beside it: nothing stands in it.
    [ "$left" -ge 15 ] && [ "$right" -ge 15 ] && [ "$middle" -ge 15 ] &&
        e2e_fail "no body stands in the selected villager's ring: $E2E_SEEN"
    [ "$left" -ge 15 ] && [ "$right" -ge 15 ] && [ "$middle" -le 4 ]
}
# The view follows the selected villager only once the middle of its figure leaves the
# view's margins (630 at the bottom), so one that stands low, or walks about below, keeps
# its ring under the HUD for minutes. The digit keys glide the view to these origins, held
# within the world's edges (x -64..1024, y 0..1318): "KEY X Y".
presets=("1 0 1318" "2 520 1318" "3 1024 1318" "4 -40 827" "5 520 827" "6 1024 827"
    "7 -40 50" "8 540 50" "9 1024 50")
# framing_key WORLD: the digit whose view shows feet at world "X,Y" farthest inside the
# sight, at least 10 pixels in (a glide comes to rest up to 9 pixels short); "" for none.
framing_key() {
    local wx wy p key px py x y m d best=9 found=""
    IFS=, read -r wx wy <<<"$1"
    for p in "${presets[@]}"; do
        read -r key px py <<<"$p"
        x=$((wx - px)) y=$((wy - py))
        m=$((x - 94))
        for d in $((1000 - x)) $((y - 40)) $((645 - y)); do [ "$d" -lt "$m" ] && m=$d; done
        [ "$m" -gt "$best" ] && best=$m found=$key
    done
    echo "$found"
}
# selected_world: "X,Y" of the selected villager's feet in the world, from one account.
selected_world() {
    local feet x y vx vy
    feet="$(selected_feet)"
    [ -n "$feet" ] || return 0
    IFS=, read -r x y <<<"$feet"
    read -r vx vy <<<"$E2E_LOOK_VIEW"
    echo "$((x + vx)),$((y + vy))"
}
# look_at_body: once the selected villager stands somewhere new, pauses the game
# (space), so that the villager stands still, glides the view with the digit key that
# frames it, looks at its ring, and lets the game go on. A villager lying down shows no
# ring's back: it is looked at again where it goes next.
body=""
ring="not looked at yet"
looked_at=""
view_still() { local v; v="$(e2e_account view)"; sleep 0.2; E2E_SEEN="the view at $v"; [ "$(e2e_account view)" = "$v" ]; }
# account_snapshot: the selected villager's feet and the view, read from one account.
account_snapshot() {
    local whole="$E2E_ACCOUNT"
    cp "$whole" "$E2E_TMP/look-account.txt" 2>/dev/null || return 0
    E2E_ACCOUNT="$E2E_TMP/look-account.txt"
    E2E_LOOK_VIEW="$(e2e_account view)"
    E2E_LOOK_FEET="$(selected_feet)"
    E2E_LOOK_WORLD="$(selected_world)"
    E2E_ACCOUNT="$whole"
}
look_at_body() {
    local key shot
    [ -n "$body" ] && return 0
    account_snapshot
    [ -n "$E2E_LOOK_WORLD" ] && [ "$E2E_LOOK_WORLD" != "$looked_at" ] || return 0
    e2e_key space
    e2e_wait_account "the game paused" 10 paused 1
    account_snapshot
    key="$(framing_key "$E2E_LOOK_WORLD")"
    if [ -n "$key" ]; then
        # The glide also ends what scroll the view had when the game stopped.
        e2e_log "the key $key glides the view over the selected villager at $E2E_LOOK_FEET (world $E2E_LOOK_WORLD)"
        e2e_key "$key"
        e2e_wait_account "the view at rest after the key $key" 30 glide 0
    elif ! in_sight "$E2E_LOOK_FEET" ||
        ! ( e2e_wait_for "the paused view to come to rest" 10 view_still ) 2>/dev/null; then
        # No view of the digits shows the villager, and this one does not (or still
        # scrolls): it is looked at again where it goes next.
        looked_at="$E2E_LOOK_WORLD"
        ring="the selected villager at $E2E_LOOK_WORLD in the world, shown whole in no view"
        e2e_key space
        e2e_wait_account "the game going on" 10 paused 0
        return 0
    fi
    account_snapshot
    looked_at="$E2E_LOOK_WORLD"
    shot="$(e2e_screenshot paused)" || e2e_fail "screenshot failed"
    body_in_ring "$shot" "$E2E_LOOK_FEET" && body="$E2E_LOOK_FEET"
    ring="$E2E_SEEN"
    e2e_key space
    e2e_wait_account "the game going on" 10 paused 0
}
# Six minutes of play at most: an activity may last a minute, and a meal's preparation
# (a look about, the dishes, side tasks, serving, dishing up, rinsing up) held one action
# line for over four minutes under the sanitizers on a loaded machine. The action line
# under "Action" in the HUD, and the view; every look at them must show a view drawn
# from pictures.
declare -A actions=() drawn=()
first_view=""
changed_view=0
looks=0
# An action the account names must be written in the HUD's Action field (its blue ink).
# A look taken as the caption changes may show the field a frame behind the account:
# the second look running that shows the field empty under a named action fails at once.
unwritten=0
action_written() {
    local ink
    if [ -z "$2" ] || ! e2e_hud_shown "$1"; then
        unwritten=0
        return 0
    fi
    ink="$(e2e_count_colour "$1" 250 686 300 28 054C80)"
    [ "$ink" -gt 5 ] && e2e_drawn_shows "$2" && { unwritten=0; return 0; }
    unwritten=$((unwritten + 1))
    [ "$unwritten" -lt 2 ] ||
        e2e_fail "the HUD's Action field shows no '$2' ($ink pixels of its ink; the frame drew: $(e2e_account drawn))"
}
alive() {
    local shot action
    looks=$((looks + 1))
    shot="$(e2e_screenshot "play")" || { E2E_SEEN="no screenshot"; return 1; }
    e2e_expect_real_view "$shot" "play $looks"
    # Between two activities the line is empty, which is no action (nor a key the array
    # takes: the shell would end the whole wait there).
    action="$(e2e_account action)"
    [ -z "$action" ] || actions["$action"]=1
    action_written "$shot" "$action"
    drawn["$(e2e_region_hash "$shot" 245 685 290 26)"]=1
    view="$(e2e_region_hash "$shot" 0 0 "$E2E_VIEW_W" "$E2E_VIEW_H")"
    [ -z "$first_view" ] && first_view="$view"
    [ "$view" != "$first_view" ] && changed_view=1
    look_at_body
    E2E_SEEN="${#actions[@]} different actions (${!actions[*]}), ${#drawn[@]} drawn action lines, view changed: $changed_view, body in the ring: ${body:-not seen ($ring)}"
    [ "${#actions[@]}" -ge 2 ] && [ "${#drawn[@]}" -ge 2 ] && [ "$changed_view" -eq 1 ] && [ -n "$body" ]
}
e2e_wait_for "two actions in the HUD, a moving view and a body in its ring" 360 alive

# The store from the HUD (its chooser over the store's own picture), and back.
e2e_click 420 750
store="$(e2e_art_colour awards_bg.jpg 5 5)"
in_store() {
    E2E_SEEN="corner $(e2e_pixel "$1" $((wx + 5)) $((wy + 5))), expected near $store"
    e2e_colour_near "$(e2e_pixel "$1" $((wx + 5)) $((wy + 5)))" "$store" && ! e2e_hud_shown "$1"
}
read -r wx wy <<<"$(e2e_window_origin)"
e2e_wait_screen "the store after the HUD's Store button" 15 CScrollingStoreScene
e2e_wait_shot "the store drawn" 15 in_store
# A first visit to the store brings its own tip, which takes the keys until its OK.
store_or_tip() { { e2e_top_is CScrollingStoreScene && e2e_account_is tipwaiting 0; } || e2e_tip_up; }
e2e_wait_for "the store or its tip in front" 15 store_or_tip
if e2e_tip_up; then
    e2e_click 510 106
    e2e_wait_top "the store after its tip's OK" 10 CScrollingStoreScene
fi
e2e_key Escape
e2e_wait_top "the house after Escape" 15 theMainScene
e2e_wait_house 15

e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
e2e_expect_no_log_line "Missing Graphic" "Unreadable Graphic" "Missing File"
e2e_log "ok: ${#actions[@]} actions seen (${!actions[*]}), the view moved, the selected villager's body stood in its ring at $body; dialog and store shown; nothing missing"
