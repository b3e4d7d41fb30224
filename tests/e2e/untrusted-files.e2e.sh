#!/usr/bin/env bash
# Files that are not what they seem: FIFOs where a save slot, wc.dat and the log should
# be, and links where the saves used to make their temporary files, all pointing at one
# file of someone else's. The game comes up within seconds (a FIFO is a file that could
# not be read, never one to wait on) and says so: for the slot in a box over the menu,
# read exactly ("Save slot 2 (PATH) could not be read (Not a regular file). It is left
# as it is and not used this time."), and for the slot and wc.dat in its log. Closed, it
# ends with 0, having saved through none of the links: the file they point at is
# unchanged, the slot's and wc.dat's FIFOs are left as they are, slot 1, its previous
# save, the settings and the log (in place of its FIFO) are files of their own, and slot
# 1 still holds its family.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/family-lib.sh"
e2e_init "${1:-}"
e2e_seed_family 2 Unread
e2e_seed_family 1 Kept
target="$E2E_TMP/someone-elses.txt"
echo "not the game's" >"$target"
rm -f "$(e2e_slot_file 2)"
for fifo in "$(e2e_slot_file 2)" "$E2E_USERDIR/wc.dat" "$E2E_USERDIR/kivLog.txt"; do mkfifo "$fifo"; done
for link in "$(e2e_slot_file 1).tmp" "$(e2e_slot_file 21).tmp" "$(e2e_slot_file 0).tmp" "$E2E_USERDIR/wc.dat.tmp"; do
    ln -s "$target" "$link"
done

# kind PATH: "fifo", "link", "file" or "missing".
kind() {
    if [ -p "$1" ]; then echo fifo; elif [ -L "$1" ]; then echo link; elif [ -f "$1" ]; then echo file; else echo missing; fi
}

e2e_start_xvfb
e2e_start_game
e2e_wait_window 10
# The slot that could not be read is told in a box over the menu.
e2e_wait_shot "the menu with the unreadable slot's box" 20 e2e_shot_menu_veiled
e2e_account_is message "Save slot 2 ($(e2e_slot_file 2)) could not be read (Not a regular file). It is left as it is and not used this time." ||
    e2e_fail "the box over the menu does not tell why slot 2 was not read: $E2E_SEEN"
e2e_key Return
e2e_wait_menu 10
e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"

[ "$(cat "$target")" = "not the game's" ] || e2e_fail "a link took a write: $(head -c 80 "$target")"
for fifo in "$(e2e_slot_file 2)" "$E2E_USERDIR/wc.dat"; do
    [ "$(kind "$fifo")" = fifo ] || e2e_fail "$fifo was written over: now a $(kind "$fifo")"
done
for file in "$(e2e_slot_file 1)" "$(e2e_slot_file 21)" "$(e2e_slot_file 0)" "$E2E_USERDIR/kivLog.txt"; do
    [ "$(kind "$file")" = file ] || e2e_fail "$file is a $(kind "$file"), not a file of its own"
done
[ "$(e2e_family_name "$(e2e_slot_file 1)")" = "Kept" ] || e2e_fail "slot 1 lost its family"
grep -q "Kinhaven 22.kiv could not be read: Not a regular file" "$E2E_USERDIR/kivLog.txt" ||
    e2e_fail "the log does not say why slot 2 could not be read"
grep -q "wc.dat could not be read (Not a regular file)" "$E2E_USERDIR/kivLog.txt" ||
    e2e_fail "the log does not say why wc.dat could not be read"
e2e_log "ok: no FIFO waited on or written over, no link written through, the family saved"
