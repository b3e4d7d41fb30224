#!/usr/bin/env bash
# 'T' in the house opens the goals; dragging the list upwards scrolls it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pages-lib.sh"
e2e_init "${1:-}"
e2e_seed --name Ashdown --balance 321 --members 2
e2e_start_xvfb
e2e_start_game
e2e_wait_window 40
e2e_enter_house
sleep 1
e2e_dismiss_tip
e2e_open_page goals t
sleep 1
still="$(e2e_screenshot still)" || e2e_fail "screenshot failed"
read -r wx wy <<<"$(e2e_window_origin)"
xdotool mousemove $((wx + 200)) $((wy + 600)) mousedown 1
for y in $(seq 590 -10 300); do
    xdotool mousemove $((wx + 200)) $((wy + y))
    sleep 0.02
done
xdotool mouseup 1
sleep 1.5
moved="$(e2e_screenshot moved)" || e2e_fail "screenshot failed"
e2e_region_changed "$still" "$moved" 40 300 500 380 || e2e_fail "the goals did not scroll"
e2e_key Escape
sleep 1.5
shot="$(e2e_screenshot back)" || e2e_fail "screenshot failed"
e2e_house_shown "$shot" || e2e_fail "Esc did not return to the house"
e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
e2e_log "ok: goals opened, dragged and closed"
