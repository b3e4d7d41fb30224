#!/usr/bin/env bash
# Server news: a stand-in game service holds two messages; the main menu asks for them
# first, and they come in two message boxes over it, one after the other, and both are
# marked read; the house that follows shows no third. Then the game menu's Help opens the
# help page, and its Done closes it.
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
    --reply 'message.php={"messages":[{"message":"First news from the island.","id":71},{"message":"Second news.","id":72}]}' \
    --reply 'markmessage.php={"ok":1}'; }
STANDIN_PID=$STANDIN_PID
host=""
read -r -t 10 host <&"${STANDIN[0]}" || e2e_fail "the stand-in service did not start"
printf '[kiv]\nServiceHost=%s\n' "$host" >"$E2E_TMP/game/kiv.ini"

e2e_seed --name Ashdown --balance 321 --members 2
e2e_start_xvfb
e2e_start_game
e2e_wait_window 20

near() {
    local a b i
    IFS=, read -r -a a <<<"$1"
    IFS=, read -r -a b <<<"$2"
    for i in 0 1 2; do
        [ $(( a[i] > b[i] ? a[i] - b[i] : b[i] - a[i] )) -le 12 ] || return 1
    done
}
pixel() {
    local shot
    shot="$(e2e_screenshot "px")" || e2e_fail "screenshot failed"
    read -r wx wy <<<"$(e2e_window_origin)"
    e2e_pixel "$shot" $(($1 + wx)) $(($2 + wy))
}
wait_for() {
    local name="$1" limit="$2" i
    shift 2
    for i in $(seq 1 $((limit * 4))); do
        e2e_game_running || e2e_fail "game ended on its own while waiting for $name"
        "$@" && return 0
        sleep 0.25
    done
    e2e_fail "$name did not happen within ${limit}s"
}
# The menu's marker pixel, clear or under a modal box's veil.
menu_clear() { near "$(pixel "$E2E_MENU_X" "$E2E_MENU_Y")" "$E2E_MENU_COLOUR"; }
box_on_menu() { near "$(pixel "$E2E_MENU_X" "$E2E_MENU_Y")" "17,68,104"; }

# The menu asks every frame, so the second box may follow the first at once: it is told
# from the first by its text (the box's middle changes).
box_middle() {
    local shot
    shot="$(e2e_screenshot "box")" || e2e_fail "screenshot failed"
    read -r wx wy <<<"$(e2e_window_origin)"
    convert "$shot" -crop "500x200+$((wx + 262))+$((wy + 284))" +repage "$1"
}
first_gone() {
    menu_clear && return 0
    box_middle "$E2E_TMP/now.png"
    local changed
    changed="$(compare -metric AE -fuzz 5% "$E2E_TMP/first.png" "$E2E_TMP/now.png" null: 2>&1 || true)"
    [ "${changed%%.*}" -gt 200 ] 2>/dev/null
}
wait_for "the first news box over the menu" 40 box_on_menu
sleep 0.5
box_middle "$E2E_TMP/first.png"
e2e_key Return
wait_for "the first box to close" 5 first_gone
wait_for "the second news box" 15 box_on_menu
sleep 0.5
e2e_key Return
wait_for "the second box to close" 5 menu_clear

# The house shows no third box: its HUD corner stays unveiled.
e2e_enter_house
hud="$(pixel 5 740)"
for _ in $(seq 1 8); do
    sleep 1
    near "$(pixel 5 740)" "$hud" || e2e_fail "a third box came for two messages"
done
fetches="$(grep -c '/game_backend/message.php?' "$E2E_TMP/requests.log")"
marks="$(grep -c '/game_backend/markmessage.php?' "$E2E_TMP/requests.log")"
[ "$fetches" -eq 1 ] || e2e_fail "$fetches message fetches, expected 1"
[ "$marks" -eq 2 ] || e2e_fail "$marks messages marked read, expected 2"

# Help from the game menu: the help page (sky at the top, its pink Done at the bottom
# left); Done goes back to the house.
e2e_key Escape
sleep 1.5
e2e_click 298 453
in_help() { near "$(pixel 5 5)" "151,204,244" && near "$(pixel 30 755)" "230,111,161"; }
wait_for "the help screen" 5 in_help
e2e_click 60 750
out_of_help() { ! in_help; }
wait_for "the house after the help's Done" 5 out_of_help

e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
e2e_log "ok: two news boxes over the menu one after the other, both marked read, none in the house; help from the game menu"
