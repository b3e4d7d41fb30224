#!/usr/bin/env bash
# 'D' in the house (twice, with nobody selected: the first picks a villager, whom the HUD
# names) opens the villager page on that villager, whose name the page shows. Keys pressed
# on the page before a click into the name field go into no name: no field takes the
# caret and the page still shows the name. A click into the field gives it the caret
# with the shown name in it; that name cleared and "Q&uil#lon" typed (an '&' and a '#'
# among its letters) are what the field holds, and the family file holds no such name
# before Done. Done renames that villager and no other: the HUD names Q&uil#lon (in the
# account and as the frame draws it, with the years), and the
# family file keeps the name in that villager's record (read at its place in the record
# and through the game's loader) while the others keep theirs. The member is picked at
# random and logged as "path: first" or "path: other".
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pages-lib.sh"
e2e_init "${1:-}"
e2e_seed --name Ashdown --balance 321 --members 3 --tips-read
slot="$XDG_DATA_HOME/KIV/kinhaven2/Kinhaven 21.kiv"
seeder="${KIV_SEEDER:-$(dirname "$E2E_GAME")/tests/kiv_seed_family}"
# members FILE: the family file's members at home, "SLOT NAME" a line, as the game loads them.
members() {
    "$seeder" --read "$1" >"$E2E_TMP/read.out" 2>&1 || e2e_fail "the family file does not load: $(cat "$E2E_TMP/read.out")"
    awk '$1 == "member" { print $2, $5 }' "$E2E_TMP/read.out"
}
members "$slot" >"$E2E_TMP/seeded.txt"
# The new name, with characters that mean something to a formatter, a query or markup.
new_name='Q&uil#lon'
grep -qF " $new_name" "$E2E_TMP/seeded.txt" && e2e_fail "a seeded villager is already called $new_name"
e2e_start_xvfb
e2e_start_game
e2e_wait_window 60
e2e_enter_house
e2e_wait_top "the house" 20 theMainScene
e2e_wait_house 20

# The first D picks a villager, the second opens the page on the one picked.
e2e_key d
picked_named() { E2E_SEEN="the HUD names '$(e2e_account name)'"; [ -n "$(e2e_account name)" ]; }
e2e_wait_for "the HUD to name the villager the first D picked" 10 picked_named
shown="$(e2e_account name)"
shown="${shown%%,*}"
# The pick is random: the planted faults' runs go on until a pick of another member than
# the first has come ("path: other"), where a rename of the first member instead shows.
first="$(head -n 1 "$E2E_TMP/seeded.txt" | cut -d' ' -f2)"
if [ "$shown" = "$first" ]; then e2e_log "path: first"; else e2e_log "path: other"; fi
e2e_key d
e2e_wait_top "the villager page" 10 theVillagerScene
page_rows() {
    local labels
    labels="$(e2e_count_colour "$1" 40 420 120 30 D8CEC5)"
    E2E_SEEN="$labels label pixels"
    [ "$labels" -gt 20 ]
}
e2e_wait_shot "the villager page's rows" 10 page_rows
e2e_texts_have "$shown" || e2e_fail "the page does not show $shown, whom the HUD named: $E2E_SEEN"

# Keys before a click into the field rename nobody: Backspace would have emptied the name
# and the letters would have followed it.
e2e_key_times 26 BackSpace
e2e_type "dddd"
! e2e_field_takes_keys || e2e_fail "a field took keys before any click: '$(e2e_account field)'"
e2e_texts_have "$shown" || e2e_fail "the page's name changed with no click into its field: $E2E_SEEN"

# Into the name field (centred at x 165, y 310): a click gives it the caret; then the
# shown name is cleared and a new one typed.
e2e_click 165 318
e2e_wait_for "the name field to take keys" 5 e2e_field_takes_keys
held="$(e2e_account field)"
[ "$held" = "$shown" ] || e2e_fail "the field with the caret holds '$held', not $shown"
e2e_key_times ${#held} BackSpace
[ -z "$(e2e_account field)" ] || e2e_fail "the name field holds '$(e2e_account field)' after ${#held} backspaces"
e2e_type "$new_name"
[ "$(e2e_account field)" = "$new_name" ] || e2e_fail "the name field holds '$(e2e_account field)', not the typed $new_name"
grep -qaF "$new_name" "$slot" && e2e_fail "the new name is in the family file before Done"
e2e_click 79 750
e2e_wait_top "the house after Done" 10 theMainScene
renamed() { E2E_SEEN="the HUD names '$(e2e_account name)'"; [ "$(e2e_account name | cut -d, -f1)" = "$new_name" ]; }
e2e_wait_for "the HUD to name the renamed villager $new_name" 10 renamed
e2e_wait_drawn "the HUD to draw the new name" 10 "$new_name, *"
e2e_wait_shot "the house after Done" 10 e2e_house_shown

e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
# The seeded members, with the shown one's name changed, and nothing else.
members "$slot" >"$E2E_TMP/saved.txt"
awk -v old="$shown" -v new="$new_name" '$2 == old && !done { $2 = new; done = 1 } { print }' "$E2E_TMP/seeded.txt" >"$E2E_TMP/expected.txt"
cmp -s "$E2E_TMP/expected.txt" "$E2E_TMP/saved.txt" ||
    e2e_fail "the saved members are: $(tr '\n' ';' <"$E2E_TMP/saved.txt"), expected: $(tr '\n' ';' <"$E2E_TMP/expected.txt")"
# The renamed member's own record holds the name, at its place in the record.
renamed_slot="$(awk -v new="$new_name" '$2 == new { print $1 }' "$E2E_TMP/saved.txt")"
[ "$(e2e_record_villager "$slot" "$renamed_slot" name)" = "$new_name" ] ||
    e2e_fail "the saved record of member $renamed_slot names '$(e2e_record_villager "$slot" "$renamed_slot" name)', not $new_name"
e2e_log "ok: the villager page opened on $shown, who is now $new_name in the HUD and in the saved family"
