#!/usr/bin/env bash
# A family whose parent has just died while a child lives at home: the death letter comes
# over the house (its slate paper drawn) with the words "In loving memory of <the dead
# parent's name>". After its OK the family tree opens by itself (game mode 8) with the
# new-generation tip and its white arrow pointing at the New Generation button; OK, New
# Generation and Adopt bring that child into the house as the head of the next
# generation: the HUD names the child, drawn in the HUD's blue, and the family saved at
# exit (read through the game's loader) has the child as the generation's parent. The
# letter's quote and picture: LifeEventLetters.EachKindHasItsTitleQuoteAndPicture.
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}"
seeder="${KIV_SEEDER:-$(dirname "$E2E_GAME")/tests/kiv_seed_family}"
slot_file="$XDG_DATA_HOME/KIV/kinhaven2/Kinhaven 21.kiv"
e2e_seed --name Oakfield --members 2 --parent-died
"$seeder" --read "$slot_file" >"$E2E_TMP/seeded.txt" 2>&1 || e2e_fail "cannot read the seeded family back"
# The one living member: "member SLOT alive YEARS NAME".
read -r _ _ _ _ heir <<<"$(grep '^member [0-9]* alive ' "$E2E_TMP/seeded.txt")"
[ -n "$heir" ] && [ "$(grep -c '^member [0-9]* alive ' "$E2E_TMP/seeded.txt")" = 1 ] ||
    e2e_fail "the seeded family has not one living child: $(cat "$E2E_TMP/seeded.txt")"
# The parent who died, whom the letter remembers.
read -r _ _ _ _ parent <<<"$(grep '^member [0-9]* dead ' "$E2E_TMP/seeded.txt")"
[ -n "$parent" ] || e2e_fail "the seeded family has no parent who died: $(cat "$E2E_TMP/seeded.txt")"
e2e_start_xvfb
e2e_start_game
e2e_wait_window 60
e2e_enter_house

# The letter's slate inside fills the left of the box, beside its picture (which is 390
# wide, centred on the window's middle, whatever the name in the title).
letter_shows() {
    local letter
    letter="$(e2e_count_colour "$1" 296 300 14 100 "$(e2e_dialog_inside)")"
    E2E_SEEN="$letter pixels of the letter's paper"
    [ "$letter" -gt 500 ]
}
e2e_wait_top "the death letter" 40 theMessageBoxDlg
e2e_wait_shot "the death letter's paper" 10 letter_shows
e2e_wait_drawn "the letter's words in memory of $parent" 10 "In loving memory of $parent"
e2e_key Return

# The tree comes up by itself (game mode 8); its own tip comes first, at the top, and its
# OK (the tip's only button) leads on to the new-generation tip (2028).
e2e_wait_account "the family tree" 20 mode 8
if e2e_top_is "theTipDialog#2002"; then
    e2e_click 488 108
fi
e2e_wait_top "the new-generation tip over the family tree" 20 "theTipDialog#2028"
# The tip's white arrow points down at the New Generation button (x 453, bottom at 119);
# the tree behind the tip is veiled, so only the arrow is pure white there.
arrow_shows() {
    local arrow
    arrow="$(e2e_count_colour "$1" 436 60 34 59 FFFFFF)"
    E2E_SEEN="$arrow white pixels of the tip's arrow"
    [ "$arrow" -gt 40 ]
}
e2e_wait_shot "the tip's arrow at New Generation" 10 arrow_shows
e2e_click 512 420  # the tip's OK
# The tree's own tutorial banner follows; it lets clicks beside its OK through to the tree.
gone_and_no_tip_waiting() { ! e2e_top_is "theTipDialog#2028" && e2e_account_is tipwaiting 0; }
e2e_wait_for "the new-generation tip gone, and no tip waiting over the tree" 15 gone_and_no_tip_waiting
e2e_click $((423 + 60)) $((119 + 17))  # New Generation
e2e_wait_screen "the adoption screen" 15 CAdoptionScene
e2e_wait_adoption 15
e2e_click $((351 + 20)) $((609 + 15))  # Adopt
e2e_wait_screen "the house" 20 theMainScene
heir_named() {
    local name
    name="$(e2e_account name)"
    E2E_SEEN="the HUD names '$name'"
    [ "${name%%,*}" = "$heir" ]
}
e2e_wait_for "the HUD to name the heir $heir" 10 heir_named
heir_in_hud() {
    local blue
    blue="$(e2e_count_colour "$1" 55 664 200 24 054C80)"
    E2E_SEEN="$blue pixels of the HUD's blue"
    [ "$blue" -gt 20 ] && e2e_hud_shown "$1"
}
e2e_wait_shot "the heir's name drawn in the HUD" 20 heir_in_hud

e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
"$seeder" --read "$slot_file" >"$E2E_TMP/saved.txt" 2>&1 || e2e_fail "cannot read the saved family back"
# The heir may live in another household slot now: it is found by its name.
parents="$(sed -n 's/^parents //p' "$E2E_TMP/saved.txt")"
read -r _ saved_slot _ <<<"$(grep "^member [0-9]* alive [0-9]* $heir\$" "$E2E_TMP/saved.txt")"
[ -n "$saved_slot" ] && [[ " $parents " == *" $saved_slot "* ]] ||
    e2e_fail "the saved generation's parents are '$parents', not $heir: $(tr '\n' ';' <"$E2E_TMP/saved.txt")"
e2e_log "ok: death letter, family tree with its tip, $heir adopted as the head of the next generation"
