#!/usr/bin/env bash
# The animation tool in a developer run, on a private copy of the game (the tool writes
# the catalogue into the copy's assets): F2 in the house opens it (game mode 4, its align
# view, its grey drawn); in the align view a body dragged 10 px right and Save move one
# feet point of animpts.dat by 5. The edit tab's New and a head dropped on the append
# slot make an animation whose speed the tool draws as "Speed: 3.0 fps"; Faster draws
# 3.5 and then 4.0 fps, and Save writes anims.dat with one more 236-byte record, named
# "Untitled1", of one frame at a speed of 4 / 30; Done goes back to the house.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/copy-lib.sh"
e2e_init "${1:-}"

e2e_game_copy assets
assets="$E2E_COPY/assets"
[ -f "$assets/anims.dat" ] || e2e_fail "the game comes without anims.dat"
cp "$assets/anims.dat" "$E2E_TMP/anims.dat.before"

# The tool opens on the selected villager's animation: an idle family without jobs keeps
# it standing, so the first frame's body lies under the press below.
e2e_seed --name Ashdown --balance 321 --members 2 --idle --jobless
e2e_start_xvfb
e2e_start_game --developer
e2e_wait_window 60
e2e_enter_house
e2e_wait_screen "the house" 20 theMainScene
e2e_close_tip

shot() { e2e_screenshot "$1" || e2e_fail "screenshot failed"; }
# The tool draws on a plain grey.
tool_shows() {
    local grey
    grey="$(e2e_count_colour "$1" 300 600 150 60 B2B2B2)"
    E2E_SEEN="$grey pixels of the tool's grey"
    [ "$grey" -gt 8000 ]
}
e2e_key F2
# The tool (game mode 4) opens on its align view, a panel of its own in front of it.
e2e_wait_account "the animation tool's game mode" 15 mode 4
e2e_wait_screen "the animation tool's align view" 10 CAlignAnimScene
e2e_wait_shot "the animation tool's grey" 10 tool_shows
# Align view: the first frame's body dragged 10 px to the right; at the frames' double
# size that is 5 sheet pixels, and the feet point, where the body hangs from, follows.
cp "$assets/animpts.dat" "$E2E_TMP/animpts.dat.before"
# The press takes the body only where its picture shows (not the cell's white, not the grey).
body_under_press() {
    local wx wy
    read -r wx wy <<<"$(e2e_window_origin)"
    E2E_SEEN="$(e2e_pixel "$1" $((wx + 62)) $((wy + 372)))"
    [ "$E2E_SEEN" != "255,255,255" ] && [ "$E2E_SEEN" != "178,178,178" ]
}
e2e_wait_shot "the first frame's body under the press" 15 body_under_press
e2e_gesture 62 372 72 372 5
e2e_click 220 580     # Save
points_saved() { ! cmp -s "$assets/animpts.dat" "$E2E_TMP/animpts.dat.before"; }
e2e_wait_for "animpts.dat to be written" 10 points_saved
changed="$(cmp -l "$E2E_TMP/animpts.dat.before" "$assets/animpts.dat" | awk '{print int(($1 - 1) / 4)}' | sort -u)"
[ "$(printf '%s\n' "$changed" | grep -c .)" -eq 1 ] || e2e_fail "words changed in animpts.dat: [$changed], expected one"
old="$(od -An -td4 -j $((changed * 4)) -N 4 "$E2E_TMP/animpts.dat.before" | tr -d ' ')"
new="$(od -An -td4 -j $((changed * 4)) -N 4 "$assets/animpts.dat" | tr -d ' ')"
[ $((new - old)) -eq 5 ] || e2e_fail "the feet point went from $old to $new, expected 5 more"
e2e_log "ok: the body dragged 10 px right moved its feet point from $old to $new"
cp "$assets/anims.dat" "$E2E_TMP/anims.dat.before"

# The edit tab, then New: an empty animation.
e2e_click 255 12      # the edit tab
e2e_wait_screen "the edit view" 10 CEditAnimScene
e2e_click 575 580     # New
# A head from the head palette dragged onto the first frame slot, the append slot of an
# empty animation: one frame, at 0.10714286 frames a game frame, which the tool shows as
# 3.0 fps (rounded down to its half-fps steps).
e2e_gesture 566 180 66 350 5
e2e_wait_drawn "the new animation's speed drawn" 10 "Speed: 3.0 fps"
# Faster twice: 4.0 fps, stored as 4 / 30 frames a game frame. Then Save.
e2e_click 643 67
e2e_wait_drawn "the speed one step faster" 10 "Speed: 3.5 fps"
e2e_click 643 67
e2e_wait_drawn "the speed two steps faster" 10 "Speed: 4.0 fps"
e2e_click 220 580
saved() { ! cmp -s "$assets/anims.dat" "$E2E_TMP/anims.dat.before"; }
e2e_wait_for "anims.dat to be written" 10 saved
before=$(stat -c %s "$E2E_TMP/anims.dat.before")
after=$(stat -c %s "$assets/anims.dat")
[ $((after - before)) -eq 236 ] || e2e_fail "anims.dat grew by $((after - before)) bytes, expected one 236-byte record"
# The new record is the last: its name, then its frame count and speed at 224 and 228.
last=$((after - 236))
name="$(dd if="$assets/anims.dat" bs=1 skip="$last" count=32 2>/dev/null | tr -d '\0')"
[ "$name" = "Untitled1" ] || e2e_fail "the new record is named '$name', expected Untitled1"
frames="$(od -An -td4 -j $((last + 224)) -N 4 "$assets/anims.dat" | tr -d ' ')"
[ "$frames" = "1" ] || e2e_fail "the new record holds $frames frames, expected 1"
speed="$(od -An -tf4 -j $((last + 228)) -N 4 "$assets/anims.dat" | tr -d ' ')"
awk -v s="$speed" 'BEGIN { d = s - 4 / 30; exit !(d < 1e-7 && d > -1e-7) }' ||
    e2e_fail "the new record's speed is $speed after Faster twice, expected 4 fps: $(awk 'BEGIN { print 4 / 30 }')"
e2e_log "ok: New, a head on the append slot, Faster twice and Save wrote Untitled1 (1 frame, speed $speed)"

e2e_click 80 580      # Done
e2e_wait_screen "the house after Done" 15 theMainScene
e2e_wait_house 15

e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
e2e_log "ok: the animation tool aligns, makes and saves animations in a developer run"
