#!/usr/bin/env bash
# Whole-game measurements of the Release build under Xvfb, each in a private user folder:
#   1. a first start to the settled main menu: CPU seconds and resident memory of the
#      process, and the longest frame of the loading screen;
#   2. a start with a family of six, to the settled menu and then one minute in the house:
#      resident memory there and the longest frame of that minute;
#   3. a family of 30 in the house, three minutes with the view still and three with it
#      scrolling (the checks' account held in both): the process's share of one
#      core, the median and 99th percentile of the frames' work and how many took over
#      33 ms (with how much of the longest the game's thread ran: the rest it waited on
#      the display or the machine), the thread's processor time a frame, and in how
#      many frames the view moved, with the median work of each kind
#      (a selected villager who walks near the view's edge moves it in the still phase
#      too); each beside a full-screen copy (a 3 MB memcpy) timed on the same machine
#      during the same minutes, and the weather the house had (it comes at random);
#   4. a family of 30 in a developer run: resident memory on entering the house and after
#      five minutes of the view touring the house's nine parts (the number keys), with the
#      game's own line of what each of its caches holds.
# "Settled" and the frame figures of 1 and 2 are the game's own log lines (written and
# flushed once each): the menu has settled when it is shown and nothing is left for the
# picture loader. Those of 3 come from every frame's work, which the game writes to the
# file that KIV_FRAME_TIMES names, each with whether the view moved in it and the
# processor time the game's thread ran in it.
#
#   scripts/bench-game.sh GAME [SEEDER]
# GAME is the Release kinhaven2; SEEDER the family seeder (kiv_seed_family).
# KIV_BENCH_GAME_SECONDS shortens each of the two phases of 3 (180 s) for a quick try,
# KIV_BENCH_GAME_TOUR_SECONDS the tour of 4 (300 s); KIV_BENCH_GAME_PARTS names the parts
# measured ("1 2 3 4" when unset). The game starts at midday, under the weather that
# comes; KIV_BENCH_GAME_HOUR starts it at another local hour (1: deep night) and
# KIV_BENCH_GAME_WEATHER holds its sky clear or raining ("clear", "rain"; a held rain
# falls at full strength from the start and lasts six minutes at least).
set -uo pipefail
source "$(cd "$(dirname "$0")/.." && pwd)/tests/e2e/lib.sh"

game="${1:?usage: $0 GAME [SEEDER]}"
# The checks' helpers read the game's account, which it replaces after every frame that
# changed it: on a disk, each replacement starts the replaced file's write-back, which
# would count as the game's work. In memory it costs what the game itself does.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export KIV_SEEDER="${2:-${KIV_SEEDER:-}}"
e2e_init "$game"
# The figures are the player's: the weather comes as it comes in play, unless it is held.
unset KIV_WEATHER
if [ -n "${KIV_BENCH_GAME_WEATHER:-}" ]; then export KIV_WEATHER="$KIV_BENCH_GAME_WEATHER"; fi
# The house is lit by the local time of day: a time zone where it is that hour now.
if [ -n "${KIV_BENCH_GAME_HOUR:-}" ]; then
    now=$(date -u +%H:%M)
    off=$((10#$KIV_BENCH_GAME_HOUR * 60 - (10#${now%%:*} * 60 + 10#${now##*:})))
    if [ "$off" -ge 0 ]; then sign=-; else sign=+; off=$((-off)); fi
    TZ="$(printf 'KIV%s%02d:%02d' "$sign" $((off / 60)) $((off % 60)))"
    export TZ
fi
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

# part N: whether section N is measured (KIV_BENCH_GAME_PARTS, "1 2 3 4" when unset).
part() { [[ " ${KIV_BENCH_GAME_PARTS:-1 2 3 4} " == *" $1 "* ]]; }

if part 1; then
    echo "== first start to the settled main menu (goal: <= 1.5 s CPU, <= 128 MB)"
    fresh_user_folder
    e2e_start_game
    wait_log "Main menu settled" 120 >/dev/null
    echo "   CPU $(cpu_seconds) s; resident $(rss_mb VmRSS) MB (peak $(rss_mb VmHWM) MB)"
    echo "   longest loading-screen frame $(frame_ms "$(wait_log "Loading screen:" 5)") ms (goal: <= 100 ms)"
    stop_game
fi

if part 2; then
    echo "== a family of six: the settled menu, then one minute in the house (goal: <= 256 MB)"
    fresh_user_folder
    e2e_seed --members 6
    e2e_start_game
    wait_log "Main menu settled" 120 >/dev/null
    echo "   at the menu: CPU $(cpu_seconds) s; resident $(rss_mb VmRSS) MB (the house decoded ahead; goal: <= 128 MB)"
    e2e_wait_window 20
    e2e_enter_house
    line="$(wait_log "First minute of play" 150)"
    echo "   after a minute in the house: resident $(rss_mb VmRSS) MB (peak $(rss_mb VmHWM) MB)"
    echo "   longest frame of the first minute of play $(frame_ms "$line") ms (goal: <= 33 ms)"
    stop_game
fi

# ---- 3. a family of 30: still, then scrolling --------------------------------------------

PHASE_SECONDS="${KIV_BENCH_GAME_SECONDS:-180}"
FRAME_TIMES="$E2E_TMP/frame-times.txt"
e2e_build_tool COPYREF "the full-screen copy" "$E2E_LIB_DIR/copyref.c"

frame_lines() { wc -l <"$FRAME_TIMES"; }
game_ticks() {
    local st
    read -r -a st <"/proc/$E2E_GAME_PID/stat"
    echo $((st[13] + st[14]))
}
wall_us() { echo "${EPOCHREALTIME/[.,]/}"; }

# phase_begin NAME: notes where the phase starts (the game's CPU ticks, the wall clock,
# the frame lines written so far) and starts the full-screen copy a few seconds in, so
# that it runs beside the game and under the same load.
phase_begin() {
    PHASE_NAME="$1"
    PHASE_TICKS=$(game_ticks)
    PHASE_WALL=$(wall_us)
    PHASE_LINE=$(frame_lines)
    (sleep 5 && exec "$COPYREF" 1000) >"$E2E_TMP/copy-$1.txt" 2>&1 &
    PHASE_COPY_PID=$!
}

# phase_end GOAL: the phase's figures. The game writes its frame lines out at least once
# a second, so a phase's lines are those of its time, give or take a second at each end.
phase_end() {
    local goal="$1" ticks wall first last copy
    ticks=$(($(game_ticks) - PHASE_TICKS))
    wall=$(($(wall_us) - PHASE_WALL))
    first=$((PHASE_LINE + 1))
    last=$(frame_lines)
    wait "$PHASE_COPY_PID" || e2e_fail "the full-screen copy failed: $(cat "$E2E_TMP/copy-$PHASE_NAME.txt")"
    copy=$(cat "$E2E_TMP/copy-$PHASE_NAME.txt")
    awk -v ticks="$ticks" -v hz="$TICKS" -v wall="$wall" -v goal="$goal" -v copy="$copy" -v name="$PHASE_NAME" '
        BEGIN { printf "   %s, %.0f s: CPU %.2f %% of one core (goal: <= %s %%)\n", name, wall / 1e6, 100 * ticks / hz / (wall / 1e6), goal }
        {
            us[NR] = $1
            if ($1 > 33000) overCpu[++over] = $3
            if ($2 == 1) moved[++movedCount] = $1; else kept[++keptCount] = $1
        }
        END {
            if (NR == 0) { print "   no frames recorded"; exit 1 }
            median = us[int((NR + 1) / 2)] / 1000
            p99 = us[int(NR * 0.99 + 0.999)] / 1000
            printf "   frame work: median %.2f ms (%.1f copies), p99 %.2f ms (%.1f copies), longest %.1f ms; over 33 ms: %d of %d frames (goal: 0)\n",
                median, median / copy, p99, p99 / copy, us[NR] / 1000, over, NR
            # The longest frames come last: what their thread ran tells work from waiting.
            if (over) {
                printf "   the game thread ran"
                for (i = over; i >= 1 && i > over - 5; i--) printf "%s %.1f ms", i == over ? "" : ",", overCpu[i] / 1000
                printf " of processor time in the longest of those (the rest of such a frame it waited)\n"
            }
            printf "   the view moved in %d of %d frames", movedCount, NR
            if (movedCount) printf "; frame work median %.2f ms in those", moved[int((movedCount + 1) / 2)] / 1000
            if (movedCount && keptCount) printf ", %.2f ms in the others", kept[int((keptCount + 1) / 2)] / 1000
            printf "\n"
            printf "   reference: a full-screen copy (3 MB memcpy) takes %.3f ms (median of 1000, same run)\n", copy
        }' < <(sed -n "${first},${last}p" "$FRAME_TIMES" | sort -n) || e2e_fail "no frame times for $PHASE_NAME"
    sed -n "${first},${last}p" "$FRAME_TIMES" | awk '{ print $3 }' | sort -n | awk '
        { cpu[NR] = $1 }
        END { if (NR) printf "   processor time of the game thread: median %.2f ms, p99 %.2f ms a frame\n", cpu[int((NR + 1) / 2)] / 1000, cpu[int(NR * 0.99 + 0.999)] / 1000 }'
}

# house_shows_all N: true when the account places N villagers in the house.
house_shows_all() {
    local feet
    e2e_account_get villagers
    read -r -a feet <<<"$E2E_VALUE"
    E2E_SEEN="${#feet[@]} villagers in the house"
    [ "${#feet[@]}" -eq "$1" ]
}

# The view glides toward a preset place when a digit key is pressed, a tenth of what is
# left each frame, and rests within 9 pixels of it. The keys of the four corners
# (1, 3, 9, 7; their targets held within the world's edges as the game holds them) are
# pressed in turn, each GLIDE_SECONDS after the one before: the legs are 1,024 to 1,268
# pixels long, so the view is then 60 to 90 pixels short of where it heads and still
# moves 6 pixels or more a frame (it would rest only after about 1.6 s). It never comes
# to rest, and crosses the whole house along one axis after the other.
CORNERS=("1 0 1318" "3 1024 1318" "9 1024 50" "7 -40 50")
GLIDE_SECONDS=0.85
# The account stays held while the view glides, as in the still phase: writing it at
# every frame is the checks' work, not the game's. It is let go once a glide, for one
# look at the view.
account_after() {
    e2e_account_get frame
    E2E_SEEN="the account at frame $E2E_VALUE"
    [ "$E2E_VALUE" != "$1" ]
}
# let_account_go: lets the held account go on and waits until it names a later frame.
let_account_go() {
    local held
    e2e_account_get frame
    held="$E2E_VALUE"
    kill -USR2 "$E2E_GAME_PID"
    E2E_POLL=0.02 e2e_wait_for "the account written again" 10 account_after "$held"
}
look_at_view() {
    let_account_go
    e2e_account_get view
    VIEW_NOW="$E2E_VALUE"
    kill -USR1 "$E2E_GAME_PID"
}
# The sky as the account names it: its kind comes and goes at random, and a greyed or
# busy sky changes what a frame costs, so each phase names the one it had.
weather_now() {
    local kind dark names=(clear sunbeams rain storm fog snow)
    read -r kind dark <<<"$(e2e_account weather)"
    [[ "$kind" =~ ^[0-5]$ ]] || { echo "unknown"; return; }
    if [ "${dark:-0}" -gt 0 ] 2>/dev/null; then
        echo "${names[kind]} (the view greyed ${dark} %)"
    else
        echo "${names[kind]}"
    fi
}
# scroll_for SECONDS: glides from corner to corner. Each look, taken as the next key is
# due, must find the view moved since the one before and on its way: nearer its corner
# than the leg's length, and not yet at rest there.
scroll_for() {
    local end=$(($(wall_us) + $1 * 1000000)) i=0 key x y vx vy dx dy last=""
    LOOKS=0 MOVING=0 NEAREST=100000 FARTHEST=0
    while [ "$(wall_us)" -lt "$end" ]; do
        read -r key x y <<<"${CORNERS[i % 4]}"
        # Sent without waiting for the game to take it (that wait reads the account);
        # the look below finds whether it did.
        xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null || true
        xdotool key --clearmodifiers "$key" || e2e_fail "could not send the key $key"
        e2e_sleep "$GLIDE_SECONDS"
        look_at_view
        read -r vx vy <<<"$VIEW_NOW"
        dx=$((vx > x ? vx - x : x - vx)) dy=$((vy > y ? vy - y : y - vy))
        dx=$((dx > dy ? dx : dy))
        LOOKS=$((LOOKS + 1))
        [ "$VIEW_NOW" != "$last" ] && MOVING=$((MOVING + 1))
        last="$VIEW_NOW"
        [ "$dx" -lt "$NEAREST" ] && NEAREST=$dx
        [ "$dx" -gt "$FARTHEST" ] && FARTHEST=$dx
        [ "$dx" -lt 1000 ] || e2e_fail "the view at ($VIEW_NOW) is $dx pixels from the corner of key $key after ${GLIDE_SECONDS}s"
        i=$((i + 1))
    done
    SCROLLED="the view had moved at $MOVING of $LOOKS looks, one per glide (${GLIDE_SECONDS}s apart), each $NEAREST to $FARTHEST pixels short of its corner"
}

if part 3; then
    echo "== a family of 30 in the house: ${PHASE_SECONDS} s still, then ${PHASE_SECONDS} s scrolling (goal: <= 3 % still, <= 5 % scrolling)"
    fresh_user_folder
    rm -f "$FRAME_TIMES"
    # Tips read and the tutorial done: no tip or box comes up over the house.
    e2e_seed --members 30 --tutorial-done --tips-read
    KIV_FRAME_TIMES="$FRAME_TIMES" e2e_start_game
    wait_log "Main menu settled" 120 >/dev/null
    e2e_wait_window 20
    e2e_enter_house
    e2e_wait_house 30
    e2e_wait_for "all 30 villagers in the house" 30 house_shows_all 30
    e2e_wait_for "the house without a tip" 10 e2e_no_tip
    e2e_wait_ready 10
    view_before="$(e2e_account view)"
    weather_before="$(weather_now)"
    # Nothing reads the checks' account while the view is still: it is held, so that the
    # figure is the game's as a player runs it (the account is rewritten at every frame that
    # changed it: about a sixth of the game's work with 30 villagers walking).
    kill -USR1 "$E2E_GAME_PID"
    phase_begin still
    still_end=$(($(wall_us) + PHASE_SECONDS * 1000000))
    while [ "$(wall_us)" -lt "$still_end" ]; do
        e2e_game_running || e2e_game_ended "in the still phase"
        e2e_sleep 1
    done
    phase_end 3
    # Held for minutes now, the account names the frame it was held at.
    let_account_go
    # Nothing is sent, but the view follows a selected villager who walks near its edge.
    [ "$(e2e_account view)" = "$view_before" ] ||
        echo "   (the view followed the selected villager meanwhile: from ($view_before) to ($(e2e_account view)))"
    echo "   weather: $weather_before at the start, $(weather_now) at the end"
    weather_before="$(weather_now)"
    kill -USR1 "$E2E_GAME_PID"
    phase_begin scrolling
    scroll_for "$PHASE_SECONDS"
    phase_end 5
    let_account_go
    echo "   $SCROLLED"
    echo "   weather: $weather_before at the start, $(weather_now) at the end"
    e2e_top_is theMainScene || echo "   (at the end, in front: $(e2e_top))"
    stop_game
fi

# ---- 4. a family of 30: memory after touring the house -----------------------------------

TOUR_SECONDS="${KIV_BENCH_GAME_TOUR_SECONDS:-300}"
# The caches' line of the game's log (a developer run writes it once a minute).
caches_line() { grep -h "Memory held" "$(log_file)" 2>/dev/null | tail -n 1 | sed 's/^.*Memory held/Memory held/'; }
if part 4; then
    echo "== a family of 30 in the house: resident memory, then after ${TOUR_SECONDS} s touring its nine parts (goal: <= 256 MB)"
    fresh_user_folder
    e2e_seed --members 30 --tutorial-done --tips-read
    e2e_start_game --developer
    wait_log "Main menu settled" 120 >/dev/null
    e2e_wait_window 20
    e2e_enter_house
    e2e_wait_house 30
    e2e_wait_for "all 30 villagers in the house" 30 house_shows_all 30
    echo "   on entering the house: resident $(rss_mb VmRSS) MB"
    # The number keys glide the view to the house's nine parts; each is pressed in turn,
    # three seconds apart (a glide rests after about 1.6 s), round and round.
    tour_end=$(($(wall_us) + TOUR_SECONDS * 1000000))
    key=1
    while [ "$(wall_us)" -lt "$tour_end" ]; do
        e2e_game_running || e2e_game_ended "in the tour"
        xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null || true
        xdotool key --clearmodifiers "$key" || e2e_fail "could not send the key $key"
        key=$((key % 9 + 1))
        e2e_sleep 3
    done
    echo "   after the tour: resident $(rss_mb VmRSS) MB (peak $(rss_mb VmHWM) MB)"
    echo "   $(caches_line)"
    e2e_top_is theMainScene || echo "   (at the end, in front: $(e2e_top))"
    stop_game
fi
