#!/usr/bin/env bash
# A first start shows the splash, runs the loading steps, writes the settings file
# "Kinhaven 20.kiv" (168 bytes) into the user folder and hands over to the main menu;
# the running game has recorded its window in the single-instance lock file. Closing
# the window then exits with 0.
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}"
e2e_start_xvfb
e2e_start_game
e2e_wait_window 20
read -r wx wy <<<"$(e2e_window_origin)"

userdir="$XDG_DATA_HOME/KIV/kinhaven2"
settings="$userdir/Kinhaven 20.kiv"
splash="0,0,0"
menu="$E2E_MENU_COLOUR"

# The splash lasts four seconds; the loading steps take about a second more.
colour=""
for _ in $(seq 1 60); do
    e2e_game_running || e2e_fail "game ended on its own"
    shot="$(e2e_screenshot startup)" || e2e_fail "screenshot failed"
    colour="$(e2e_pixel "$shot" $((wx + E2E_MENU_X)) $((wy + E2E_MENU_Y)))"
    [ "$colour" = "$menu" ] && break
    [ "$colour" = "$splash" ] || [ "$colour" = "85,85,85" ] || e2e_fail "unexpected colour $colour while starting"
    sleep 0.5
done
[ "$colour" = "$menu" ] || e2e_fail "the menu did not come within 30 s (last colour $colour)"

[ -f "$settings" ] || e2e_fail "no settings file at $settings"
size="$(stat -c %s "$settings")"
[ "$size" -eq 168 ] || e2e_fail "settings file has $size bytes, expected 168"
[ "$(head -c 4 "$settings")" = "kivg" ] || e2e_fail "settings file does not start with the save header"

lock="$(ls "$XDG_RUNTIME_DIR"/Kinhaven2-*.lock 2>/dev/null | head -n 1)"
[ -n "$lock" ] || e2e_fail "no single-instance lock file in \$XDG_RUNTIME_DIR"
recorded="$(tr -d '\n' <"$lock" | sed 's/^0*//')"
[ "$recorded" = "$E2E_WINDOW" ] || e2e_fail "lock file names window '$recorded', the game's is $E2E_WINDOW"

e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC after the window was closed in the menu"
[ "$(stat -c %s "$settings")" -eq 168 ] || e2e_fail "settings file damaged at exit"
e2e_log "ok: splash, loading, menu, settings 168 bytes, clean exit"
