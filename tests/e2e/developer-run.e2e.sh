#!/usr/bin/env bash
# The developer run is one switch. Any other option is refused before a window opens:
# exit code 2, the usage naming the option and the switch, no frame shown (the account
# stays unwritten) and nothing written into the user folder. "--developer" starts the
# game to its menu, and F9 reaches it as a key (the game counts it) while the menu stays
# in front; in a run without the switch F9 is no key at all. Both runs end with 0 when
# the window is closed. The other keys the switch lets through:
# EventTranslation.DeveloperRunDeliversArrowsAndFunctionKeys.
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}"

e2e_start_xvfb
# The refusal comes before the display is opened: a refused start shows no frame (the
# game's account stays unwritten) and writes nothing into the user folder.
(cd "$E2E_TMP" && KIV_ACCOUNT="$E2E_TMP/refused.account" "$E2E_GAME" --no-such-option) >"$E2E_TMP/refused.out" 2>&1
rc=$?
[ "$rc" -eq 2 ] || e2e_fail "an unknown option gave exit code $rc, expected 2"
grep -q -- "Unknown option '--no-such-option'. Usage: kinhaven2 \[--developer\]" "$E2E_TMP/refused.out" ||
    e2e_fail "the refusal does not name the option and the switch: $(cat "$E2E_TMP/refused.out")"
[ ! -e "$E2E_TMP/refused.account" ] || e2e_fail "a refused start showed a frame"
[ -z "$(ls -A "$XDG_DATA_HOME")" ] || e2e_fail "a refused start wrote into the user folder: $(ls -R "$XDG_DATA_HOME")"

# F9 in the menu: a key the game takes in a developer run; the menu does nothing with it.
e2e_start_game --developer
e2e_wait_window 60
e2e_wait_screen "the developer run's menu" 60 theMenuScene
e2e_wait_menu 30
e2e_key F9
e2e_top_is theMenuScene || e2e_fail "F9 changed the menu: $E2E_SEEN"
e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"

# Without the switch F9 is no key at all. (It goes straight to the window: it is the
# input the game must ignore, which the input helpers would wait on in vain.) The game
# takes input in the order it comes: once it has taken the move sent after F9, it has
# had F9 too.
e2e_start_game
e2e_wait_window 60
e2e_wait_screen "the plain run's menu" 60 theMenuScene
e2e_wait_menu 30
e2e_move 600 600
keys="$(e2e_input keys)"
xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null || true
xdotool key --clearmodifiers F9
e2e_move 610 600
[ "$(e2e_input keys)" -eq "$keys" ] || e2e_fail "a plain run took F9 as a key ($keys keys before, $(e2e_input keys) after)"
e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "the plain run exited with $E2E_GAME_RC"
e2e_log "ok: --developer starts and takes the developer keys, a plain run ignores them, an unknown option is refused"
