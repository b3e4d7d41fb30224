#!/usr/bin/env bash
# Closing the window during the splash, before the families were loaded, still exits with
# 0 and saves the settings (168 bytes), and leaves the player's family as it was: the
# family the splash read to choose the music is not yet the game's to save.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/family-lib.sh"
e2e_init "${1:-}"
e2e_seed_family 1 Earlybird
settings="$(e2e_slot_file 0)"
slot="$(e2e_slot_file 1)"
cp "$slot" "$E2E_TMP/seeded.kiv"
first="$(stat -c %i "$settings")"
# The splash shows for four seconds: the request to close is ready before it starts.
e2e_build_closer
e2e_start_xvfb
e2e_start_game
e2e_wait_window 60
# The splash (game mode 2) has read the settings and the slots in its first frame; the
# window is closed while it still shows. A loaded machine can leave the check waiting
# longer than the splash lasts, so the game is held still from the moment the splash is
# seen until the request to close is on its way: its next frame takes it, as it would a
# player's click on the window's close box.
e2e_wait_screen "the splash" 20 theSplashScene
kill -STOP "$E2E_GAME_PID"
splash=0
sent=0
if e2e_account_is mode 2; then
    splash=1
    "$E2E_CLOSER" "$E2E_WINDOW" && sent=1
fi
kill -CONT "$E2E_GAME_PID"
[ "$splash" = 1 ] || e2e_fail "the splash shows in another game mode: $E2E_SEEN"
[ "$sent" = 1 ] || e2e_fail "could not send WM_DELETE_WINDOW to $E2E_WINDOW"
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC when closed during the splash"
# The last frame the game showed was still the splash's: it never went on to the loading.
e2e_account_is mode 2 || e2e_fail "the game went on past the splash before it ended: $E2E_SEEN"
[ -f "$settings" ] || e2e_fail "no settings file after closing during the splash"
# A save writes a new file and renames it over the old one.
[ "$(stat -c %i "$settings")" != "$first" ] || e2e_fail "the settings were not saved again at the close"
size="$(stat -c %s "$settings")"
[ "$size" -eq 168 ] || e2e_fail "settings file has $size bytes, expected 168"
cmp -s "$slot" "$E2E_TMP/seeded.kiv" || e2e_fail "the family in slot 1 was written at the close"
[ ! -e "$(e2e_slot_file 21)" ] || e2e_fail "slot 1 was saved at the close (its previous copy was kept aside)"
e2e_log "ok: closed during the splash, exit 0, settings saved, the family left as it was"
