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
