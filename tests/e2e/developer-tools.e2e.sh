#!/usr/bin/env bash
# The house's developer tools in a developer run, on a private copy of the game (the
# tools write their files into the copy's assets). F9 prints six white lines at the top
# left, which the frame draws as the selected villager's "Pos:", "FeetPos:" (the world
# point of its feet, where the account places them), "Current behavior:", "Current
# action:", "Next action:" and "Frame:"; a second F9 gives the top left back pixel for
# pixel and draws none of them. F3 opens the light-source editor (its caption drawn, the
# house darkened to night), where 'L' adds a lamp under the pointer (its hover help
# shows), '+' changes its kind and 'S' writes lsmap.dat: 2,080 bytes, one record changed
# from an unused one to a lamp of type 8, unattached, at the pointer's world point. F4
# closes it and brings the house's brightness back. F8 opens the waypoint editor, where
# 'w' glides the view to put the first waypoint in the middle of the view, a drag moves
# it to where the pointer lets go and a second drag by the drag's own offset, 'S' writing
# wpts.dat (40 bytes) each time with that one point changed; the view holds still under
# the drags. The game is paused and its villagers idle, so that the view holds still: a
# playing house moves the view after the selected villager, which would shift the top
# left under the overlay and the waypoints under the pointer.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/copy-lib.sh"
e2e_init "${1:-}"

e2e_game_copy assets
assets="$E2E_COPY/assets"
for f in lsmap.dat wpts.dat; do
    [ -f "$assets/$f" ] || e2e_fail "the game comes without $f"
    cp "$assets/$f" "$E2E_TMP/$f.before"
done

e2e_seed --name Ashdown --balance 321 --members 2 --paused --idle
e2e_start_xvfb
e2e_start_game --developer
e2e_wait_window 60
e2e_enter_house
e2e_wait_screen "the house" 20 theMainScene
e2e_wait_house 20

shot() { e2e_screenshot "$1" || e2e_fail "screenshot failed"; }
# white_rows FILE X Y W H: how many pixel rows of the window rectangle hold pure white.
white_rows() {
    read -r wx wy <<<"$(e2e_window_origin)"
    convert "$1" -crop "${4}x${5}+$((wx + $2))+$((wy + $3))" +repage txt:- 2>/dev/null |
        awk -F'[,:]' '/#FFFFFF/ {rows[$2] = 1} END {print length(rows)}'
}
# white_bands FILE: of the seven 16-pixel bands at the top left, which hold white
# (a string of 0s and 1s, the top band first).
white_bands() {
    read -r wx wy <<<"$(e2e_window_origin)"
    convert "$1" -crop "260x112+$wx+$wy" +repage txt:- 2>/dev/null |
        awk -F'[,:]' '/#FFFFFF/ {band[int($2 / 16)]++}
            END {for (i = 0; i < 7; i++) printf "%d", (band[i] > 6); print ""}'
}
# brightness: the mean brightness of the house view (0..1000).
brightness() {
    local file
    file="$(shot view)"
    read -r wx wy <<<"$(e2e_window_origin)"
    convert "$file" -crop "700x500+$((wx + 100))+$((wy + 40))" +repage -colorspace Gray \
        -format '%[fx:round(1000*mean)]' info:
}
# records FILE STEP: the file as lines of 32-bit words, STEP words a line.
records() { od -An -v -td4 -w$((4 * $2)) "$1" | awk '{$1 = $1; print}'; }

# The first visit's tip lies over the top of the view.
e2e_close_tip

# --- F9: the overlay ---------------------------------------------------------------------
# The lines before the overlay are taken once the top left holds still.
e2e_wait_still "the top left to hold still" 20 0 0 260 112 10
before="$(shot overlay-off)"
before_bands="$(white_bands "$before")"
e2e_key F9
overlay_shows() {
    E2E_SEEN="bands $(white_bands "$1") (before: $before_bands)"
    [ "$(white_bands "$1")" = "1111110" ]
}
e2e_wait_shot "six lines at the top left after F9" 10 overlay_shows
# The six lines speak of the selected villager: its feet where the account places them.
read -r vx vy <<<"$(e2e_account view)"
IFS=, read -r fx fy <<<"$(tr ' ' '\n' <<<"$(e2e_account villagers)" | sed -n 's/^[0-9]*\*://p')"
[ -n "$fy" ] || e2e_fail "nobody is selected for the overlay to speak of: $(e2e_account villagers)"
overlay_lines() {
    local line
    for line in "Pos: *, *" "FeetPos: $((vx + fx)), $((vy + fy))" "Current behavior: *" "Current action: *" \
                "Next action: *" "Frame: *"; do
        e2e_drawn_has "$line" || { E2E_SEEN="no line '$line' drawn; $E2E_SEEN"; return 1; }
    done
}
e2e_wait_for "the overlay's six lines about the selected villager" 10 overlay_lines
e2e_log "the overlay reads: $(e2e_account drawn | tr '|' '\n' | grep -E 'Pos:|behavior:|action:|Frame:' | tr '\n' ';')"
e2e_key F9
# A second F9 gives back the top left as it was, pixel for pixel.
overlay_gone() {
    local changed
    changed="$(e2e_changed_pixels "$before" "$1" 0 0 260 112 2)"
    E2E_SEEN="$changed pixels of the top left differ from before the overlay"
    [ "$changed" -eq 0 ]
}
e2e_wait_shot "the top left as before the overlay after a second F9" 10 overlay_gone
overlay_undrawn() { E2E_SEEN="drawn: $(e2e_account drawn)"; [ "$(e2e_drawn_count "*Pos: *")" = 0 ]; }
e2e_wait_for "the overlay's lines no longer drawn after the second F9" 10 overlay_undrawn
e2e_log "ok: F9 prints six lines at the top left, and a second F9 takes them away"

# --- F3: the light-source editor ----------------------------------------------------------
day="$(brightness)"
caption_shows() { [ "$(white_rows "$(shot caption)" 180 30 460 30)" -gt 6 ]; }
caption_gone() { ! caption_shows; }
e2e_key F3
e2e_wait_for "the light-source editor's caption" 5 caption_shows
night="$(brightness)"
e2e_log "view brightness: $day before the editor, $night in it"
[ "$night" -lt $((day - 50)) ] || e2e_fail "the editor does not show the house at night ($night, $day before)"
# '+' changes the lamp under the pointer, so the new lamp must not land on one the house
# already has: the editor's hover help tells whether the pointer is over a lamp.
hover_help_shows() { [ "$(white_rows "$(shot hover)" 250 318 220 18)" -gt 4 ]; }
read -r wx wy <<<"$(e2e_window_origin)"
free_spot=""
for spot in "520 300" "300 200" "660 430" "420 460" "200 380" "700 160" "560 120"; do
    read -r px py <<<"$spot"
    # Once the game draws its hand there, it has taken the move: no help means no lamp.
    e2e_point_at "$px" "$py" 10
    [ "$(white_rows "$E2E_SHOT" 250 318 220 18)" -gt 4 ] || { free_spot="$spot"; break; }
done
[ -n "$free_spot" ] || e2e_fail "every tried spot of the view lies on a lamp"
e2e_key L
e2e_wait_for "the new lamp under the pointer" 10 hover_help_shows
# Keys reach the game in the order they are pressed: '+' is taken before 'S'.
e2e_key plus
e2e_key S
saved_lights() { ! cmp -s "$assets/lsmap.dat" "$E2E_TMP/lsmap.dat.before"; }
e2e_wait_for "lsmap.dat to be written" 10 saved_lights
size="$(stat -c %s "$assets/lsmap.dat")"
[ "$size" -eq 2080 ] || e2e_fail "lsmap.dat holds $size bytes, expected 2080"
records "$E2E_TMP/lsmap.dat.before" 4 >"$E2E_TMP/lights.before"
records "$assets/lsmap.dat" 4 >"$E2E_TMP/lights.after"
changed="$(diff <(cat -n "$E2E_TMP/lights.before") <(cat -n "$E2E_TMP/lights.after") | grep -c '^>')"
[ "$changed" -eq 1 ] || e2e_fail "$changed lamp records changed, expected 1"
read -r _ _ old_type _ <<<"$(diff <(cat -n "$E2E_TMP/lights.before") <(cat -n "$E2E_TMP/lights.after") | grep '^<')"
read -r _ _ new_type new_x new_y attach <<<"$(diff <(cat -n "$E2E_TMP/lights.before") <(cat -n "$E2E_TMP/lights.after") | grep '^>')"
[ "$old_type" = "0" ] || e2e_fail "the lamp took a used record (type $old_type)"
[ "$new_type" = "8" ] || e2e_fail "the new lamp is of type $new_type, expected 8 (7 and one '+')"
[ "$attach" = "-1" ] || e2e_fail "the new lamp is attached to $attach"
read -r vx vy <<<"$(e2e_account view)"
[ "$new_x $new_y" = "$((vx + px)) $((vy + py))" ] ||
    e2e_fail "the new lamp lies at ($new_x, $new_y), not under the pointer at ($((vx + px)), $((vy + py)))"
e2e_log "ok: 'L', '+', 'S' wrote a lamp of type 8 at $new_x, $new_y"

e2e_key F4
e2e_wait_for "the light-source editor to close" 10 caption_gone
restored="$(brightness)"
e2e_log "view brightness after F4: $restored"
[ $(( restored > day ? restored - day : day - restored )) -le 60 ] ||
    e2e_fail "F4 did not bring the time of day back (brightness $restored, $day before)"

# --- F8: the waypoint editor --------------------------------------------------------------
e2e_key F8
e2e_wait_for "the waypoint editor's caption" 10 caption_shows
read -r sx sy <<<"$(e2e_account view)"
e2e_key w
# The view glides to the waypoint; a drag made before it is there lands the point where
# the view no longer shows it.
e2e_wait_account "the view to stop at the waypoint" 30 glide 0
# drag X Y DX DY: a held-button drag in four steps from window pixel (X, Y).
drag() { e2e_gesture "$1" "$2" $(($1 + $3)) $(($2 + $4)) 4; }
# save_points NAME: 'S', then waits for wpts.dat to change and keeps it as NAME.
save_points() {
    local previous="$1.previous"
    cp "$assets/wpts.dat" "$E2E_TMP/$previous"
    e2e_key S
    saved_points() { ! cmp -s "$assets/wpts.dat" "$E2E_TMP/$previous"; }
    e2e_wait_for "wpts.dat to be written ($1)" 10 saved_points
    local size
    size="$(stat -c %s "$assets/wpts.dat")"
    [ "$size" -eq 40 ] || e2e_fail "wpts.dat holds $size bytes, expected 40"
    records "$assets/wpts.dat" 2 >"$E2E_TMP/$1"
}
# moved_points A B: the waypoints that differ, as "INDEX XA YA XB YB" lines.
moved_points() {
    paste -d' ' "$E2E_TMP/$1" "$E2E_TMP/$2" | awk '$1 != $3 || $2 != $4 {print NR - 1, $0}'
}
records "$assets/wpts.dat" 2 >"$E2E_TMP/points.start"
# 'w' picked the first waypoint and glided the view to put it in the middle of the view,
# window (544, 365) below the HUD's strip and above the status bar.
read -r px py <<<"$(head -n 1 "$E2E_TMP/points.start")"
read -r vx vy <<<"$(e2e_account view)"
[ "$vx $vy" = "$(e2e_glide_rest "$sx" $((px - 544))) $(e2e_glide_rest "$sy" $((py - 365)))" ] ||
    e2e_fail "'w' glided the view from ($sx, $sy) to ($vx, $vy), not to the first waypoint ($px, $py) in the middle"
# The picked waypoint follows the pointer from then on until the button comes up: it
# lands under it.
cx=$((64 + (800 - 64) / 2))
cy=$((562 / 2))
drag "$cx" "$cy" 40 24
save_points points.first
moved="$(moved_points points.start points.first)"
[ "$(printf '%s\n' "$moved" | grep -c .)" -eq 1 ] || e2e_fail "waypoints changed: [$moved], expected one"
read -r index _ _ x0 y0 <<<"$moved"
[ "$index" -eq 0 ] || e2e_fail "'w' moved waypoint $index, expected the first"
[ "$x0 $y0" = "$((vx + cx + 40)) $((vy + cy + 24))" ] ||
    e2e_fail "the drag left the waypoint at ($x0, $y0), not under the pointer at ($((vx + cx + 40)), $((vy + cy + 24)))"
# A second drag that starts on it moves it by the drag (the view holds still meanwhile).
drag $((cx + 40)) $((cy + 24)) 48 -32
save_points points.second
moved="$(moved_points points.first points.second)"
read -r index _ _ x1 y1 <<<"$moved"
[ "$(printf '%s\n' "$moved" | grep -c .)" -eq 1 ] && [ "$index" -eq 0 ] ||
    e2e_fail "the second drag changed [$moved], expected the first waypoint"
# The point lands under the pointer's last place before the release.
[ $((x1 - x0)) -eq 48 ] && [ $((y1 - y0)) -eq -32 ] ||
    e2e_fail "the second drag moved the waypoint by $((x1 - x0)), $((y1 - y0)), expected 48, -32"
e2e_account_is view "$vx $vy" || e2e_fail "the view moved under the drags: $E2E_SEEN"
e2e_log "ok: 'w', drags and 'S' moved the first waypoint to $x0, $y0, then to $x1, $y1"
e2e_key F4
e2e_wait_for "the waypoint editor to close" 10 caption_gone

e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
e2e_log "ok: the developer run's overlay, light-source and waypoint editors"
