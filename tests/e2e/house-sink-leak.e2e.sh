#!/usr/bin/env bash
# A leaking bathroom sink, seen and repaired. A developer run of a family of one adult:
# F10 starts the house incidents one at a time, the second press the leak of the first
# bathroom sink (the log tells each). With the game paused the villager is picked up and
# carried along as key 5 glides the view over the bathroom, where the rug shows where the
# game's view puts it and a puddle lies before the sinks; in play water sprays from the
# sink. Dropped on the puddle, the villager takes up "Fixing the leaky sink" (the
# account's Action field and the text the frame draws); once that repair has ended the
# puddle is gone from every later picture, and no water sprays from the sink for six
# seconds. The repair's steps: RepairScriptsTest.ToolFetchTakesTheBestWorkshopUpgradeOwned
# and HouseIncidentTest.EveryIncidentShowsAtItsFixtureAndADropWhereItShowsRepairsIt.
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
e2e_wait_account "the game paused" 10 paused 1
ring=""
still() {
    local now
    now="$(ring_at "$1")"
    E2E_SEEN="the selection ring at '${now:-nowhere}', before at '${ring:-nowhere}'"
    [ -n "$now" ] && [ "$now" = "$ring" ] && return 0
    ring="$now"
    return 1
}
e2e_wait_shot "the selected villager to stand still in view" 20 still
read -r fx fy <<<"$ring"
e2e_log "the villager's feet are at window ($fx, $fy)"
# Held by the body, lifted in three steps and carried to the view's middle, where a
# carried villager does not scroll it.
e2e_press "$fx" $((fy - 36))
for k in 1 2 3; do e2e_move "$fx" $((fy - 36 - 10 * k)); done
e2e_move 544 365
E2E_GLIDE_KEEP_BUTTONS=1 e2e_glide 5 520 827
read -r ox oy <<<"$E2E_VIEW"
view="$(e2e_screenshot over-bathroom)" || e2e_fail "screenshot failed"
shown="$(e2e_view_origin "$view" 520 827)" || e2e_fail "the view did not come over the kitchen and the bathroom"
[ "$shown" = "$E2E_VIEW" ] || e2e_fail "the house shows as if the view were at ($shown), the game's view is at ($E2E_VIEW)"
e2e_log "the view's corner is world ($ox, $oy)"

# ---- the leak shows at the sink ------------------------------------------------------------
puddle="$(count_at "$view" "$ox" "$oy" "$PUDDLE" "$puddle_blue")"
e2e_log "the puddle before the sinks: $puddle pixels"
[ "$puddle" -ge 300 ] || e2e_fail "no puddle before the leaking sink ($puddle pixels)"

# ---- dropped on the puddle, the villager fixes the sink -------------------------------
# A carried villager's feet are 20 pixels right of and 51 below the hand; the drop reads
# the zone 10 pixels under the feet, on the floor before the sinks (x 712..863,
# y 1384..1479), the puddle in its middle. A move of a hand away from the view's middle
# sets the view scrolling toward it; a glide of key 5 stops that and comes to rest within
# 9 pixels of world (520, 827). So the hand moves to where the floor's middle lies in that
# view, the view glides back, and the villager is let go with no move since: the view
# stands still and the villager lands where the hand is.
hand_x=$((787 - 20 - 520)) hand_y=$((1431 - 61 - 827))
e2e_move "$hand_x" "$hand_y"
e2e_send keys "the key 5" xdotool key 5
near_kitchen() {
    local x y
    read -r x y <<<"$(e2e_account view)"
    E2E_SEEN="the view at ($x, $y)"
    [ $((x - 520)) -ge -9 ] && [ $((x - 520)) -le 9 ] && [ $((y - 827)) -ge -9 ] && [ $((y - 827)) -le 9 ]
}
e2e_wait_for "the view to glide back over the kitchen" 20 near_kitchen
e2e_hold_account "the view at rest over the kitchen" 1 view "$(e2e_account view)"
read -r ox oy <<<"$(e2e_account view)"
e2e_log "the villager is let go with the hand at ($hand_x, $hand_y), over world ($((ox + hand_x + 20)), $((oy + hand_y + 61)))"
e2e_release
e2e_account_is view "$ox $oy" || e2e_fail "the view moved under the drop: $E2E_SEEN"
# The repair begins in play. The view follows the selected villager when it walks off:
# a click on the kitchen rug's middle (wherever the view has come by then) selects nobody,
# so the view stays over the bathroom while the villager fetches the tools.
e2e_key space
e2e_wait_account "the game in play again" 10 paused 0
e2e_wait_account "the villager dropped on the puddle to take up the repair" 10 action "Fixing the leaky sink"
e2e_wait_for "the frame to draw the repair's caption" 10 e2e_drawn_shows "Fixing the leaky sink"
# The repairer's slot and the repair's activity, to see the repair end while nobody is
# selected.
repairer="$(e2e_account villagers | tr ' ' '\n' | sed -n 's/^\([0-9]*\)\*:.*/\1/p')"
[ -n "$repairer" ] || e2e_fail "the repairer is not marked selected: $(e2e_account villagers)"
repair_activity() { e2e_account activities | tr ' ' '\n' | sed -n "s/^$repairer://p"; }
repair="$(repair_activity)"
[ -n "$repair" ] && [ "${repair%/*}" != 0 ] || e2e_fail "the repairer's activity is '$repair'"
e2e_log "member $repairer repairs in activity ${repair%/*} (its start number ${repair#*/})"
read -r ox oy <<<"$(e2e_account view)"
e2e_click $((E2E_RUG_X + E2E_RUG_W / 2 - ox)) $((E2E_RUG_Y + E2E_RUG_H / 2 - oy))
e2e_wait_account "nobody selected after the click on the rug" 10 name ""
view_stands() {
    local now
    now="$(e2e_account view)"
    E2E_SEEN="the view at ($now), before at ($last_view)"
    [ "$now" = "$last_view" ] && return 0
    last_view="$now"
    return 1
}
last_view=""
E2E_POLL=0.5 e2e_wait_for "the view to stand still with nobody selected" 10 view_stands
read -r ox oy <<<"$last_view"
e2e_log "the view stands at world ($ox, $oy)"
# sink_water FILE: the pixels of water spraying at the sinks into SPRAY_PX.
sink_water() {
    SPRAY_PX="$(count_at "$1" "$ox" "$oy" "$SPRAY" "$spray_blue")"
    E2E_SEEN="$SPRAY_PX pixels of water at the sink"
    e2e_account_is view "$ox $oy"
}
wet() { sink_water "$1" && [ "$SPRAY_PX" -ge 20 ]; }
dry() { sink_water "$1" && [ "$SPRAY_PX" -lt 20 ]; }
e2e_wait_shot "water spraying from the leaking sink" 10 wet
e2e_log "water spraying at the sink in play: $SPRAY_PX pixels"

# The repair turns the leak off in its last steps: once its activity has ended (another
# one, or the same one started again, is running), the puddle must be gone from every
# later picture. The end is read before the picture is
# taken, and a second's grace covers a frame still on its way to the display.
repair_ended_at=""
gone() {
    local p
    if [ -z "$repair_ended_at" ] && [ "$(repair_activity)" != "$repair" ]; then
        e2e_clock
        repair_ended_at=$E2E_NOW
    fi
    E2E_SHOT="$(e2e_screenshot puddle)" || { E2E_SEEN="no screenshot"; return 1; }
    p="$(count_at "$E2E_SHOT" "$ox" "$oy" "$PUDDLE" "$puddle_blue")"
    E2E_SEEN="$p pixels of the puddle"
    e2e_account_is view "$ox $oy" && [ "$p" -lt 30 ] && return 0
    e2e_clock
    [ -z "$repair_ended_at" ] || [ $((E2E_NOW - repair_ended_at)) -lt 1000 ] ||
        e2e_fail "the repair ended and the puddle stays: $p pixels of it (activities $(e2e_account activities))"
    return 1
}
# The repair takes some 25 s of play (tools from the workshop, then bending and working
# at the sink); a busy machine draws fewer updates a second, hence the wider limit.
e2e_wait_for "the puddle to go once the sink is fixed" 90 gone
if [ -n "$repair_ended_at" ]; then
    e2e_log "the puddle has gone, $((E2E_NOW - repair_ended_at)) ms after the end of the repair was seen"
else
    e2e_log "the puddle has gone while the repair still ran"
fi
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
