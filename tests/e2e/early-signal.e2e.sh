#!/usr/bin/env bash
# A TERM that comes while the game is still opening its display (an X server that has not
# answered yet) ends the game the game's own way, not by the default action (which would
# be exit 143): the quit handlers are there before the display is opened. The X server is
# held stopped until the game has connected to it, so the signal comes at that very
# point whatever the machine's speed. Once the server goes on, the game ends with 0, the
# family in slot 1 is left as it was, the settings are saved (168 bytes) and the log
# says which signal ended the game and that no family was saved.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/family-lib.sh"
e2e_init "${1:-}"
e2e_seed_family 1 Earlybird
slot="$(e2e_slot_file 1)"
settings="$(e2e_slot_file 0)"
cp "$slot" "$E2E_TMP/seeded.kiv"
e2e_start_xvfb
# A stopped server still takes connections into its queue, and answers none of them.
kill -STOP "$E2E_XVFB_PID"
e2e_on_exit "kill -CONT $E2E_XVFB_PID 2>/dev/null"
e2e_start_game
# connecting: the game holds a socket; before its window that is only its connection to
# the stopped server, so the game is inside the display's open and cannot leave it.
connecting() {
    local fd
    for fd in /proc/"$E2E_GAME_PID"/fd/*; do
        [[ "$(readlink "$fd" 2>/dev/null)" == socket:* ]] && return 0
    done
    E2E_SEEN="no socket open yet"
    return 1
}
e2e_wait_for "the game connecting to the stopped X server" 30 connecting
kill -TERM "$E2E_GAME_PID"
kill -CONT "$E2E_XVFB_PID"
e2e_wait_exit 60
[ "$E2E_GAME_RC" -eq 0 ] ||
    e2e_fail "a TERM while the display opened ended the game with $E2E_GAME_RC (143 is the default action, not the game's own end): $(head -c 400 "$E2E_TMP/game.err")"
cmp -s "$slot" "$E2E_TMP/seeded.kiv" || e2e_fail "the family in slot 1 was written"
[ ! -e "$(e2e_slot_file 21)" ] || e2e_fail "slot 1 was saved (its previous copy was kept aside)"
size="$(stat -c %s "$settings")"
[ "$size" -eq 168 ] || e2e_fail "settings file has $size bytes, expected 168"
e2e_log_has "Ended by SIGTERM before the families were loaded: no family was saved" ||
    e2e_fail "the log does not say that SIGTERM ended the game before the families were loaded and that no family was saved: $(tail -n 5 "$XDG_DATA_HOME/KIV/kinhaven2/kivLog.txt" 2>/dev/null)"
e2e_log "ok: a TERM during the display's open ended the game with 0, the family left as it was, the signal in the log"
