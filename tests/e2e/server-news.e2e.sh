#!/usr/bin/env bash
# Server news: a stand-in game service holds two messages; the main menu asks for them
# once, with the session of the login and the game word KH2, and they come in two
# message boxes over it, one after the other, the last listed first ("Second news.",
# then "First news from the island."); each is marked read once (71 and 72); the house
# that follows shows no third box. Then the game menu's Help
# opens the help page, and its Done closes it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/copy-lib.sh"
e2e_init "${1:-}"

# kiv.ini is read beside the executable: a private copy of the game points at the stand-in.
e2e_game_copy
e2e_start_standin --reply 'login.php={"session_id":"e2e-session"}' \
    --reply 'message.php={"messages":[{"message":"First news from the island.","id":71},{"message":"Second news.","id":72}]}' \
    --reply 'markmessage.php={"ok":1}'

# Every tip read: no tip comes up over the house where a third box is looked for.
e2e_seed --name Ashdown --balance 321 --members 2 --tips-read
e2e_start_xvfb
e2e_start_game
e2e_wait_window 60

# The reply is walked from its end: the message listed last comes first.
e2e_wait_box "Second news."
e2e_key Return
e2e_wait_box "First news from the island."
e2e_key Return
e2e_wait_top "the menu with no box over it" 10 theMenuScene
e2e_wait_shot "the menu drawn without a box's veil" 10 e2e_shot_menu

# The house shows no third box: neither the account nor its HUD shows one.
e2e_enter_house
e2e_wait_top "the house" 20 theMainScene
e2e_wait_house 20
no_box() { e2e_hud_shown "$1" && [[ " $(e2e_account scenes)" != *" theMessageBoxDlg"* ]]; }
e2e_hold "the house without a third box" 8 no_box
requests() { grep -o "/game_backend/$1[^ ]*" "$E2E_TMP/requests.log" | tr '\n' ' '; }
fetches="$(requests message.php)"
# The two marks leave one right after the other and may reach the service in either order.
marks="$(grep -o '/game_backend/markmessage.php[^ ]*' "$E2E_TMP/requests.log" | sort | tr '\n' ' ')"
[ "$fetches" = "/game_backend/message.php?session=e2e-session&game=KH2 " ] ||
    e2e_fail "the message fetches were: ${fetches:-none}, expected one with the login's session"
[ "$marks" = "/game_backend/markmessage.php?session=e2e-session&message=71 /game_backend/markmessage.php?session=e2e-session&message=72 " ] ||
    e2e_fail "the read marks were: ${marks:-none}, expected one each for 71 and 72"

# Help from the game menu: the help page (its header at the top, its Done at the bottom
# left); Done goes back to the house.
e2e_key Escape
e2e_wait_top "the game menu" 10 theGameMenuDialog
e2e_click 298 453
e2e_wait_top "the help page" 10 theHelpScene
done_face="$(e2e_art_colour btn_orange.png 26 22)"
help_top="$(e2e_art_colour help.jpg 5 5)"
in_help() { e2e_colour_near "$(e2e_window_pixel 5 5)" "$help_top" && e2e_colour_near "$(e2e_window_pixel 30 755)" "$done_face"; }
e2e_wait_for "the help page drawn" 10 in_help
e2e_click 60 750
e2e_wait_top "the house after the help's Done" 10 theMainScene
e2e_wait_house 10

e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
e2e_log "ok: the two news over the menu, the last listed first, each marked read; none in the house; help from the game menu"
