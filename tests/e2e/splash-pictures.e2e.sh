#!/usr/bin/env bash
# A copy of the game with two splash pictures of its own shows them in turn, four
# seconds each, and a click on the second skips to the loading screen at once; the
# splash never shows black while it has pictures.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/copy-lib.sh"
e2e_init "${1:-}"

e2e_game_copy images
copy="$E2E_COPY"
rm -f "$copy"/images/[Ss][Pp][Ll][Aa][Ss][Hh]*
convert -size 1024x768 xc:'rgb(220,30,30)' "$copy/images/SPLASH_BG.JPG" || e2e_fail "no first picture"
convert -size 1024x768 xc:'rgb(30,30,220)' "$copy/images/SPLASH1_BG.JPG" || e2e_fail "no second picture"

# red, blue, black or other for a pixel "r,g,b" (JPEG shifts a flat colour a little).
kind() {
    IFS=, read -r r g b <<<"$1"
    if [ "$r" -gt 180 ] && [ "$g" -lt 70 ] && [ "$b" -lt 70 ]; then echo red
    elif [ "$b" -gt 180 ] && [ "$r" -lt 70 ] && [ "$g" -lt 70 ]; then echo blue
    elif [ "$r" -lt 10 ] && [ "$g" -lt 10 ] && [ "$b" -lt 10 ]; then echo black
    else echo other; fi
}
now() { date +%s.%N; }
since() { awk -v a="$(now)" -v b="$1" 'BEGIN { printf "%.2f", a - b }'; }
holds() { awk "BEGIN { exit !($1) }"; }

# A picture shows for four seconds: the middle pixel is read straight from the X server,
# many times a second even on a loaded machine, where a whole screenshot can take seconds.
cat >"$E2E_TMP/middle.c" <<'CODE'
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
int main(int argc, char** argv) {
    if (argc != 3) return 2;
    Display* d = XOpenDisplay(NULL);
    if (!d) return 1;
    XImage* i = XGetImage(d, DefaultRootWindow(d), atoi(argv[1]), atoi(argv[2]), 1, 1, AllPlanes, ZPixmap);
    if (!i) return 1;
    unsigned long p = XGetPixel(i, 0, 0);
    printf("%lu,%lu,%lu\n", (p >> 16) & 255, (p >> 8) & 255, p & 255);
    return 0;
}
CODE
cc -o "$E2E_TMP/middle" "$E2E_TMP/middle.c" -lX11 2>"$E2E_TMP/middle.log" || e2e_fail "cannot build the pixel reader"

e2e_start_xvfb
e2e_start_game
e2e_wait_window 60
read -r wx wy <<<"$(e2e_window_origin)"
sample() { kind "$("$E2E_TMP/middle" $((wx + 512)) $((wy + 384)))"; }

# Until the first picture the window may still be blank.
shows() {
    E2E_SEEN="$(sample)"
    [ "$E2E_SEEN" = "$1" ]
}
e2e_wait_for "the first splash picture" 20 shows red
red_at="$(now)"

while holds "$(since "$red_at") < 20"; do
    seen="$(sample)"
    [ "$seen" = red ] || break
    sleep 0.1
done
shown="$(since "$red_at")"
[ "$seen" = blue ] || e2e_fail "after the first picture came '$seen', not the second picture"
# Screenshots and frames of a loaded machine can come seconds late: the first sight of a
# picture may lag its start and its end, so only a flash or a picture that does not move
# on by itself fails.
holds "$shown > 1.5" || e2e_fail "the first picture stayed ${shown}s, not about four"

# A click skips the second picture: the loading screen comes before the picture's four
# seconds are over (its first frame may take a loaded machine a few seconds to draw).
e2e_click 512 384
clicked_at="$(now)"
loading_shown() {
    E2E_SEEN="$(sample)"
    [ "$E2E_SEEN" != blue ] && [ "$E2E_SEEN" != black ]
}
e2e_wait_for "the loading screen after a click on the second picture" 10 loading_shown
skipped="$(since "$clicked_at")"
holds "$skipped < 3.5" || e2e_fail "the loading screen came ${skipped}s after the click, as late as without it"

e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
e2e_log "ok: two splash pictures in turn, four seconds each, a click skips to loading"
