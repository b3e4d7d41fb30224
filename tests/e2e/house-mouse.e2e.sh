#!/usr/bin/env bash
# The house played with the mouse in a real window. A copy of the game gets a house of
# open ground with a shower zone next to where a paused villager stands, and cloudy
# ground tiles. Carrying the villager 200 pixels onto the shower starts the shower,
# whose caption appears in the HUD's Action field; dragging the open ground 200 pixels
# to the right moves the house picture to the right.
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
    n="$(e2e_count_colour "$1" 440 92 140 30 "$(e2e_ok_green)")"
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
# drag X0 Y0 X1 Y1: a press, a move in small steps and a release, in window pixels. The
# steps are some frames apart: moves that reach the game in one frame move the view once.
drag() {
    local x0="$1" y0="$2" x1="$3" y1="$4" steps=10 k
    read -r wx wy <<<"$(e2e_window_origin)"
    xdotool mousemove $((wx + x0)) $((wy + y0))
    sleep 0.2
    xdotool mousedown 1
    sleep 0.2
    for k in $(seq 1 $steps); do
        xdotool mousemove $((wx + x0 + (x1 - x0) * k / steps)) $((wy + y0 + (y1 - y0) * k / steps))
        sleep 0.12
    done
    sleep 0.2
    xdotool mouseup 1
}
# action_pixels FILE: text pixels in the HUD's Action field.
action_pixels() { e2e_count_colour "$1" 250 686 300 28 054C80; }
# offset_x FROM TO: how far the ground of window rows 470..509 moved to the right from
# screenshot FROM to screenshot TO (a 120-pixel piece of FROM found again in TO).
offset_x() {
    read -r wx wy <<<"$(e2e_window_origin)"
    convert "$1" -crop "120x40+$((wx + 200))+$((wy + 470))" +repage "$E2E_TMP/piece.png" || return 1
    convert "$2" -crop "960x40+$((wx + 64))+$((wy + 470))" +repage "$E2E_TMP/band.png" || return 1
    local found
    found="$(compare -metric RMSE -subimage-search "$E2E_TMP/band.png" "$E2E_TMP/piece.png" null: 2>&1 |
        sed -n 's/.*@ *\([0-9]*\),.*/\1/p')"
    [ -n "$found" ] && echo $((64 + found - 200))
}

# ---- carry the villager onto the shower ----------------------------------------------
empty="$(action_pixels "$before")"
# The villager's middle is some 36 pixels above its feet at window (690, 463).
drag 690 427 890 427
captioned() {
    caption="$(action_pixels "$1")"
    E2E_SEEN="$caption text pixels in the Action field, $empty before the drop"
    [ "$caption" -gt $((empty + 20)) ]
}
e2e_wait_shot "the shower's caption in the Action field after the drop" 10 captioned
after="$E2E_SHOT"
e2e_log "Action field: $empty text pixels before, $caption after the drop"

# ---- drag the open ground -------------------------------------------------------------
same="$(offset_x "$after" "$after")"
[ "$same" = "0" ] || e2e_fail "the ground cannot be found again in its own picture ($same)"
drag 300 300 500 300
# The view glides on after the release; the ground is measured once it rests.
e2e_wait_still "the view to come to rest after the drag" 20 0 0 1024 630 2000
moved="$(e2e_screenshot moved)" || e2e_fail "screenshot failed"
shift="$(offset_x "$after" "$moved")"
[ -n "$shift" ] || e2e_fail "the ground was not found again after the drag"
e2e_log "the house picture moved $shift pixels to the right"
# About the drag itself, less on a busy machine where moves share a frame; the glide
# after the release adds up to about as much again.
[ "$shift" -ge 100 ] && [ "$shift" -le 500 ] || e2e_fail "the house moved $shift pixels for a 200-pixel drag"

e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
e2e_log "ok: a villager carried onto the shower starts it; a drag on the ground moves the house"
