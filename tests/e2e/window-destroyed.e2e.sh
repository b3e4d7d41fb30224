#!/usr/bin/env bash
# Another X client destroys the game's window during play (a misbehaving window manager,
# a desktop tearing down its windows, xdotool windowclose): the game ends as when its
# display is lost. It saves the villager adopted in this run into slot 1, says why on
# stderr and exits with code 3; no X error ends it through Xlib's own handler (code 1,
# nothing saved), and it does not go on without a window. That the save at the end was
# made is seen in the slot's previous copy, which then holds the adoption's own save.
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}"
seeder="${KIV_SEEDER:-$(dirname "$E2E_GAME")/tests/kiv_seed_family}"
slot="$XDG_DATA_HOME/KIV/kinhaven2/Kinhaven 21.kiv"
previous="$XDG_DATA_HOME/KIV/kinhaven2/Kinhaven 221.kiv"
e2e_start_xvfb
e2e_start_game
e2e_wait_window 60

e2e_first_start_to_adoption Player
e2e_wait_screen "the adoption screen" 10 CAdoptionScene
e2e_click 560 240
e2e_key_times 26 BackSpace
e2e_type Rowan
e2e_click $((351 + 20)) $((609 + 15))  # Adopt
e2e_wait_screen "the house after Adopt" 20 theMainScene
e2e_wait_for "the HUD to name the adopted Rowan" 10 e2e_hud_names Rowan
age="$(e2e_account name)"
age="${age##*, }"
# The adoption saves the new family, and the house saves it again as it opens (the
# first save becoming the previous copy); the save at the end keeps the house's save as
# the previous copy.
e2e_wait_file "$previous" 10 "the house's save of slot 1"
cp "$slot" "$E2E_TMP/adopted.kiv"

xdotool windowclose "$E2E_WINDOW" || e2e_fail "xdotool could not destroy window $E2E_WINDOW"
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 3 ] ||
    e2e_fail "game exited with $E2E_GAME_RC after its window was destroyed, expected 3 (saved): $(tail -n 3 "$E2E_TMP/game.err")"
grep -qx "Kinhaven 2 lost its window (destroyed by another program); the game was saved and ends now." "$E2E_TMP/game.err" ||
    e2e_fail "no clear line on stderr: $(tail -n 3 "$E2E_TMP/game.err")"
grep -q 'X Error of failed request' "$E2E_TMP/game.err" && e2e_fail "Xlib's own error handler reported: $(cat "$E2E_TMP/game.err")"
cmp -s "$previous" "$E2E_TMP/adopted.kiv" || e2e_fail "slot 1 was not saved when the window was destroyed"
"$seeder" --read "$slot" >"$E2E_TMP/saved.txt" 2>&1 || e2e_fail "the saved family does not load: $(cat "$E2E_TMP/saved.txt")"
members="$(grep '^member ' "$E2E_TMP/saved.txt")"
read -r _ rowan_slot _ <<<"$members"
[ "$members" = "member $rowan_slot alive $age Rowan" ] ||
    e2e_fail "the saved household is not Rowan alone, aged $age: $(tr '\n' ';' <"$E2E_TMP/saved.txt")"
e2e_log "ok: window destroyed in the house, Rowan ($age) saved in slot 1, exit $E2E_GAME_RC"
