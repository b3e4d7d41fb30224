#!/usr/bin/env bash
# A first start: the menu, the player's name and the introduction lead to the adoption
# certificate, whose rows the page shows: the candidate's age, gender ("Male" or
# "Female") and salary row "<pay>/day. <coins> in bank". The player types Wren over the
# candidate's name (the field holds it) and adopts. The house's HUD names "Wren, <age>"
# with the certificate's age, drawn in the HUD's blue, and the game holds exactly the
# certificate's coins, which the HUD draws. Closing the window saves slot 1: read through
# the game's loader, Wren alone lives in the household at that age and heads the family
# history's one generation as its parent; read at its place in the family record, her or
# his villager record holds the name Wren and the certificate's gender. The profession
# row: AdoptionTest.TheProfessionRowNamesTheLevelAboveTheCareerLevel; Try Again:
# AdoptionTest.TryAgainReplacesTheNewcomerAndANewFamilyKeepsTheBalanceAfterInterest.
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}"
seeder="${KIV_SEEDER:-$(dirname "$E2E_GAME")/tests/kiv_seed_family}"
e2e_start_xvfb
e2e_start_game
e2e_wait_window 60

e2e_first_start_to_adoption Player
# The adoption tip lies over the certificate as a banner: keys and the Adopt click pass
# it by. A click puts the caret into the name field: the candidate's name goes and another
# is typed.
e2e_wait_screen "the adoption screen" 10 CAdoptionScene
e2e_click 560 240
e2e_key_times 26 BackSpace
e2e_type Wren
[ "$(e2e_account field)" = Wren ] || e2e_fail "the name field holds '$(e2e_account field)', not the typed Wren"
# The certificate's rows as the page shows them: each label, then its value.
row_after() {
    local label="$1" part found=""
    while IFS= read -r part; do
        [ -n "$found" ] && { echo "$part"; return; }
        [ "$part" = "$label" ] && found=1
    done <<<"$(e2e_account texts | sed 's/ | /\n/g')"
}
certificate_age="$(row_after Age)"
certificate_gender="$(row_after Gender)"
e2e_texts_have "*/day. * in bank" || e2e_fail "the certificate shows no salary row: $E2E_SEEN"
certificate_coins="${E2E_TEXT% in bank}"
certificate_coins="${certificate_coins##* }"
[[ "$certificate_age" =~ ^[0-9]+$ ]] && [[ "$certificate_gender" =~ ^(Male|Female)$ ]] &&
    [[ "$certificate_coins" =~ ^[0-9]+$ ]] ||
    e2e_fail "the certificate's age '$certificate_age', gender '$certificate_gender' or coins '$certificate_coins' cannot be read: $(e2e_account texts)"
e2e_log "the certificate: $certificate_gender, $certificate_age, $certificate_coins coins in the bank"
e2e_click $((351 + 20)) $((609 + 15))  # Adopt
e2e_wait_screen "the house after Adopt" 20 theMainScene
e2e_wait_for "the HUD to name the adopted Wren" 10 e2e_hud_names Wren
e2e_account_is name "Wren, $certificate_age" || e2e_fail "the HUD does not name Wren at the certificate's age: $E2E_SEEN"
e2e_account_is coins "$certificate_coins.00" || e2e_fail "the family does not hold the certificate's coins: $E2E_SEEN"
e2e_wait_drawn "the HUD to draw the certificate's coins" 10 "$certificate_coins"
name_in_hud() {
    local blue
    blue="$(e2e_count_colour "$1" 55 664 200 24 054C80)"
    E2E_SEEN="$blue pixels of the HUD's blue"
    [ "$blue" -gt 20 ] && e2e_hud_shown "$1"
}
e2e_wait_shot "the house with the adopted villager's name in the HUD" 20 name_in_hud
age="$(e2e_account name)"
age="${age##*, }"

e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
slot="$XDG_DATA_HOME/KIV/kinhaven2/Kinhaven 21.kiv"
[ -f "$slot" ] || e2e_fail "slot 1 was not saved at exit"
"$seeder" --read "$slot" >"$E2E_TMP/saved.txt" 2>&1 || e2e_fail "the saved family does not load: $(cat "$E2E_TMP/saved.txt")"
# "member SLOT alive YEARS NAME": Wren alone lives in the house, at the age the HUD showed,
# and heads the generation.
members="$(grep '^member ' "$E2E_TMP/saved.txt")"
read -r _ wren_slot _ <<<"$members"
[ "$members" = "member $wren_slot alive $age Wren" ] ||
    e2e_fail "the saved household is not Wren alone, aged $age: $(tr '\n' ';' <"$E2E_TMP/saved.txt")"
parents="$(sed -n 's/^parents //p' "$E2E_TMP/saved.txt")"
[[ " $parents " == *" $wren_slot "* ]] || e2e_fail "the saved generation's parents are '$parents', not Wren ($wren_slot)"
# The family history keeps the typed name too: one generation, headed by Wren alone.
history="$(grep -E '^generations? ' "$E2E_TMP/saved.txt" | tr '\n' ';')"
[ "$history" = "generations 1;generation 0 Wren -;" ] ||
    e2e_fail "the saved family history is '$history', expected one generation headed by Wren"
# Wren's own villager record: the typed name and the certificate's gender.
[ "$(e2e_record_villager "$slot" "$wren_slot" name)" = Wren ] ||
    e2e_fail "the saved record of member $wren_slot names '$(e2e_record_villager "$slot" "$wren_slot" name)', not Wren"
gender="$(e2e_record_villager "$slot" "$wren_slot" gender)"
[ "${gender^}" = "$certificate_gender" ] || e2e_fail "Wren is saved as $gender, the certificate said $certificate_gender"
e2e_log "ok: menu, adoption with a typed name, the HUD names Wren, slot 1 saved with Wren ($age) heading the family"
