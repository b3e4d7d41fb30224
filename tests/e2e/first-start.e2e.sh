#!/usr/bin/env bash
# A first start in a fresh user folder: the menu's Play asks the player's name (Esc
# leaves the menu as it was), the introduction's three pages follow, OK ends them in the
# adoption screen and the family is started (its identity stamp saved, slot 1 named).
# A second start reads "Continue" and Play goes straight to the house. Then the players
# dialog in the real window: a second player is made, the first chosen again, and the
# second deleted after a Cancel and an OK.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/family-lib.sh"
e2e_init "${1:-}"
e2e_start_xvfb
e2e_start_game
e2e_wait_window 20
userdir="$XDG_DATA_HOME/KIV/kinhaven2"
settings="$userdir/Kinhaven 20.kiv"
read -r wx wy <<<"$(e2e_window_origin)"

# e2e_diff A B X Y W H: how many pixels of the window rectangle differ between two shots.
e2e_diff() {
    local g="${5}x${6}+$((wx + $3))+$((wy + $4))"
    convert "$1" -crop "$g" +repage "$E2E_TMP/diff-a.png"
    convert "$2" -crop "$g" +repage "$E2E_TMP/diff-b.png"
    compare -metric AE "$E2E_TMP/diff-a.png" "$E2E_TMP/diff-b.png" null: 2>&1 | tail -n 1 | awk '{print int($1)}'
}
pixel() { e2e_pixel "$1" $((wx + $2)) $((wy + $3)); }
# The settings record keeps slot names at offset 16, 21 bytes each, after the 24-byte header.
slot_name() { dd if="$settings" bs=1 skip=$((24 + 16 + 21 * ($1 - 1))) count=20 2>/dev/null | tr -d '\0'; }

e2e_wait_menu 30
# The pointer rests on Play, so that its hover look is the same in every shot.
xdotool mousemove $((wx + E2E_PLAY_X)) $((wy + E2E_PLAY_Y))
sleep 1.5
menu="$(e2e_screenshot first-menu)" || e2e_fail "screenshot failed"

# Play: the name dialog comes over the menu; Esc closes it and the menu stays.
e2e_click "$E2E_PLAY_X" "$E2E_PLAY_Y"
sleep 1.5
dialog="$(e2e_screenshot name-dialog)"
[ "$(e2e_diff "$menu" "$dialog" 362 300 300 150)" -gt 5000 ] || e2e_fail "no name dialog after Play"
e2e_key Escape
sleep 1.5
back="$(e2e_screenshot after-esc)"
e2e_menu_colour "$(pixel "$back" "$E2E_MENU_X" "$E2E_MENU_Y")" || e2e_fail "Esc left the menu"
[ "$(e2e_diff "$menu" "$back" 362 300 300 150)" -lt 3000 ] || e2e_fail "the name dialog is still shown after Esc"
[ -f "$(e2e_slot_file 1)" ] && e2e_fail "a cancelled name made a player"

# Play again, a name and Return: page 1, one white line at the centre on black.
e2e_click "$E2E_PLAY_X" "$E2E_PLAY_Y"
sleep 1.5
xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null || true
xdotool type --delay 60 "Wren"
e2e_key Return
sleep 2.5
page1="$(e2e_screenshot page1)"
[ "$(pixel "$page1" 20 20)" = "0,0,0" ] || e2e_fail "page 1 is not black: $(pixel "$page1" 20 20)"
white="$(e2e_count_colour "$page1" 200 370 624 50 FFFFFF)"
[ "$white" -gt 50 ] || e2e_fail "no white line at the centre of page 1 ($white pixels)"
[ "$(e2e_slot_stamp 1)" = "0" ] || e2e_fail "the family was started before the story ended"

# Two clicks leave page 1 (the first shows every line at once); page 2 fades the hill in.
e2e_click 512 300
sleep 0.3
e2e_click 512 300
sleep 2.5
page2="$(e2e_screenshot page2)"
[ "$(e2e_diff "$page1" "$page2" 0 0 1024 768)" -gt 100000 ] || e2e_fail "page 2 looks like page 1"
e2e_click 512 300
sleep 0.3
e2e_click 512 300
sleep 2
page3="$(e2e_screenshot page3)"
[ "$(e2e_diff "$page2" "$page3" 0 0 1024 768)" -gt 20000 ] || e2e_fail "page 3 looks like page 2"

# Page 3 waits for OK, which shows once its lines are in; clicks before that do nothing.
for _ in $(seq 1 90); do
    [ "$(e2e_slot_stamp 1)" != "0" ] && break
    e2e_click "$E2E_STORY_OK_X" "$E2E_STORY_OK_Y"
    sleep 0.5
done
stamp="$(e2e_slot_stamp 1)"
[ "$stamp" -ge 1 ] || e2e_fail "OK did not end the introduction"
sleep 1.5
adoption="$(e2e_screenshot adoption)"
[ "$(e2e_diff "$page3" "$adoption" 0 0 1024 768)" -gt 20000 ] || e2e_fail "the adoption screen did not come"
e2e_menu_colour "$(pixel "$adoption" "$E2E_MENU_X" "$E2E_MENU_Y")" && e2e_fail "back in the menu"

# The adoption screen leads on into the house.
e2e_key Escape
sleep 2
house="$(e2e_screenshot house)"
[ "$(e2e_diff "$adoption" "$house" 0 0 1024 768)" -gt 20000 ] || e2e_fail "the house did not open"
e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
[ "$(e2e_slot_stamp 1)" -ge 1 ] || e2e_fail "the family file holds no stamp"
[ "$(slot_name 1)" = "Wren" ] || e2e_fail "slot 1 is named '$(slot_name 1)', not Wren"
first_stamp="$(e2e_slot_stamp 1)"

# A second start: Continue in place of Play, and it goes straight to the house.
e2e_start_game
e2e_wait_window 20
read -r wx wy <<<"$(e2e_window_origin)"
e2e_wait_menu 30
sleep 1
again="$(e2e_screenshot menu-again)"
[ "$(e2e_diff "$menu" "$again" 384 373 220 48)" -gt 200 ] || e2e_fail "the Play button still reads Play"
e2e_enter_house
sleep 1
house2="$(e2e_screenshot house-again)"
[ "$(e2e_diff "$page1" "$house2" 0 0 1024 768)" -gt 100000 ] || e2e_fail "the introduction started again"
[ "$(e2e_slot_stamp 1)" = "$first_stamp" ] || e2e_fail "the family was started again"
e2e_close_window
e2e_wait_exit 10

# The players dialog over the menu (a click on the player area): the fields sit 50
# pixels apart from y 279, the Delete buttons to their right.
e2e_start_game
e2e_wait_window 20
read -r wx wy <<<"$(e2e_window_origin)"
e2e_wait_menu 30
sleep 1
e2e_click 420 264
sleep 1.5
players="$(e2e_screenshot players)"
[ "$(e2e_count_colour "$players" 450 265 124 30 00FF00)" -gt 20 ] || e2e_fail "the current player is not green"
e2e_click 512 329
sleep 0.5
xdotool type --delay 60 "Robin"
e2e_key Return
sleep 1
[ -f "$(e2e_slot_file 2)" ] || e2e_fail "the second player was not saved"
e2e_click 512 279
sleep 1
[ "$(e2e_family_name "$(e2e_slot_file 1)")" = "Wren" ] || e2e_fail "slot 1 changed"
e2e_click 641 329
sleep 1
e2e_key Escape
sleep 1
[ -f "$(e2e_slot_file 2)" ] || e2e_fail "Cancel deleted the player"
e2e_click 641 329
sleep 1
e2e_key Return
sleep 1
[ -f "$(e2e_slot_file 2)" ] && e2e_fail "OK did not delete the second player's file"
e2e_key Return
sleep 1
e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
[ "$(slot_name 1)" = "Wren" ] || e2e_fail "the first player is gone"
e2e_log "ok: first start, name, introduction, adoption, house; Continue; players made, switched, deleted"
