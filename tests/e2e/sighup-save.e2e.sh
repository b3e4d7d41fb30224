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
# The tip runs a loop of its own until it is answered: the signal must end that too.
e2e_house_with_tip
[ -e "$(e2e_slot_file 22)" ] && e2e_fail "slot 2 was saved before the signal"
e2e_signal_saves HUP 2 Hangup "$E2E_TMP/seeded.kiv"
e2e_log "ok: SIGHUP over the house's tip saved slot 2 and ended the game with 0"
