#!/usr/bin/env bash
# With ServiceHost in kiv.ini pointing at a stand-in game service on loopback, a start
# logs in once with the id kept in wc.dat and the platform word PC, and keeps the id
# that the service hands back. A second start against a service that never answers
# still closes at once and cleanly.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/copy-lib.sh"
e2e_init "${1:-}"


# kiv.ini is read from the executable's folder.
e2e_game_copy

userdir="$XDG_DATA_HOME/KIV/kinhaven2"
mkdir -p "$userdir"
chmod 700 "$userdir"
printf 'e2e-client-1' >"$userdir/wc.dat"

e2e_start_xvfb
e2e_start_standin --reply 'login.php={"session_id":"e2e-session","id":"e2e-client-2"}'
e2e_start_game
e2e_wait_window 60
id_kept() {
    E2E_SEEN="wc.dat holds '$(cat "$userdir/wc.dat")'"
    [ "$(cat "$userdir/wc.dat")" = "e2e-client-2" ]
}
e2e_wait_for "the id the service gave in wc.dat" 15 id_kept
expected="GET /game_backend/login.php?id=e2e-client-1&platform=PC HTTP/1.1"
[ "$(cat "$E2E_TMP/requests.log")" = "$expected" ] || e2e_fail "the service saw: $(cat "$E2E_TMP/requests.log")"
[ "$(stat -c %a "$userdir/wc.dat")" = "600" ] || e2e_fail "wc.dat is not private"
e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
grep -q 'e2e-session' "$E2E_TMP/game.out" "$E2E_TMP/game.err" && e2e_fail "the session id was printed"
e2e_stop_standin

rm -f "$E2E_TMP/requests.log"
e2e_start_standin --hang ''
e2e_start_game
e2e_wait_window 60
e2e_wait_file "$E2E_TMP/requests.log" 15 "the second start's login at the service"
e2e_close_window
e2e_wait_exit 5
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC while its login hung"
e2e_log "ok: login with wc.dat's id, the service's id kept privately, clean exit with a hanging service"
