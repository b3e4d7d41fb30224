#!/usr/bin/env bash
# Closing the window during the splash, before any family was loaded, still exits with
# 0 and saves the settings (168 bytes).
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}"
e2e_start_xvfb
e2e_start_game
e2e_wait_window 60
settings="$XDG_DATA_HOME/KIV/kinhaven2/Kinhaven 20.kiv"
# The splash's first frame looks for families (there are none) and writes the settings;
# the window is closed while the splash still shows.
e2e_wait_file "$settings" 20 "the settings written by the splash"
first="$(stat -c %i "$settings")"
e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC when closed during the splash"
[ -f "$settings" ] || e2e_fail "no settings file after closing during the splash"
# A save writes a new file and renames it over the old one.
[ "$(stat -c %i "$settings")" != "$first" ] || e2e_fail "the settings were not saved again at the close"
size="$(stat -c %s "$settings")"
[ "$size" -eq 168 ] || e2e_fail "settings file has $size bytes, expected 168"
e2e_log "ok: closed during the splash, exit 0, settings saved"
