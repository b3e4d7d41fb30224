#!/usr/bin/env bash
# A seeded family's house is drawn from the default house data: rooms, furniture and
# yard in many colours, no placeholder in the view, and the run's log names no picture
# that could not be found.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/art-lib.sh"
e2e_init "${1:-}"
e2e_seed --name Harrow --balance 2500 --members 3
e2e_start_xvfb
e2e_start_game
e2e_wait_window 60

e2e_enter_house
e2e_wait_house 20
# The house's pictures are decoded as the view first needs them: the view is judged
# once it is drawn from pictures (many colours), and then must show no placeholder.
many_colours() {
    local colours
    colours="$(e2e_unique_colours "$1" 0 0 "$E2E_VIEW_W" "$E2E_VIEW_H")"
    E2E_SEEN="$colours colours in the view"
    [ "$colours" -gt 500 ]
}
e2e_wait_shot "the house view drawn from its pictures" 20 many_colours
e2e_expect_real_view "$E2E_SHOT" "house"

e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
e2e_expect_no_log_line "Missing Graphic" "Unreadable Graphic"
e2e_log "ok: the house is drawn from its pictures; no picture missing"
