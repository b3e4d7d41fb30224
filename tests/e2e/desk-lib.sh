# Helpers of the checks that carry a villager onto the house's computer. Source it after
# lib.sh and copy-lib.sh.

# e2e_desk_game: a private copy of the game with its own walk map, which the check then
# starts (E2E_GAME points at the copy afterwards; the seeding program stays the one
# beside the original executable, through KIV_SEEDER).
#
# A family loads with its members at the front door: feet at world (1714, 1781), the
# view's origin at (1024, 1318). The walk map (256 x 256 little-endian cells of 8 x 8
# pixels) is blocked everywhere but a small pocket of open ground round the front door,
# so that the running villager stays where the hand can find it, and the computer desk
# (zone 18, blocked like furniture) lies over world x 1752..1951, y 1680..1887, just
# right of the pocket. With no chair spot on the map the villager reads where it stands.
e2e_desk_game() {
    [ -d "$(dirname "$E2E_GAME")/images" ] || e2e_fail "no data folder beside $E2E_GAME"
    e2e_game_copy assets
    # Blocked ground; the open pocket (rows 220..224, columns 212..216); the desk.
    e2e_write_walk_map "$E2E_COPY/assets/cmap.dat" 1 2 0 \
        220 224 212 216 0 2 0 \
        210 235 219 243 1 3 18
}

# e2e_area_count FILE X Y W H HEX: pixels of the window rectangle with the colour (a
# mask's mean, much quicker than listing the pixels).
e2e_area_count() {
    local file="$1" x="$2" y="$3" w="$4" h="$5" hex="$6" wx wy
    read -r wx wy <<<"$(e2e_window_origin)"
    convert "$file" -crop "${w}x${h}+$((wx + x))+$((wy + y))" +repage -fill black +opaque "#$hex" \
        -fill white -opaque "#$hex" -format "%[fx:round(mean*w*h)]" info: 2>/dev/null || echo 0
}

# e2e_shot NAME: a screenshot into $E2E_TMP/NAME.png; a busy X server gets a few tries.
e2e_shot() {
    local k
    for k in 1 2 3 4 5; do
        e2e_grab "$E2E_TMP/$1.png" && return 0
        sleep 0.3
    done
    e2e_fail "screenshot failed"
}

# The mail indicator, near the top right corner, is told by the red of its badge.
e2e_mail_indicator_pixels() { e2e_area_count "$1" 940 0 70 64 "$(e2e_art_hex email_big_anim.png 32 43)"; }

# e2e_put_tip_away FILE: the first tip's box lies over the indicator; when the
# screenshot shows its OK, a click puts it away.
e2e_put_tip_away() {
    local wx wy
    read -r wx wy <<<"$(e2e_window_origin)"
    [ "$(e2e_pixel "$1" $((wx + 511)) $((wy + 84)))" = "$(e2e_art_colour btn_green.png 76 17)" ] && e2e_click 511 84
    return 0
}

# e2e_drag X0 Y0 X1 Y1: a press, a move in small steps and a release, in window pixels.
e2e_drag() {
    local x0="$1" y0="$2" x1="$3" y1="$4" steps=10 k wx wy
    read -r wx wy <<<"$(e2e_window_origin)"
    xdotool mousemove $((wx + x0)) $((wy + y0))
    sleep 0.2
    xdotool mousedown 1
    sleep 0.2
    for k in $(seq 1 $steps); do
        xdotool mousemove $((wx + x0 + (x1 - x0) * k / steps)) $((wy + y0 + (y1 - y0) * k / steps))
        sleep 0.12
    done
    sleep 0.2
    xdotool mouseup 1
}

# e2e_carry_to_computer: the villager standing at the front door onto the desk. Its middle
# is some 36 pixels above its feet at window (690, 463); the desk begins 40 pixels to the
# right of the front door.
e2e_carry_to_computer() { e2e_drag 690 427 850 427; }
