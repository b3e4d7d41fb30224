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

# e2e_wait_menu [SECONDS]: waits until the loading steps are over and the menu shows
# (the families are loaded by then).
e2e_wait_menu() {
    local limit="${1:-30}" wx wy colour="" shot
    read -r wx wy <<<"$(e2e_window_origin)"
    for _ in $(seq 1 $((limit * 2))); do
        e2e_game_running || e2e_fail "game ended on its own"
        shot="$(e2e_screenshot waiting)" || e2e_fail "screenshot failed"
        colour="$(e2e_pixel "$shot" $((wx + 20)) $((wy + 20)))"
        [ "$colour" = "69,34,0" ] && return 0
        sleep 0.5
    done
    e2e_fail "the menu did not come within ${limit}s (last colour $colour)"
}
