#!/usr/bin/env bash
# A first start in a fresh user folder: the menu's button reads "Play" (the text the
# frame draws); Play brings the name dialog over the menu, and Esc leaves the menu as it
# was with no player made. Play again, a name and Return: the introduction's three pages
# follow (page 1 a white line on black, page 2 its hill, page 3 its OK, a click beside
# which does nothing), and OK ends them in the adoption screen: the family is started
# (its identity stamp saved) and, once Esc has led into the house and the window is
# closed, slot 1 is named Wren in the settings. A second start reads "Continue" (drawn,
# and the longer label's white pixels) and Continue goes straight to the house without
# the introduction or a new stamp. Then the players dialog over the menu: the first
# player's field drawn green; a name typed into the second field and Return make a second
# player (its file, its name in the settings and drawn in the dialog) who is drawn green
# then, a click on the first makes it current again with slot 1 unchanged; Delete on the
# second asks "Are you sure you want to delete the player?", Esc (Cancel) keeps it, and
# OK deletes its file and its name from the dialog; Return closes the dialog, the first
# player still named in the settings.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/family-lib.sh"
e2e_init "${1:-}"
e2e_start_xvfb
e2e_start_game
e2e_wait_window 60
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

e2e_wait_menu 60
e2e_wait_screen "the menu" 10 theMenuScene
# The pointer rests on Play, so that its hover look is the same in every shot.
e2e_move "$E2E_PLAY_X" "$E2E_PLAY_Y"
e2e_wait_still "the menu to hold still" 30 362 250 300 200 50
menu="$(e2e_screenshot first-menu)" || e2e_fail "screenshot failed"
# reads LABEL OTHER: true when the menu's button reads LABEL, and no button OTHER.
reads() { e2e_drawn_has "$1" && ! e2e_drawn_has "$2"; }
e2e_wait_for "the first start's menu to read Play" 10 reads Play Continue

# differs_from SHOT X Y W H LEAST FILE: the rectangle of FILE differs from SHOT in more
# than LEAST pixels.
differs_from() {
    local changed
    changed="$(e2e_diff "$2" "$1" "$3" "$4" "$5" "$6")"
    E2E_SEEN="$changed pixels differ"
    [ "$changed" -gt "$7" ]
}
# Play: the name dialog comes over the menu; Esc closes it and the menu stays.
e2e_click "$E2E_PLAY_X" "$E2E_PLAY_Y"
e2e_wait_top "the name dialog after Play" 10 theCreateNickNameDlg
e2e_wait_shot "the name dialog drawn over the menu" 10 differs_from "$menu" 362 300 300 150 5000
e2e_key Escape
e2e_wait_top "the menu after Esc" 10 theMenuScene
back_in_menu() {
    e2e_shot_menu "$1" || return 1
    ! differs_from "$1" "$menu" 362 300 300 150 3000
}
e2e_wait_shot "the menu without the name dialog after Esc" 10 back_in_menu
[ -f "$(e2e_slot_file 1)" ] && e2e_fail "a cancelled name made a player"

# Play again, a name and Return: page 1, one white line at the centre on black.
e2e_click "$E2E_PLAY_X" "$E2E_PLAY_Y"
e2e_wait_top "the name dialog after Play" 10 theCreateNickNameDlg
e2e_type Wren
e2e_key Return
e2e_wait_screen "the introduction" 15 CStoryScene
page_one() {
    local white
    white="$(e2e_count_colour "$1" 200 370 624 50 FFFFFF)"
    E2E_SEEN="corner $(pixel "$1" 20 20), $white white pixels at the centre"
    [ "$(pixel "$1" 20 20)" = "0,0,0" ] && [ "$white" -gt 50 ]
}
e2e_wait_shot "page 1: a white line at the centre on black" 15 page_one
page1="$E2E_SHOT"
cp "$page1" "$E2E_TMP/page1.png"
page1="$E2E_TMP/page1.png"
[ "$(e2e_slot_stamp 1)" = "0" ] || e2e_fail "the family was started before the story ended"

# A click leaves page 1 once its line is in; page 2 fades the hill in behind its lines.
e2e_turn_page 0
e2e_wait_account "page 2 with its lines in" 30 story "1 waiting"
e2e_wait_shot "page 2's hill" 15 differs_from "$page1" 0 0 1024 768 100000
page2="$(e2e_screenshot page2)"
e2e_turn_page 1
# Page 3 waits for OK, which shows once its lines are in; a click beside it does nothing.
e2e_wait_account "page 3 with its lines in" 30 story "2 waiting"
e2e_wait_shot "page 3's OK" 20 e2e_story_ok_shown
page3="$E2E_SHOT"
cp "$page3" "$E2E_TMP/page3.png"
page3="$E2E_TMP/page3.png"
differs_from "$page3" "$page2" 0 0 1024 768 20000 || e2e_fail "page 3 looks like page 2: $E2E_SEEN"
e2e_click 512 300
e2e_account_is story "2 waiting" || e2e_fail "a click beside OK moved the last page on: $E2E_SEEN"
[ "$(e2e_slot_stamp 1)" = "0" ] || e2e_fail "a click beside OK ended the story"
e2e_click "$E2E_STORY_OK_X" "$E2E_STORY_OK_Y"
started() { [ "$(e2e_slot_stamp 1)" != "0" ]; }
e2e_wait_for "OK to end the introduction (the family's stamp saved)" 15 started
stamp="$(e2e_slot_stamp 1)"
e2e_wait_screen "the adoption screen" 15 CAdoptionScene
e2e_wait_adoption 15
adoption="$E2E_SHOT"
[ "$(e2e_diff "$page3" "$adoption" 0 0 1024 768)" -gt 20000 ] || e2e_fail "the adoption screen did not come"

# The adoption screen leads on into the house.
e2e_key Escape
e2e_wait_screen "the house after the adoption screen" 20 theMainScene
e2e_wait_shot "the house's HUD after the adoption screen" 20 e2e_hud_shown
e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
[ "$(e2e_slot_stamp 1)" -ge 1 ] || e2e_fail "the family file holds no stamp"
[ "$(slot_name 1)" = "Wren" ] || e2e_fail "slot 1 is named '$(slot_name 1)', not Wren"
first_stamp="$(e2e_slot_stamp 1)"

# A second start: Continue in place of Play, and it goes straight to the house. The
# pointer still rests on the button, so only its label differs from the first menu.
e2e_start_game
e2e_wait_window 60
read -r wx wy <<<"$(e2e_window_origin)"
e2e_wait_menu 60
e2e_wait_shot "Continue in place of Play" 10 differs_from "$menu" 384 373 220 48 200
e2e_wait_for "the second start's menu to read Continue" 10 reads Continue Play
# Which word the button reads: its white label under the same resting hand, "Continue"
# twice as long as "Play" (about 340 white pixels against 200 with the hand's).
play_white="$(e2e_count_colour "$menu" 384 373 220 48 FFFFFF)"
continue_white="$(e2e_count_colour "$E2E_SHOT" 384 373 220 48 FFFFFF)"
e2e_log "the button's white pixels: $play_white on the first start, $continue_white on the second"
[ $((continue_white - play_white)) -ge 100 ] ||
    e2e_fail "the second start's button does not read the longer Continue where the first read Play ($continue_white white pixels against $play_white)"
e2e_enter_house
e2e_wait_screen "the house on Continue" 20 theMainScene
e2e_wait_shot "the house's HUD on Continue" 20 e2e_hud_shown
[ "$(e2e_diff "$page1" "$E2E_SHOT" 0 0 1024 768)" -gt 100000 ] || e2e_fail "the introduction started again"
[ "$(e2e_slot_stamp 1)" = "$first_stamp" ] || e2e_fail "the family was started again"
e2e_close_window
e2e_wait_exit 10

# The players dialog over the menu (a click on the player area): the fields sit 50
# pixels apart from y 279, each name centred on the dialog (x 518) unless it would run
# under the Delete buttons (from x 559); the current player's name is green. The pointer is moved aside after a click on a field, or the game's hand would
# cover the name.
e2e_start_game
e2e_wait_window 60
read -r wx wy <<<"$(e2e_window_origin)"
e2e_wait_menu 60
current_is() {
    local green
    green="$(e2e_count_colour "$1" 400 $((265 + 50 * ($2 - 1))) 153 30 00FF00)"
    E2E_SEEN="$green green pixels in field $2"
    [ "$green" -gt 20 ]
}
e2e_click 420 264
e2e_wait_top "the players dialog" 10 theChangePlayerDlg
e2e_move 900 600
e2e_wait_shot "the players dialog with the first player current" 10 current_is 1
e2e_click 512 329
e2e_type Robin
e2e_key Return
e2e_move 900 600
e2e_wait_file "$(e2e_slot_file 2)" 10 "the second player's file"
e2e_wait_shot "the second player current" 10 current_is 2
[ "$(slot_name 2)" = "Robin" ] || e2e_fail "slot 2 is named '$(slot_name 2)', not Robin"
players_read() { e2e_drawn_has "$1" && { [ -z "${2:-}" ] || ! e2e_drawn_has "$2"; }; }
e2e_wait_for "the players dialog to name Wren and Robin" 10 players_read Robin
e2e_drawn_has Wren || e2e_fail "the players dialog no longer names Wren: $E2E_SEEN"
e2e_click 512 279
e2e_move 900 600
e2e_wait_shot "the first player current again" 10 current_is 1
[ "$(e2e_family_name "$(e2e_slot_file 1)")" = "Wren" ] || e2e_fail "slot 1 changed"
# Delete asks first: the question box comes over the dialog; Esc is its Cancel. The
# dialog is taken with the pointer already on Delete (its hover look included).
e2e_move 641 329
e2e_wait_top "the players dialog with the pointer on Delete" 10 theChangePlayerDlg
e2e_wait_still "the players dialog to hold still" 30 300 200 424 400 50
players="$(e2e_screenshot players)"
question="Are you sure you want to delete the player?"
# ask_delete: Delete on the second player, and its question in front.
ask_delete() {
    e2e_click 641 329
    e2e_wait_top "the question before deleting" 10 theMessageBoxDlg
    e2e_account_is message "$question" || e2e_fail "Delete asked another question: $E2E_SEEN"
    e2e_wait_shot "the question drawn over the players" 10 differs_from "$players" 362 300 300 150 2000
}
ask_delete
e2e_key Escape
e2e_wait_top "the players dialog after Esc on the question" 10 theChangePlayerDlg
question_gone() { ! differs_from "$1" "$players" 362 300 300 150 500; }
e2e_wait_shot "the question to go on Esc" 10 question_gone
[ -f "$(e2e_slot_file 2)" ] || e2e_fail "Cancel deleted the player"
ask_delete
e2e_key Return
deleted() { [ ! -f "$(e2e_slot_file 2)" ]; }
e2e_wait_for "OK to delete the second player's file" 10 deleted
e2e_wait_top "the players dialog after the deletion" 10 theChangePlayerDlg
e2e_wait_for "the players dialog to name Wren and no Robin" 10 players_read Wren Robin
# Return closes the players dialog: the menu shows unveiled.
e2e_key Return
e2e_wait_top "the menu after the players dialog" 10 theMenuScene
e2e_wait_menu 10
e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
[ "$(slot_name 1)" = "Wren" ] || e2e_fail "the first player is gone"
e2e_log "ok: first start, name, introduction, adoption, house; Continue; players made, switched, deleted"
