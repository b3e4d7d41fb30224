#!/usr/bin/env bash
# Whole-game measurements of the Release build under Xvfb, each in a private user folder:
#   1. a first start to the settled main menu: CPU seconds and resident memory of the
#      process, and the longest frame of the loading screen;
#   2. a start with a family of six, to the settled menu and then one minute in the house:
#      resident memory there and the longest frame of that minute.
# "Settled" and the frame figures are the game's own log lines (written and flushed once
# each): the menu has settled when it is shown and nothing is left for the picture loader.
#
#   scripts/bench-game.sh GAME [SEEDER]
# GAME is the Release kinhaven2; SEEDER the family seeder (kiv_seed_family).
set -uo pipefail
source "$(cd "$(dirname "$0")/.." && pwd)/tests/e2e/lib.sh"

game="${1:?usage: $0 GAME [SEEDER]}"
export KIV_SEEDER="${2:-${KIV_SEEDER:-}}"
e2e_init "$game"
e2e_start_xvfb
export SDL_AUDIODRIVER=dummy
TICKS=$(getconf CLK_TCK)

log_file() { echo "$XDG_DATA_HOME/KIV/kinhaven2/kivLog.txt"; }

# wait_log TEXT SECONDS: waits for a line of the game's log holding TEXT; prints it.
wait_log() {
    local text="$1" limit="$2" i line
    for i in $(seq 1 $((limit * 10))); do
        e2e_game_running || e2e_fail "the game ended while waiting for \"$text\""
        line="$(grep -h "$text" "$(log_file)" 2>/dev/null | tail -n 1)"
        if [ -n "$line" ]; then echo "$line"; return 0; fi
        sleep 0.1
    done
    e2e_fail "no \"$text\" in the game's log within ${limit}s"
}

# The process's CPU seconds (user + system) and resident memory now and at its peak.
cpu_seconds() {
    local st
    read -r -a st <"/proc/$E2E_GAME_PID/stat"
    echo "scale=2; (${st[13]} + ${st[14]}) / $TICKS" | bc
}
rss_mb() { awk -v key="$1" '$1 == key ":" {printf "%.1f", $2 / 1024}' "/proc/$E2E_GAME_PID/status"; }

# The figure after "longest frame " in a log line.
frame_ms() { sed -n 's/.*longest frame \([0-9.]*\) ms.*/\1/p' <<<"$1"; }

stop_game() {
    e2e_wait_window 20
    e2e_close_window
    e2e_wait_exit 30
}

fresh_user_folder() {
    rm -rf "$XDG_DATA_HOME" && mkdir -p "$XDG_DATA_HOME"
}

echo "== first start to the settled main menu (goal: <= 1.5 s CPU, <= 128 MB)"
fresh_user_folder
e2e_start_game
wait_log "Main menu settled" 120 >/dev/null
echo "   CPU $(cpu_seconds) s; resident $(rss_mb VmRSS) MB (peak $(rss_mb VmHWM) MB)"
echo "   longest loading-screen frame $(frame_ms "$(wait_log "Loading screen:" 5)") ms (goal: <= 100 ms)"
stop_game

echo "== a family of six: the settled menu, then one minute in the house (goal: <= 256 MB)"
fresh_user_folder
e2e_seed --members 6
e2e_start_game
wait_log "Main menu settled" 120 >/dev/null
echo "   at the menu: CPU $(cpu_seconds) s; resident $(rss_mb VmRSS) MB (the house decoded ahead)"
e2e_wait_window 20
e2e_enter_house
line="$(wait_log "First minute of play" 150)"
echo "   after a minute in the house: resident $(rss_mb VmRSS) MB (peak $(rss_mb VmHWM) MB)"
echo "   longest frame of the first minute of play $(frame_ms "$line") ms (goal: <= 33 ms)"
stop_game
