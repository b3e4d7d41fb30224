#!/usr/bin/env bash
# The log keeps its last lines: each reaches the file when it is written. The splash's
# line (no movie control, pictures only) is written as the splash opens; the next line
# comes only once loading is over. A kill -9 while the splash shows leaves that line in
# the log, whole, as its last line.
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}"
log="$XDG_DATA_HOME/KIV/kinhaven2/kivLog.txt"
line="No Flash control is available; the splash shows its pictures only"
e2e_start_xvfb
e2e_start_game
e2e_wait_window 60
e2e_wait_screen "the splash" 20 theSplashScene
kill -KILL "$E2E_GAME_PID"
wait "$E2E_GAME_PID" 2>/dev/null
E2E_GAME_PID=""
[ -f "$log" ] || e2e_fail "no log at $log"
last="$(tail -n 1 "$log")"
if ! grep -qF -- ": $line" "$log"; then
    cp "$log" "$E2E_TMP/kivLog-at-kill.txt"
    e2e_fail "the splash's line is not in the log after kill -9 (the log holds $(wc -c <"$log") bytes, last line: '$last')"
fi
# Later lines, should the kill have come after loading, follow it whole.
[ "$(tail -c 1 "$log" | od -An -c | tr -d ' ')" = '\n' ] || e2e_fail "the log ends inside a line: '$last'"
grep -qF "Loading screen:" "$log" || [ "${last#*: }" = "$line" ] ||
    e2e_fail "the log's last line is not the splash's: '$last'"
e2e_log "ok: the line written before kill -9 is in the log"
