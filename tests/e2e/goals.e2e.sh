#!/usr/bin/env bash
# 'T' in the house opens the goals; dragging the list upwards scrolls it by exactly as
# far as the hand went, and a drag that ends with a move too small to fling (below 3
# pixels) leaves it there: the titles that stood 202 pixels lower stand where the drag
# ended. Esc goes back to the house.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pages-lib.sh"
e2e_init "${1:-}"
# Every tip read: the goals' own tip would come up over the list and take the drag.
e2e_seed --name Ashdown --balance 321 --members 2 --tips-read
e2e_start_xvfb
e2e_start_game
e2e_wait_window 60
e2e_enter_house
e2e_wait_top "the house" 20 theMainScene
e2e_wait_house 20
e2e_key t
e2e_wait_top "the goals after 'T'" 10 CAchievementsScene
# The game draws its hand at the pointer: it waits where the drag begins, left of the
# titles that are compared.
e2e_move 200 600
e2e_wait_still "the goals to hold still" 30 40 300 500 380 20
still="$(e2e_screenshot still)" || e2e_fail "screenshot failed"
cp "$still" "$E2E_TMP/before-drag.png"

# From y 600 up to 398: five moves of 40 pixels, then one of 2.
e2e_press 200 600
for y in $(seq 560 -40 400); do e2e_move 200 "$y"; done
e2e_move 200 398
e2e_release
e2e_wait_still "the list to rest after the drag" 30 300 100 400 600 20
after="$(e2e_screenshot after-drag)" || e2e_fail "screenshot failed"

# titles_off BY: how many pixels of the white titles in the list's band (x 300..699,
# y 100..399 after the drag) differ from the band BY pixels lower before it.
titles_off() {
    local wx wy
    read -r wx wy <<<"$(e2e_window_origin)"
    convert "$E2E_TMP/before-drag.png" -crop "400x300+$((wx + 300))+$((wy + 100 + $1))" +repage \
        -colorspace gray -threshold 90% "$E2E_TMP/titles-before.png" &&
        convert "$after" -crop "400x300+$((wx + 300))+$((wy + 100))" +repage \
            -colorspace gray -threshold 90% "$E2E_TMP/titles-after.png" || e2e_fail "cannot cut the list's band"
    compare -metric AE "$E2E_TMP/titles-before.png" "$E2E_TMP/titles-after.png" null: 2>&1
}
read -r short exact long <<<"$(titles_off 201) $(titles_off 202) $(titles_off 203)"
e2e_log "title pixels off when the list moved 201, 202, 203 pixels: $short, $exact, $long"
[ "$((exact * 10))" -lt "$short" ] && [ "$((exact * 10))" -lt "$long" ] ||
    e2e_fail "the list did not move up by the drag's 202 pixels (title pixels off at 201, 202, 203: $short, $exact, $long)"

e2e_key Escape
e2e_wait_top "the house after Esc" 10 theMainScene
e2e_wait_shot "the house's HUD after Esc" 10 e2e_house_shown
e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
e2e_log "ok: goals opened, dragged up by exactly 202 pixels, and closed"
