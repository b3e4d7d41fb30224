#!/usr/bin/env bash
# An installation with the executable in bin/ and its data folders one level up starts,
# runs past the loading screen to the menu (the account's screen and the menu's picture)
# and exits with 0 when its window is closed; its log names no data file it could not
# find, read, load or open (the fonts, the music, the walk map, the lamps and the
# waypoints among the files it looks for up there).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/art-lib.sh"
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
e2e_wait_screen "the menu past the loading screen" 40 theMenuScene
e2e_wait_menu 20

e2e_close_window
e2e_wait_exit 5
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC after the window was closed"
# A data file the game cannot find is logged (and the game goes on without it): the
# fonts, the music, the walk map, the lamps and the waypoints were all found up there.
e2e_expect_no_log_line "not found" "could not be read" "could not be loaded" "could not be opened"
e2e_log "ok: data found one folder up, clean exit"
