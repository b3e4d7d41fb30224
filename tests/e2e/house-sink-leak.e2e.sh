#!/usr/bin/env bash
# A leaking bathroom sink, seen and repaired. A developer run of a family of one adult:
# F10 starts the house incidents one at a time, the second press the leak of the first
# bathroom sink. With the game paused the villager is picked up and carried along as key
# 5 brings the view over the bathroom, where a puddle lies before the sinks; in play the
# sink sprays water. Dropped on the puddle, the villager fetches tools and fixes the sink,
# and the puddle and the spray go.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/house-lib.sh"
e2e_init "${1:-}"

# The puddle before the sinks, and the sinks the water sprays from (world rectangles).
PUDDLE="748 1428 64 32"
SPRAY="740 1296 72 64"
puddle_blue='$3 < 100 && $4 > 90 && $4 < 175 && $5 > 165'
spray_blue='$3 >= 90 && $3 < 135 && $4 > 120 && $4 < 175 && $5 > 155 && $5 - $3 > 50'
# count_at FILE OX OY "X Y W H" CONDITION: pixels of a world rectangle meeting CONDITION in a
# screenshot whose view's corner is world (OX, OY).
count_at() {
    local x y w h
    read -r x y w h <<<"$4"
    e2e_count_in "$1" $((x - $2)) $((y - $3)) "$w" "$h" "$5"
}
# ring_at FILE: "X Y", the middle of the selected villager's yellow ring in the view, or
# nothing. Its pixels are gathered round the 24-pixel cell that holds most of them: a few
# pixels of the house's own pictures share the colour.
ring_at() {
    e2e_crop "$1" 64 0 960 "$E2E_HUD_TOP" |
        awk '$3 > 210 && $3 < 240 && $4 > 170 && $4 < 200 && $5 > 40 && $5 < 75 {
                 n++; x[n] = $1; y[n] = $2; c = int($1 / 24) " " int($2 / 24); if (++cell[c] > best) { best = cell[c]; bc = c } }
             END { if (best < 8) exit
                   split(bc, b, " "); cx = b[1] * 24 + 12; cy = b[2] * 24 + 12
                   for (i = 1; i <= n; i++) if (x[i] > cx - 40 && x[i] < cx + 40 && y[i] > cy - 25 && y[i] < cy + 25) { m++; sx += x[i]; sy += y[i] }
                   if (m >= 30) print int(sx / m), int(sy / m) }'
}
# drag_to X0 Y0 X1 Y1: carries what is under window pixel (X0, Y0) to (X1, Y1) and holds it.
drag_to() {
    local wx wy
    read -r wx wy <<<"$(e2e_window_origin)"
    xdotool mousemove $((wx + $1)) $((wy + $2))
    sleep 0.2
    xdotool mousedown 1
    sleep 0.2
    for k in 1 2 3; do
        xdotool mousemove $((wx + $1)) $((wy + $2 - 10 * k))
        sleep 0.15
    done
    xdotool mousemove $((wx + $3)) $((wy + $4))
}

e2e_start_xvfb
# Idle, the villager stands at the front door in view: one that walks off to an activity
# of its own may be out of view when the game is paused to pick it up.
e2e_seed --name Plumber --members 1 --tutorial-done --idle
e2e_start_game --developer
e2e_wait_window 20
e2e_enter_house

# ---- the leak starts ---------------------------------------------------------------------
e2e_key F10
e2e_wait_for "the first incident" 5 e2e_log_has "house incident 0 started"
e2e_key F10
e2e_wait_for "the leak of the first bathroom sink" 5 e2e_log_has "house incident 1 started"

# ---- the villager is picked up and carried into the bathroom's view ---------------------
# The house opens with its idle villager selected and in view at the front door.
# Paused, the villager stands still to be picked up; the drop and the repair wait for play.
e2e_key space
ring=""
still() {
    local shot now
    shot="$(e2e_screenshot find)" || return 1
    now="$(ring_at "$shot")"
    [ -n "$now" ] && [ "$now" = "$ring" ] && return 0
    ring="$now"
    return 1
}
e2e_wait_for "the selected villager to stand still in view" 20 still
read -r fx fy <<<"$ring"
e2e_log "the villager's feet are at window ($fx, $fy)"
# Held by the body at the view's middle, where a carried villager does not scroll it.
drag_to "$fx" $((fy - 36)) 544 365
sleep 0.3
# Not e2e_key: its clearing of modifiers lets go of the held mouse button too.
xdotool key 5
e2e_wait_view_still 15
view="$E2E_STILL_LAST"
origin="$(e2e_view_origin "$view" 520 827)" || e2e_fail "the view did not come over the kitchen and the bathroom"
read -r ox oy <<<"$origin"
e2e_log "the view's corner is world ($ox, $oy)"

# ---- the leak shows at the sink ------------------------------------------------------------
puddle="$(count_at "$view" "$ox" "$oy" "$PUDDLE" "$puddle_blue")"
e2e_log "the puddle before the sinks: $puddle pixels"
[ "$puddle" -ge 300 ] || e2e_fail "no puddle before the leaking sink ($puddle pixels)"

# ---- dropped on the puddle, the villager fixes the sink -------------------------------
# A carried villager's feet are 20 pixels right of and 51 below the hand; the drop reads
# the zone 10 pixels under the feet. The floor before the sinks (x 712..863, y 1384..1479)
# takes it at its top right: a hand away from the view's middle pulls the view (and the
# villager with it) left and down, some 12 and 8 pixels an update, until the release.
read -r wx wy <<<"$(e2e_window_origin)"
xdotool mousemove $((wx + 850 - 20 - ox)) $((wy + 1390 - 61 - oy)) sleep 0.1 mouseup 1
sleep 0.3
# A click on the kitchen rug selects nobody, so the view stays over the bathroom while the
# villager fetches the tools from the workshop.
e2e_click $((E2E_RUG_X + 20 - ox)) $((E2E_RUG_Y + 10 - oy))
sleep 0.3
e2e_key space

# sink_water FILE: the pixels of water spraying at the sinks into SPRAY_PX; fails when the
# view is not over the bathroom.
sink_water() {
    local origin
    origin="$(e2e_view_origin "$1" 520 827)" || { E2E_SEEN="the view is not over the bathroom"; return 1; }
    read -r ox oy <<<"$origin"
    SPRAY_PX="$(count_at "$1" "$ox" "$oy" "$SPRAY" "$spray_blue")"
    E2E_SEEN="$SPRAY_PX pixels of water at the sink"
}
wet() { sink_water "$1" && [ "$SPRAY_PX" -ge 20 ]; }
dry() { sink_water "$1" && [ "$SPRAY_PX" -lt 20 ]; }
e2e_wait_shot "water spraying from the leaking sink" 10 wet
e2e_log "water spraying at the sink in play: $SPRAY_PX pixels"

gone() {
    local origin p
    origin="$(e2e_view_origin "$1" 520 827)" || { E2E_SEEN="the view is not over the bathroom"; return 1; }
    read -r ox oy <<<"$origin"
    p="$(count_at "$1" "$ox" "$oy" "$PUDDLE" "$puddle_blue")"
    E2E_SEEN="$p pixels of the puddle"
    [ "$p" -lt 30 ]
}
# The repair takes some 25 s of play (tools from the workshop, then bending and working
# at the sink); a busy machine draws fewer updates a second, hence the wider limit.
e2e_wait_shot "the puddle to go once the sink is fixed" 90 gone
e2e_log "the puddle has gone"
# The repair ends the spray with the puddle. The villager may still lie under the sink: the
# seeded one is dressed in red, never in the water's blue. A leaking sink sprays in every
# look of a few seconds' play; the drops already in the air fall within a second.
e2e_wait_shot "the last drops to fall from the fixed sink" 10 dry
e2e_hold "no water spraying from the fixed sink" 6 dry
e2e_log "no water sprays from the fixed sink"

e2e_close_window
e2e_wait_exit 20
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
e2e_log "ok: the leak showed at the sink, and the villager dropped on its puddle fixed it"
