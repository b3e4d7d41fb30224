#!/usr/bin/env bash
# The game started on a user folder whose disk is full: it says so at the start (stderr
# and a box over the menu, in its own words), and when the window is closed the save
# fails and a box asks whether to try again or quit without saving. Try again (Return)
# tries the save again, which fails again, and the box asks once more; quitting (Esc)
# ends with exit code 4 and a line on stderr, and the family saved before stays as it was.
#
# The full disk is a small tmpfs mounted in a private mount namespace (root, or a user
# namespace otherwise), so nothing on the machine is touched. Where neither may mount,
# the check says why and is skipped.
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}"

seeder="${KIV_SEEDER:-$(dirname "$E2E_GAME")/tests/kiv_seed_family}"
[ -x "$seeder" ] || e2e_fail "the seeding tool is not built: $seeder"
if [ "$(id -u)" -eq 0 ]; then unshare_flags="-m"; else unshare_flags="-rm"; fi
mkdir -p "$E2E_TMP/probe"
if ! unshare $unshare_flags sh -c "mount -t tmpfs -o size=64k kivprobe '$E2E_TMP/probe'" 2>"$E2E_TMP/mount.err"; then
    echo "SKIP full-user-folder: no tmpfs can be mounted here ($(head -n 1 "$E2E_TMP/mount.err"))"
    exit 0
fi

# The game runs inside the namespace: a 1 MiB tmpfs as the data folder, a family seeded
# into it, the rest filled. Once the game has ended, what became of the saves is
# written outside, where this check can read it.
cat >"$E2E_TMP/in-full-folder.sh" <<WRAPPER
#!/bin/sh
set -u
mount -t tmpfs -o size=1m,mode=0700 kivfull "\$XDG_DATA_HOME" || exit 90
folder="\$XDG_DATA_HOME/KIV/kinhaven2"
mkdir -p "\$folder" && chmod 700 "\$folder"
"$seeder" --out "\$folder" --slot 1 --name Brimful >"$E2E_TMP/seed.out" 2>&1 || exit 91
cp "\$folder/Kinhaven 21.kiv" "$E2E_TMP/seeded.kiv"
dd if=/dev/zero of="\$XDG_DATA_HOME/filler" bs=4096 2>/dev/null
df -k "\$XDG_DATA_HOME" >"$E2E_TMP/df.txt"
# The game is this script's child: a check that ends early takes it down too.
"$E2E_GAME" "\$@" &
child=\$!
trap 'kill -KILL \$child 2>/dev/null' TERM INT HUP
wait \$child
rc=\$?
if cmp -s "\$folder/Kinhaven 21.kiv" "$E2E_TMP/seeded.kiv"; then echo kept; else echo changed; fi >"$E2E_TMP/after.txt"
ls -a "\$folder" >>"$E2E_TMP/after.txt"
exit \$rc
WRAPPER
chmod +x "$E2E_TMP/in-full-folder.sh"

e2e_start_xvfb
E2E_GAME_REAL="$E2E_GAME"
E2E_GAME="$(command -v unshare)"
e2e_start_game $unshare_flags "$E2E_TMP/in-full-folder.sh"
E2E_GAME="$E2E_GAME_REAL"
e2e_wait_window 20

folder="$XDG_DATA_HOME/KIV/kinhaven2"
full="No space left on device"
e2e_wait_top "the notice of the full folder" 40 theMessageBoxDlg
e2e_account_is message "Your saves cannot be kept in $folder (it cannot be written: write: $full). Nothing can be saved until there is room there again." ||
    e2e_fail "the start notice does not tell the full folder: $E2E_SEEN"
# The menu behind a box is the menu's colour under the dialogs' veil.
e2e_wait_shot "the start notice over the menu" 10 e2e_shot_menu_veiled
grep -q "$full" "$E2E_TMP/game.err" || e2e_fail "the full folder was not told on stderr"
e2e_key Return
e2e_wait_top "the menu after the notice" 10 theMenuScene
e2e_wait_menu 10

# asked WHEN: the box that asks about the failed save is up, in its words, over the menu.
asked() {
    e2e_wait_top "the box about the failed save $1" 15 theMessageBoxDlg
    e2e_account_is message "The game could not be saved: $full.  Try again, or quit without saving?" ||
        e2e_fail "the box $1 does not ask about the failed save: $E2E_SEEN"
    e2e_wait_shot "the box $1 over the menu" 10 e2e_shot_menu_veiled
    e2e_game_running || e2e_fail "the game ended instead of asking"
    grep -q "ended without saving" "$E2E_TMP/game.err" && e2e_fail "the game gave up before the player answered"
    return 0
}
e2e_close_window
asked "at the close"
e2e_key Return  # Try again
asked "after Try again"
e2e_key Escape  # Quit without saving
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 4 ] || e2e_fail "game exited with $E2E_GAME_RC after quitting without saving, not 4"
grep -q "ended without saving the game in .*: $full" "$E2E_TMP/game.err" \
    || e2e_fail "no line on stderr about the lost save"
[ "$(head -n 1 "$E2E_TMP/after.txt")" = "kept" ] || e2e_fail "the family saved before was changed: $(cat "$E2E_TMP/after.txt")"
grep -q '\.tmp$' "$E2E_TMP/after.txt" && e2e_fail "a temporary file was left: $(cat "$E2E_TMP/after.txt")"
e2e_log "ok: full user folder told at the start, the failed save asked about at exit and again after Try again, exit 4, family kept"
