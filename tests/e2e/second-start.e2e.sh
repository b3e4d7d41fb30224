#!/usr/bin/env bash
# While the game runs, a second start opens no window of its own, brings the running
# game's window to the front (over a window that covered it, and back from being
# unmapped as when minimised) and exits with 0 at once; the first game keeps running.
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}"
e2e_start_xvfb
e2e_start_game
e2e_wait_window 60
read -r wx wy <<<"$(e2e_window_origin)"
# The game is running its frames once the splash has written the settings.
e2e_wait_file "$XDG_DATA_HOME/KIV/kinhaven2/Kinhaven 20.kiv" 20 "the settings written by the splash"

# A plain white window over the game, as another program's window would be.
cat >"$E2E_TMP/cover.c" <<'CEOF'
#include <X11/Xlib.h>
#include <stdlib.h>
int main(int argc, char** argv) {
    if (argc != 5) return 2;
    Display* d = XOpenDisplay(NULL);
    if (!d) return 2;
    int s = DefaultScreen(d);
    Window w = XCreateSimpleWindow(d, RootWindow(d, s), atoi(argv[1]), atoi(argv[2]), atoi(argv[3]),
                                   atoi(argv[4]), 0, 0, WhitePixel(d, s));
    XMapRaised(d, w);
    XSync(d, False);
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);  /* ends with the X server */
    }
}
CEOF
cc -o "$E2E_TMP/cover" "$E2E_TMP/cover.c" -lX11 2>"$E2E_TMP/cover.log" || e2e_fail "cannot build the cover window"
"$E2E_TMP/cover" "$wx" "$wy" 1024 768 &
cover_pid=$!
covered() { e2e_shot_pixel_is "$1" 20 20 "255,255,255"; }
e2e_wait_shot "the cover window over the game" 10 covered

# start_second NAME: runs a second game to its end; its exit code goes to second_rc.
start_second() {
    local began=$SECONDS
    second_rc=0
    (cd "$E2E_TMP" && timeout 20 "$E2E_GAME" >"$E2E_TMP/$1.out" 2>"$E2E_TMP/$1.err") || second_rc=$?
    [ "$second_rc" -eq 0 ] || e2e_fail "second start exited with $second_rc"
    [ $((SECONDS - began)) -le 5 ] || e2e_fail "second start took $((SECONDS - began)) s"
    e2e_game_running || e2e_fail "the first game ended when the second started"
    local windows
    windows="$(xdotool search --name '^Kinhaven 2$' 2>/dev/null | wc -l)"
    [ "$windows" -eq 1 ] || e2e_fail "$windows windows named 'Kinhaven 2' after the second start"
}

start_second second
uncovered() { ! covered "$1"; }
e2e_wait_shot "the game window raised over the cover" 10 uncovered
kill "$cover_pid" 2>/dev/null
wait "$cover_pid" 2>/dev/null

xdotool windowunmap --sync "$E2E_WINDOW" || e2e_fail "could not unmap the game window"
start_second third
viewable() {
    local state
    state="$(xwininfo -id "$E2E_WINDOW" | awk '/Map State:/ {print $3}')"
    E2E_SEEN="map state $state"
    [ "$state" = "IsViewable" ]
}
e2e_wait_for "the unmapped game window to be restored" 10 viewable

e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC after the window was closed"
e2e_log "ok: second starts exit 0 and raise the running window"
