#!/usr/bin/env bash
# A house object bought, placed and kept, in the real window. A paused family with 5,000
# coins buys the plum couch (Store, the main chooser's fifth row, its second row, the
# couch's row, found by its plum, Buy, Done): the game's coins drop by exactly 1,100. The
# store leaves the house in decorating mode (the account says so) with the couch in the
# storage strip. The couch is carried from its tile into the house in two moves (a
# pixel, then the rest) and let go there, and the Decor button ends decorating, the strip
# sliding out whole. The couch's picture must then stand where it was let go; the family
# saved at exit (read through the game's loader and, for the balance, at its place in
# the family record) holds 3,900 coins and one new placed object. Started again, the
# couch stands on the very pixels it stood on before, where the save put it. Picked up
# again in decorating mode and carried 13 pixels right and 7 down, a valid drop keeps
# that very pixel: the saved couch lies exactly (13, 7) from where it lay. The couch is
# the only plum-coloured thing in the house, so it is found by its colour. The game runs
# at noon (its own time zone), so no night veil changes the colours.
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}"

seeder="${KIV_SEEDER:-$(dirname "$E2E_GAME")/tests/kiv_seed_family}"
folder="$XDG_DATA_HOME/KIV/kinhaven2"

# The couch's colour counter: reads a binary PPM and prints "count x y", the number of
# couch-coloured pixels and their middle (x y -1 -1 without any).
plum_counter() {
    local tool="$E2E_TMP/plum-count"
    if [ ! -x "$tool" ]; then
        cat >"$tool.c" <<'CODE'
#include <stdio.h>
int main(void) {
    int w, h, max;
    if (scanf("P6 %d %d %d", &w, &h, &max) != 3 || getchar() == EOF) return 2;
    long n = 0, sx = 0, sy = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int r = getchar(), g = getchar(), b = getchar();
            if (b == EOF) return 2;
            if (r - g >= 25 && b - g >= 20 && r <= 150 && b <= 140) { ++n; sx += x; sy += y; }
        }
    if (n) printf("%ld %ld %ld\n", n, sx / n, sy / n);
    else printf("0 -1 -1\n");
    return 0;
}
CODE
        cc -O2 -o "$tool" "$tool.c" 2>"$E2E_TMP/plum-count.log" || e2e_fail "cannot build the colour counter"
    fi
    "$tool"
}
# plum X Y W H [FILE]: "count x y" of the couch-coloured pixels in the window rectangle, with
# the middle of those pixels in window pixels; FILE is a screenshot, else a fresh one is taken.
plum() {
    local shot="${5:-}" wx wy n x y
    [ -n "$shot" ] || shot="$(e2e_screenshot plum)" || e2e_fail "screenshot failed"
    read -r wx wy <<<"$(e2e_window_origin)"
    read -r n x y <<<"$(convert "$shot" -crop "${3}x${4}+$((wx + $1))+$((wy + $2))" +repage -depth 8 ppm:- |
        plum_counter)"
    [ "$n" -gt 0 ] && echo "$n" $(($1 + x)) $(($2 + y)) || echo 0 -1 -1
}
# plum_shift FILE1 FILE2: "DX DY SHARED N2", the shift of the couch-coloured pixels of the
# view in FILE2 that lays most of them over those of FILE1, within 8 pixels each way, how
# many then lie on them and how many FILE2 has. Something drawn over the couch in one of
# them (a villager standing in front) takes pixels away but does not move the best shift.
plum_shift() {
    local tool="$E2E_TMP/plum-shift" wx wy vx vy vw vh
    if [ ! -x "$tool" ]; then
        cat >"$tool.c" <<'CODE'
#include <stdio.h>
#include <stdlib.h>
static unsigned char *mask(const char *path, int *w, int *h) {
    FILE *f = fopen(path, "rb");
    int max;
    if (!f || fscanf(f, "P6 %d %d %d", w, h, &max) != 3 || fgetc(f) == EOF) exit(2);
    unsigned char *m = calloc((size_t)*w * *h, 1);
    for (long i = 0; i < (long)*w * *h; ++i) {
        int r = fgetc(f), g = fgetc(f), b = fgetc(f);
        if (b == EOF) exit(2);
        m[i] = r - g >= 25 && b - g >= 20 && r <= 150 && b <= 140;
    }
    fclose(f);
    return m;
}
int main(int argc, char **argv) {
    int w, h, w2, h2;
    if (argc != 3) return 2;
    unsigned char *a = mask(argv[1], &w, &h), *b = mask(argv[2], &w2, &h2);
    if (w != w2 || h != h2) return 2;
    long best = -1, n2 = 0;
    int bx = 0, by = 0;
    for (long i = 0; i < (long)w * h; ++i) n2 += b[i];
    for (int dy = -8; dy <= 8; ++dy)
        for (int dx = -8; dx <= 8; ++dx) {
            long shared = 0;
            for (int y = 8; y < h - 8; ++y)
                for (int x = 8; x < w - 8; ++x) shared += b[y * w + x] && a[(y - dy) * w + (x - dx)];
            if (shared > best) { best = shared; bx = dx; by = dy; }
        }
    printf("%d %d %ld %ld\n", bx, by, best, n2);
    return 0;
}
CODE
        cc -O2 -o "$tool" "$tool.c" 2>"$E2E_TMP/plum-shift.log" || e2e_fail "cannot build the shift finder"
    fi
    read -r wx wy <<<"$(e2e_window_origin)"
    read -r vx vy vw vh <<<"$VIEW"
    convert "$1" -crop "${vw}x${vh}+$((wx + vx))+$((wy + vy))" +repage -depth 8 "$E2E_TMP/shift-a.ppm"
    convert "$2" -crop "${vw}x${vh}+$((wx + vx))+$((wy + vy))" +repage -depth 8 "$E2E_TMP/shift-b.ppm"
    "$tool" "$E2E_TMP/shift-a.ppm" "$E2E_TMP/shift-b.ppm"
}
# free_couch_point FILE X Y: "X Y", the window pixel of the couch nearest to (X, Y) that lies
# well inside its picture (plum 6 pixels each way) and clear of every villager's figure
# (feet as the account has them, the figure up to 90 pixels above): a press there takes
# the couch and not a villager standing in front of it.
free_couch_point() {
    local wx wy vx vy vw vh
    read -r wx wy <<<"$(e2e_window_origin)"
    read -r vx vy vw vh <<<"$VIEW"
    convert "$1" -crop "${vw}x${vh}+$((wx + vx))+$((wy + vy))" +repage txt:- 2>/dev/null |
        awk -F'[(),: ]+' -v ox="$vx" -v oy="$vy" -v tx="$2" -v ty="$3" -v feet="$(e2e_account villagers)" '
            BEGIN { n = split(feet, f, " ")
                    for (i = 1; i <= n; ++i) { sub(/^[0-9]+\*?:/, "", f[i]); split(f[i], p, ","); fx[i] = p[1]; fy[i] = p[2] } }
            NR > 1 { r = $3; g = $4; b = $5
                     if (r - g >= 25 && b - g >= 20 && r <= 150 && b <= 140) plum[ox + $1 "," oy + $2] = 1 }
            END { best = -1
                  for (k in plum) { split(k, q, ","); x = q[1]; y = q[2]
                      left = (x - 6) "," y; right = (x + 6) "," y; up = x "," (y - 6); down = x "," (y + 6)
                      if (!(left in plum) || !(right in plum) || !(up in plum) || !(down in plum)) continue
                      clear = 1
                      for (i = 1; i <= n; ++i) if (x >= fx[i] - 30 && x <= fx[i] + 30 && y >= fy[i] - 90 && y <= fy[i] + 10) clear = 0
                      if (!clear) continue
                      d = (x - tx) * (x - tx) + (y - ty) * (y - ty)
                      if (best < 0 || d < best) { best = d; bx = x; by = y } }
                  if (best >= 0) print bx, by }'
}
# wait_plum X Y W H LEAST SECONDS NAME: waits until the rectangle holds at least LEAST
# couch-coloured pixels; leaves "count x y" in PLUM.
plum_at_least() {
    PLUM="$(plum "$2" "$3" "$4" "$5" "$1")"
    E2E_SEEN="${PLUM%% *} couch-coloured pixels, wanted $6"
    [ "${PLUM%% *}" -ge "$6" ]
}
wait_plum() { e2e_wait_shot "$7" "$6" plum_at_least "$1" "$2" "$3" "$4" "$5"; }
# cubbies: pixels of the storage strip's cubbies (their inside, as the strip's picture has
# it) in the band where the strip shows.
IFS=, read -r cr cg cb <<<"$(e2e_art_colour StorageCube.png 53 25)"
cubbies() {
    local shot wx wy
    shot="$(e2e_screenshot strip)" || return 1
    read -r wx wy <<<"$(e2e_window_origin)"
    convert "$shot" -crop "750x20+$((wx + 250))+$((wy + 20))" +repage txt:- 2>/dev/null |
        awk -F'[(),:]' -v r="$cr" -v g="$cg" -v b="$cb" '
            function near(a, c) { return a - c <= 2 && c - a <= 2 }
            NR > 1 && near($4, r) && near($5, g) && near($6, b) { n++ } END { print n + 0 }'
}
strip_shown() { [ "$(cubbies)" -gt 2000 ]; }
strip_gone() { [ "$(cubbies)" -lt 100 ]; }
# green_button X FROM: the middle row of the first green button (5 rows or more) in window
# column X below row FROM; empty when there is none.
green_button() {
    local shot wx wy
    shot="$(e2e_screenshot button)" || e2e_fail "screenshot failed"
    read -r wx wy <<<"$(e2e_window_origin)"
    convert "$shot" -crop "1x$((700 - $2))+$((wx + $1))+$((wy + $2))" +repage txt:- 2>/dev/null |
        awk -F'[(),:]' -v from="$2" '
            NR > 1 { y = from + $2; green = ($5 - $4 > 60 && $5 - $6 > 60)
                     if (green) { if (start < 0) start = y; last = y }
                     else if (start >= 0) { if (last - start >= 4) { print int((start + last) / 2); exit } start = -1 } }
            BEGIN { start = -1 }'
}
GREEN='g - r > 60 && g - b > 60'
PINK='r - g > 80 && r - b > 40'
# The inside of a dialog that writes in white, as the dialogs' frame picture has it.
IFS=, read -r sr sg sb <<<"$(e2e_art_colour OrangeDlgTileGrid.png 240 16)"
SLATE="r == $sr && g == $sg && b == $sb"

# saved_objects NAME: the house objects of the saved family ("object KIND placed|stored X Y
# DIRECTION" lines) into $E2E_TMP/NAME.txt; balance into $balance.
saved_objects() {
    "$seeder" --read "$folder/Kinhaven 21.kiv" >"$E2E_TMP/$1.out" 2>&1 || e2e_fail "read-back failed: $(cat "$E2E_TMP/$1.out")"
    grep '^object ' "$E2E_TMP/$1.out" >"$E2E_TMP/$1.txt"
    balance="$(sed -n 's/^balance //p' "$E2E_TMP/$1.out")"
}
# decorating ON|OFF: the Decor button, and the storage strip shows or goes.
# The strip's contents go at once when it leaves, but its tab and the rotate buttons stay
# until it has slid out whole: the game's account says when.
decorating() {
    e2e_click 609 750
    e2e_wait_account "decorating $1 after the Decor button" 10 decor "$1"
    if [ "$1" = on ]; then e2e_wait_for "the storage strip after the Decor button" 10 strip_shown
    else e2e_wait_for "the storage strip gone after the Decor button" 10 strip_gone; fi
}
# carry X0 Y0 X1 Y1 [FIRST]: a press, one move and a release: what the hand holds moves by
# exactly the move, however the view scrolls toward the hand afterwards. With FIRST the
# hand first moves one pixel to the right: from the storage strip, which holds the view
# still while the object is over it, so that the object is carried by two moves as a
# hand carries it, each from where the last one left it.
carry() {
    e2e_press "$1" "$2"
    [ -z "${5:-}" ] || e2e_move $(($1 + 1)) "$2"
    e2e_move "$3" "$4"
    e2e_release
    e2e_move 900 560  # the hand away from the couch
}

# ---- the couch bought ------------------------------------------------------------------
# Every tip read: a tip that comes up as the hand presses Store or carries the couch takes
# the press.
e2e_seed --name Decorby --balance 5000 --members 1 --paused --tips-read
saved_objects seeded
e2e_start_xvfb
e2e_start_game
e2e_wait_window 20
e2e_enter_house
e2e_wait_top "the house" 20 theMainScene
e2e_wait_pixel 360 750 "$GREEN" 10 "the house's green Store button"  # its face, left of the label
e2e_account_is coins 5000.00 || e2e_fail "the house opened with other coins: $E2E_SEEN"
# The house's view, below the storage strip and above the HUD.
VIEW="64 120 960 480"
# The villager may stand in view by the front door, and some clothes come near the couch's
# colour: a hundred pixels or so, where the couch alone shows some 5,000.
read -r before _ <<<"$(plum $VIEW)"
e2e_log "before buying: $before couch-coloured pixels"
[ "$before" -lt 500 ] || e2e_fail "the house shows $before couch-coloured pixels before anything was bought"
e2e_click 405 750                              # Store
e2e_wait_screen "the store" 10 CScrollingStoreScene
e2e_click 300 560                              # the main chooser's fifth row: "Furniture and Accessories"
e2e_wait_pixel 250 750 "$PINK" 10 "the furniture chooser's pink Back button"
e2e_click 300 250                              # its second row: "Living Room"
wait_plum 120 540 140 130 300 10 "the plum couch's row"
read -r _ _ row_y <<<"$PLUM"
e2e_click 300 "$row_y"                         # the fifth row: the plum couch, 1,100 coins
e2e_wait_top "the purchase dialog" 10 thePurchaseDialog
buy_y="$(green_button 404 300)"
[ -n "$buy_y" ] || e2e_fail "no Buy button in the purchase dialog"
e2e_click 404 "$buy_y"                         # Buy
e2e_wait_account "the couch's price of 1,100 coins paid" 10 coins 3900.00
e2e_wait_top "the store again after Buy" 10 CScrollingStoreScene
e2e_click 86 750                               # Done

# ---- placed in decorating mode --------------------------------------------------------
e2e_wait_top "the house after Done" 10 theMainScene
e2e_wait_for "the storage strip after buying a house object" 10 strip_shown
wait_plum 72 0 950 86 200 5 "the couch in the storage strip"
read -r _ tile_x tile_y <<<"$PLUM"
e2e_log "the couch waits in the storage strip at ($tile_x, $tile_y)"
# The view scrolls toward a hand that carries something away from its middle, so the hand
# stops in the view's middle column (x 544); it may stand lower, as the view starts at the
# bottom of the world and goes no further. The couch then lies left of the front door,
# where the villager may stand.
drop_x=544
drop_y=430
carry "$tile_x" "$tile_y" "$drop_x" "$drop_y" first
decorating off
shot="$(e2e_screenshot placed)" || e2e_fail "screenshot failed"
cp "$shot" "$E2E_TMP/couch-placed.png"
read -r n x y <<<"$(plum $VIEW "$shot")"
e2e_log "placed: $n couch-coloured pixels around ($x, $y)"
[ "$n" -ge $((before + 1500)) ] || e2e_fail "no couch in the house after it was placed ($n couch-coloured pixels)"
# Held by its picture's upper left part, the couch's middle lies right of and below the hand.
[ "$x" -ge $((drop_x - 20)) ] && [ "$x" -le $((drop_x + 80)) ] && [ "$y" -ge $((drop_y - 20)) ] &&
    [ "$y" -le $((drop_y + 60)) ] || e2e_fail "the couch stands around ($x, $y), not where it was let go ($drop_x, $drop_y)"
e2e_close_window
e2e_wait_exit 15
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
saved_objects placed
[ "$balance" = 3900.00 ] || e2e_fail "the saved balance after buying the couch for 1,100 of 5,000 coins: $balance"
record="$(e2e_record_f32 "$folder/Kinhaven 21.kiv" "$E2E_REC_BANK")"
[ "$record" = 3900.00 ] || e2e_fail "the saved record's balance after buying the couch for 1,100 of 5,000 coins: $record"
# The couch is the one object of a kind the seeded family did not have (its own objects
# may have moved in the strip).
couch="$(awk 'NR == FNR { seeded[$2] = 1; next } !($2 in seeded)' "$E2E_TMP/seeded.txt" "$E2E_TMP/placed.txt")"
[ "$(grep -c . <<<"$couch")" = 1 ] && [[ "$couch" == *" placed "* ]] ||
    e2e_fail "the save does not hold one new placed object: $(tr '\n' ';' <"$E2E_TMP/placed.txt")"
read -r _ kind _ x1 y1 _ <<<"$couch"
e2e_log "the couch (kind $kind) saved at world ($x1, $y1)"

# ---- still there after a restart, and moved by exactly the hand's move --------------------
# A loaded family starts with the view where the first start had it, so the couch stands
# at the same place in the window.
e2e_start_game
e2e_wait_window 20
e2e_enter_house
e2e_wait_top "the house again" 20 theMainScene
wait_plum $VIEW 1500 10 "the couch after the restart"
read -r n2 x2 y2 <<<"$PLUM"
e2e_log "after the restart: $n2 couch-coloured pixels around ($x2, $y2)"
# The couch's pixels lie over those it had before to the pixel, but for what a villager
# standing in front may hide.
read -r dx dy shared n_after <<<"$(plum_shift "$E2E_TMP/couch-placed.png" "$E2E_SHOT")"
e2e_log "after the restart: shifted by ($dx, $dy) from before, $shared of its $n_after pixels on the couch's former ones"
[ "$dx $dy" = "0 0" ] && [ $((shared * 100)) -ge $((n_after * 95)) ] ||
    e2e_fail "after the restart the couch lies shifted by ($dx, $dy) from where it stood ($shared of $n_after pixels meet)"
read -r px py <<<"$(free_couch_point "$E2E_SHOT" "$x" "$y")"
[ -n "$py" ] || e2e_fail "no part of the couch is clear of the villagers (at $(e2e_account villagers))"
decorating on
carry "$px" "$py" $((px + 13)) $((py + 7))
decorating off
e2e_close_window
e2e_wait_exit 15
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
saved_objects moved
moved="$(grep "^object $kind placed " "$E2E_TMP/moved.txt")"
read -r _ _ _ x3 y3 _ <<<"$moved"
[ "$x3" = $((x1 + 13)) ] && [ "$y3" = $((y1 + 7)) ] ||
    e2e_fail "the couch carried by (13, 7) from ($x1, $y1) was saved at ($x3, $y3)"
e2e_log "ok: the couch bought for 1,100 coins stands where it was placed, also after a restart, and a carry of (13, 7) moved it by exactly that"
