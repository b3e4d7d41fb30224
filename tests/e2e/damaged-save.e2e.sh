#!/usr/bin/env bash
# A family slot with one flipped bit in the family name is detected at start: the
# previous save takes its place (the menu says so once, in a box that names the family),
# the damaged file is kept aside and never rotated over the good backup. After closing the
# window the good copy still loads in a second run.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/family-lib.sh"
e2e_init "${1:-}"
e2e_seed_family 1 Elder
e2e_seed_family 1 Younger
slot="$(e2e_slot_file 1)"
backup="$(e2e_slot_file 21)"
[ "$(e2e_family_name "$backup")" = "Elder" ] || e2e_fail "seeding left no backup of the first family"
cp "$backup" "$E2E_TMP/elder.kiv"

# One flipped bit in the family name of the newest save.
at=$((24 + 154292))
byte="$(dd if="$slot" bs=1 skip=$at count=1 2>/dev/null | od -An -tu1 | tr -d ' ')"
printf "$(printf '\\%03o' $((byte ^ 4)))" | dd of="$slot" bs=1 seek=$at conv=notrunc 2>/dev/null
cp "$slot" "$E2E_TMP/damaged.kiv"

e2e_start_xvfb
e2e_start_game
e2e_wait_window 60
# The menu tells of the restored slot in one box, naming the family the previous save
# brought back; the menu shows behind its veil.
# The menu raises the box in its first update, and the game logs the menu settled two
# frames in, with the box up. The account is written when a frame is shown, after the game has
# logged it: read beside the log's word it may still be the frame before, in which the
# menu was drawn alone before its first update. Only a later account, of a frame after
# the one read once the log had the word, shows what the settled menu holds.
settled_frame=""
notice_in_front() {
    local scenes frame
    if [ -z "$settled_frame" ] && e2e_log_has "Main menu settled"; then
        e2e_account_get frame
        settled_frame="${E2E_VALUE:-0}"
    fi
    e2e_top_is theMessageBoxDlg && return 0
    e2e_account_get frame
    frame="${E2E_VALUE:-0}"
    scenes="$(e2e_account scenes)"
    # A box still fading in has come.
    case "$scenes" in theMessageBoxDlg*) return 1 ;; esac
    [ -n "$settled_frame" ] && [ "$frame" -gt "$settled_frame" ] && [ "${scenes%% *}" = theMenuScene ] &&
        e2e_fail "the menu settled with no notice over it: in front: $scenes"
    return 1
}
e2e_wait_for "the restored slot's notice over the menu" 60 notice_in_front
e2e_screen_is theMenuScene || e2e_fail "the notice came over another screen: $E2E_SEEN"
notice="Save slot 1 (Elder) was damaged; the previous save was restored."
e2e_account_is message "$notice" || e2e_fail "the notice does not tell of the restored slot: $E2E_SEEN"
e2e_wait_shot "the menu veiled behind the notice" 10 e2e_shot_menu_veiled
e2e_key Return
e2e_wait_top "the menu after the notice" 10 theMenuScene
e2e_wait_menu 10
# Told once: no second box follows.
menu_alone() { e2e_top_is theMenuScene && e2e_account_is message ""; }
e2e_hold "the menu without a second notice" 2 menu_alone
e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
# The log is whole once the game has ended (each run writes it anew).
log="$E2E_USERDIR/kivLog.txt"
grep -q "was loaded in its place" "$log" || e2e_fail "no recovery in the log: $(tail -n 5 "$log")"

cmp -s "$slot.damaged" "$E2E_TMP/damaged.kiv" || e2e_fail "the damaged file was not kept aside as it was"
cmp -s "$backup" "$E2E_TMP/elder.kiv" || e2e_fail "the good backup was replaced"
[ "$(e2e_family_name "$slot")" = "Elder" ] || e2e_fail "slot 1 does not hold the restored family"

# A second run loads the slot without any recovery, and keeps it.
e2e_start_game
e2e_wait_window 60
e2e_wait_menu 60
e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "second run exited with $E2E_GAME_RC"
grep -q "could not be loaded" "$log" && e2e_fail "the saved family did not load in the second run: $(grep 'could not' "$log")"
grep -q "was loaded in its place" "$log" && e2e_fail "the second run recovered the slot again"
[ "$(e2e_family_name "$slot")" = "Elder" ] || e2e_fail "slot 1 lost the family in the second run"
[ "$(e2e_family_name "$backup")" = "Elder" ] || e2e_fail "the backup is not the good family after the second run"
e2e_log "ok: damaged slot restored from its backup, damaged file kept aside, good copy loads again"
