#!/usr/bin/env bash
# An island event in a real window. A running family whose next event is already due
# enters its house; within seconds either a house event dialog comes up over the house,
# or the mail indicator shows and the villager, carried onto the computer, reads the
# mail and the mail dialog comes up. Its buttons are clicked through (an answer when it
# offers two, then OK), the house shows again, and the family saved at exit counts one
# more event towards "An eventful week".
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}"

# ---- a copy of the game with its own house ------------------------------------------
data="$(dirname "$E2E_GAME")"
[ -d "$data/images" ] || e2e_fail "no data folder beside $E2E_GAME"
copy="$E2E_TMP/game"
mkdir -p "$copy" || e2e_fail "no folder for the copy"
cp "$E2E_GAME" "$copy/" || e2e_fail "could not copy the game"
for folder in images sounds assets; do
    [ -d "$data/$folder" ] && { cp -r "$data/$folder" "$copy/" || e2e_fail "could not copy $folder"; }
done
mkdir -p "$copy/assets"

# A family loads with its members at the front door: feet at world (1714, 1781), the
# view's origin at (1024, 1318). The walk map (256 x 256 little-endian cells of 8 x 8
# pixels) is blocked everywhere but a small pocket of open ground round the front door,
# so that the running villager stays where the hand can find it, and the computer desk
# (zone 18, blocked like furniture) lies over world x 1752..1951, y 1680..1887, just
# right of the pocket. With no chair spot on the map the villager reads where it stands.
cat >"$E2E_TMP/walkmap.c" <<'CODE'
#include <stdint.h>
#include <stdio.h>
static uint32_t cell(int blocked, uint32_t kind, uint32_t zone) {
    return (uint32_t)blocked | (kind & 7u) << 1 | (zone & 127u) << 18;
}
int main(int argc, char** argv) {
    if (argc != 2) return 2;
    FILE* f = fopen(argv[1], "wb");
    if (!f) return 1;
    for (int row = 0; row < 256; ++row)
        for (int column = 0; column < 256; ++column) {
            const int pocket = row >= 220 && row <= 224 && column >= 212 && column <= 216;
            const int desk = row >= 210 && row <= 235 && column >= 219 && column <= 243;
            const uint32_t c = desk ? cell(1, 3, 18) : pocket ? cell(0, 2, 0) : cell(1, 2, 0);
            const uint8_t b[4] = {c & 255u, c >> 8 & 255u, c >> 16 & 255u, c >> 24};
            if (fwrite(b, 1, 4, f) != 4) return 1;
        }
    return fclose(f) == 0 ? 0 : 1;
}
CODE
cc -o "$E2E_TMP/walkmap" "$E2E_TMP/walkmap.c" 2>"$E2E_TMP/walkmap.log" || e2e_fail "cannot build the map writer"
"$E2E_TMP/walkmap" "$copy/assets/cmap.dat" || e2e_fail "cannot write the walk map"

# The seeding program lies beside the original executable; it also reads families back.
seeder="${KIV_SEEDER:-$(dirname "$E2E_GAME")/tests/kiv_seed_family}"
family="$XDG_DATA_HOME/KIV/kinhaven2/Kinhaven 21.kiv"
e2e_seed --name Eventby --members 1 --event-due
# read_back NAME: achievement 4's progress in the family file, as the game loads it,
# into $progress.
read_back() {
    "$seeder" --read "$family" >"$E2E_TMP/$1.txt" 2>&1 || e2e_fail "the family file does not load: $(cat "$E2E_TMP/$1.txt")"
    progress="$(sed -n 's/^achievement4 //p' "$E2E_TMP/$1.txt")"
    [ -n "$progress" ] || e2e_fail "no progress of achievement 4 in the family file"
}
read_back seeded
before="$progress"
E2E_GAME="$copy/$(basename "$E2E_GAME")"

e2e_start_xvfb
e2e_start_game
e2e_wait_window 20

# ---- what the screen shows ------------------------------------------------------------
# count FILE X Y W H HEX: pixels of the window rectangle with the colour (a mask's mean,
# much quicker than listing the pixels).
count() {
    local file="$1" x="$2" y="$3" w="$4" h="$5" hex="$6"
    read -r wx wy <<<"$(e2e_window_origin)"
    convert "$file" -crop "${w}x${h}+$((wx + x))+$((wy + y))" +repage -fill black +opaque "#$hex" \
        -fill white -opaque "#$hex" -format "%[fx:round(mean*w*h)]" info: 2>/dev/null || echo 0
}
# The dialog's inside: deep slate for a house event, letter paper for a mail event.
house_pixels() { count "$1" 256 0 512 768 344E68; }
mail_pixels() { count "$1" 256 0 512 768 F5F8FF; }
# The mail indicator's envelope, near the top right corner, is told by its blue.
indicator_pixels() { count "$1" 940 0 70 64 2A5B9A; }
# shot NAME: a screenshot into $E2E_TMP/NAME.png; a busy X server gets a few tries.
shot() {
    local k
    for k in 1 2 3 4 5; do
        import -window root "$E2E_TMP/$1.png" 2>/dev/null && return 0
        sleep 0.3
    done
    e2e_fail "screenshot failed"
}
# dialog_kind FILE: house, mail, or nothing when no dialog is up (a good part of the
# middle of the screen is a dialog's inside).
dialog_kind() {
    if [ "$(house_pixels "$1")" -gt 20000 ]; then echo house
    elif [ "$(mail_pixels "$1")" -gt 20000 ]; then echo mail
    fi
}

e2e_enter_house

# ---- the event comes: a house dialog, or the mail indicator ----------------------------
kind=""
tip_ok="107,189,98"
read -r wx wy <<<"$(e2e_window_origin)"
for i in $(seq 1 40); do
    e2e_game_running || e2e_fail "game ended on its own while waiting for the event"
    shot waiting
    now="$E2E_TMP/waiting.png"
    kind="$(dialog_kind "$now")"
    [ -n "$kind" ] && break
    if [ "$(indicator_pixels "$now")" -gt 20 ]; then kind=indicator; break; fi
    # The first tip's box lies over the indicator: its OK puts it away.
    [ "$(e2e_pixel "$now" $((wx + 511)) $((wy + 108)))" = "$tip_ok" ] && e2e_click 511 108
    sleep 0.5
done
[ -n "$kind" ] || e2e_fail "neither an event dialog nor the mail indicator within 20 s"
e2e_log "the event came as: $kind"

# drag X0 Y0 X1 Y1: a press, a move in small steps and a release, in window pixels.
drag() {
    local x0="$1" y0="$2" x1="$3" y1="$4" steps=10 k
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

if [ "$kind" = indicator ]; then
    # The villager's middle is some 36 pixels above its feet at window (690, 463); the
    # desk begins 40 pixels to the right of the front door.
    drag 690 427 850 427
    for i in $(seq 1 60); do
        e2e_game_running || e2e_fail "game ended on its own while the mail was read"
        shot reading
        kind="$(dialog_kind "$E2E_TMP/reading.png")"
        [ -n "$kind" ] && break
        sleep 0.5
    done
    [ "$kind" = mail ] || e2e_fail "no mail dialog within 30 s of carrying the villager onto the computer (${kind:-nothing})"
fi

# ---- click through the dialog -------------------------------------------------------
# bottom_of FILE HEX: the lowest window row of column 300 (inside the dialog, beside its
# buttons) with the dialog's inside colour.
bottom_of() {
    read -r wx wy <<<"$(e2e_window_origin)"
    convert "$1" -crop "1x768+$((wx + 300))+$wy" +repage txt:- 2>/dev/null |
        grep -i "#$2" | sed -n 's/^0,\([0-9]*\):.*/\1/p' | tail -n 1
}
# The buttons are centred at the foot of the dialog: an answer's two wide buttons, OK
# taking their place once one is chosen, or OK alone. Clicks climb the middle column
# from the dialog's foot until it has gone; a click beside the buttons does nothing.
sleep 1  # the dialog has faded in
inside=344E68
[ "$kind" = mail ] && inside=F5F8FF
shot dialog
foot="$(bottom_of "$E2E_TMP/dialog.png" "$inside")"
[ -n "$foot" ] || e2e_fail "the foot of the $kind dialog was not found"
gone=""
for y in $(seq $((foot - 4)) -8 $((foot - 160))); do
    e2e_game_running || e2e_fail "game ended on its own in the dialog"
    e2e_click 512 "$y"
    sleep 0.3
    shot clicked
    if [ -z "$(dialog_kind "$E2E_TMP/clicked.png")" ]; then gone="$y"; break; fi
done
[ -n "$gone" ] || e2e_fail "the $kind dialog stayed after its buttons were clicked"
e2e_log "the $kind dialog (foot at y $foot) closed after a click at y $gone"

# The house shows again and stays without a dialog.
sleep 2
shot after
[ -z "$(dialog_kind "$E2E_TMP/after.png")" ] || e2e_fail "a dialog came back over the house"

e2e_close_window
e2e_wait_exit 15
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"

read_back saved
after="$progress"
e2e_log "achievement 4's progress: $before before, $after after"
[ "$after" = $((before + 1)) ] || e2e_fail "achievement 4's progress is $after, expected $((before + 1))"
e2e_log "ok: a due island event was shown ($kind), clicked through, and counted in the saved family"
