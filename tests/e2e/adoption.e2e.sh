#!/usr/bin/env bash
# A first start: the menu, the player's name and the introduction lead to the adoption
# certificate; the player types a name over the candidate's and adopts. The house shows
# the new head of the family in the HUD by that name, and closing the window saves slot 1
# with that villager as the head of the family's first generation.
# Outcomes proved: the typed name replaces the candidate's in the HUD, in the saved
# household (Wren alone, at the age the HUD showed) and in the saved family history (one
# generation, headed by Wren); Wren is the saved generation's parent.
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
e2e_click $((351 + 20)) $((609 + 15))  # Adopt
e2e_wait_screen "the house after Adopt" 20 theMainScene
e2e_wait_for "the HUD to name the adopted Wren" 10 e2e_hud_names Wren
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
e2e_log "ok: menu, adoption with a typed name, the HUD names Wren, slot 1 saved with Wren ($age) heading the family"
