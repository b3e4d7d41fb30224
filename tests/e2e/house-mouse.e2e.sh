#!/usr/bin/env bash
# The house played with the mouse in a real window. A copy of the game gets a house of
# open ground with a shower zone next to where a paused villager stands, and cloudy
# ground tiles. Carrying the villager 200 pixels onto the shower starts the shower: the
# HUD's Action field reads "Taking a shower", in the account, in its blue ink and as the
# frame draws it. A press too short to move anything leaves the view where it was for a
# second: a click, and a press whose hand moves 2 pixels (a fling needs a move of 3 or
# more; the fling stays 0 0). A press on the open ground and one move of 50 pixels to
# the right fling the view: it glides to the left by the fling's whole decaying run (50,
# 47, 44, ... pixels a frame, 662 in all), as the game's view has it, and the ground
# picture moves right by as much.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/copy-lib.sh"
e2e_init "${1:-}"

# ---- a copy of the game with its own house ------------------------------------------
[ -d "$(dirname "$E2E_GAME")/images" ] || e2e_fail "no data folder beside $E2E_GAME"
e2e_game_copy images assets
copy="$E2E_COPY"

# An idle family (it chooses no activity by itself) loads with its members at the front
# door and the view in the corner of the world it starts in: feet at world (1714, 1781),
# the view's origin at (1024, 1318).
# The walk map: 256 x 256 little-endian cells of 8 x 8 pixels, open ground (kind 2), and
# the shower (zone 11, blocked like furniture) over world x 1816..2015, y 1736..1903,
# some 200 pixels right of the front door.
e2e_write_walk_map "$copy/assets/cmap.dat" 0 2 0 217 237 227 251 1 3 11

# Ground tiles of a cloudy, never repeating pattern, so that a shifted picture can be
# found again.
seed=1
for i in 0 1 2 3; do
    for j in 0 1 2 3; do
        convert -seed "$seed" -size 512x512 plasma:'#2E7D32-#C0CA33' -quality 95 "$copy/images/MapX${i}Y${j}.jpg" \
            || e2e_fail "cannot draw a tile"
        seed=$((seed + 1))
    done
done

# ring_pixels FILE: pixels of the yellow ring under the selected villager's feet.
ring_pixels() {
    read -r wx wy <<<"$(e2e_window_origin)"
    convert "$1" -crop "90x50+$((wx + 645))+$((wy + 430))" +repage txt:- 2>/dev/null |
        awk -F'[(),]' 'NR > 1 { if ($3 > 210 && $3 < 240 && $4 > 170 && $4 < 200 && $5 > 40 && $5 < 75) n++ }
                       END { print n + 0 }'
}

e2e_start_xvfb
e2e_seed --name Mouseby --members 1 --paused --idle
e2e_start_game
e2e_wait_window 60
e2e_enter_house
e2e_wait_house 20
# The first tip comes up a few seconds into the visit and stays while the hand works: it
# must be up before the hand starts, or it would come up in the middle of a drag.
tip_shows() {
    local n
    n="$(e2e_count_colour "$1" 440 66 140 30 "$(e2e_ok_green)")"
    E2E_SEEN="$n pixels of the tip's OK button"
    [ "$n" -gt 20 ]
}
e2e_wait_shot "the first tip" 15 tip_shows
at_front_door() {
    local n
    n="$(ring_pixels "$1")"
    E2E_SEEN="$n pixels of the selection ring at the front door"
    [ "$n" -gt 50 ]
}
at_front_door "$E2E_SHOT" || e2e_fail "the idle villager is not at the front door: $E2E_SEEN"
before="$E2E_SHOT"

# ---- helpers --------------------------------------------------------------------------
# carry X0 Y0 X1 Y1: a press, a move in ten steps and a release, in window pixels; each
# step is taken by the game before the next is sent.
carry() {
    local x0="$1" y0="$2" x1="$3" y1="$4" steps=10 k
    e2e_press "$x0" "$y0"
    for k in $(seq 1 $steps); do
        e2e_move $((x0 + (x1 - x0) * k / steps)) $((y0 + (y1 - y0) * k / steps))
    done
    e2e_release
}
# view_x / view_y: the view's origin, as the game has it.
view_x() { local x y; read -r x y <<<"$(e2e_account view)"; echo "$x"; }
view_y() { local x y; read -r x y <<<"$(e2e_account view)"; echo "$y"; }
fling_over() { e2e_account_is fling "0 0"; }
# fling_run V: how far a fling started at V pixels a frame carries the view: each frame it
# moves by the speed, which then drops to 95 % (whole pixels) until it is 0.
fling_run() { awk -v v="$1" 'BEGIN { s = 0; while (v >= 1) { s += v; v = int(v * 0.95) } print s }'; }
# ground_at FROM TO DX: how unlike the 120 x 40 piece of ground at window (200, 470) in
# FROM is the piece DX pixels to its right in TO (root mean square error, 0 = the same).
ground_at() {
    read -r wx wy <<<"$(e2e_window_origin)"
    convert "$1" -crop "120x40+$((wx + 200))+$((wy + 470))" +repage "$E2E_TMP/piece-a.png" &&
        convert "$2" -crop "120x40+$((wx + 200 + $3))+$((wy + 470))" +repage "$E2E_TMP/piece-b.png" || return 1
    compare -metric RMSE "$E2E_TMP/piece-a.png" "$E2E_TMP/piece-b.png" null: 2>&1 | sed -n 's/.*(\([0-9.e-]*\)).*/\1/p'
}

# ---- carry the villager onto the shower ----------------------------------------------
e2e_account_is action "" || e2e_fail "the idle villager already has an action: $E2E_SEEN"
# The villager's middle is some 36 pixels above its feet at window (690, 463).
carry 690 427 890 427
e2e_wait_account "the shower's caption in the Action field after the drop" 10 action "Taking a shower"
captioned() {
    local n
    n="$(e2e_count_colour "$1" 250 686 300 28 054C80)"
    E2E_SEEN="$n text pixels in the Action field"
    [ "$n" -gt 20 ]
}
e2e_wait_shot "the caption drawn in the Action field" 10 captioned
e2e_wait_for "the frame to draw the shower's caption" 10 e2e_drawn_shows "Taking a shower"
e2e_log "Action field: $(e2e_account action)"

# ---- a press too short to move anything -------------------------------------------------
still_x="$(view_x)"
still_y="$(view_y)"
e2e_click 300 300
view_stays() { e2e_account_is view "$2 $3"; }
e2e_hold "the view after a press without a move" 1 view_stays "$still_x" "$still_y"
# A hand that wavers by 2 pixels while pressed has not thrown the view.
e2e_press 300 300
e2e_move 302 300
e2e_release
e2e_account_is fling "0 0" || e2e_fail "a press whose hand moved 2 pixels set the view flinging: $E2E_SEEN"
e2e_hold "the view after a press whose hand moved 2 pixels" 1 view_stays "$still_x" "$still_y"

# ---- fling the open ground ----------------------------------------------------------------
before="$(e2e_screenshot before-fling)" || e2e_fail "screenshot failed"
same="$(ground_at "$before" "$before" 0)"
awk -v e="$same" 'BEGIN { exit !(e == 0) }' || e2e_fail "the ground does not match itself ($same)"
from_x="$(view_x)"
from_y="$(view_y)"
run="$(fling_run 50)"
[ "$from_x" -ge "$run" ] || e2e_fail "the view starts at x $from_x, too near the world's edge for a fling of $run"
e2e_press 300 300
e2e_move 350 300
e2e_wait_for "the fling to run out" 20 fling_over
e2e_release
moved_x=$((from_x - $(view_x)))
[ "$moved_x" = "$run" ] && [ "$(view_y)" = "$from_y" ] ||
    e2e_fail "a 50-pixel fling moved the view from ($from_x, $from_y) to ($(view_x), $(view_y)): $moved_x pixels, not $run"
moved="$(e2e_screenshot after-fling)" || e2e_fail "screenshot failed"
error="$(ground_at "$before" "$moved" "$run")"
# The same ground, drawn again from the same tiles: only a passing bird or butterfly differs.
awk -v e="$error" 'BEGIN { exit !(e != "" && e < 0.05) }' ||
    e2e_fail "the ground did not move right by $run pixels with the view (RMSE ${error:-none} there)"
e2e_log "the view moved $run pixels left and the ground as much to the right (RMSE $error)"

e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
e2e_log "ok: a villager carried onto the shower starts it; a fling of the ground moves the house by the fling's run"
