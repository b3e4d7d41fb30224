#!/usr/bin/env bash
# A second start that meets the running game leaves every folder as it found it: no
# write probe in the running game's folder, and, when it finds the user folder
# read-only, no other folder made for its saves nor any note of one. The user folder and
# the place saves would go instead are listed (names, inodes, modes, sizes and times to
# the nanosecond, the folders' own lines included) before and after each start, and the
# listings are the same. The running game is held still meanwhile (SIGSTOP), so that
# only the second start could have changed anything; it goes on afterwards.
#
# As root the read-only start runs without the capability that overrides file modes
# (setpriv), so that the folder's mode holds for it as for anyone.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/family-lib.sh"
e2e_init "${1:-}"
e2e_seed_family 1 Still
fallback="$HOME/.local/share/KIV/kinhaven2"

restricted="$E2E_GAME"
if [ "$(id -u)" -eq 0 ]; then
    command -v setpriv >/dev/null || e2e_fail "missing tool: setpriv"
    cat >"$E2E_TMP/without-override.sh" <<WRAPPER
#!/bin/sh
exec setpriv --bounding-set=-dac_override,-dac_read_search "$E2E_GAME" "\$@"
WRAPPER
    chmod +x "$E2E_TMP/without-override.sh"
    restricted="$E2E_TMP/without-override.sh"
fi

# listing NAME: both folders as they are, into $E2E_TMP/listing-NAME.txt.
listing() {
    local folder
    for folder in "$E2E_USERDIR" "$fallback"; do
        echo "== $folder"
        if [ -e "$folder" ]; then
            ls -laid --full-time "$folder"
            ls -lai --full-time "$folder"
        else
            echo "(not there)"
        fi
    done >"$E2E_TMP/listing-$1.txt"
}

# refused_start NAME GAME: a second start while the game is held still; it must end at
# once without running, and change nothing in either folder.
refused_start() {
    local rc=0
    listing "$1-before"
    (cd "$E2E_TMP" && timeout 20 "$2" >"$E2E_TMP/$1.out" 2>"$E2E_TMP/$1.err") || rc=$?
    listing "$1-after"
    [ "$rc" -ne 124 ] || e2e_fail "the $1 start was still running after 20 s: it runs beside the game"
    grep -q "already running\|cannot start" "$E2E_TMP/$1.err" ||
        e2e_fail "the $1 start did not meet the running game (exit $rc): $(head -c 400 "$E2E_TMP/$1.err")"
    diff "$E2E_TMP/listing-$1-before.txt" "$E2E_TMP/listing-$1-after.txt" >"$E2E_TMP/listing-$1.diff" ||
        e2e_fail "the $1 start changed the folders: $(cat "$E2E_TMP/listing-$1.diff")"
}

e2e_start_xvfb
e2e_start_game
e2e_wait_window 60
e2e_wait_menu 60
e2e_wait_ready
kill -STOP "$E2E_GAME_PID"
e2e_on_exit "kill -CONT $E2E_GAME_PID 2>/dev/null"
refused_start same "$E2E_GAME"
chmod 500 "$E2E_USERDIR"
refused_start read-only "$restricted"
chmod 700 "$E2E_USERDIR"
kill -CONT "$E2E_GAME_PID"

e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC after the window was closed"
e2e_log "ok: two refused starts, one finding the folder read-only, left both folders as they were"
