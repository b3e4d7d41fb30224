#!/usr/bin/env bash
# Closing the window during the splash, before any family was loaded, still exits with
# 0 and saves the settings (168 bytes).
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}"
e2e_start_xvfb
e2e_start_game
e2e_wait_window 20
sleep 1
e2e_game_running || e2e_fail "game ended on its own"
e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC when closed during the splash"
settings="$XDG_DATA_HOME/KIV/kinhaven2/Kinhaven 20.kiv"
[ -f "$settings" ] || e2e_fail "no settings file after closing during the splash"
size="$(stat -c %s "$settings")"
[ "$size" -eq 168 ] || e2e_fail "settings file has $size bytes, expected 168"
e2e_log "ok: closed during the splash, exit 0, settings saved"
