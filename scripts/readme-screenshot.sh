#!/usr/bin/env bash
# Makes the README's screenshot, docs/screenshot.png, from the game itself: a family of
# four at home at midday, the view on the middle of the house, taken in a virtual X
# server through the end-to-end checks' helpers and scaled to half size.
#
#   scripts/readme-screenshot.sh GAME [OUTPUT]
#
# GAME is a built kinhaven2 with the test tools beside it (the test build has them).
set -u
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
out="${2:-$root/docs/screenshot.png}"
# shellcheck source=../tests/e2e/lib.sh
source "$root/tests/e2e/lib.sh"
e2e_init "${1:-}"
e2e_seed --name Ashdown --balance 640 --members 4 --tips-read --tutorial-done
e2e_start_xvfb
e2e_start_game
e2e_wait_window 60
e2e_enter_house
e2e_wait_house 30
e2e_key 5
# The view glides a tenth of the way each frame: it rests once the account's view stops.
view_rests() { local v; v="$(e2e_account view)"; sleep 0.5; E2E_SEEN="the view at $v"; [ "$(e2e_account view)" = "$v" ]; }
e2e_wait_for "the view at the middle of the house" 20 view_rests
e2e_move 1000 100
sleep 2
shot="$(e2e_screenshot readme)"
read -r wx wy <<<"$(e2e_window_origin)"
convert "$shot" -crop "1024x768+$wx+$wy" +repage -resize 50% -strip -colors 256 "png8:$out" ||
    e2e_fail "could not write $out"
e2e_close_window
e2e_wait_exit 20
e2e_log "screenshot in $out"
