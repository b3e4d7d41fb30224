#!/usr/bin/env bash
# The house's commands and hotkeys with a seeded family, a parent and a child, idle and
# every tip read. Esc opens the game menu (its orange rim drawn) over the veiled house and
# its close button returns to the house unveiled. Every way out to the store (the menu's
# Store, the HUD's Store button, 's') opens it, drawn, and Esc comes back with the child,
# clicked after the parent, selected again and named by the HUD. Space pauses: the status
# line reads "GAME PAUSED", in the account and as the frame draws it in white; a second
# space resumes and the words are gone from the account, the frame's texts and the
# status line's pixels. While paused each digit key '1' to '9' glides the view a tenth of
# the way a frame to its place (held within the world's edges), where it rests within ten
# pixels; '1' and '8' show different parts of the house. The menu's Settings opens the
# settings, whose "Yes" under Pause Game and Done leave the house paused. 'D' opens the
# selected child's page (theVillagerScene), which shows the child's name.
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}"
e2e_seed --name Ashdown --balance 321 --members 2 --single --idle --tips-read
e2e_start_xvfb
e2e_start_game
e2e_wait_window 60
e2e_enter_house
e2e_wait_house 20
e2e_wait_top "the house" 10 theMainScene

# The menu is centred; its orange rim runs down the left side, a few pixels wide from x 188.
orange="245,150,40"
menu_open() { e2e_colour_near "$(e2e_window_pixel 189 400)" "$orange"; }
# The HUD's corner; a modal dialog lays a veil over it.
hud="$(e2e_window_pixel 5 740)"
hud_clear() { e2e_colour_near "$(e2e_window_pixel 5 740)" "$hud"; }
# open_menu: Esc, and the game menu stands over the veiled house.
open_menu() {
    e2e_key Escape
    e2e_wait_top "the game menu after Esc" 10 theGameMenuDialog
    menu_open || e2e_fail "the game menu is not drawn (its rim at (189, 400) is $(e2e_window_pixel 189 400))"
    hud_clear && e2e_fail "the house is not veiled under the menu"
    return 0
}

menu_open && e2e_fail "the menu shows before Esc"
open_menu
e2e_click 849 160
e2e_wait_top "the house after the menu's close" 10 theMainScene
e2e_wait_for "the house without veil" 10 hud_clear

# Every way out of the house to the store - the menu's Store, the HUD's Store button and
# the 's' key - and Esc back: the villager selected before is selected again. Before each,
# the parent and then the child are clicked: the parent is the one remembered before, so
# a way out that forgets the child brings the parent back, and neither is a random pick.
store="$(e2e_art_colour awards_bg.jpg 5 5)"
in_store() { e2e_colour_near "$(e2e_window_pixel 5 5)" "$store" && e2e_colour_at_least "$1" 420 38 190 28 FFFFFF 50; }
# selected_slot: the household slot the account marks selected ("SLOT*:X,Y").
selected_slot() { tr ' ' '\n' <<<"$(e2e_account villagers)" | sed -n 's/^\([0-9]*\)\*:.*/\1/p'; }
is_selected() { E2E_SEEN="selected: '$(selected_slot)' ($(e2e_account villagers)), expected $1"; [ "$(selected_slot)" = "$1" ]; }
# feet_of SLOT: "X Y" of the member's feet in the window, as the account has them.
feet_of() { tr ' ' '\n' <<<"$(e2e_account villagers)" | sed -n "s/^$1\\*\\{0,1\\}:\\([0-9-]*\\),\\([0-9-]*\\)$/\\1 \\2/p"; }
view_still() { local v; v="$(e2e_account view)"; sleep 0.3; E2E_SEEN="the view at $v"; [ "$(e2e_account view)" = "$v" ]; }
# select_at SLOT ABOVE NAME: once the view rests, a click ABOVE pixels above the member's
# feet selects the member in SLOT.
select_at() {
    local x y
    e2e_wait_for "the view to rest" 10 view_still
    read -r x y <<<"$(feet_of "$1")"
    [ -n "$y" ] || e2e_fail "no feet of slot $1 in the account: $(e2e_account villagers)"
    e2e_click "$x" $((y - $2))
    e2e_wait_for "$3 selected by a click at ($x, $((y - $2)))" 10 is_selected "$1"
}
# leave_and_return WAY: the child selected after the parent, the house left through WAY
# to the store, and Esc back: the child is selected again, and the HUD names it.
leave_and_return() {
    select_at 0 "$parent_above" "the parent"
    select_at 1 "$child_above" "the child"
    child="$(e2e_account name)"
    [ -n "$child" ] || e2e_fail "the HUD names nobody with the child selected"
    case "$1" in
        menu) open_menu; e2e_click 598 453 ;;
        hud) e2e_click 405 750 ;;
        key) e2e_key s ;;
    esac
    e2e_wait_screen "the store through the $1's way out" 10 CScrollingStoreScene
    e2e_wait_shot "the store drawn ($1)" 10 in_store
    e2e_key Escape
    e2e_wait_top "the house after the store ($1)" 10 theMainScene
    e2e_wait_for "the house without veil after the store ($1)" 10 hud_clear
    e2e_wait_for "the child selected again after the $1's way out" 10 is_selected 1
    e2e_account_is name "$child" || e2e_fail "the HUD does not name the child after the $1's way out: $E2E_SEEN"
}
# The parent, drawn in front of the child at the front door, is carried along the path
# 130 pixels to the left (its middle some 36 pixels above its feet), where it stands
# alone: each of the two is then a click of its own.
read -r px py <<<"$(feet_of 0)"
[ -n "$py" ] || e2e_fail "no feet of the parent in the account: $(e2e_account villagers)"
e2e_gesture "$px" $((py - 36)) $((px - 130)) $((py - 36))
parent_moved() { local x y; read -r x y <<<"$(feet_of 0)"; E2E_SEEN="the parent's feet at ($x, $y)"; [ -n "$x" ] && [ "$x" -lt $((px - 90)) ]; }
e2e_wait_for "the parent set down along the path" 10 parent_moved
parent_above=40
child_above=20
for way in menu hud key; do leave_and_return "$way"; done
selected="$child"

# Space: "GAME PAUSED" on the status line, and a second space takes it away.
# status_is PAUSED TEXT: the clock's pause and the status line as the game has them, and
# the status line's white text drawn or not.
status_is() {
    e2e_account_is paused "$1" && e2e_account_is statusline "$2" || return 1
    if [ -n "$2" ]; then
        e2e_drawn_has "$2" || { E2E_SEEN="the frame does not draw '$2': $E2E_SEEN"; return 1; }
        e2e_colour_at_least "$(e2e_screenshot status)" 300 633 450 26 FFFFFF 30
    else
        ! e2e_drawn_has "GAME PAUSED" || { E2E_SEEN="the frame still draws GAME PAUSED"; return 1; }
        ! e2e_colour_at_least "$(e2e_screenshot status)" 300 633 450 26 FFFFFF 4
    fi
}
paused_shown() { status_is 1 "GAME PAUSED"; }
# The resume takes the words away with the pause, on its first frame: a status line that
# still says GAME PAUSED once the clock runs fails at once (it would go by itself only
# when its seconds ran out).
resumed_shown() {
    e2e_account_is paused 0 || return 1
    e2e_account_is statusline "GAME PAUSED" && e2e_fail "GAME PAUSED is still on the status line with the game running again"
    status_is 0 ""
}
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
# The keys' places, each held within the world's edges: the view's origin goes from x -64
# (the HUD's strip covers the window's first 64 pixels) to 1024 and from y 0 to 1318.
for key in "1 0 1318" "2 520 1318" "3 1024 1318" "4 -40 827" "5 520 827" "6 1024 827" "7 -40 50" "8 540 50" \
           "9 1024 50"; do
    read -r k x y <<<"$key"
    preset "$k" "$x" "$y" "view$k"
done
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

# 'D' opens the selected villager's page with its rows of labels.
e2e_key d
e2e_wait_screen "the villager page after 'D'" 10 theVillagerScene
e2e_wait_shot "the villager page drawn with its labels" 10 e2e_colour_at_least 40 420 120 30 D8CEC5 20
e2e_texts_have "${selected%, *}" || e2e_fail "the page after 'D' does not show the selected ${selected%, *}: $E2E_SEEN"

e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
e2e_log "ok: menu and close, pause and resume, view presets, settings, store and back, $selected's page"
