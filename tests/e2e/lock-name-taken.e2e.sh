#!/usr/bin/env bash
# The name of the game's record in the user folder is taken before the game starts: by a
# folder, a FIFO, a hard link to save slot 1 or a symbolic link. The game still holds the
# folder: a second start on it ends within 20 s with exit code 1, no second window named
# 'Kinhaven 2' is open meanwhile, and its standard error says the folder is in use, by
# the first game's process, and why that window cannot be raised. The first game keeps
# running and shows its player a box saying the record cannot be kept; it exits with 0
# when its window is closed. The file behind the hard link (the slot as it was) keeps
# every byte, and nothing is made where the symbolic link points.
#
# Each case is a path ("path: fifo"); E2E_PATH=NAME runs that one alone.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/family-lib.sh"
e2e_init "${1:-}"
userdir="$XDG_DATA_HOME/KIV/kinhaven2"
record="$userdir/Kinhaven2-5127E151-EFEC-4D47-B61B-A1083BF64D5B.lock"
slot="$(e2e_slot_file 1)"
e2e_start_xvfb

# plant CASE: a user folder with slot 1 and the record's name taken as CASE says; prints
# what the game must say about it.
plant() {
    rm -rf "$XDG_DATA_HOME/KIV"
    e2e_seed_family 1 Ash
    cp "$slot" "$E2E_TMP/slot-before.kiv"
    case "$1" in
    folder) mkdir "$record" && echo "it is a folder" ;;
    fifo) mkfifo "$record" && echo "it is a FIFO" ;;
    link) ln "$slot" "$record" && echo "it has another name too (a hard link)" ;;
    symlink) ln -s "$E2E_TMP/elsewhere" "$record" && echo "it is a symbolic link" ;;
    esac
}

# windows_named_game: how many windows named 'Kinhaven 2' are open.
windows_named_game() { xdotool search --name '^Kinhaven 2$' 2>/dev/null | wc -l; }

# second_start CASE WHY: a second start on the folder must end by itself, without a window
# of its own, and say who holds the folder.
second_start() {
    local rc=0 most=0 n pid
    (cd "$E2E_TMP" && exec timeout 20 "$E2E_GAME" >"$E2E_TMP/second.out" 2>"$E2E_TMP/second.err") &
    pid=$!
    # Counted while it runs: a second game would open its window within the 20 s.
    while kill -0 "$pid" 2>/dev/null; do
        n="$(windows_named_game)"
        [ "$n" -gt "$most" ] && most="$n"
        e2e_sleep 0.1
    done
    wait "$pid" || rc=$?
    [ "$rc" -ne 124 ] || e2e_fail "$1: the second start was still running after 20 s ($most windows named 'Kinhaven 2' at most)"
    [ "$most" -le 1 ] || e2e_fail "$1: $most windows named 'Kinhaven 2' during the second start"
    [ "$rc" -eq 1 ] || e2e_fail "$1: the second start exited with $rc, expected 1: $(head -c 400 "$E2E_TMP/second.err")"
    local expected="Kinhaven 2 cannot start: its user folder $userdir is in use by another game (process $E2E_GAME_PID), whose window could not be brought to the front: its record $record cannot be read ($2)."
    [ "$(cat "$E2E_TMP/second.err")" = "$expected" ] ||
        e2e_fail "$1: the second start said: $(head -c 600 "$E2E_TMP/second.err")"
    e2e_game_running || e2e_fail "$1: the first game ended when the second started"
}

cases="folder fifo link symlink"
[ -n "${E2E_PATH:-}" ] && cases="$E2E_PATH"
for name in $cases; do
    e2e_log "path: $name"
    why="$(plant "$name")"
    [ -n "$why" ] || e2e_fail "no such case: $name"
    e2e_start_game
    e2e_wait_window 60
    second_start "$name" "$why"
    e2e_wait_box "Kinhaven 2 cannot note its window in $record ($why). Starting the game again on this user folder cannot bring this window to the front; it says that the folder is in use instead." 60
    e2e_key Return
    e2e_wait_top "$name: the menu after the box" 20 theMenuScene
    e2e_close_window
    e2e_wait_exit 20
    [ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "$name: the game exited with $E2E_GAME_RC after its window was closed"
    # A save replaces the slot's file; the one the link names must be as it was.
    [ "$name" != link ] || cmp -s "$record" "$E2E_TMP/slot-before.kiv" || e2e_fail "$name: the slot behind the link was changed"
    [ ! -e "$E2E_TMP/elsewhere" ] || e2e_fail "$name: a file was made where the symbolic link points"
done
e2e_log "ok: with the record's name taken ($cases), a second start ends with 1 naming the holder, and the first game tells its player"
