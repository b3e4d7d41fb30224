#!/usr/bin/env bash
# 'T' in the house opens the goals; dragging the list upwards scrolls it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pages-lib.sh"
e2e_init "${1:-}"
e2e_seed --name Ashdown --balance 321 --members 2
e2e_start_xvfb
e2e_start_game
e2e_wait_window 60
e2e_enter_house
e2e_wait_house 20
e2e_dismiss_tip
e2e_open_page goals t
e2e_wait_still "the goals to hold still" 30 40 300 500 380 20
still="$(e2e_screenshot still)" || e2e_fail "screenshot failed"
read -r wx wy <<<"$(e2e_window_origin)"
xdotool mousemove $((wx + 200)) $((wy + 600)) mousedown 1
for y in $(seq 590 -10 300); do
    xdotool mousemove $((wx + 200)) $((wy + y))
    sleep 0.02
done
xdotool mouseup 1
# The list scrolls a good part of the drag: most of the list's rectangle changes.
scrolled() {
    local changed
    changed="$(e2e_changed_pixels "$still" "$1" 40 300 500 380)"
    E2E_SEEN="$changed pixels of the list changed"
    [ "$changed" -gt 5000 ]
}
e2e_wait_shot "the goals to scroll" 10 scrolled
e2e_key Escape
e2e_wait_shot "the house after Esc" 10 e2e_house_shown
e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
e2e_log "ok: goals opened, dragged and closed"
