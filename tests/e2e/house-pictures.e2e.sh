#!/usr/bin/env bash
# A seeded family's house is drawn from the default house data: rooms, furniture and
# yard in many colours, no placeholder in the view, the ground under the view is the
# house's own ground pictures (MapX<i>Y<j>.jpg, 512 pixels each) at the place the game
# says its view is, and the run's log names no picture that could not be found.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/art-lib.sh"
e2e_init "${1:-}"
# Idle, the family stands at the front door and the view stays where it opens; every tip
# read, no box lies over the view.
e2e_seed --name Harrow --balance 2500 --members 3 --idle --tips-read
e2e_start_xvfb
e2e_start_game
e2e_wait_window 60

e2e_enter_house
e2e_wait_house 20
e2e_wait_screen "the house" 10 theMainScene
# The house's pictures are decoded as the view first needs them: the view is judged once
# it is drawn from pictures (many colours) at a place the view holds while the screenshot
# is taken.
drawn_and_still() {
    local colours
    e2e_account_is fling "0 0" || return 1
    [ "$(e2e_account view)" = "$view" ] || { view="$(e2e_account view)"; E2E_SEEN="the view moves ($view)"; return 1; }
    colours="$(e2e_unique_colours "$1" 0 0 "$E2E_VIEW_W" "$E2E_VIEW_H")"
    E2E_SEEN="$colours colours in the view at $view"
    [ "$colours" -gt 500 ] && [ "$(e2e_account view)" = "$view" ]
}
view="$(e2e_account view)"
e2e_wait_shot "the house view drawn from its pictures, holding still" 20 drawn_and_still
shot="$E2E_SHOT"
e2e_expect_real_view "$shot" "house"

# ground_expected VX VY W H OUT: the ground pictures as a view whose corner is world
# (VX, VY) shows them, W x H pixels.
ground_expected() {
    local vx="$1" vy="$2" w="$3" h="$4" i j images args=()
    images="$(dirname "$E2E_GAME")/images"
    for i in 0 1 2 3; do
        for j in 0 1 2 3; do
            [ $((i * 512 + 512)) -gt "$vx" ] && [ $((i * 512)) -lt $((vx + w)) ] &&
                [ $((j * 512 + 512)) -gt "$vy" ] && [ $((j * 512)) -lt $((vy + h)) ] || continue
            args+=("$images/MapX${i}Y${j}.jpg" -geometry "+$((i * 512 - vx))+$((j * 512 - vy))" -composite)
        done
    done
    convert -size "${w}x${h}" xc:black "${args[@]}" "$5" || e2e_fail "cannot lay out the ground pictures"
}
# Beside the tool tray and above the HUD, the view shows the world at the view's origin
# plus the window pixel. Furniture, villagers, the decorating tab and any weather lie
# over the ground, and rain darkens it: the two are compared by their normalised
# correlation, which a uniform veil leaves alone (the ground 8 pixels off scores some
# 0.64, the right ground some 0.82).
read -r vx vy <<<"$view"
read -r wx wy <<<"$(e2e_window_origin)"
ground_expected $((vx + 64)) "$vy" 960 620 "$E2E_TMP/ground-expected.png"
convert "$shot" -crop "960x620+$((wx + 64))+$wy" +repage "$E2E_TMP/ground-shown.png" || e2e_fail "cannot crop the view"
ncc="$(compare -metric NCC "$E2E_TMP/ground-expected.png" "$E2E_TMP/ground-shown.png" null: 2>&1)"
e2e_log "the view at world ($vx, $vy) correlates $ncc with the house's ground pictures there"
awk -v c="$ncc" 'BEGIN { exit !(c + 0 >= 0.75) }' ||
    e2e_fail "the ground in the view is not the house's ground pictures at ($vx, $vy): correlation ${ncc:-none}, not 0.75 or more"

e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
e2e_expect_no_log_line "Missing Graphic" "Unreadable Graphic"
e2e_log "ok: the house is drawn from its pictures, its ground where the view is; no picture missing"
