# Helpers of the end-to-end checks that look at the default house in a real window:
# where the kitchen rug (the groceries area) shows, whether the view has come to rest, and
# counts of pixels by colour. Source it after lib.sh and e2e_init.

# The kitchen rug: the world rectangle x 1231..1363, y 1220..1300 that takes groceries.
E2E_RUG_X=1231
E2E_RUG_Y=1220
E2E_RUG_W=132
E2E_RUG_H=80
E2E_HUD_TOP=630   # the HUD bar covers the window below this row

# e2e_crop FILE X Y W H: the window rectangle of a screenshot as "x y r g b" lines. Raw
# bytes through od: ImageMagick's own text output takes seconds for a view on a busy machine.
e2e_crop() {
    local wx wy
    read -r wx wy <<<"$(e2e_window_origin)"
    convert "$1" -crop "$4x$5+$((wx + $2))+$((wy + $3))" +repage -background black -extent "$4x$5" -depth 8 rgb:- 2>/dev/null |
        od -An -v -tu1 -w3 |
        awk -v w="$4" -v ox="$2" -v oy="$3" '{ print ox + (NR - 1) % w, oy + int((NR - 1) / w), $1, $2, $3 }'
}

# e2e_rug_box FILE OX OY: "LEFT TOP RIGHT BOTTOM" in window pixels of the rug's red border,
# looked for within 20 pixels of where a view whose corner is world (OX, OY) shows it (a
# gliding view stops up to 9 pixels short); nothing when fewer than 200 of its pixels show.
e2e_rug_box() {
    local x=$((E2E_RUG_X - $2 - 20)) y=$((E2E_RUG_Y - $3 - 20))
    e2e_crop "$1" "$x" "$y" $((E2E_RUG_W + 40)) $((E2E_RUG_H + 40)) |
        awk '$3 > 145 && $3 < 215 && $3 - $4 >= 60 && $3 - $5 >= 75 && $4 < 130 {
                 n++; if (n == 1 || $1 < l) l = $1; if ($1 > r) r = $1; if (n == 1 || $2 < t) t = $2; if ($2 > b) b = $2 }
             END { if (n >= 200) print l, t, r, b }'
}

# e2e_view_origin FILE OX OY: the world point at the window's top left ("X Y"), from where
# the rug shows near where a view at (OX, OY) would show it; nothing when it does not. The
# border is drawn two pixels inside the rug.
e2e_view_origin() {
    local box l t r b
    box="$(e2e_rug_box "$1" "$2" "$3")"
    [ -n "$box" ] || return 1
    read -r l t r b <<<"$box"
    echo $((E2E_RUG_X - l + 2)) $((E2E_RUG_Y - t + 2))
}

# e2e_count_in FILE X Y W H AWK-CONDITION: pixels of the window rectangle (clipped to the
# view above the HUD) whose r, g, b ($3, $4, $5) meet the condition.
e2e_count_in() {
    local x="$2" y="$3" w="$4" h="$5"
    [ "$y" -lt 0 ] && { h=$((h + y)); y=0; }
    [ $((y + h)) -gt "$E2E_HUD_TOP" ] && h=$((E2E_HUD_TOP - y))
    [ "$x" -lt 64 ] && { w=$((w + x - 64)); x=64; }
    if [ "$w" -le 0 ] || [ "$h" -le 0 ]; then echo 0; return; fi
    e2e_crop "$1" "$x" "$y" "$w" "$h" | awk "$6 { n++ } END { print n + 0 }"
}

