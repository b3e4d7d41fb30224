#!/usr/bin/env bash
# Groceries go down on the kitchen rug, the world rectangle x 1231..1363, y 1220..1300
# with its edges. A paused family with six bags of groceries in the tool tray, its one
# member idle at the front door and so out of the kitchen's view; key 5 glides the view
# over the kitchen. The rug shows with its size, where the game's view puts it, and with
# kitchen floor all round it. With the bags on the hand, a press on each of the rug's
# corners and at its middle uses exactly one bag; a press one pixel outside each edge uses
# none and the bags stay on the hand. The family saved at exit holds the one bag left in
# the tray and 150 more food in its pantry for each of the five bags put down, both read
# at their places in the saved family record (and the tray through the game's loader too).
# The status line's word on a press outside (a paused house shows "GAME PAUSED" over it),
# the household called to the meal and its effects:
# MainSceneItems.GroceriesStockTheKitchenOneBagPerPressAndStayOnTheHandElsewhere.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/house-lib.sh"
e2e_init "${1:-}"
seeder="${KIV_SEEDER:-$(dirname "$E2E_GAME")/tests/kiv_seed_family}"

e2e_start_xvfb
# A member that chose an activity of its own at the load may stand anywhere, on the rug or
# beside it, where its clothes would read as the rug's border and its body take the presses.
e2e_seed --name Grocer --members 1 --paused --idle --groceries 6 --tutorial-done
family="$XDG_DATA_HOME/KIV/kinhaven2/Kinhaven 21.kiv"
food_before="$(e2e_record_u32 "$family" "$E2E_REC_FOOD")"
e2e_start_game
e2e_wait_window 20
e2e_enter_house
e2e_wait_top "the house" 20 theMainScene
e2e_log "in the house"
e2e_glide 5 520 827  # the view over the kitchen
# The family is paused and the view at rest where the glide ends: the screenshot shows it
# there as long as the account still has it there afterwards.
view="$(e2e_screenshot kitchen)" || e2e_fail "screenshot failed"
e2e_account_is view "$E2E_VIEW" || e2e_fail "the view left its rest: $E2E_SEEN"
read -r ox oy <<<"$E2E_VIEW"
# The idle member's feet at the front door, world (1714, 1781): below the view's bottom.
feet="$(e2e_account villagers)"
[[ "$feet" =~ ^0\*?:$((1714 - ox)),$((1781 - oy))$ ]] || e2e_fail "the member is not at the front door, out of view: $feet"
shown="$(e2e_view_origin "$view" 520 827)" || e2e_fail "the kitchen rug does not show with the view over the kitchen"
[ "$shown" = "$E2E_VIEW" ] || e2e_fail "the rug shows as if the view were at ($shown), the game's view is at ($E2E_VIEW)"
read -r left top right bottom <<<"$(e2e_rug_box "$view" 520 827)"
e2e_log "the view's corner is world ($ox, $oy); the rug shows at window $left,$top..$right,$bottom"

# ---- the rug is the groceries area, on the kitchen floor --------------------------------
width=$((right - left + 5)) height=$((bottom - top + 5))
[ $((width - E2E_RUG_W)) -ge -4 ] && [ $((width - E2E_RUG_W)) -le 4 ] && [ $((height - E2E_RUG_H)) -ge -4 ] &&
    [ $((height - E2E_RUG_H)) -le 4 ] || e2e_fail "the rug shows ${width}x${height}, the groceries area is ${E2E_RUG_W}x${E2E_RUG_H}"
# A band 10..22 pixels round it: the kitchen's tiles, light, dark and their grout.
tiles='($3 > 215 && $3 < 245 && $4 > 208 && $4 < 238 && $5 > 192 && $5 < 222) ||
       ($3 > 165 && $3 < 192 && $4 > 160 && $4 < 188 && $5 > 148 && $5 < 176) ||
       ($3 > 150 && $3 < 172 && $4 > 145 && $4 < 168 && $5 > 134 && $5 < 158)'
band=0 floor=0
for side in "$((left - 22)) $((top - 22)) $((width + 44)) 12" "$((left - 22)) $((bottom + 12)) $((width + 44)) 12" \
            "$((left - 22)) $((top - 10)) 12 $((height + 20))" "$((right + 12)) $((top - 10)) 12 $((height + 20))"; do
    read -r x y w h <<<"$side"
    band=$((band + w * h))
    floor=$((floor + $(e2e_count_in "$view" "$x" "$y" "$w" "$h" "$tiles")))
done
e2e_log "round the rug: $floor of $band pixels are kitchen floor"
[ $((floor * 10)) -ge $((band * 8)) ] || e2e_fail "the rug is not surrounded by the kitchen's floor ($floor of $band pixels)"

# ---- groceries pressed on the rug and beside it -----------------------------------------
# The tray's third slot holds the groceries (item 4): a click takes them on the hand.
bags() { local tray; tray="$(e2e_account tray)"; tray="${tray#* * }"; echo "${tray%% *}"; }
[ "$(bags)" = 4:6 ] || e2e_fail "the tray's third slot holds $(bags), not the six bags seeded"
e2e_click 36 182
e2e_wait_account "the groceries on the hand" 10 carried 4
left_bags=6
# World points and whether a press there uses a bag. The game has taken the press once it
# has taken the click's release, so the tray tells at once.
for press in "1231 1220 used" "1230 1260 refused" "1363 1220 used" "1297 1219 refused" "1297 1260 used" \
             "1364 1260 refused" "1231 1300 used" "1297 1301 refused" "1363 1300 used"; do
    read -r x y outcome <<<"$press"
    e2e_click $((x - ox)) $((y - oy))
    [ "$outcome" = used ] && left_bags=$((left_bags - 1))
    [ "$(bags)" = "4:$left_bags" ] || e2e_fail "groceries pressed at world ($x, $y) should be $outcome: the slot holds $(bags), not 4:$left_bags"
    e2e_account_is carried 4 || e2e_fail "after the press at world ($x, $y) the groceries left the hand: $E2E_SEEN"

    e2e_log "groceries pressed at world ($x, $y): $outcome, $left_bags left"
done

e2e_close_window
e2e_wait_exit 20
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
"$seeder" --read "$XDG_DATA_HOME/KIV/kinhaven2/Kinhaven 21.kiv" >"$E2E_TMP/read.out" 2>&1 ||
    e2e_fail "the saved family could not be read: $(cat "$E2E_TMP/read.out")"
tray="$(sed -n 's/^tray //p' "$E2E_TMP/read.out")"
e2e_log "the saved tray: $tray"
# Slot 2 kept the one bag left on the hand.
[ "$(echo "$tray" | awk '{print $3}')" = "4:1" ] || e2e_fail "the tray holds $tray: five bags on the rug leave 4:1 in its third slot"
# The same, and the pantry's food, where the family record keeps them.
tray="$(e2e_record_tray "$family")"
[ "$(echo "$tray" | awk '{print $3}')" = "4:1" ] || e2e_fail "the saved record's tray holds $tray, not 4:1 in its third slot"
food="$(e2e_record_u32 "$family" "$E2E_REC_FOOD")"
e2e_log "the pantry's food: $food_before seeded, $food saved"
[ "$food" = $((food_before + 5 * 150)) ] || e2e_fail "the saved pantry holds $food food: $food_before and five bags of 150 make $((food_before + 750))"
e2e_log "ok: the rug lies on the kitchen floor, a bag went down at each corner and the middle, none one pixel outside; the pantry kept 750 more food"
