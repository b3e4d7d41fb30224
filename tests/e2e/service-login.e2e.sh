#!/usr/bin/env bash
# With ServiceHost in kiv.ini pointing at a stand-in game service on loopback, a start
# logs in once with the id kept in wc.dat and the platform word PC, and keeps the id
# that the service hands back. A second start against a service that never answers
# still closes at once and cleanly.
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}"

standin="$(dirname "$E2E_GAME")/tests/kiv_stand_in_service"
[ -x "$standin" ] || e2e_fail "no stand-in service program at $standin"
STANDIN_PID=""
stop_standin() {
    if [ -n "$STANDIN_PID" ]; then
        kill "$STANDIN_PID" 2>/dev/null
        wait "$STANDIN_PID" 2>/dev/null
        STANDIN_PID=""
    fi
}
trap 'stop_standin; e2e_cleanup' EXIT

# start_standin ARGS...: runs the stand-in; its ServiceHost goes into kiv.ini beside a
# private copy of the game (kiv.ini is read from the executable's folder).
start_standin() {
    coproc STANDIN { exec "$standin" --log "$E2E_TMP/requests.log" "$@"; }
    STANDIN_PID=$STANDIN_PID
    local host=""
    read -r -t 10 host <&"${STANDIN[0]}" || e2e_fail "the stand-in service did not start"
    printf '[kiv]\nServiceHost=%s\n' "$host" >"$E2E_TMP/game/kiv.ini"
    e2e_log "stand-in service at $host"
}

mkdir -p "$E2E_TMP/game"
cp "$E2E_GAME" "$E2E_TMP/game/kinhaven2"
ln -s "$(dirname "$E2E_GAME")/images" "$E2E_TMP/game/images"
E2E_GAME="$E2E_TMP/game/kinhaven2"

userdir="$XDG_DATA_HOME/KIV/kinhaven2"
mkdir -p "$userdir"
chmod 700 "$userdir"
printf 'e2e-client-1' >"$userdir/wc.dat"

e2e_start_xvfb
start_standin --reply 'login.php={"session_id":"e2e-session","id":"e2e-client-2"}'
e2e_start_game
e2e_wait_window 20
for _ in $(seq 1 100); do
    [ "$(cat "$userdir/wc.dat")" = "e2e-client-2" ] && break
    sleep 0.1
done
[ "$(cat "$userdir/wc.dat")" = "e2e-client-2" ] || e2e_fail "wc.dat holds '$(cat "$userdir/wc.dat")', not the id the service gave"
expected="GET /game_backend/login.php?id=e2e-client-1&platform=PC HTTP/1.1"
[ "$(cat "$E2E_TMP/requests.log")" = "$expected" ] || e2e_fail "the service saw: $(cat "$E2E_TMP/requests.log")"
[ "$(stat -c %a "$userdir/wc.dat")" = "600" ] || e2e_fail "wc.dat is not private"
e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
grep -q 'e2e-session' "$E2E_TMP/game.out" "$E2E_TMP/game.err" && e2e_fail "the session id was printed"
stop_standin

rm -f "$E2E_TMP/requests.log"
start_standin --hang ''
e2e_start_game
e2e_wait_window 20
for _ in $(seq 1 100); do
    [ -s "$E2E_TMP/requests.log" ] && break
    sleep 0.1
done
[ -s "$E2E_TMP/requests.log" ] || e2e_fail "the second start sent no login"
e2e_close_window
e2e_wait_exit 5
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC while its login hung"
e2e_log "ok: login with wc.dat's id, the service's id kept privately, clean exit with a hanging service"
