#!/usr/bin/env bash
# While the game runs, a second start opens no window of its own (no window but the
# game's is mapped meanwhile), brings the running game's window to the front (over a
# window that covered it, and back from being unmapped as when minimised) and exits with
# 0 without staying on (a start still running after 20 s fails); the first game keeps
# running and takes input. The lock guards the user folder whatever $XDG_RUNTIME_DIR
# says: a start without one (an ssh or su shell) meets the game started with one. A start
# on the same folder from another X display, where another program's window has the same
# id as the game's, leaves that window unmapped, says the folder is in use, by which
# process and on which display, and ends with 1.
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}"
e2e_start_xvfb
e2e_start_game
e2e_wait_window 60
read -r wx wy <<<"$(e2e_window_origin)"
e2e_wait_top "the menu" 60 theMenuScene

# A plain white window over the game, as another program's window would be. It also
# notes every window mapped on the screen after it, one id a line.
cat >"$E2E_TMP/cover.c" <<'CEOF'
#include <X11/Xlib.h>
#include <stdio.h>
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
    XSelectInput(d, RootWindow(d, s), SubstructureNotifyMask);
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);  /* ends with the X server */
        if (e.type == MapNotify) {
            printf("%lu\n", (unsigned long)e.xmap.window);
            fflush(stdout);
        }
    }
}
CEOF
cc -o "$E2E_TMP/cover" "$E2E_TMP/cover.c" -lX11 2>"$E2E_TMP/cover.log" || e2e_fail "cannot build the cover window"
"$E2E_TMP/cover" "$wx" "$wy" 1024 768 >"$E2E_TMP/mapped.txt" &
cover_pid=$!
covered() { e2e_shot_pixel_is "$1" 20 20 "255,255,255"; }
e2e_wait_shot "the cover window over the game" 10 covered

# start_second NAME [ENV...]: runs a second game to its end, with the environment
# changes given (as env takes them); its exit code goes to second_rc.
start_second() {
    local name="$1"
    shift
    second_rc=0
    (cd "$E2E_TMP" && timeout 20 env "$@" "$E2E_GAME" >"$E2E_TMP/$name.out" 2>"$E2E_TMP/$name.err") || second_rc=$?
    set -- "$name"
    [ "$second_rc" -ne 124 ] || e2e_fail "the $1 start was still running after 20 s"
    [ "$second_rc" -eq 0 ] || e2e_fail "second start exited with $second_rc"
    e2e_game_running || e2e_fail "the first game ended when the second started"
    local windows
    windows="$(xdotool search --name '^Kinhaven 2$' 2>/dev/null | wc -l)"
    [ "$windows" -eq 1 ] || e2e_fail "$windows windows named 'Kinhaven 2' after the second start"
    local other
    other="$(grep -v -x "$E2E_WINDOW" "$E2E_TMP/mapped.txt" | head -n 1)"
    [ -z "$other" ] || e2e_fail "a window ($other, '$(xdotool getwindowname "$other" 2>/dev/null)') was mapped during the $1 start"
}
# takes_input: the first game goes on taking input, a pointer move to a bare corner of
# the menu (each time another pixel, so that it is a move).
corner=990
takes_input() {
    corner=$((corner + 1))
    e2e_move "$corner" 700
}

start_second second
uncovered() { ! covered "$1"; }
e2e_wait_shot "the game window raised over the cover" 10 uncovered
takes_input

xdotool windowunmap --sync "$E2E_WINDOW" || e2e_fail "could not unmap the game window"
start_second third -u XDG_RUNTIME_DIR
viewable() {
    local state
    state="$(xwininfo -id "$E2E_WINDOW" | awk '/Map State:/ {print $3}')"
    E2E_SEEN="map state $state"
    [ "$state" = "IsViewable" ]
}
e2e_wait_for "the unmapped game window to be restored" 10 viewable
takes_input
kill "$cover_pid" 2>/dev/null
wait "$cover_pid" 2>/dev/null

# Another display, where the running game's window is not, but where another program's
# window has the same id: the start must leave that window alone.
: >"$E2E_TMP/other-display"
setsid Xvfb -displayfd 3 -noreset -screen 0 640x480x24 -nolisten tcp 3>"$E2E_TMP/other-display" \
    >"$E2E_TMP/other-xvfb.log" 2>&1 &
other_xvfb=$!
e2e_on_exit "kill $other_xvfb 2>/dev/null"
other_up() { [ -n "$(head -n 1 "$E2E_TMP/other-display")" ] && DISPLAY=":$(head -n 1 "$E2E_TMP/other-display")" xdpyinfo >/dev/null 2>&1; }
e2e_wait_for "another X server" 10 other_up
other=":$(head -n 1 "$E2E_TMP/other-display")"
e2e_build_tool same_id "the window maker" "$E2E_LIB_DIR/samewindowid.c" -lX11
DISPLAY="$other" "$same_id" "$E2E_WINDOW" >"$E2E_TMP/same-id.out" 2>"$E2E_TMP/same-id.err" &
same_ready() { E2E_SEEN="$(cat "$E2E_TMP/same-id.err")"; grep -qx ready "$E2E_TMP/same-id.out"; }
e2e_wait_for "a window with the game's id ($E2E_WINDOW) on $other" 10 same_ready
other_map_state() { DISPLAY="$other" xwininfo -id "$E2E_WINDOW" | awk '/Map State:/ {print $3}'; }
[ "$(other_map_state)" = "IsUnMapped" ] || e2e_fail "the other program's window is $(other_map_state) before the start"
elsewhere_rc=0
(cd "$E2E_TMP" && DISPLAY="$other" timeout 20 "$E2E_GAME" >"$E2E_TMP/elsewhere.out" \
    2>"$E2E_TMP/elsewhere.err") || elsewhere_rc=$?
[ "$(other_map_state)" = "IsUnMapped" ] ||
    e2e_fail "a start on $other mapped the other program's window with the game's id ($(other_map_state)); it exited with $elsewhere_rc"
[ "$elsewhere_rc" -eq 1 ] || e2e_fail "a start on another display exited with $elsewhere_rc, expected 1"
expected="Kinhaven 2 cannot start: its user folder $XDG_DATA_HOME/KIV/kinhaven2 is in use by another game (process $E2E_GAME_PID), whose window is on another display ($DISPLAY)."
[ "$(cat "$E2E_TMP/elsewhere.err")" = "$expected" ] ||
    e2e_fail "a start on another display said: $(head -c 400 "$E2E_TMP/elsewhere.err")"
e2e_game_running || e2e_fail "the first game ended when a start on another display met it"
kill "$other_xvfb" 2>/dev/null
wait "$other_xvfb" 2>/dev/null

e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC after the window was closed"
e2e_log "ok: second starts (one without \$XDG_RUNTIME_DIR) exit 0 and raise the running window; one on another display leaves a window with the same id alone, says who holds the folder and exits 1"
