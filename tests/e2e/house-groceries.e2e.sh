#!/usr/bin/env bash
# Groceries go down on the kitchen rug. A paused family with six bags in the tool tray; key
# 5 brings the view over the kitchen. The rug (the area that takes groceries) shows with
# its size and with kitchen floor all round it. A bag pressed at its middle and near each
# of its corners is taken; one pressed on the kitchen floor beside it is refused and stays
# on the hand. The family saved at exit holds the one bag left.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/house-lib.sh"
e2e_init "${1:-}"
seeder="${KIV_SEEDER:-$(dirname "$E2E_GAME")/tests/kiv_seed_family}"

e2e_start_xvfb
e2e_seed --name Grocer --members 1 --paused --groceries 6 --tutorial-done
e2e_start_game
e2e_wait_window 20
e2e_enter_house
e2e_log "in the house"
e2e_key 5  # the view glides to world (520, 827), up to 9 pixels short
e2e_wait_view_still 15
view="$E2E_STILL_LAST"
origin="$(e2e_view_origin "$view" 520 827)" || e2e_fail "the kitchen rug does not show with the view over the kitchen"
read -r ox oy <<<"$origin"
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
# The tray's third slot holds the groceries: a click takes them on the hand, and every
# press over the house uses one bag where it lands.
e2e_click 36 182
sleep 0.5
for point in "$((E2E_RUG_X + E2E_RUG_W / 2)) $((E2E_RUG_Y + E2E_RUG_H / 2))" \
             "$((E2E_RUG_X + 8)) $((E2E_RUG_Y + 8))" "$((E2E_RUG_X + E2E_RUG_W - 8)) $((E2E_RUG_Y + 8))" \
             "$((E2E_RUG_X + 8)) $((E2E_RUG_Y + E2E_RUG_H - 8))" \
             "$((E2E_RUG_X + E2E_RUG_W - 8)) $((E2E_RUG_Y + E2E_RUG_H - 8))" \
             "$((E2E_RUG_X - 40)) $((E2E_RUG_Y + E2E_RUG_H / 2))"; do
    read -r x y <<<"$point"
    e2e_log "groceries pressed at world ($x, $y)"
    e2e_click $((x - ox)) $((y - oy))
    sleep 0.7
done
shot="$(e2e_screenshot pressed)" || e2e_fail "screenshot failed"

e2e_close_window
e2e_wait_exit 20
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
"$seeder" --read "$XDG_DATA_HOME/KIV/kinhaven2/Kinhaven 21.kiv" >"$E2E_TMP/read.out" 2>&1 ||
    e2e_fail "the saved family could not be read: $(cat "$E2E_TMP/read.out")"
tray="$(sed -n 's/^tray //p' "$E2E_TMP/read.out")"
e2e_log "the saved tray: $tray"
# Slot 2 kept the one bag refused beside the rug.
[ "$(echo "$tray" | awk '{print $3}')" = "4:1" ] || e2e_fail "the tray holds $tray: five bags on the rug and one refused leave 4:1 in its third slot"
e2e_log "ok: the rug lies on the kitchen floor, five bags on it were taken and one beside it refused"
