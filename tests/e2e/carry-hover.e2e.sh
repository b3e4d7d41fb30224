#!/usr/bin/env bash
# A villager carried across the house by a real pointer, moved in small steps as a hand
# moves it, then held still near the view's left edge: the view keeps scrolling under the
# still pointer and carries the villager over to a shower at the far left of the world.
# Once the status line names what the villager sees, the hand lets go, and the shower
# starts: its caption shows in the HUD's Action field.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/copy-lib.sh"
e2e_init "${1:-}"

[ -d "$(dirname "$E2E_GAME")/images" ] || e2e_fail "no data folder beside $E2E_GAME"
e2e_game_copy assets
copy="$E2E_COPY"

# The walk map: open ground without a zone everywhere (nothing to name), but a strip of
# shower (zone 11, open ground) along the world's left edge, x 0..199. A family loads near
# the front door at world (1714, 1781), far to the right of it.
e2e_write_walk_map "$copy/assets/cmap.dat" 0 2 0 0 255 0 24 0 2 11

# The window's layout: the view shows the house from x 64 and down to y 631, with its
# middle at (544, 365); a tip may cover it down to y 160. The status line is centred on
# x 523 at y 633, below the house, so that a crop of it from y 634 stays the same while
# the view scrolls. The Action field's text starts at (258, 690), the selected villager's
# name at (56, 666). A pointer held at x 90 scrolls the view left by 22 pixels a frame
# until the view stops at the world's left edge; a carried grown-up's feet are then at
# world x 29, on the shower.
hold_x=90
hold_y=365

# status_crop NAME: the status line of a fresh screenshot, as $E2E_TMP/NAME.png.
status_crop() {
    local file
    file="$(e2e_screenshot "$1-shot")" || return 1
    read -r wx wy <<<"$(e2e_window_origin)"
    convert "$file" -crop "420x20+$((wx + 313))+$((wy + 634))" +repage "$E2E_TMP/$1.png"
}
# same_crop A B: the two crops are the same picture.
same_crop() {
    local n
    n="$(compare -metric AE "$E2E_TMP/$1.png" "$E2E_TMP/$2.png" null: 2>&1)"
    [ "${n%% *}" = "0" ]
}
# ring_in FILE TOP: the middle "X Y" of the yellow ring under the selected villager's feet
# in the house from window row TOP down to the status line; nothing when it is not there.
ring_in() {
    read -r wx wy <<<"$(e2e_window_origin)"
    convert "$1" -crop "960x$((630 - $2))+$((wx + 64))+$((wy + $2))" +repage txt:- 2>/dev/null |
        awk -F'[(),:]' -v top="$2" '
            NR > 1 && $4 > 210 && $4 < 240 && $5 > 170 && $5 < 200 && $6 > 40 && $6 < 75 {
                x[n] = $1; y[n] = $2; n++; bin[int($1 / 80) " " int($2 / 80)]++ }
            END {
                # the ring is the densest patch of its colour; a few such pixels elsewhere
                # (a knob, a flower) are left out
                for (b in bin) if (bin[b] > most) { most = bin[b]; best = b }
                if (most < 30) exit
                split(best, c, " "); cx = c[1] * 80 + 40; cy = c[2] * 80 + 40
                for (i = 0; i < n; i++)
                    if (x[i] > cx - 90 && x[i] < cx + 90 && y[i] > cy - 60 && y[i] < cy + 60) { k++; sx += x[i]; sy += y[i] }
                if (k > 50) print int(sx / k) + 64, int(sy / k) + top }'
}
# find_ring: the ring below where a tip may lie, in a fresh screenshot, into $ring.
find_ring() {
    local file
    file="$(e2e_screenshot house)" || return 1
    ring="$(ring_in "$file" 165)"
    [ -n "$ring" ]
}
action_pixels() { e2e_count_colour "$1" 250 686 300 28 054C80; }
# fail_showing WHAT: fails, keeping a screenshot and the game's log in the output.
fail_showing() {
    local log="$XDG_DATA_HOME/KIV/kinhaven2/kivLog.txt"
    e2e_screenshot failed >/dev/null && E2E_KEEP=1 && e2e_log "screenshot kept: $E2E_TMP/failed.png"
    if [ -s "$log" ]; then
        e2e_log "game log (last lines):"
        tail -n 15 "$log" | sed 's/^/    /' >&2
    fi
    e2e_fail "$1"
}
# wait_until WHAT SECONDS COMMAND...: polls the command until it holds.
wait_until() {
    local what="$1" limit="$2" end=$((SECONDS + $2))
    shift 2
    while [ "$SECONDS" -lt "$end" ]; do
        e2e_game_running || e2e_fail "game ended on its own while waiting for $what"
        "$@" && return 0
        sleep 0.2
    done
    fail_showing "$what did not happen within ${limit}s"
}

e2e_start_xvfb
e2e_seed --name Carrier --members 1 --paused --idle
e2e_start_game
e2e_wait_window 20
e2e_enter_house

# The house shows its paused family with a villager selected.
house_up() {
    shot="$(e2e_screenshot house)" || return 1
    [ "$(e2e_count_colour "$shot" 56 662 150 26 054C80)" -gt 20 ]
}
wait_until "the house with a selected villager" 15 house_up
status_crop paused || e2e_fail "screenshot failed"
is_paused() { status_crop now && same_crop now paused; }

# An idle family's villager stands at the front door, in view. The first tip comes up a
# few seconds into the visit, over the top of the house: the hand waits for it, so that
# it cannot come up under the press that picks the villager up.
tip_shows() { [ "$(e2e_count_colour "$1" 440 92 140 30 "$(e2e_ok_green)")" -gt 20 ]; }
e2e_wait_shot "the first tip" 15 tip_shows
ring=""
find_ring || fail_showing "no selection ring under the idle villager at the front door"
read -r x y <<<"$ring"
y=$((y - 24))  # the villager's middle, above the ring at its feet
e2e_log "picking the villager up at window ($x, $y)"

# ---- pick it up and carry it in small steps to the hold point --------------------------
read -r wx wy <<<"$(e2e_window_origin)"
xdotool mousemove $((wx + x)) $((wy + y))
sleep 0.2
xdotool mousedown 1
sleep 0.2
# A step of at most 20 pixels on either axis toward the hold point.
step() { local d=$(($2 - $1)); [ "$d" -gt 20 ] && d=20; [ "$d" -lt -20 ] && d=-20; echo $(($1 + d)); }
while [ "$x" -ne "$hold_x" ] || [ "$y" -ne "$hold_y" ]; do
    x="$(step "$x" "$hold_x")"
    y="$(step "$y" "$hold_y")"
    xdotool mousemove $((wx + x)) $((wy + y))
    sleep 0.02
done
e2e_log "holding the villager still at window ($x, $y)"

# ---- the view scrolls under the still hand until the status line names the shower ---
names_something() { status_crop carried && ! same_crop carried paused; }
wait_until "a name in the status line while the view carried the villager to the shower" 15 names_something
xdotool mouseup 1
e2e_log "the status line named what the villager saw; let go"

# ---- the shower starts -----------------------------------------------------------------
# Once the hand is empty the status line says the game is paused again; the drop has
# cleared the villager's caption by then and the shower has put its own.
wait_until "the drop (the status line back to the pause)" 10 is_paused
captioned() {
    shot="$(e2e_screenshot dropped)" || return 1
    [ "$(action_pixels "$shot")" -gt 20 ]
}
wait_until "the shower's caption in the Action field after the drop" 5 captioned

e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
e2e_log "ok: dropped where the status line named the shower, the villager showers"
