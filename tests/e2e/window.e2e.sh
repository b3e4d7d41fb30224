#!/usr/bin/env bash
# The game opens its 1024x768 window "Kinhaven 2", keeps drawing (the splash's black page
# gives way to the loading screen's picture, or after a quick load already to the menu,
# and the loading screen hands over to the menu), and exits with 0 within a few seconds
# when the window is closed, after saving the settings as a clean end does.
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}"
e2e_start_xvfb
e2e_start_game
e2e_wait_window 60

size="$(e2e_window_size)"
[ "$size" = "1024x768" ] || e2e_fail "window is $size, expected 1024x768"

# The splash's first frame writes the settings; its page is black.
settings="$XDG_DATA_HOME/KIV/kinhaven2/Kinhaven 20.kiv"
e2e_wait_file "$settings" 20 "the settings written by the splash"
e2e_wait_colour 20 20 "0,0,0" 10 "the splash's black page" >/dev/null
# The loading screen's picture follows (its sky at the corner, as the picture file has it);
# a load of a few frames may give way to the menu before a screenshot sees it.
sky="$(e2e_pixel "$(dirname "$E2E_GAME")/images/loading.jpg" 20 20)"
past_splash() {
    local corner
    corner="$(e2e_pixel "$1" $((wx + 20)) $((wy + 20)))"
    e2e_colour_near "$corner" "$sky" 8 && return 0
    e2e_shot_menu "$1" && return 0
    E2E_SEEN="corner $corner, the loading picture's $sky; $E2E_SEEN"
    return 1
}
read -r wx wy <<<"$(e2e_window_origin)"
e2e_wait_shot "the loading screen or the menu after the splash" 30 past_splash
# The loading screen gives way to the menu (game mode 1), and the window shows it.
e2e_wait_account "the menu after the loading screen" 30 mode 1
e2e_wait_menu 10

# A clean end saves the settings again, though nothing in them changed since the
# splash wrote them: the file is written anew.
written="$(stat -c %y "$settings")"
e2e_close_window
e2e_wait_exit 5
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC after the window was closed"
[ "$(stat -c %y "$settings")" != "$written" ] || e2e_fail "the settings were not saved again at the end"
[ "$(stat -c %s "$settings")" -eq 168 ] || e2e_fail "the settings saved at the end have $(stat -c %s "$settings") bytes"
e2e_log "ok: window ${size}, splash, loading screen, menu, clean exit with the settings saved"
