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

holds() { awk "BEGIN { exit !($1) }"; }

# A picture shows for four seconds, and a loaded machine can take seconds to start a
# process or to take a screenshot. One small X client, started with the game, finds the
# game's window as soon as it shows, watches its middle pixel (read straight from the X
# server every 10 ms), presses the button the moment the second picture is seen, and
# prints each change of what the pixel shows with its time in seconds since the watch
# began and the time of the look before ("red 1.31 1.30": red since 1.31, something else
# at 1.30).
cat >"$E2E_TMP/watch.c" <<'CODE'
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>
static double Now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}
/* JPEG shifts a flat colour a little. */
static const char* Kind(unsigned long p) {
    const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
    if (r > 180 && g < 70 && b < 70) return "red";
    if (b > 180 && r < 70 && g < 70) return "blue";
    if (r < 10 && g < 10 && b < 10) return "black";
    return "other";
}
static int Ignore(Display* d, XErrorEvent* e) { (void)d; (void)e; return 0; }
/* The game's top-level window once it is on the screen, else 0. */
static Window Find(Display* d, const char* title) {
    Window root, parent, *children = NULL, found = 0;
    unsigned int n = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) return 0;
    for (unsigned int k = 0; k < n && !found; ++k) {
        char* name = NULL;
        XWindowAttributes a;
        if (XFetchName(d, children[k], &name) && name && !strcmp(name, title) &&
            XGetWindowAttributes(d, children[k], &a) && a.map_state == IsViewable)
            found = children[k];
        if (name) XFree(name);
    }
    if (children) XFree(children);
    return found;
}
int main(int argc, char** argv) {
    if (argc != 5) return 2;
    Display* d = XOpenDisplay(NULL);
    if (!d) return 1;
    XSetErrorHandler(Ignore);
    const int dx = atoi(argv[2]), dy = atoi(argv[3]);
    const double start = Now(), until = start + atof(argv[4]);
    const char* last = "";
    int clicked = 0, x = 0, y = 0;
    double before = 0;  /* the time of the last look */
    Window w = 0;
    while (Now() < until) {
        const char* kind = "none";
        if (!w && (w = Find(d, argv[1]))) {
            Window child;
            XTranslateCoordinates(d, w, DefaultRootWindow(d), dx, dy, &x, &y, &child);
        }
        if (w) {
            XImage* i = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
            if (!i) return 1;
            kind = Kind(XGetPixel(i, 0, 0));
            XDestroyImage(i);
        }
        const double at = Now() - start;
        if (strcmp(kind, last)) {
            printf("%s %.3f %.3f\n", kind, at, before);
            fflush(stdout);
            last = kind;
        }
        if (!clicked && !strcmp(kind, "blue")) {
            XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
            XTestFakeButtonEvent(d, 1, True, CurrentTime);
            XTestFakeButtonEvent(d, 1, False, CurrentTime);
            XFlush(d);
            clicked = 1;
            printf("click %.3f\n", at);
            fflush(stdout);
        }
        if (clicked && strcmp(kind, "blue") && strcmp(kind, "black")) return 0;
        before = at;
        usleep(10000);
    }
    return 0;
}
CODE
cc -o "$E2E_TMP/watch" "$E2E_TMP/watch.c" -lXtst -lX11 2>"$E2E_TMP/watch.log" ||
    e2e_fail "cannot build the pixel watcher: $(cat "$E2E_TMP/watch.log")"

e2e_start_xvfb
"$E2E_TMP/watch" "Kinhaven 2" 512 384 90 >"$E2E_TMP/watch.txt" &
watcher=$!
e2e_start_game
e2e_wait_window 60
wait "$watcher" || e2e_fail "the pixel watcher failed"
e2e_log "what the middle of the window showed: $(cut -d' ' -f1,2 "$E2E_TMP/watch.txt" | tr '\n' ' ')"

# The first and last sight of each kind, in seconds.
first_seen() { awk -v k="$1" '$1 == k { print $2; exit }' "$E2E_TMP/watch.txt"; }
# A kind's last sight: the look before the next change.
last_seen() { awk -v k="$1" 'prev == k { print $3; exit } { prev = $1 }' "$E2E_TMP/watch.txt"; }
red="$(first_seen red)"; blue="$(first_seen blue)"; click="$(first_seen click)"
loading="$(first_seen other)"
[ -n "$red" ] || e2e_fail "the first splash picture never showed"
[ -n "$blue" ] || e2e_fail "the second splash picture never showed"
# Until the first picture the window may be blank; from it on, no black until the click.
awk -v r="$red" -v b="$blue" '$1 != "red" && $1 != "blue" && $2 > r && $2 < b { bad = 1 } END { exit bad }' \
    "$E2E_TMP/watch.txt" || e2e_fail "between the pictures came something else"
red_last="$(last_seen red)"
# Each picture is set up for more than three seconds; the frame that first draws it may
# come a little late on a loaded machine.
shown="$(awk -v a="$red" -v b="$blue" 'BEGIN { printf "%.2f", b - a }')"
holds "$shown > 2.5 && $shown < 6" || e2e_fail "the first picture stayed ${shown}s, not about four"
[ -n "$loading" ] || e2e_fail "the loading screen did not come after a click on the second picture"
# Left alone, the second picture stays more than three seconds from the moment it was set
# up, which was after the first picture's last sight less a frame: the loading screen seen
# within 2.5 s of that can only come from the click.
skipped="$(awk -v a="$red_last" -v b="$loading" 'BEGIN { printf "%.2f", b - a }')"
holds "$skipped < 2.5" ||
    e2e_fail "the loading screen came ${skipped}s after the first picture (clicked at $click s): the click did not skip the second"

e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
e2e_log "ok: two splash pictures in turn (the first ${shown}s), a click skips to loading (${skipped}s after the first picture)"
