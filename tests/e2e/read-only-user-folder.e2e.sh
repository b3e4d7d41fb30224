#!/usr/bin/env bash
# Three families in a user folder that has become read-only. The game says where it saves
# instead, in a box over the menu (its words read exactly, the folder's problem aside) and
# on stderr; it enters the current family's house, and the settings it writes name all
# three families, each slot marked used. While it plays, the folder becomes writable and
# a second start meets it: it opens no window, brings the running game's window to the
# front and exits with 0, and the running game goes on (two games on one family would
# each save it in another folder); later, a start that finds the folder read-only meets
# a game that plays in it the same way. The read-only folder is left as it is, and the
# current family and its previous save are written in the other place. Once the folder
# can be written again, the next start brings the newer save back into its slot before
# the menu shows, keeps the older one as its previous save, says so in a box over the
# menu (read exactly) and in its log, and leaves no save behind in the other place.
#
# File modes do not stop root: as root the game runs without the capability that
# overrides them (setpriv), so that the folder's mode holds for it as for anyone.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/family-lib.sh"
e2e_init "${1:-}"
e2e_seed_family 1 Ash
e2e_seed_family 3 Cedar
e2e_seed_family 2 Birch
fallback="$HOME/.local/share/KIV/kinhaven2"
for slot in 0 1 2 3; do cp "$(e2e_slot_file $slot)" "$E2E_TMP/before-$slot.kiv"; done

if [ "$(id -u)" -eq 0 ]; then
    command -v setpriv >/dev/null || e2e_fail "missing tool: setpriv"
    E2E_GAME_REAL="$E2E_GAME"
    cat >"$E2E_TMP/without-override.sh" <<WRAPPER
#!/bin/sh
exec setpriv --bounding-set=-dac_override,-dac_read_search "$E2E_GAME_REAL" "\$@"
WRAPPER
    chmod +x "$E2E_TMP/without-override.sh"
    E2E_GAME="$E2E_TMP/without-override.sh"
    # The checks find the game's pictures beside E2E_GAME.
    ln -s "$(dirname "$E2E_GAME_REAL")/images" "$E2E_TMP/images"
fi
chmod 500 "$E2E_USERDIR"

# second_start GAME WHAT: a second start while the game runs meets it: it opens no window,
# brings the running game's window to the front and exits with 0 at once.
second_start() {
    local rc=0
    (cd "$E2E_TMP" && timeout 20 "$1" >"$E2E_TMP/second.out" 2>"$E2E_TMP/second.err") || rc=$?
    [ "$rc" -ne 124 ] || e2e_fail "$2 was still running after 20 s: it runs beside the game"
    [ "$rc" -eq 0 ] || e2e_fail "$2 exited with $rc: $(head -c 400 "$E2E_TMP/second.err")"
    grep -qx "Kinhaven 2 is already running; its window was brought to the front." "$E2E_TMP/second.err" ||
        e2e_fail "$2 did not bring the running game forward: $(head -c 400 "$E2E_TMP/second.err")"
    e2e_game_running || e2e_fail "the game ended when $2 met it"
    local windows
    windows="$(xdotool search --name '^Kinhaven 2$' 2>/dev/null | wc -l)"
    [ "$windows" -eq 1 ] || e2e_fail "$windows windows named 'Kinhaven 2' after $2"
}

e2e_start_xvfb
e2e_start_game
e2e_wait_window 20
e2e_wait_shot "the box that says where the game saves" 30 e2e_shot_menu_veiled
e2e_wait_top "the box over the menu, fully shown" 10 theMessageBoxDlg
moved="Your saves cannot be kept in $E2E_USERDIR (*). Until they can, the game saves in $fallback; the families saved in $E2E_USERDIR are still there to play, and their newer saves go back there once it can be written again."
# shellcheck disable=SC2053
[[ "$(e2e_account message)" == $moved ]] || e2e_fail "the box does not say where the game saves: $(e2e_account message)"
grep -q "Until they can, the game saves in $fallback; the families saved in $E2E_USERDIR are still there to play" \
    "$E2E_TMP/game.err" || e2e_fail "stderr does not say where the saves go: $(cat "$E2E_TMP/game.err")"
e2e_key Return
e2e_enter_house
e2e_wait_house 60

# A start once the folder can be written again: its families are the running game's.
chmod 700 "$E2E_USERDIR"
second_start "${E2E_GAME_REAL:-$E2E_GAME}" "a start that can write the folder"
chmod 500 "$E2E_USERDIR"
e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC in the read-only folder"

for slot in 0 1 2 3; do
    cmp -s "$(e2e_slot_file $slot)" "$E2E_TMP/before-$slot.kiv" || e2e_fail "the read-only folder's slot $slot changed"
done
[ "$(e2e_family_name "$fallback/Kinhaven 22.kiv")" = "Birch" ] || e2e_fail "the current family was not saved in $fallback"
cmp -s "$fallback/Kinhaven 222.kiv" "$E2E_TMP/before-2.kiv" || e2e_fail "the family read was not kept as the previous save"
# The settings written name the three families, each slot marked used.
names="$(dd if="$fallback/Kinhaven 20.kiv" bs=1 skip=$((24 + 16)) count=63 2>/dev/null | tr '\0' ' ' | tr -s ' ')"
used="$(od -An -tu1 -j $((24 + 121)) -N 3 "$fallback/Kinhaven 20.kiv" | tr -s ' ')"
[ "$names" = "Ash Birch Cedar " ] && [ "$used" = " 1 1 1" ] ||
    e2e_fail "the families are not all there: names '$names', used '$used'"
cp "$fallback/Kinhaven 22.kiv" "$E2E_TMP/played.kiv"

chmod 700 "$E2E_USERDIR"
E2E_GAME_RESTRICTED="$E2E_GAME"
E2E_GAME="${E2E_GAME_REAL:-$E2E_GAME}"
e2e_start_game
e2e_wait_window 20
e2e_wait_shot "the box that tells what came back" 30 e2e_shot_menu_veiled
e2e_wait_top "the box that tells what came back, fully shown" 10 theMessageBoxDlg
back="Your saves are kept in $E2E_USERDIR again. Save slot 2 (Birch) came back from $fallback; it is newer than the save that was there, which is kept as its previous save."
e2e_account_is message "$back" || e2e_fail "the box does not tell what came back: $E2E_SEEN"
# What came back is in place before the menu shows (the exit's save rotates it on).
e2e_log_has "Save slot 2 (Birch) brought back from $fallback" || e2e_fail "the log does not tell what came back"
cmp -s <(tail -c +25 "$(e2e_slot_file 2)") <(tail -c +25 "$E2E_TMP/played.kiv") ||
    e2e_fail "slot 2 does not hold the family played in the other place"
cmp -s "$(e2e_slot_file 22)" "$E2E_TMP/before-2.kiv" || e2e_fail "the older save is not slot 2's previous save"
ls "$fallback"/*.kiv >/dev/null 2>&1 && e2e_fail "saves were left in $fallback: $(ls "$fallback")"
e2e_key Return
e2e_wait_menu 10
# The other way round: a start that finds the folder read-only again, and would save
# elsewhere, meets the game that plays in it.
chmod 500 "$E2E_USERDIR"
second_start "$E2E_GAME_RESTRICTED" "a start that cannot write the folder"
chmod 700 "$E2E_USERDIR"
e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC once the folder could be written"
e2e_log "ok: three families played from a read-only folder, saved elsewhere, and brought back"
