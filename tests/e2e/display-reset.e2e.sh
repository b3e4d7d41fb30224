#!/usr/bin/env bash
# On an X server that resets when its last client leaves (a bare Xvfb, started without
# -noreset), SDL's probe of the display is that last client: the server resets as the
# probe leaves, and the real open a moment later may land in the reset. Every start of
# the game must still open its window. A large screen makes each reset slow, so that
# without the game's second try several of these starts fail. The race is narrow, so one
# start more meets the reset for certain: a relay to a server of its own drops the
# game's second connection, its real open after SDL's probe, as a server that resets
# under it does, and then refuses every connection for a while, as the server does
# until its reset is over. The game's own connection must outlast that by trying again,
# it must go to the display it was given (through the relay, held across SDL's second
# open), and the window must still come.
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}"

STARTS=10
: >"$E2E_TMP/xvfb-display"
setsid Xvfb -displayfd 3 -screen 0 8000x8000x24 -nolisten tcp 3>"$E2E_TMP/xvfb-display" >"$E2E_TMP/xvfb.log" 2>&1 &
E2E_XVFB_PID=$!
for i in $(seq 1 100); do
    n="$(head -n 1 "$E2E_TMP/xvfb-display")"
    [ -n "$n" ] && break
    sleep 0.1
done
[ -n "$n" ] || e2e_fail "the bare Xvfb did not start: $(tail -n 3 "$E2E_TMP/xvfb.log")"
export DISPLAY=":$n"
e2e_log "bare Xvfb on $DISPLAY"

for start in $(seq 1 "$STARTS"); do
    e2e_start_game
    e2e_wait_window 30
    # Only the window was wanted: the game is ended at once, and with it the server's
    # last client, so that the next start meets a server that has just reset.
    kill -KILL "$E2E_GAME_PID"
    wait "$E2E_GAME_PID" 2>/dev/null
    E2E_GAME_PID=""
    E2E_WINDOW=""
done
kill "$E2E_XVFB_PID" 2>/dev/null
wait "$E2E_XVFB_PID" 2>/dev/null
E2E_XVFB_PID=""
e2e_start_xvfb
e2e_build_tool relay "the resetting relay" "$E2E_LIB_DIR/resetrelay.c"
# The reset lasts 300 ms and refuses at least the game's next two tries, well within the
# second or so that the game's own connection keeps trying.
"$relay" "/tmp/.X11-unix/X${DISPLAY#:}" "$E2E_TMP/relay-display" 300 2 2 2>"$E2E_TMP/relay.log" &
relay_pid=$!
e2e_on_exit "kill $relay_pid 2>/dev/null"
for i in $(seq 1 200); do
    [ -s "$E2E_TMP/relay-display" ] || ! kill -0 "$relay_pid" 2>/dev/null && break
    sleep 0.1
done
[ -s "$E2E_TMP/relay-display" ] || e2e_fail "the relay does not listen: $(tail -n 3 "$E2E_TMP/relay.log")"
DISPLAY="127.0.0.1:$(cat "$E2E_TMP/relay-display")" e2e_start_game
e2e_wait_for "the window of a start whose real open met a reset" 30 e2e_window_found
grep -qx "dropped connection 2" "$E2E_TMP/relay.log" || e2e_fail "the relay dropped no open of the game's: $(cat "$E2E_TMP/relay.log")"
# The first connection the relay let through after the reset is the game's own: it is
# held while SDL opens again, its probe and its real open, so it ends only after both
# of those came through. Were the game's own connection to go elsewhere, the first one
# through would be SDL's probe, which ends before the real open.
held=""
first_through_ended() {
    held="$(awk '
        /^dropped connection 2$/ { reset = 1; next }
        !reset { next }
        /^relayed/ && !first { first = $3; next }
        /^relayed/ { later++ }
        /^closed/ && first && $3 == first { print later + 0; exit }
    ' "$E2E_TMP/relay.log")"
    E2E_SEEN="$(tr '\n' ' ' <"$E2E_TMP/relay.log")"
    [ -n "$held" ]
}
e2e_wait_for "the end of the first connection through the relay after the reset" 10 first_through_ended
[ "$held" -ge 2 ] || e2e_fail "the game's own connection did not come through the relay and stay across SDL's open: $(cat "$E2E_TMP/relay.log")"
e2e_log "ok: $STARTS starts on a server that resets opened their windows, and so did one whose real open met the reset"
