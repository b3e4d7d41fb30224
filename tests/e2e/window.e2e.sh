#!/usr/bin/env bash
# The game opens its 1024x768 window "Kinhaven 2", keeps drawing, and exits with 0
# within a few seconds when the window is closed.
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}"
e2e_start_xvfb
e2e_start_game
e2e_wait_window 20

size="$(e2e_window_size)"
[ "$size" = "1024x768" ] || e2e_fail "window is $size, expected 1024x768"

# A second later the frame loop is still running and the splash shows its black page
# (its name is drawn in the middle, so a corner is looked at).
sleep 1
e2e_game_running || e2e_fail "game ended on its own"
shot="$(e2e_screenshot window)" || e2e_fail "screenshot failed"
read -r wx wy <<<"$(e2e_window_origin)"
colour="$(e2e_pixel "$shot" $((wx + 20)) $((wy + 20)))"
[ "$colour" = "0,0,0" ] || e2e_fail "splash corner is $colour, expected black"

e2e_close_window
e2e_wait_exit 5
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC after the window was closed"
e2e_log "ok: window ${size}, clean exit"
