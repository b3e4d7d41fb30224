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
e2e_wait_window 40

e2e_enter_house
sleep 4
shot="$(e2e_screenshot house)" || e2e_fail "screenshot failed"
e2e_expect_real_view "$shot" "house"

e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
e2e_expect_no_log_line "Missing Graphic" "Unreadable Graphic"
e2e_log "ok: the house is drawn from its pictures; no picture missing"
