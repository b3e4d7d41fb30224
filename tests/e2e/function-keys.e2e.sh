#!/usr/bin/env bash
# The function keys in an ordinary run (no --developer): F1 takes the album and the help
# page back to the house, and F2, the key of a developer tool, leaves the house as it is
# (the 'c' pressed after it opens the album from the house).
# Outcomes read: the screen in front after each key (the game's account), and the game
# mode of the house after F1.
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}"
# Villagers that choose nothing by themselves bring no tip of their own over the keys.
e2e_seed --name Ashdown --balance 321 --members 2 --idle --tips-read
e2e_start_xvfb
e2e_start_game
e2e_wait_window 60
e2e_enter_house
e2e_wait_house 20
e2e_wait_screen "the house" 10 theMainScene

# F2 is taken as a key, and the house stays in front: the next key is the house's own.
e2e_key F2
e2e_key c
e2e_wait_screen "the album after F2 and 'c'" 10 CCollectionScene
e2e_key F1
e2e_wait_screen "the house after F1 in the album" 10 theMainScene
e2e_wait_account "the house's game mode after F1 in the album" 10 mode 0

# The help page, from the game menu.
e2e_wait_house 10
e2e_key Escape
e2e_wait_top "the game menu" 10 theGameMenuDialog
e2e_click 298 453
e2e_wait_screen "the help page" 10 theHelpScene
e2e_key F1
e2e_wait_screen "the house after F1 on the help page" 10 theMainScene
e2e_wait_account "the house's game mode after F1 on the help page" 10 mode 0

e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
e2e_log "ok: F1 leaves the album and the help page for the house; F2 opens no tool in an ordinary run"
