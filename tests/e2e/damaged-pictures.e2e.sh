#!/usr/bin/env bash
# A picture damaged by one flipped bit, so that a chunk claims half a gigabyte, in place
# of a menu button and of the shadow under each villager in the house, and JPEGs made from
# the game's own: the menu's background with one flipped bit of its scan data, on which
# libjpeg warns of corrupt data (taken, it would show wrong pixels as whole); the loading
# screen's with its frame header behind a stray FF 00, where libjpeg reads a frame of
# 16000 x 33000 (taken, the game would hold 2 GB for it); and a house ground picture that
# is a whole, sound JPEG of 16000 x 33000 (one grey, 8 MB), refused for its size alone.
# The menu comes up showing the stand-in's magenta (over 200 pixels), and so does the
# house (over 6,500 once the ground at the front door is drawn); the game's peak memory
# stays below 1 GB by the menu and in the house; it ends with 0 when its window is closed,
# and its log names each of the five pictures exactly once as unreadable. No step waits
# long: a decoder that loops for ever would leave the loading screen or the house undrawn.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/copy-lib.sh"
source "$(dirname "$0")/pages-lib.sh"
e2e_init "${1:-}"
DAMAGED="$(cd "$(dirname "$0")/../.." && pwd)/fuzz/corpus/image/hang-trns-length.png"
[ -f "$DAMAGED" ] || e2e_fail "no damaged picture at $DAMAGED"
e2e_game_copy images
cp "$DAMAGED" "$E2E_COPY/images/btn_greenlong.png"
cp "$DAMAGED" "$E2E_COPY/images/peep_shadow1.png"
e2e_build_tool JPEGDAMAGE "the JPEG damager" "$E2E_LIB_DIR/jpegdamage.c" -ljpeg
flipped="$("$JPEGDAMAGE" flip "$E2E_COPY/images/kh2_boxshot.jpg" "$E2E_TMP/boxshot.jpg")" ||
    e2e_fail "no flipped bit of kh2_boxshot.jpg makes libjpeg warn"
e2e_log "kh2_boxshot.jpg: $flipped"
"$JPEGDAMAGE" huge "$E2E_COPY/images/loading.jpg" "$E2E_TMP/loading.jpg" >/dev/null ||
    e2e_fail "could not make the huge-frame loading.jpg"
# The ground picture at the front door, in view when the house opens; it is read while
# the menu shows or as the house opens.
"$JPEGDAMAGE" giant "$E2E_COPY/images/MapX3Y3.jpg" "$E2E_TMP/ground.jpg" ||
    e2e_fail "could not make the 16000 x 33000 MapX3Y3.jpg"
mv -f "$E2E_TMP/boxshot.jpg" "$E2E_COPY/images/kh2_boxshot.jpg"
mv -f "$E2E_TMP/ground.jpg" "$E2E_COPY/images/MapX3Y3.jpg"
mv -f "$E2E_TMP/loading.jpg" "$E2E_COPY/images/loading.jpg"
# The villagers choose nothing by themselves: they wait at the front door, in view with
# their shadows, and bring no tip of their own (a work shift's) after the first visit's.
e2e_seed --name Harrow --balance 2500 --members 3 --idle
e2e_start_xvfb
e2e_start_game
e2e_wait_window 60

# The stand-in is a checkerboard of magenta and dark grey. Its magenta is counted within a
# quarter of the colour's range (nothing else the game draws comes so near), so that a
# veil over the view (a spell a letter brings, the dusk) does not hide it.
STANDIN_HEX=FF00FF
standin_count() {
    local wx wy
    read -r wx wy <<<"$(e2e_window_origin)"
    convert "$1" -crop "1024x768+$wx+$wy" +repage -fill black -opaque white -fuzz 25% -fill white \
        -opaque "#$STANDIN_HEX" -fuzz 0 -fill black +opaque white -format '%[fx:round(mean*w*h)]' info:
}
standin_shown() {
    local count
    count="$(standin_count "$1")"
    E2E_SEEN="$count stand-in pixels"
    [ "$count" -gt 200 ]
}

e2e_wait_menu 10
e2e_wait_shot "the menu with a stand-in button" 5 standin_shown
cp "$E2E_SHOT" "$E2E_TMP/menu.png"
e2e_log "menu: $E2E_SEEN"
# Normally about a tenth of this; a frame of 16000 x 33000 would take 2 GB.
peak_below() {
    local peak
    peak="$(awk '/^VmHWM:/ {print int($2 / 1024)}' "/proc/$E2E_GAME_PID/status")"
    [ -n "$peak" ] && [ "$peak" -lt 1024 ] || e2e_fail "the game took ${peak:-?} MB at its peak by $1"
    e2e_log "peak memory by $1: $peak MB"
}
peak_below "the menu"

e2e_click "$E2E_PLAY_X" "$E2E_PLAY_Y"
e2e_menu_gone 10
e2e_wait_house 10
e2e_close_tip
e2e_wait_shot "the house with stand-in shadows" 10 standin_shown
cp "$E2E_SHOT" "$E2E_TMP/house.png"
e2e_log "house: $E2E_SEEN"
# The ground at the front door is drawn, its stand-in beside the shadows' (these about
# 4000 pixels, with it about 9000): its picture was read by now.
ground_standin() {
    local count
    count="$(standin_count "$1")"
    E2E_SEEN="$count stand-in pixels"
    [ "$count" -gt 6500 ]
}
e2e_wait_shot "the house with the ground's stand-in" 10 ground_standin
peak_below "the house"

e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
for picture in btn_greenlong.png peep_shadow1.png kh2_boxshot.jpg loading.jpg MapX3Y3.jpg; do
    lines="$(cat "$XDG_DATA_HOME"/KIV/*/kivLog.txt | grep -cF "Unreadable Graphic -> $picture")"
    [ "$lines" -eq 1 ] || e2e_fail "the log names $picture $lines times, expected once"
    e2e_log "log: $(grep -hF "Unreadable Graphic -> $picture" "$XDG_DATA_HOME"/KIV/*/kivLog.txt)"
done
e2e_log "ok: the menu and the house come up with stand-ins; each damaged picture (PNG and JPEG) logged once; exit 0"
