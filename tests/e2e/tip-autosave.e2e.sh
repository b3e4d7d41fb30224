#!/usr/bin/env bash
# A tip left up over the house runs a loop of its own while the family lives on under
# it: the autosave still comes on time. With the first visit's tip up and never
# answered, slot 2 is written again within one autosave interval (the loaded file kept
# as its backup, the family in the slot) and the tip is still up, in front or under a later
# tip; a TERM then ends the game with 0.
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
tip="$(e2e_account scenes)"
tip="${tip%%:*}"
[ -e "$(e2e_slot_file 22)" ] && e2e_fail "slot 2 was saved before the tip came up"

# saved: slot 2 has been written again, the loaded file kept as its backup.
saved() {
    E2E_SEEN="no backup of slot 2 yet"
    cmp -s "$(e2e_slot_file 22)" "$E2E_TMP/seeded.kiv"
}
e2e_wait_for "an autosave of slot 2 under the tip" $((interval + 30)) saved
[ "$(e2e_family_name "$(e2e_slot_file 2)")" = "Tipped" ] || e2e_fail "slot 2 does not hold the family after the autosave"
e2e_tip_up || e2e_fail "the tip was no longer up when the slot was saved ($E2E_SEEN)"
# The family lives on under the tip, so a later tip (a work shift's) may come up in front
# of it; the first one must still be up, unanswered, beneath.
scenes=" $(e2e_account scenes)"
[[ "$scenes" == *" $tip:"* ]] || e2e_fail "the first tip $tip is no longer up: scenes:$scenes"

kill -TERM "$E2E_GAME_PID"
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC after TERM"
e2e_log "ok: with a tip up over the house, slot 2 was autosaved within $interval s"
