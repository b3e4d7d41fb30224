#!/usr/bin/env bash
# With ServiceHost in kiv.ini pointing at a stand-in game service on loopback, a start
# logs in once with the id kept in wc.dat and the platform word PC, keeps the id that
# the service hands back (wc.dat holds exactly that text, privately, with no line break)
# and the session (the menu's news fetch carries it); the next start logs in with the
# kept id. A start against a service that never answers still closes at once and
# cleanly.
# Outcomes proved: the first login carries wc.dat's id and the platform word, once; the
# service's new id replaces wc.dat's exactly, privately; the session reaches the news
# fetch and nowhere else (not standard output or error, not the first run's kivLog.txt,
# no file of the user folder); the next start logs in with the kept id; a hanging
# service does not hold up the exit.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/copy-lib.sh"
e2e_init "${1:-}"

# kiv.ini is read from the executable's folder.
e2e_game_copy

userdir="$XDG_DATA_HOME/KIV/kinhaven2"
mkdir -p "$userdir"
chmod 700 "$userdir"
printf 'e2e-client-1' >"$userdir/wc.dat"
# logins: the login requests the service saw, one a line.
logins() { grep '/game_backend/login.php' "$E2E_TMP/requests.log" 2>/dev/null; }

e2e_start_xvfb
e2e_start_standin --reply 'login.php={"session_id":"e2e-session","id":"e2e-client-2"}'
e2e_start_game
e2e_wait_window 60
# The menu fetches the news only once the login has taken: the fetch proves the session.
fetched() { grep -q '/game_backend/message.php?session=e2e-session&game=KH2 ' "$E2E_TMP/requests.log" 2>/dev/null; }
e2e_wait_for "the menu's news fetch with the login's session" 60 fetched
expected="GET /game_backend/login.php?id=e2e-client-1&platform=PC HTTP/1.1"
[ "$(logins)" = "$expected" ] || e2e_fail "the service saw the logins: $(logins | tr '\n' ';'), expected one: $expected"
printf 'e2e-client-2' | cmp -s - "$userdir/wc.dat" ||
    e2e_fail "wc.dat holds '$(od -c "$userdir/wc.dat" | head -n 2 | tr -s ' ')', not the id the service gave (e2e-client-2, no line break)"
[ "$(stat -c %a "$userdir/wc.dat")" = "600" ] || e2e_fail "wc.dat is not private"
e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
grep -q 'e2e-session' "$E2E_TMP/game.out" "$E2E_TMP/game.err" && e2e_fail "the session id was printed"
# Nor is it kept in the clear: not in the game's log, which the next start replaces (the
# first run's log is kept aside), nor in any other file of the user folder.
log="$userdir/kivLog.txt"
[ -f "$log" ] || e2e_fail "the first start wrote no kivLog.txt in $userdir"
cp "$log" "$E2E_TMP/first-kivLog.txt"
grep -q 'e2e-session' "$E2E_TMP/first-kivLog.txt" && e2e_fail "the session id was written into kivLog.txt: $(grep 'e2e-session' "$E2E_TMP/first-kivLog.txt" | head -n 1)"
kept="$(grep -rl 'e2e-session' "$XDG_DATA_HOME" 2>/dev/null)"
[ -z "$kept" ] || e2e_fail "the session id is kept in the clear in: $kept"
e2e_stop_standin

# The next start, against a service that never answers: it logs in with the kept id.
rm -f "$E2E_TMP/requests.log"
e2e_start_standin --hang ''
e2e_start_game
e2e_wait_window 60
e2e_wait_file "$E2E_TMP/requests.log" 15 "the second start's login at the service"
expected="GET /game_backend/login.php?id=e2e-client-2&platform=PC HTTP/1.1"
[ "$(logins | head -n 1)" = "$expected" ] || e2e_fail "the second start logged in with: $(logins | head -n 1), expected: $expected"
e2e_close_window
e2e_wait_exit 5
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC while its login hung"
e2e_log "ok: login with wc.dat's id, the service's id kept privately and used by the next start, clean exit with a hanging service"
