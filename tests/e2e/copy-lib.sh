#!/usr/bin/env bash
# A private copy of the game for checks that change what lies beside the executable
# (kiv.ini, the tools' saves, pictures), and the stand-in game service such a copy can
# be pointed at. Source after lib.sh and e2e_init.

# e2e_game_copy [FOLDER...]: copies the game into $E2E_TMP/game and links its data
# folders there; the FOLDERs named are copied instead, so the check may change them.
# E2E_GAME becomes the copy; the seeding program stays the build's own.
e2e_game_copy() {
    local data folder
    data="$(dirname "$E2E_GAME")"
    E2E_COPY="$E2E_TMP/game"
    mkdir -p "$E2E_COPY" || e2e_fail "no folder for the copy"
    cp "$E2E_GAME" "$E2E_COPY/" || e2e_fail "could not copy the game"
    for folder in images sounds assets; do
        [ -e "$data/$folder" ] || { mkdir -p "$E2E_COPY/$folder"; continue; }
        if [[ " $* " == *" $folder "* ]]; then
            cp -r "$data/$folder" "$E2E_COPY/" || e2e_fail "could not copy $folder"
        else
            ln -s "$data/$folder" "$E2E_COPY/$folder"
        fi
    done
    KIV_SEEDER="${KIV_SEEDER:-$data/tests/kiv_seed_family}"
    export KIV_SEEDER
    E2E_STANDIN="$data/tests/kiv_stand_in_service"
    E2E_GAME="$E2E_COPY/$(basename "$E2E_GAME")"
}

E2E_STANDIN_PID=""

e2e_stop_standin() {
    if [ -n "$E2E_STANDIN_PID" ]; then
        kill "$E2E_STANDIN_PID" 2>/dev/null
        wait "$E2E_STANDIN_PID" 2>/dev/null
        E2E_STANDIN_PID=""
    fi
}

# e2e_start_standin ARGS...: runs the stand-in service (its requests logged in
# $E2E_TMP/requests.log) and names it as ServiceHost in the copy's kiv.ini.
e2e_start_standin() {
    [ -n "${E2E_COPY:-}" ] || e2e_fail "the stand-in service needs a copy of the game"
    [ -x "$E2E_STANDIN" ] || e2e_fail "no stand-in service program at $E2E_STANDIN"
    e2e_on_exit e2e_stop_standin
    coproc STANDIN { exec "$E2E_STANDIN" --log "$E2E_TMP/requests.log" "$@"; }
    E2E_STANDIN_PID=$STANDIN_PID
    local host=""
    read -r -t 10 host <&"${STANDIN[0]}" || e2e_fail "the stand-in service did not start"
    printf '[kiv]\nServiceHost=%s\n' "$host" >"$E2E_COPY/kiv.ini"
    e2e_log "stand-in service at $host"
}

# e2e_write_walk_map FILE BLOCKED KIND ZONE [ROW0 ROW1 COLUMN0 COLUMN1 BLOCKED KIND ZONE]...:
# a 256 x 256 walk map of little-endian cells (8 x 8 pixels each), every cell first as
# the ground given, then each inclusive rectangle of cells as given (a later one wins).
e2e_write_walk_map() {
    if [ ! -x "$E2E_TMP/walkmap" ]; then
        cat >"$E2E_TMP/walkmap.c" <<'CODE'
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
static uint32_t cell(char** a) {
    return (uint32_t)atoi(a[0]) | ((uint32_t)atoi(a[1]) & 7u) << 1 | ((uint32_t)atoi(a[2]) & 127u) << 18;
}
int main(int argc, char** argv) {
    if (argc < 5 || (argc - 5) % 7 != 0) return 2;
    static uint32_t map[256][256];
    const uint32_t ground = cell(argv + 2);
    for (int row = 0; row < 256; ++row)
        for (int column = 0; column < 256; ++column) map[row][column] = ground;
    for (int r = 5; r < argc; r += 7) {
        const uint32_t c = cell(argv + r + 4);
        for (int row = atoi(argv[r]); row <= atoi(argv[r + 1]); ++row)
            for (int column = atoi(argv[r + 2]); column <= atoi(argv[r + 3]); ++column)
                if (row >= 0 && row < 256 && column >= 0 && column < 256) map[row][column] = c;
    }
    FILE* f = fopen(argv[1], "wb");
    if (!f) return 1;
    for (int row = 0; row < 256; ++row)
        for (int column = 0; column < 256; ++column) {
            const uint32_t c = map[row][column];
            const uint8_t b[4] = {c & 255u, c >> 8 & 255u, c >> 16 & 255u, c >> 24};
            if (fwrite(b, 1, 4, f) != 4) return 1;
        }
    return fclose(f) == 0 ? 0 : 1;
}
CODE
        cc -o "$E2E_TMP/walkmap" "$E2E_TMP/walkmap.c" 2>"$E2E_TMP/walkmap.log" ||
            e2e_fail "cannot build the map writer"
    fi
    "$E2E_TMP/walkmap" "$@" || e2e_fail "cannot write the walk map $1"
}
