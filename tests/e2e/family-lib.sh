# Helpers of the end-to-end checks that play with a family in a save slot. Source it
# after lib.sh and e2e_init.

E2E_USERDIR=""   # the game's user folder (save files and kivLog.txt)

# e2e_slot_file N: the path of save slot N in the game's user folder.
e2e_slot_file() { echo "$XDG_DATA_HOME/KIV/kinhaven2/Kinhaven 2$1.kiv"; }

# e2e_seed_family SLOT NAME: writes a family into SLOT through the game's own save code
# (the seeding program built with the tests) and makes it the current family. A slot
# seeded twice keeps the first family as its backup, as the game does.
e2e_seed_family() {
    local tool
    tool="${KIV_SEEDER:-$(dirname "$E2E_GAME")/tests/kiv_seed_family}"
    [ -x "$tool" ] || e2e_fail "the seeding tool is not built: $tool"
    E2E_USERDIR="$XDG_DATA_HOME/KIV/kinhaven2"
    mkdir -p "$E2E_USERDIR"
    chmod 700 "$E2E_USERDIR"
    "$tool" --out "$E2E_USERDIR" --slot "$1" --name "$2" >"$E2E_TMP/seed.err" 2>&1 \
        || e2e_fail "seeding slot $1 failed: $(cat "$E2E_TMP/seed.err")"
    [ -f "$(e2e_slot_file "$1")" ] || e2e_fail "no save file for slot $1 after seeding"
}

# e2e_family_name FILE: the family name stored in a family save file.
e2e_family_name() { dd if="$1" bs=1 skip=$((24 + 154292)) count=20 2>/dev/null | tr -d '\0'; }

# e2e_house_with_tip: starts the game, goes on into the current family's house and waits
# until the first visit's tip is up over it and the game is ready for input.
e2e_house_with_tip() {
    e2e_start_xvfb
    e2e_start_game
    e2e_wait_window 60
    e2e_enter_house
    e2e_wait_screen "the house" 20 theMainScene
    e2e_wait_for "the first visit's tip over the house" 30 e2e_tip_ready
}
e2e_tip_ready() { e2e_tip_up && e2e_ready; }

# e2e_signal_saves SIGNAL SLOT NAME SEEDED: the signal (TERM, HUP) ends the game with 0,
# slot SLOT holds the family NAME with the loaded file SEEDED kept as its backup, and the
# log says that the signal ended the game and the family was saved.
e2e_signal_saves() {
    kill -"$1" "$E2E_GAME_PID"
    e2e_wait_exit 10
    [ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC after SIG$1"
    cmp -s "$(e2e_slot_file $(($2 + 20)))" "$4" || e2e_fail "slot $2 was not saved at SIG$1 (no backup of the loaded file)"
    [ "$(e2e_family_name "$(e2e_slot_file "$2")")" = "$3" ] || e2e_fail "slot $2 does not hold the family after SIG$1"
    e2e_log_has "Ended by SIG$1: the family $3 in slot $2 was saved" ||
        e2e_fail "the log does not say that SIG$1 ended the game, saved: $(grep -F 'Ended by' "$E2E_USERDIR/kivLog.txt")"
}
