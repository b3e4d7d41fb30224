#!/usr/bin/env bash
# A woman carried across the house by a real pointer, moved in small steps as a hand
# moves her to the middle of the view, where nothing scrolls, then in one sweep to near
# the view's left edge and held still there: the view scrolls under the still pointer, most
# of its way only then, and carries her over to a shower at the far left of the world.
# Once the status line reads exactly "She sees the shower." (the pronoun of the gender her
# saved villager record holds) and the view stands at the world's left edge, the hand
# lets go: the status line says "GAME PAUSED" again and the HUD's Action field reads
# "Taking a shower", in the account and as the frame draws it. The hint's words for the
# other zones and a carried child: MainSceneInput.HoverTextsNameWhatTheCarriedVillagerSees.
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
# middle at (544, 365); a tip may cover it down to y 160. The Action field's text starts
# at (258, 690). A pointer held at x 90 scrolls the view left by 22 pixels a frame until
# the view stops at the world's left edge (its origin at x -64, behind the HUD's strip);
# a carried grown-up's feet are then at world x 29, on the shower.
hold_x=90
hold_y=365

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
e2e_start_xvfb
e2e_seed --name Carrier --members 1 --paused --idle --first-female
# The carried woman's gender, as her saved record holds it: the hint speaks of her by it.
pronoun="$(e2e_pronoun "$(e2e_record_villager "$XDG_DATA_HOME/KIV/kinhaven2/Kinhaven 21.kiv" 0 gender)")"
[ "$pronoun" = She ] || e2e_fail "the seeded member is not saved as a woman (the hint would say '$pronoun')"
e2e_start_game
e2e_wait_window 20
e2e_enter_house

# The house shows its paused family with a villager selected.
e2e_wait_screen "the house" 15 theMainScene
e2e_wait_account "the paused house's status line" 10 statusline "GAME PAUSED"
e2e_account_is action "" || e2e_fail "the idle villager already has an action: $E2E_SEEN"

# An idle family's villager stands at the front door, in view. The first tip comes up
# over the top of the house as the visit starts and stays while the hand works: the hand
# waits for it, so that it cannot come up under the press that picks the villager up.
e2e_wait_for "the first tip" 15 e2e_tip_up
ring=""
find_ring || e2e_fail "no selection ring under the idle villager at the front door"
read -r x y <<<"$ring"
y=$((y - 24))  # the villager's middle, above the ring at its feet
e2e_log "picking the villager up at window ($x, $y)"

# ---- pick it up and carry it in small steps to the middle, then to the hold point -------
# A carried figure pulls the view by its distance from the view's middle: there it pulls
# it nowhere. The view has then come no nearer to the shower than the moves to the middle
# took it, and the sweep to the hold point leaves all the rest of the way to the frames
# under the still hand.
mid_x=544
e2e_press "$x" "$y"
# A step of at most 60 pixels on either axis toward a point.
step() { local d=$(($2 - $1)); [ "$d" -gt 60 ] && d=60; [ "$d" -lt -60 ] && d=-60; echo $(($1 + d)); }
while [ "$x" -ne "$mid_x" ] || [ "$y" -ne "$hold_y" ]; do
    x="$(step "$x" "$mid_x")"
    y="$(step "$y" "$hold_y")"
    e2e_move "$x" "$y"
done
e2e_move "$hold_x" "$hold_y"
read -r still_x _ <<<"$(e2e_account view)"
e2e_log "holding the villager still at window ($hold_x, $hold_y), the view at x $still_x"
# At most 22 pixels a frame: 500 pixels are more than twenty frames of the still hand.
[ "$still_x" -ge 436 ] || e2e_fail "the view was at x $still_x when the hand came to rest: too near the edge to show a scroll under the still hand"

# ---- the view scrolls under the still hand to the world's edge, onto the shower ---------
# The view's origin at the world's left edge is x -64: the HUD's strip covers the window's
# first 64 pixels.
sees_shower() {
    local line
    line="$(e2e_account statusline)"
    E2E_SEEN="view at $(e2e_account view), the status line reads '$line'"
    [ "$(e2e_account view)" = "-64 1318" ] && [ "$line" = "$pronoun sees the shower." ]
}
e2e_wait_for "the view at the world's left edge, and the status line naming the shower" 30 sees_shower
e2e_release
e2e_log "the status line named the shower; let go"

# ---- the shower starts -----------------------------------------------------------------
# Once the hand is empty the status line says the game is paused again, and the shower
# has put its caption in the Action field.
e2e_wait_account "the drop (the status line back to the pause)" 10 statusline "GAME PAUSED"
e2e_wait_account "the shower's caption in the Action field after the drop" 5 action "Taking a shower"
captioned() {
    local n
    n="$(e2e_count_colour "$1" 250 686 300 28 054C80)"
    E2E_SEEN="$n text pixels in the Action field"
    [ "$n" -gt 20 ]
}
e2e_wait_shot "the shower's caption drawn in the Action field" 5 captioned
e2e_wait_for "the frame to draw the shower's caption" 10 e2e_drawn_shows "Taking a shower"

e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
e2e_log "ok: dropped where the status line named the shower, the villager showers"
