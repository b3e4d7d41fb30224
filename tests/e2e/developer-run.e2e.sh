#!/usr/bin/env bash
# The command line. "--help" and "--version" answer with exit code 0 on standard output,
# with nothing on standard error, without a display, no frame shown and nothing written
# into the user folder: the usage names the options, the user folder, kivLog.txt and
# "Kinhaven 21.kiv"; the version reads exactly "Kinhaven 2 Version 1.1.1, KIV". Any other
# option is refused before a window opens: exit code 2, the usage naming the option and
# the switches, no frame shown (the account stays unwritten) and nothing written into the
# user folder. "--developer" starts the game to its menu, F9 reaches it as a key while the
# menu stays in front, and the run ends with 0 when the window is closed. That the arrows
# and function keys reach the screens in every run:
# EventTranslation.ArrowsAndFunctionKeysComeThroughInEveryRun; that the house's developer
# tools open only in a developer run: the function-keys check.
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}"

e2e_start_xvfb
# The refusal comes before the display is opened: a refused start shows no frame (the
# game's account stays unwritten) and writes nothing into the user folder.
(cd "$E2E_TMP" && KIV_ACCOUNT="$E2E_TMP/refused.account" "$E2E_GAME" --no-such-option) >"$E2E_TMP/refused.out" 2>&1
rc=$?
[ "$rc" -eq 2 ] || e2e_fail "an unknown option gave exit code $rc, expected 2"
grep -q -- "Unknown option '--no-such-option'. Usage: kinhaven2 \[--developer\] \[--help\] \[--version\]" "$E2E_TMP/refused.out" ||
    e2e_fail "the refusal does not name the option and the switch: $(cat "$E2E_TMP/refused.out")"
[ ! -e "$E2E_TMP/refused.account" ] || e2e_fail "a refused start showed a frame"
[ -z "$(ls -A "$XDG_DATA_HOME")" ] || e2e_fail "a refused start wrote into the user folder: $(ls -R "$XDG_DATA_HOME")"

# --help and --version answer on standard output without a display.
for option in --help --version; do
    (cd "$E2E_TMP" && env -u DISPLAY KIV_ACCOUNT="$E2E_TMP/answer.account" "$E2E_GAME" "$option") \
        >"$E2E_TMP/answer.out" 2>"$E2E_TMP/answer.err"
    rc=$?
    [ "$rc" -eq 0 ] || e2e_fail "$option gave exit code $rc, expected 0: $(cat "$E2E_TMP/answer.out" "$E2E_TMP/answer.err")"
    [ ! -s "$E2E_TMP/answer.err" ] || e2e_fail "$option wrote to standard error: $(cat "$E2E_TMP/answer.err")"
    case "$option" in
        --help)
            for part in "Usage: kinhaven2 [--developer] [--help] [--version]" "--developer" \
                "$XDG_DATA_HOME/KIV/kinhaven2" "kivLog.txt" "Kinhaven 21.kiv"; do
                grep -qF -- "$part" "$E2E_TMP/answer.out" || e2e_fail "the usage does not name '$part': $(cat "$E2E_TMP/answer.out")"
            done ;;
        --version)
            [ "$(cat "$E2E_TMP/answer.out")" = "Kinhaven 2 Version 1.1.1, KIV" ] ||
                e2e_fail "--version printed '$(cat "$E2E_TMP/answer.out")'" ;;
    esac
done
[ ! -e "$E2E_TMP/answer.account" ] || e2e_fail "--help or --version showed a frame"
[ -z "$(ls -A "$XDG_DATA_HOME")" ] || e2e_fail "--help or --version wrote into the user folder: $(ls -R "$XDG_DATA_HOME")"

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

e2e_log "ok: --help and --version answer without a display, an unknown option is refused, --developer starts"
