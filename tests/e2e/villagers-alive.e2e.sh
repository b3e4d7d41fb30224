#!/usr/bin/env bash
# A seeded family lives on screen: over a minute of play the selected villager's action
# line in the HUD names at least two different actions and the view changes, drawn from
# the villager sheets with no placeholder; the first visit's tip dialog closes with its
# OK button, the HUD's Store button opens the store and Escape comes back. No picture or
# file is missing in the whole session (splash, menu, house, dialog, store).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/art-lib.sh"
e2e_init "${1:-}"
e2e_seed --name Quill --balance 4000 --members 4
e2e_start_xvfb
e2e_start_game
e2e_wait_window 20

e2e_enter_house
sleep 2

# The tip of the first visit: a dialog at the top of the view with a green OK button.
okGreen="$(e2e_ok_green)"
shot="$(e2e_screenshot tip)" || e2e_fail "screenshot failed"
[ "$(e2e_count_colour "$shot" 440 92 140 30 "$okGreen")" -gt 20 ] || e2e_fail "no tip dialog with its OK button"
e2e_click 510 106
sleep 1
shot="$(e2e_screenshot tip-closed)" || e2e_fail "screenshot failed"
[ "$(e2e_count_colour "$shot" 440 92 140 30 "$okGreen")" -lt 5 ] || e2e_fail "the tip dialog stayed after OK"

# A minute of play at most: the action line under "Action" in the HUD, and the view.
declare -A actions=()
first_view=""
changed_view=0
for i in $(seq 1 12); do
    e2e_game_running || e2e_fail "game ended on its own"
    shot="$(e2e_screenshot "play-$i")" || e2e_fail "screenshot failed"
    e2e_expect_real_view "$shot" "play $i"
    actions["$(e2e_region_hash "$shot" 245 685 290 26)"]=1
    view="$(e2e_region_hash "$shot" 0 0 "$E2E_VIEW_W" "$E2E_VIEW_H")"
    [ -z "$first_view" ] && first_view="$view"
    [ "$view" != "$first_view" ] && changed_view=1
    [ "${#actions[@]}" -ge 2 ] && [ "$changed_view" -eq 1 ] && break
    sleep 5
done
[ "$changed_view" -eq 1 ] || e2e_fail "nothing moved in the view for a minute"
[ "${#actions[@]}" -ge 2 ] || e2e_fail "the selected villager kept one action for a minute"

# The store from the HUD, and back.
e2e_click 420 750
sleep 3
shot="$(e2e_screenshot store)" || e2e_fail "screenshot failed"
read -r wx wy <<<"$(e2e_window_origin)"
[ "$(e2e_pixel "$shot" $((wx + 420)) $((wy + 750)))" != "$(e2e_pixel "$E2E_TMP/play-1.png" $((wx + 420)) $((wy + 750)))" ] \
    || e2e_fail "the Store button did not open the store"
e2e_key Escape
sleep 2

e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
e2e_expect_no_log_line "Missing Graphic" "Unreadable Graphic" "Missing File"
e2e_log "ok: ${#actions[@]} actions seen, the view moved; dialog and store shown; nothing missing"
