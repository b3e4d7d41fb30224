#!/usr/bin/env bash
# A seeded family with nobody left at home and no child anywhere: the house tells the
# player "Your family has been lost. You need to adopt someone new." in a box (read
# exactly, its white text drawn over the veiled house), and Return leads on to the
# adoption screen for a new family that keeps the money: the game holds the family's
# 5,000 coins with any interest due (5,000 to 5,100), and the certificate's salary row
# shows those coins "in bank". After Adopt the house holds that balance to the coin and
# the HUD names an adult (24 to 29 years). The save, read through the game's loader,
# holds the adopted adult alone, heading a new generation of the history after the lost
# family's.
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}"
# Every tip read: the adoption screen's own tip would take the Adopt click.
e2e_seed --name Emptyhall --nobody-home --balance 5000 --tips-read
slot="$XDG_DATA_HOME/KIV/kinhaven2/Kinhaven 21.kiv"
seeder="${KIV_SEEDER:-$(dirname "$E2E_GAME")/tests/kiv_seed_family}"
"$seeder" --read "$slot" >"$E2E_TMP/seeded.txt" 2>&1 || e2e_fail "cannot read the seeded family back: $(cat "$E2E_TMP/seeded.txt")"
seeded_generations="$(sed -n 's/^generations //p' "$E2E_TMP/seeded.txt")"
[ "${seeded_generations:-0}" -ge 1 ] || e2e_fail "the seeded family has no generation in its history: $(cat "$E2E_TMP/seeded.txt")"
e2e_start_xvfb
e2e_start_game
e2e_wait_window 60

e2e_enter_house
e2e_wait_top "the family-lost box" 20 theMessageBoxDlg
e2e_account_is message "Your family has been lost. You need to adopt someone new." ||
    e2e_fail "the box over the house does not tell the family lost: $E2E_SEEN"
# The box's text is drawn white on its frame; the house behind it is veiled.
e2e_wait_shot "the family-lost box's text drawn" 10 e2e_colour_at_least 200 300 624 100 FFFFFF 50
e2e_key Return
e2e_wait_screen "the adoption screen after Return" 10 CAdoptionScene
e2e_wait_adoption 10
kept="$(e2e_account coins)"
awk -v c="$kept" 'BEGIN { exit !(c >= 5000 && c < 5100) }' ||
    e2e_fail "the certificate starts from $kept coins, not the family's 5000 (and its interest)"
# The certificate's salary row shows the coins in whole coins: "<pay>/day. <coins> in bank".
e2e_texts_have "*/day. ${kept%.*} in bank" || e2e_fail "the certificate does not show the family's ${kept%.*} coins in the bank: $E2E_SEEN"
e2e_wait_top "the adoption screen with nothing over it" 10 CAdoptionScene
e2e_click $((351 + 20)) $((609 + 15))  # Adopt
e2e_wait_screen "the house after Adopt" 20 theMainScene
e2e_account_is coins "$kept" || e2e_fail "the new family did not keep the money: $E2E_SEEN"
adult_named() {
    local name years
    name="$(e2e_account name)"
    years="${name##*, }"
    E2E_SEEN="the HUD names '$name'"
    [[ "$name" == ?*", "* ]] && [ "$years" -ge 24 ] 2>/dev/null && [ "$years" -le 29 ]
}
e2e_wait_for "the HUD to name the adopted adult (24 to 29 years)" 10 adult_named
adopted="$(e2e_account name)"
adopted="${adopted%%,*}"
e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
# The save: the adopted adult alone at home, heading a new generation of the family's
# history, after the lost family's.
"$seeder" --read "$slot" >"$E2E_TMP/saved.txt" 2>&1 || e2e_fail "the saved family does not load: $(cat "$E2E_TMP/saved.txt")"
members="$(awk '$1 == "member" { print $3, $5 }' "$E2E_TMP/saved.txt" | tr '\n' ';')"
[ "$members" = "alive $adopted;" ] || e2e_fail "the saved household is '$members', not $adopted alone"
generations="$(sed -n 's/^generations //p' "$E2E_TMP/saved.txt")"
[ "$generations" = $((seeded_generations + 1)) ] ||
    e2e_fail "the saved history has $generations generations, not a new one after the lost family's $seeded_generations"
newest="$(grep '^generation ' "$E2E_TMP/saved.txt" | tail -n 1 | cut -d' ' -f3-)"
[ "$newest" = "$adopted -" ] || e2e_fail "the newest generation of the saved history is headed by '$newest', not $adopted alone"
e2e_log "ok: family-lost box, Return to the adoption of a new family keeping $kept coins; $adopted in the house, heading generation $generations"
