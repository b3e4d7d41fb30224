#!/usr/bin/env bash
# A tip left up over the house runs a loop of its own that passes through to the house,
# and the family lives on under it: the autosave still comes on time. With the first
# visit's tip up and never answered, slot 2 is written again within one autosave interval
# (the loaded file kept as its backup, the family in the slot), and the log says that the
# save began and ended in a tip's pass-through loop over the house with no frame of the
# game's own loop between: a tip's loop ran over the house, without a break, from before
# the save to after it. Which tip does not matter: the family's doings bring tips of their
# own, and a follow-up tip closes itself for one waiting behind it. A TERM then ends the
# game with 0.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/family-lib.sh"
e2e_init "${1:-}"
# The interval the game keeps; the wait is bounded by one interval and the time a save
# takes on a busy machine.
interval="$(sed -n 's/.*kAutosaveSeconds = \([0-9]*\);.*/\1/p' "$(dirname "$0")/../../core/theGameState.h")"
[ -n "$interval" ] || e2e_fail "the autosave interval is not found in core/theGameState.h"
e2e_seed_family 2 Tipped
cp "$(e2e_slot_file 2)" "$E2E_TMP/seeded.kiv"
e2e_house_with_tip
e2e_log_has "Autosave started" && e2e_fail "an autosave began before the tip came up: $(grep -F 'Autosave' "$E2E_USERDIR/kivLog.txt")"
[ -e "$(e2e_slot_file 22)" ] && e2e_fail "slot 2 was saved before the tip came up"

# saved: slot 2 has been written again, the loaded file kept as its backup, and the game
# has logged the end of that save.
saved() {
    E2E_SEEN="no backup of slot 2 yet"
    cmp -s "$(e2e_slot_file 22)" "$E2E_TMP/seeded.kiv" || return 1
    E2E_SEEN="slot 2 written, the log has no end of the autosave yet"
    e2e_log_has "Autosave saved"
}
e2e_wait_for "an autosave of slot 2 under the tip" $((interval + 30)) saved
[ "$(e2e_family_name "$(e2e_slot_file 2)")" = "Tipped" ] || e2e_fail "slot 2 does not hold the family after the autosave"

# The loops the save began in and those it ended in, as the log names them, innermost
# first: among them a tip's loop passing through to the house, and the game's own loop at
# the same frame at both.
under_tip="[ ](theTipDialog#[0-9]+)'s pass-through loop over theMainScene(,| within .*,) the game's own loop at frame ([0-9]+)\$"
began="$(grep -m1 -F 'Autosave started' "$E2E_USERDIR/kivLog.txt")"
ended="$(grep -m1 -F 'Autosave saved' "$E2E_USERDIR/kivLog.txt")"
[[ "$began" =~ $under_tip ]] || e2e_fail "the autosave did not begin in a tip's pass-through loop over the house: $began"
began_tip="${BASH_REMATCH[1]}" began_frame="${BASH_REMATCH[3]}"
[[ "$ended" =~ $under_tip ]] || e2e_fail "the autosave did not end in a tip's pass-through loop over the house: $ended"
[ "${BASH_REMATCH[3]}" = "$began_frame" ] ||
    e2e_fail "the game's own loop ran between the autosave's start and its end: no tip's loop ran over the house all through (began: $began; ended: $ended)"
e2e_log "the autosave began in $began_tip's loop and ended in ${BASH_REMATCH[1]}'s, the game's own loop at frame $began_frame throughout"

kill -TERM "$E2E_GAME_PID"
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC after TERM"
e2e_log "ok: with a tip up over the house, slot 2 was autosaved within $interval s in a tip's loop over the house"
