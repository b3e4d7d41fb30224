#!/usr/bin/env bash
# Without an X display the game says why on stderr, in its one line, and exits with 1;
# it touches nothing on the way: no user folder, no log and no single-instance lock (a
# start that cannot show a window must never hold the lock, or a later start would give
# way to a game that is not there). Both ways of having no display: DISPLAY unset, and
# DISPLAY naming a server that does not answer.
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}"
expected="Kinhaven 2 needs a graphical display (X11); none was found: "

# A display number with no server behind it: its socket and lock are missing.
absent=""
for n in $(seq 900 999); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { absent=":$n"; break; }
done
[ -n "$absent" ] || e2e_fail "no free display number to stand for a missing server"

# run_without DISPLAY-VALUE: starts the game on that display ("" unsets it) and judges
# the exit code, stderr and the folders it may not touch.
run_without() {
    local display="$1" rc=0 lines touched
    rm -rf "$HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
    mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    if [ -n "$display" ]; then export DISPLAY="$display"; else unset DISPLAY; fi
    (cd "$E2E_TMP" && timeout 20 "$E2E_GAME" >"$E2E_TMP/game.out" 2>"$E2E_TMP/game.err") || rc=$?
    [ "$rc" -ne 124 ] || e2e_fail "game kept running with DISPLAY '${display}'"
    [ "$rc" -eq 1 ] || e2e_fail "game exited with $rc with DISPLAY '${display}', not 1"
    lines="$(wc -l <"$E2E_TMP/game.err")"
    [ "$lines" -eq 1 ] && [[ "$(cat "$E2E_TMP/game.err")" == "$expected"?* ]] ||
        e2e_fail "stderr with DISPLAY '${display}' is not the one explaining line: $(head -c 400 "$E2E_TMP/game.err")"
    touched="$(cd "$E2E_TMP" && find home data run -mindepth 1 2>/dev/null | head -n 5)"
    [ -z "$touched" ] || e2e_fail "a start without a display wrote (DISPLAY '${display}'): $touched"
    e2e_log "DISPLAY '${display}': exit 1, $(cat "$E2E_TMP/game.err")"
}
run_without ""
run_without "$absent"
e2e_log "ok: no display, unset or absent: exit 1, the one explaining line, nothing written"
