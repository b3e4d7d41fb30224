#!/usr/bin/env bash
# An installation with the executable in bin/ and its data folders one level up starts,
# finds its fonts there, runs past the loading screen and exits cleanly when closed.
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}"

data="$(dirname "$E2E_GAME")"
[ -d "$data/images" ] || e2e_fail "no data folder beside $E2E_GAME"
install="$E2E_TMP/install"
mkdir -p "$install/bin" || e2e_fail "no install folder"
cp "$E2E_GAME" "$install/bin/" || e2e_fail "could not copy the game"
for folder in images sounds assets; do
    [ -d "$data/$folder" ] && { cp -r "$data/$folder" "$install/" || e2e_fail "could not copy $folder"; }
done
E2E_GAME="$install/bin/$(basename "$E2E_GAME")"

e2e_start_xvfb
e2e_start_game
e2e_wait_window 60
# The menu comes once the loading steps have read the fonts and the rest of the data.
e2e_wait_menu 40

e2e_close_window
e2e_wait_exit 5
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC after the window was closed"
e2e_log "ok: data found one folder up, clean exit"
