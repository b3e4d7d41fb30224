#!/usr/bin/env bash
# Server news on the title menu: a stand-in game service holds two messages; while the
# menu shows, they come in two message boxes, one after the other, and both are marked
# read. The menu stays under them and is back once the second box is closed.
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}"

standin="$(dirname "$E2E_GAME")/tests/kiv_stand_in_service"
[ -x "$standin" ] || e2e_fail "no stand-in service program at $standin"
STANDIN_PID=""
stop_standin() {
    if [ -n "$STANDIN_PID" ]; then
        kill "$STANDIN_PID" 2>/dev/null
        wait "$STANDIN_PID" 2>/dev/null
        STANDIN_PID=""
    fi
}
trap 'stop_standin; e2e_cleanup' EXIT

# kiv.ini is read beside the executable: a private copy of the game points at the stand-in.
data="$(dirname "$E2E_GAME")"
mkdir -p "$E2E_TMP/game"
cp "$E2E_GAME" "$E2E_TMP/game/kinhaven2"
for folder in images sounds assets; do
    [ -e "$data/$folder" ] && ln -s "$data/$folder" "$E2E_TMP/game/$folder"
done
KIV_SEEDER="$data/tests/kiv_seed_family"
export KIV_SEEDER
E2E_GAME="$E2E_TMP/game/kinhaven2"

coproc STANDIN { exec "$standin" --log "$E2E_TMP/requests.log" \
    --reply 'login.php={"session_id":"e2e-session"}' \
    --reply 'message.php={"messages":[{"message":"First news from the island.","id":81},{"message":"Second news.","id":82}]}' \
    --reply 'markmessage.php={"ok":1}'; }
STANDIN_PID=$STANDIN_PID
host=""
read -r -t 10 host <&"${STANDIN[0]}" || e2e_fail "the stand-in service did not start"
printf '[kiv]\nServiceHost=%s\n' "$host" >"$E2E_TMP/game/kiv.ini"

e2e_seed --name Brackley --balance 100 --members 2
e2e_start_xvfb
e2e_start_game
e2e_wait_window 20

pixel() {
    local shot
    shot="$(e2e_screenshot "px")" || e2e_fail "screenshot failed"
    read -r wx wy <<<"$(e2e_window_origin)"
    e2e_pixel "$shot" $(($1 + wx)) $(($2 + wy))
}
# A modal box lays a veil over the whole menu, so its corner loses the menu's colour.
# Two samples in a row, so that a butterfly passing the corner is not taken for a box.
menu_clear() { [ "$(pixel "$E2E_MENU_X" "$E2E_MENU_Y")" = "$E2E_MENU_COLOUR" ]; }
box_shown() { ! menu_clear && sleep 0.25 && ! menu_clear; }
wait_for() {
    local name="$1" limit="$2"
    shift 2
    for _ in $(seq 1 $((limit * 4))); do
        e2e_game_running || e2e_fail "game ended on its own while waiting for $name"
        "$@" && return 0
        sleep 0.25
    done
    e2e_fail "$name did not happen within ${limit}s"
}

# The menu's corner under the box's veil.
veiled="17,68,104"
menu_or_box() {
    local c
    c="$(pixel "$E2E_MENU_X" "$E2E_MENU_Y")"
    [ "$c" = "$E2E_MENU_COLOUR" ] || [ "$c" = "$veiled" ]
}
# box_text FILE: a digest of the box's text line, to tell two boxes apart.
box_text() {
    read -r wx wy <<<"$(e2e_window_origin)"
    convert "$1" -crop "220x40+$((wx + 402))+$((wy + 335))" +repage rgb:- | md5sum
}

# The menu first shows after loading; the news is fetched from there on (the first box
# may already be up by the time the menu is seen).
wait_for "the menu" 60 menu_or_box
wait_for "the first news box" 15 box_shown
sleep 0.5
first="$(box_text "$(e2e_screenshot first-box)")"
e2e_key Return
# The next box follows on the next frame, so the menu need not show bare in between.
second_box() { box_shown && [ "$(box_text "$(e2e_screenshot second-box)")" != "$first" ]; }
wait_for "the second news box" 15 second_box
sleep 0.5
e2e_key Return
wait_for "the second box to close" 5 menu_clear
for _ in $(seq 1 8); do
    sleep 1
    box_shown && e2e_fail "a third box came for two messages"
done
fetches="$(grep -c '/game_backend/message.php?' "$E2E_TMP/requests.log")"
marks="$(grep -c '/game_backend/markmessage.php?' "$E2E_TMP/requests.log")"
[ "$fetches" -eq 1 ] || e2e_fail "$fetches message fetches, expected 1"
[ "$marks" -eq 2 ] || e2e_fail "$marks messages marked read, expected 2"
grep -q "message=81" "$E2E_TMP/requests.log" || e2e_fail "the first message was not marked read"
grep -q "message=82" "$E2E_TMP/requests.log" || e2e_fail "the second message was not marked read"

# Still the menu: Continue goes on to the house.
e2e_enter_house

e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
e2e_log "ok: two news boxes one after the other on the menu, both marked read"
