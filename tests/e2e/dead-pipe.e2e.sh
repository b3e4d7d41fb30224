#!/usr/bin/env bash
# Standard output and error both go into a pipe whose reader has gone (a launcher or a
# log wrapper that ended, `| head`). The game has lines for both: on stderr at once, that
# it cannot keep its record (a folder stands at the record's name), and on stdout, that
# the game service's login reply was not valid. Each write fails and is dropped; the game
# goes on into the house, and a TERM then saves the family and ends the game with 0, as
# its log says.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/copy-lib.sh"
source "$(dirname "$0")/family-lib.sh"
e2e_init "${1:-}"
e2e_game_copy
e2e_seed_family 2 Piper
cp "$(e2e_slot_file 2)" "$E2E_TMP/seeded.kiv"
mkdir "$E2E_USERDIR/Kinhaven2-5127E151-EFEC-4D47-B61B-A1083BF64D5B.lock"

e2e_start_xvfb
e2e_start_standin --reply 'login.php=no reply a game could read'
# The reader ends before the game starts: every write into the pipe meets no reader.
exec {dead}> >(exec true)
wait "$!"
E2E_ACCOUNT="$E2E_TMP/account.txt"
(cd "$E2E_TMP" && KIV_ACCOUNT="$E2E_ACCOUNT" exec setsid "$E2E_GAME" >&"$dead" 2>&"$dead") &
E2E_GAME_PID=$!
exec {dead}>&-
e2e_log "game started (pid $E2E_GAME_PID), its output into a pipe nobody reads"

e2e_wait_window 60
logins() { grep -c '/game_backend/login.php' "$E2E_TMP/requests.log" 2>/dev/null; }
logged_in() { E2E_SEEN="$(logins) login requests"; [ "$(logins)" -ge 1 ]; }
e2e_wait_for "the login at the stand-in service" 30 logged_in
e2e_wait_shot "the box that says the record cannot be kept" 30 e2e_shot_menu_veiled
e2e_wait_top "the box over the menu, fully shown" 10 theMessageBoxDlg
e2e_key Return
e2e_enter_house
e2e_wait_screen "the house" 20 theMainScene
e2e_game_running || e2e_fail "the game ended with its output into a dead pipe"

e2e_signal_saves TERM 2 Piper "$E2E_TMP/seeded.kiv"
e2e_log "ok: with stdout and stderr into a dead pipe the game played on, and TERM saved slot 2 and ended it with 0"
