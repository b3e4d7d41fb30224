#!/usr/bin/env bash
# SIGHUP (a closed terminal, a session that ends) during play saves the family slot and
# ends the game as closing the window does, also while a box waits for an answer: the
# first visit's tip is up over the house when the signal comes. The game ends with 0,
# the loaded file is kept as the backup and the slot holds the family; its log says that
# SIGHUP ended it and that the family was saved.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/family-lib.sh"
e2e_init "${1:-}"
e2e_seed_family 2 Hangup
cp "$(e2e_slot_file 2)" "$E2E_TMP/seeded.kiv"
e2e_start_xvfb
e2e_start_game
e2e_wait_window 60
e2e_enter_house
e2e_wait_screen "the house" 20 theMainScene
# The tip runs a loop of its own until it is answered: the signal must end that too.
tip_up() { e2e_tip_up && e2e_ready; }
e2e_wait_for "the first visit's tip over the house" 30 tip_up
[ -e "$(e2e_slot_file 22)" ] && e2e_fail "slot 2 was saved before the signal"
kill -HUP "$E2E_GAME_PID"
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC after SIGHUP"
cmp -s "$(e2e_slot_file 22)" "$E2E_TMP/seeded.kiv" || e2e_fail "slot 2 was not saved at SIGHUP (no backup of the loaded file)"
[ "$(e2e_family_name "$(e2e_slot_file 2)")" = "Hangup" ] || e2e_fail "slot 2 does not hold the family after SIGHUP"
e2e_log_has "Ended by SIGHUP: the family Hangup in slot 2 was saved" ||
    e2e_fail "the log does not say that SIGHUP ended the game, saved: $(grep -F 'Ended by' "$E2E_USERDIR/kivLog.txt")"
e2e_log "ok: SIGHUP over the house's tip saved slot 2 and ended the game with 0"
