# Shared helpers of the end-to-end checks. Source it from a check script:
#   source "$(dirname "$0")/lib.sh"; e2e_init "$1"
# Every check gets its own Xvfb display and its own temporary user folders; both are
# removed when the check ends, however it ends.
#
# Waiting: a check never sleeps in place of looking. It waits on what the game shows
# with e2e_wait_for (any test command), e2e_wait_shot (a test of a fresh screenshot),
# e2e_wait_file, e2e_wait_still (a part of the window that stops changing),
# e2e_wait_colour, e2e_wait_menu, e2e_wait_house and e2e_point_at (the game has taken a
# pointer move); e2e_hold checks that something stays as it is.
#
# Input: the game writes its own account of itself every frame (app/theGameAccount.h):
# its mode, the scenes and dialogs that take input with each dialog's fade, the HUD's
# fields, the coins, the view, every text the frame drew and how much input has arrived.
# e2e_click, e2e_key, e2e_type and the gesture steps e2e_press, e2e_move and e2e_release
# first wait until the game is ready for input (no box fading in or out: a fading box is
# still modal), then send, then wait until the game has taken what they sent. No check
# sends input past them. e2e_account reads a field, e2e_wait_account waits for one,
# e2e_wait_top for the scene or dialog in front; e2e_drawn_has and e2e_drawn_shows read
# what the window says, e2e_record_* a field of a saved family at its place in the record.
#
# Failing: e2e_fail says what went wrong and keeps the evidence in
# $E2E_ARTIFACTS/<check>/ (by default e2e-artifacts/ beside the game executable, so
# under build/): failure.txt, a screenshot taken at the failure, the screenshots the
# check had taken (shots/), the game's kivLog.txt and its stdout and stderr.

set -u

E2E_GAME=""        # absolute path of the game executable
E2E_TMP=""         # temporary folder of this check (HOME and the XDG folders live in it)
E2E_XVFB_PID=""
E2E_GAME_PID=""
E2E_GAME_RC=""
E2E_WINDOW=""
E2E_CLOSER=""      # small X11 client that asks a window to close, as a window manager does
E2E_NAME="$(basename "$0" .e2e.sh)"
E2E_EVIDENCE=""    # where a failure's evidence goes: $E2E_ARTIFACTS/$E2E_NAME
E2E_FAILING=""     # set while the evidence is gathered, so that a failure in it does not recurse
E2E_SEEN=""        # a wait's test may say here what it saw last; a timeout reports it
E2E_SHOT=""        # the last screenshot e2e_wait_shot took
E2E_ACCOUNT=""     # the file the running game writes its account of itself into
E2E_SHOOTER=""     # the screenshot grabber, once built
E2E_ON_EXIT=()     # commands the cleanup runs first (a stand-in service to stop)

e2e_log() { echo "[$(basename "$0")] $*" >&2; }

# e2e_keep_evidence REASON: copies what tells why the check failed into $E2E_EVIDENCE.
# Every step may fail (no X server any more, no log yet): it keeps what it can.
e2e_keep_evidence() {
    [ -n "$E2E_EVIDENCE" ] && [ -n "$E2E_TMP" ] || return 0
    mkdir -p "$E2E_EVIDENCE/shots" 2>/dev/null || return 0
    printf '%s\n' "$1" >>"$E2E_EVIDENCE/failure.txt"
    if [ -n "$E2E_XVFB_PID" ] && kill -0 "$E2E_XVFB_PID" 2>/dev/null; then
        timeout 20 import -window root "$E2E_EVIDENCE/at-failure.png" 2>/dev/null ||
            e2e_log "no screenshot at the failure"
    fi
    cp "$E2E_TMP"/*.png "$E2E_EVIDENCE/shots/" 2>/dev/null
    # A hang-up ends the game as a closed terminal does (it saves first), so that the log
    # also tells how the run ended.
    local file i
    if e2e_game_running; then
        kill -HUP "$E2E_GAME_PID" 2>/dev/null
        for i in $(seq 1 40); do e2e_game_running || break; sleep 0.25; done
    fi
    for file in "$XDG_DATA_HOME"/KIV/*/kivLog.txt; do
        [ -f "$file" ] && cp "$file" "$E2E_EVIDENCE/kivLog.txt"
    done
    for file in game.out game.err seed.out requests.log account.txt; do
        [ -f "$E2E_TMP/$file" ] && cp "$E2E_TMP/$file" "$E2E_EVIDENCE/"
    done
    if [ -s "$E2E_EVIDENCE/kivLog.txt" ]; then
        e2e_log "kivLog.txt (last lines):"
        tail -n 15 "$E2E_EVIDENCE/kivLog.txt" | sed 's/^/    /' >&2
    fi
    if [ -s "$E2E_TMP/game.err" ]; then
        e2e_log "game stderr (last lines):"
        tail -n 20 "$E2E_TMP/game.err" | sed 's/^/    /' >&2
    fi
    e2e_log "evidence kept in $E2E_EVIDENCE"
}

# e2e_fail MESSAGE: ends the check as failed, after keeping the evidence. Called inside
# $(...) it ends only that subshell, and keeps nothing (the game must live on for the
# check, which judges what the subshell printed).
e2e_fail() {
    e2e_log "FAIL: $*"
    if [ -z "$E2E_FAILING" ] && [ "$BASHPID" = "$$" ]; then
        E2E_FAILING=1
        e2e_keep_evidence "$*"
    fi
    exit 1
}

# e2e_on_exit COMMAND...: runs the command when the check ends, before the cleanup
# (which still judges the check by its own exit status).
e2e_on_exit() { E2E_ON_EXIT+=("$*"); }

e2e_cleanup() {
    local rc=$? hook
    for hook in "${E2E_ON_EXIT[@]}"; do eval "$hook"; done
    if [ -n "$E2E_GAME_PID" ] && kill -0 "$E2E_GAME_PID" 2>/dev/null; then
        kill "$E2E_GAME_PID" 2>/dev/null
        sleep 0.5
        kill -9 "$E2E_GAME_PID" 2>/dev/null
    fi
    if [ -n "$E2E_XVFB_PID" ]; then
        kill "$E2E_XVFB_PID" 2>/dev/null
        wait "$E2E_XVFB_PID" 2>/dev/null
    fi
    if [ -n "$E2E_TMP" ] && [ -z "${E2E_KEEP:-}" ]; then rm -rf "$E2E_TMP"; fi
    # A passing check leaves no evidence behind, not even of a failed step inside a
    # subshell whose result the check then judged for itself.
    if [ "$rc" -eq 0 ] && [ -n "$E2E_EVIDENCE" ]; then rm -rf "$E2E_EVIDENCE"; fi
}

# e2e_init GAME: checks the tools, makes the temporary folders and installs the cleanup.
e2e_init() {
    local game="${1:-}"
    [ -n "$game" ] || e2e_fail "usage: $0 <path-to-kinhaven2>"
    [ -x "$game" ] || e2e_fail "not an executable: $game"
    E2E_GAME="$(cd "$(dirname "$game")" && pwd)/$(basename "$game")"
    local tool
    for tool in Xvfb xdotool xwininfo xdpyinfo import identify timeout cc; do
        command -v "$tool" >/dev/null 2>&1 || e2e_fail "missing tool: $tool"
    done
    E2E_TMP="$(mktemp -d "${TMPDIR:-/tmp}/kiv-e2e.XXXXXX")" || e2e_fail "no temporary folder"
    E2E_ARTIFACTS="${E2E_ARTIFACTS:-$(dirname "$E2E_GAME")/e2e-artifacts}"
    E2E_EVIDENCE="$E2E_ARTIFACTS/$E2E_NAME"
    rm -rf "$E2E_EVIDENCE"
    trap e2e_cleanup EXIT
    e2e_open_sleeper
    # The run's time limit ends a hung check with TERM: it still keeps its evidence.
    trap 'e2e_fail "stopped from outside (a time limit of the run, or Ctrl-C) while waiting for: ${E2E_WAITING:-nothing}"' INT TERM
    export HOME="$E2E_TMP/home"
    export XDG_DATA_HOME="$E2E_TMP/data"
    export XDG_RUNTIME_DIR="$E2E_TMP/run"
    mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    # X11 libraries keep allocations until exit by design; leaks are not what we check.
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
    unset SDL_VIDEODRIVER SDL_AUDIODRIVER
    export SDL_AUDIODRIVER=dummy
    e2e_midday
    # A spell the game picks for itself (one start in five queues one at once) tints the
    # house and sends villagers indoors on one run and not on the next: the sky is held
    # clear. A spell a script or a letter asks for still comes.
    export KIV_WEATHER=clear
}

# e2e_midday: the house is lit by the local time of day, so a check that looks for
# colours would see dusk or night at some hours of the day and pass or fail by the clock.
# The game of every check runs in a time zone where it is midday when the check starts.
e2e_midday() {
    local now off sign
    now=$(date -u +%H:%M)
    off=$((12 * 60 - (10#${now%%:*} * 60 + 10#${now##*:})))
    # A POSIX zone names the offset to add to the local time to get UTC.
    if [ "$off" -ge 0 ]; then sign=-; else sign=+; off=$((-off)); fi
    export TZ
    TZ="$(printf 'KIV%s%02d:%02d' "$sign" $((off / 60)) $((off % 60)))"
}

# e2e_start_xvfb: a fresh X server on a display number it chooses itself: it takes the
# number's lock atomically, so checks started at the same moment (other worktrees on a
# shared machine) never share a server.
e2e_start_xvfb() {
    local file="$E2E_TMP/xvfb-display" n="" i
    : >"$file"
    # Its own session: a time limit that stops the check's process group leaves the
    # display up for the screenshot of the evidence (the cleanup still ends it).
    # No reset when the last client leaves: the probe below is a client, and a game that
    # connects while the server resets is refused.
    setsid Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$file" >"$E2E_TMP/xvfb.log" 2>&1 &
    E2E_XVFB_PID=$!
    [ -n "$E2E_SHOOTER" ] || e2e_build_shooter
    for i in $(seq 1 200); do
        kill -0 "$E2E_XVFB_PID" 2>/dev/null || break
        n="$(head -n 1 "$file")"
        if [ -n "$n" ] && DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
            export DISPLAY=":$n"
            e2e_log "Xvfb on $DISPLAY"
            return 0
        fi
        sleep 0.1
    done
    e2e_fail "could not start Xvfb: $(tail -n 3 "$E2E_TMP/xvfb.log")"
}

# e2e_start_game [ARGS]: starts the game in the background from the temporary folder, in
# a session of its own (as the display is) so that it still shows its screen when a time
# limit stops the check; E2E_GAME_PID is the game's own process id.
e2e_start_game() {
    E2E_ACCOUNT="$E2E_TMP/account.txt"
    rm -f "$E2E_ACCOUNT"
    (cd "$E2E_TMP" && KIV_ACCOUNT="$E2E_ACCOUNT" exec setsid "$E2E_GAME" "$@" >"$E2E_TMP/game.out" 2>"$E2E_TMP/game.err") &
    E2E_GAME_PID=$!
    e2e_log "game started (pid $E2E_GAME_PID)"
}

# e2e_wait_window [SECONDS]: waits for the game's window; its id goes to E2E_WINDOW.
e2e_wait_window() {
    e2e_wait_for "a window named 'Kinhaven 2'" "${1:-60}" e2e_window_found
    e2e_log "window $E2E_WINDOW"
}
e2e_window_found() {
    E2E_WINDOW="$(xdotool search --name '^Kinhaven 2$' 2>/dev/null | head -n 1)"
    [ -n "$E2E_WINDOW" ]
}

# e2e_window_size: prints "WIDTHxHEIGHT" of E2E_WINDOW.
e2e_window_size() {
    xwininfo -id "$E2E_WINDOW" | awk '/^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print w "x" h}'
}

# e2e_window_origin: prints "X Y", the window's absolute position on the screen.
e2e_window_origin() {
    xwininfo -id "$E2E_WINDOW" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x, y}'
}

# e2e_screenshot NAME: the whole screen into $E2E_TMP/NAME.png; prints the path.
e2e_screenshot() {
    local file="$E2E_TMP/$1.png"
    e2e_grab "$file" || return 1
    echo "$file"
}
# e2e_grab FILE: the whole screen into FILE (a PNG), by the small grabber e2e_start_xvfb
# builds (shot.c beside this file), which costs a fifth of what ImageMagick's does.
e2e_grab() {
    if [ -n "$E2E_SHOOTER" ]; then "$E2E_SHOOTER" "$1" 2>/dev/null; else import -window root "$1" 2>/dev/null; fi
}
e2e_build_shooter() { e2e_build_tool E2E_SHOOTER "the screenshot grabber" "$E2E_LIB_DIR/shot.c" -lX11 -lpng; }

# e2e_build_tool VAR NAME SOURCE [LIBS...]: builds a small C program of the checks and puts
# its path in VAR. A run of the suite builds each once for all its checks (E2E_TOOL_CACHE,
# which run-e2e.sh sets), keyed by the source, and renames it into place whole, as checks
# in other lanes may build it at the same moment.
e2e_build_tool() {
    local var="$1" name="$2" source="$3" dir="${E2E_TOOL_CACHE:-$E2E_TMP}" key binary
    shift 3
    key="$(cat "$source" - <<<"$*" | cksum)"
    binary="$dir/$(basename "$source" .c)-${key%% *}"
    if [ ! -x "$binary" ]; then
        cc -O2 -o "$binary.$$" "$source" "$@" 2>"$E2E_TMP/$(basename "$source" .c).log" ||
            e2e_fail "cannot build $name: $(cat "$E2E_TMP/$(basename "$source" .c).log")"
        mv -f "$binary.$$" "$binary"
    fi
    printf -v "$var" '%s' "$binary"
}

# e2e_build_watch: builds the pixel watcher (watch.c beside this file, which says how it
# is used) into $E2E_TMP/watch.
E2E_LIB_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
e2e_build_watch() {
    cc -O2 -o "$E2E_TMP/watch" "$E2E_LIB_DIR/watch.c" -lXtst -lX11 2>"$E2E_TMP/watch.log" ||
        e2e_fail "cannot build the pixel watcher: $(cat "$E2E_TMP/watch.log")"
}

# e2e_pixel FILE X Y: prints the colour at (X, Y) as "R,G,B" (0..255 each).
e2e_pixel() {
    local p="p{$2,$3}"
    # A screenshot is read by the grabber, a picture of another kind by ImageMagick.
    if [ -n "$E2E_SHOOTER" ] && [[ "$1" == "$E2E_TMP"/*.png ]] && "$E2E_SHOOTER" -p "$1" "$2" "$3" 2>/dev/null; then
        return 0
    fi
    identify -format "%[fx:round(255*$p.r)],%[fx:round(255*$p.g)],%[fx:round(255*$p.b)]" "$1"
}

# e2e_art_colour FILE X Y: the colour "R,G,B" of a pixel of one of the game's own pictures
# (the images folder beside the game); e2e_art_hex gives it as "RRGGBB". Checks that know
# a button or a frame by its colour take the colour from the picture the game draws.
e2e_art_colour() { e2e_pixel "$(dirname "$E2E_GAME")/images/$1" "$2" "$3"; }
e2e_art_hex() {
    local r g b
    IFS=, read -r r g b <<<"$(e2e_art_colour "$@")"
    printf '%02X%02X%02X\n' "$r" "$g" "$b"
}
# The flat face of an OK button, a dialog's dark inside and a letter's paper.
e2e_ok_green() { e2e_art_hex btn_green.png 76 17; }
e2e_dialog_inside() { e2e_art_hex OrangeDlgTileGrid.png 240 16; }
e2e_letter_inside() { e2e_art_hex dlgemailgrid.png 240 16; }

# e2e_game_ended WHEN: fails the check for a game that ended on its own, with its exit code.
e2e_game_ended() {
    local rc=0
    [ -n "$E2E_GAME_PID" ] && { wait "$E2E_GAME_PID" 2>/dev/null; rc=$?; }
    E2E_GAME_PID=""
    e2e_fail "game ended on its own (exit code $rc) $1"
}

# e2e_game_running: true while the game process lives.
e2e_game_running() { [ -n "$E2E_GAME_PID" ] && kill -0 "$E2E_GAME_PID" 2>/dev/null; }

# e2e_window_pixel X Y: the colour "R,G,B" of window pixel (X, Y) in a fresh screenshot.
e2e_window_pixel() {
    local shot wx wy
    shot="$(e2e_screenshot px)" || e2e_fail "screenshot failed"
    read -r wx wy <<<"$(e2e_window_origin)"
    e2e_pixel "$shot" $(($1 + wx)) $(($2 + wy))
}

# e2e_colour_near A B [TOLERANCE]: true when the colours "R,G,B" differ by at most
# TOLERANCE (12) per channel.
e2e_colour_near() {
    local a b i tolerance="${3:-12}"
    IFS=, read -r -a a <<<"$1"
    IFS=, read -r -a b <<<"$2"
    for i in 0 1 2; do
        [ $(( a[i] > b[i] ? a[i] - b[i] : b[i] - a[i] )) -le "$tolerance" ] || return 1
    done
}

# e2e_now_ms: the wall clock in milliseconds; e2e_clock leaves it in E2E_NOW, and
# e2e_sleep SECONDS sleeps, both without starting a process: the waits below run them
# many times a second, and on a loaded machine every process started is time the game
# does not get.
e2e_now_ms() { local t="${EPOCHREALTIME/[.,]/}"; echo $((t / 1000)); }
e2e_clock() { E2E_NOW="${EPOCHREALTIME/[.,]/}"; E2E_NOW=$((E2E_NOW / 1000)); }
E2E_SLEEP_FD=""
e2e_sleep() {
    if [ -n "$E2E_SLEEP_FD" ]; then read -r -t "$1" -u "$E2E_SLEEP_FD" _ || :; else sleep "$1"; fi
}
# e2e_init opens it: a pipe held open at both ends never has a line to read, so a read
# from it waits out its time.
e2e_open_sleeper() { exec {E2E_SLEEP_FD}<> <(:); }

# e2e_wait_for NAME SECONDS COMMAND...: runs the command about four times a second (every
# E2E_POLL seconds when set) until
# it succeeds; fails the check when SECONDS of wall time have passed or the game ends
# meanwhile. The command may leave in E2E_SEEN what it saw, which a timeout reports.
e2e_wait_for() {
    local name="$1" limit="$2" end
    shift 2
    e2e_clock
    end=$((E2E_NOW + limit * 1000))
    E2E_WAITING="$name"
    E2E_SEEN=""
    while :; do
        e2e_game_running || e2e_game_ended "while waiting for $name"
        if "$@"; then
            E2E_WAITING=""
            return 0
        fi
        e2e_clock
        [ "$E2E_NOW" -lt "$end" ] || break
        e2e_sleep "${E2E_POLL:-0.25}"
    done
    e2e_fail "$name did not happen within ${limit}s${E2E_SEEN:+ (last seen: $E2E_SEEN)}"
}

# e2e_wait_shot NAME SECONDS TEST [ARGS...]: takes a screenshot about four times a second
# and runs "TEST FILE ARGS..." on it until the test succeeds; the passing screenshot's
# path is left in E2E_SHOT. Fails as e2e_wait_for does.
e2e_wait_shot() {
    local name="$1" limit="$2" slug
    shift 2
    slug="$(printf '%s' "$name" | tr -c 'A-Za-z0-9' '-' | cut -c1-40)"
    e2e_wait_for "$name" "$limit" e2e_shot_passes "$slug" "$@"
}
e2e_shot_passes() {
    local slug="$1" test="$2"
    shift 2
    E2E_SHOT="$(e2e_screenshot "wait-$slug")" || { E2E_SEEN="no screenshot"; return 1; }
    "$test" "$E2E_SHOT" "$@"
}

# e2e_hold NAME SECONDS TEST [ARGS...]: for SECONDS, every screenshot (about four a second)
# must pass "TEST FILE ARGS..."; fails at the first that does not. For what must stay
# as it is (no second dialog, a veil that does not come).
e2e_hold() {
    local name="$1" limit="$2" test="$3" end
    shift 3
    e2e_clock
    end=$((E2E_NOW + limit * 1000))
    E2E_WAITING="$name (held for ${limit}s)"
    while e2e_clock && [ "$E2E_NOW" -lt "$end" ]; do
        e2e_game_running || e2e_game_ended "while holding: $name"
        E2E_SEEN=""
        E2E_SHOT="$(e2e_screenshot hold)" || e2e_fail "screenshot failed"
        "$test" "$E2E_SHOT" "$@" || e2e_fail "$name did not hold for ${limit}s${E2E_SEEN:+ ($E2E_SEEN)}"
        e2e_sleep 0.25
    done
    E2E_WAITING=""
}

# e2e_log_has PATTERN: true when the game's kivLog.txt holds a line with the fixed string.
# Each line reaches the file as the game writes it.
e2e_log_has() {
    local file
    for file in "$XDG_DATA_HOME"/KIV/*/kivLog.txt; do
        [ -f "$file" ] && grep -qF -- "$1" "$file" && return 0
    done
    return 1
}

# e2e_wait_file PATH SECONDS [NAME]: waits until the file exists and is not empty.
e2e_wait_file() { e2e_wait_for "${3:-the file $1}" "$2" test -s "$1"; }

# e2e_changed_pixels FILE1 FILE2 X Y W H [FUZZ]: how many pixels of the window rectangle
# differ by more than FUZZ (a percentage, 8 by default) between two screenshots.
e2e_changed_pixels() {
    local wx wy
    read -r wx wy <<<"$(e2e_window_origin)"
    e2e_changed_area "$1" "$2" "${5}x${6}+$((wx + $3))+$((wy + $4))" "${7:-8}"
}
# e2e_changed_area FILE1 FILE2 GEOMETRY [FUZZ]: the same for a screen rectangle "WxH+X+Y",
# cut out as each picture is read, in one process.
e2e_changed_area() {
    local out
    out="$(compare -metric AE -fuzz "${4:-8}%" "$1[$3]" "$2[$3]" null: 2>&1)"
    # 0 alike, 1 different; anything else is a picture that could not be read.
    case $? in 0 | 1) awk 'NR == 1 {print int($1)}' <<<"$out" ;; *) echo 999999999 ;; esac
}

# e2e_wait_still NAME SECONDS X Y W H [PIXELS]: waits until three screenshots, each at
# least half a second after the one before, differ in fewer than PIXELS (2 % of the
# rectangle by default) of the window rectangle: a gliding view or a fading dialog has
# come to rest. A round costs one grab and one comparison of the rectangle alone: on a
# loaded machine a round of whole-screen conversions took ten seconds, and the wait ran
# out before its third screenshot.
e2e_wait_still() {
    local name="$1" limit="$2" wx wy
    shift 2
    read -r wx wy <<<"$(e2e_window_origin)"
    E2E_STILL_ROUNDS=0
    E2E_STILL_LAST=""
    E2E_STILL_N=0
    E2E_STILL_GEOMETRY="${3}x${4}+$((wx + $1))+$((wy + $2))"
    e2e_wait_for "$name" "$limit" e2e_still_round "$@"
}
e2e_still_round() {
    local most="${5:-$(($3 * $4 / 50))}" shot changed
    [ -n "$E2E_STILL_LAST" ] && e2e_sleep 0.25  # with the wait's own pause: half a second apart
    # The next file is never the one to compare with, even after a failed grab.
    shot="$E2E_TMP/still-$(((E2E_STILL_N + 1) % 2)).png"
    e2e_grab "$shot" || { E2E_SEEN="no screenshot"; return 1; }
    E2E_STILL_N=$((E2E_STILL_N + 1))
    if [ -z "$E2E_STILL_LAST" ]; then
        E2E_STILL_LAST="$shot"
        E2E_STILL_ROUNDS=1
        return 1
    fi
    changed="$(e2e_changed_area "$E2E_STILL_LAST" "$shot" "$E2E_STILL_GEOMETRY")"
    E2E_SEEN="$changed pixels changed in half a second"
    E2E_STILL_LAST="$shot"
    if [ "$changed" -lt "$most" ]; then
        E2E_STILL_ROUNDS=$((E2E_STILL_ROUNDS + 1))
    else
        E2E_STILL_ROUNDS=1
    fi
    [ "$E2E_STILL_ROUNDS" -ge 3 ]
}

# e2e_close_window: asks the window to close the way a window manager does
# (WM_PROTOCOLS / WM_DELETE_WINDOW), which the game sees as a quit request. Destroying
# the window (xdotool windowclose) or killing the client would not test a clean exit.
# The small X client that sends the request is built on first use; a check that must
# close within a moment builds it beforehand with e2e_build_closer.
e2e_close_window() {
    e2e_build_closer
    "$E2E_CLOSER" "$E2E_WINDOW" || e2e_fail "could not send WM_DELETE_WINDOW to $E2E_WINDOW"
}
e2e_build_closer() {
    if [ -z "$E2E_CLOSER" ]; then
        E2E_CLOSER="$E2E_TMP/close-window"
        cat >"$E2E_CLOSER.c" <<'EOF'
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
int main(int argc, char** argv) {
    if (argc != 2) return 2;
    Display* d = XOpenDisplay(NULL);
    if (!d) return 2;
    Window w = (Window)strtoul(argv[1], NULL, 0);
    XEvent ev = {0};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
    ev.xclient.data.l[1] = CurrentTime;
    Status ok = XSendEvent(d, w, False, NoEventMask, &ev);
    XSync(d, False);
    XCloseDisplay(d);
    return ok ? 0 : 1;
}
EOF
        e2e_build_tool E2E_CLOSER "the window closer" "$E2E_CLOSER.c" -lX11
    fi
}

# e2e_wait_exit [SECONDS]: waits for the game to end; its exit code goes to E2E_GAME_RC.
# Fails when it is still running after SECONDS.
e2e_wait_exit() {
    local limit="${1:-10}" i
    for i in $(seq 1 $((limit * 10))); do
        e2e_game_running || break
        e2e_sleep 0.1
    done
    e2e_game_running && e2e_fail "game still running ${limit}s after the request to close"
    wait "$E2E_GAME_PID"
    E2E_GAME_RC=$?
    E2E_GAME_PID=""
}

# e2e_seed [OPTIONS...]: writes a family into the game's user folder with the seeding
# program built beside the tests (see tests/e2e/seed/seed_family.cpp for the options:
# --name, --balance, --members, --slot, --paused, --idle, --nobody-home, --parent-died,
# --single, --event-due, --partner-search-due, --first-female and more).
e2e_seed() {
    local seeder="${KIV_SEEDER:-$(dirname "$E2E_GAME")/tests/kiv_seed_family}"
    [ -x "$seeder" ] || e2e_fail "no seeding program at $seeder"
    "$seeder" --out "$XDG_DATA_HOME/KIV/kinhaven2" "$@" >"$E2E_TMP/seed.out" 2>&1 \
        || e2e_fail "seeding failed: $(cat "$E2E_TMP/seed.out")"
}

# e2e_wait_colour X Y COLOUR SECONDS NAME: waits until the window pixel (X, Y) shows
# COLOUR ("R,G,B"); prints the passing screenshot's path (also left in E2E_SHOT).
e2e_wait_colour() {
    e2e_wait_shot "$5" "$4" e2e_shot_pixel_is "$1" "$2" "$3"
    echo "$E2E_SHOT"
}
# e2e_shot_pixel_is FILE X Y COLOUR: true when the window pixel (X, Y) of the screenshot
# has exactly the colour "R,G,B".
e2e_shot_pixel_is() {
    local wx wy
    read -r wx wy <<<"$(e2e_window_origin)"
    E2E_SEEN="pixel ($2, $3) is $(e2e_pixel "$1" $((wx + $2)) $((wy + $3))), expected $4"
    [ "$(e2e_pixel "$1" $((wx + $2)) $((wy + $3)))" = "$4" ]
}

# e2e_count_colour FILE X Y W H HEX: how many pixels of the window rectangle have the
# colour (HEX as "054C80").
e2e_count_colour() {
    local file="$1" x="$2" y="$3" w="$4" h="$5" hex="$6"
    read -r wx wy <<<"$(e2e_window_origin)"
    convert "$file" -crop "${w}x${h}+$((wx + x))+$((wy + y))" +repage txt:- 2>/dev/null | grep -ci "#$hex" || true
}

# e2e_click X Y: a left click at window pixel (X, Y).
e2e_click() {
    e2e_send releases "a click at ($1, $2)" e2e_xdo_at "$1" "$2" click 1
}

# ---- the game's account and input that waits for it ------------------------------------

# e2e_account KEY: the value of the account's line KEY ("" when there is none).
# The checks read it many times a second: it is read by the shell itself, with no tool
# started for it, and e2e_account_get leaves the value in E2E_VALUE without a subshell.
# The game renames each account into place whole, so one open sees one.
e2e_account() {
    e2e_account_get "$1"
    printf '%s\n' "$E2E_VALUE"
}
e2e_account_get() {
    local line
    E2E_VALUE=""
    { while IFS= read -r line || [ -n "$line" ]; do
        if [ "$line" = "$1" ]; then
            return 0
        elif [ "${line#"$1 "}" != "$line" ]; then
            E2E_VALUE="${line#"$1 "}"
            return 0
        fi
    done <"$E2E_ACCOUNT"; } 2>/dev/null
    return 0
}

# e2e_account_is KEY VALUE: true when the account's KEY reads exactly VALUE.
e2e_account_is() {
    local value
    e2e_account_get "$1"
    value="$E2E_VALUE"
    e2e_account_get scenes
    E2E_SEEN="$1 is '$value', expected '$2' (scenes: $E2E_VALUE)"
    [ "$value" = "$2" ]
}

# e2e_wait_account NAME SECONDS KEY VALUE: waits until the account's KEY reads VALUE.
e2e_wait_account() { e2e_wait_for "$1" "$2" e2e_account_is "$3" "$4"; }

# e2e_top: the scene or dialog in front, the one that takes input first ("theTipDialog",
# without its fade).
e2e_top() { local scenes; scenes="$(e2e_account scenes)"; scenes="${scenes%% *}"; echo "${scenes%%:*}"; }
e2e_top_is() {
    local scenes
    scenes="$(e2e_account scenes)"
    E2E_SEEN="in front: ${scenes:-nothing}, expected $1"
    [ "${scenes%% *}" = "$1" ] || [ "${scenes%% *}" = "$1:shown" ]
}
# e2e_wait_top NAME SECONDS SCENE: waits until SCENE is in front and, for a dialog, fully
# shown.
e2e_wait_top() { e2e_wait_for "$1" "$2" e2e_top_is "$3"; }

# e2e_screen_is SCREEN: true when SCREEN is the screen under whatever dialogs are up (a
# tutorial banner lets clicks beside its OK through to the screen).
e2e_screen_is() {
    local screen
    screen="$(e2e_account screen)"
    E2E_SEEN="the screen is ${screen:-nothing}, expected $1 (scenes: $(e2e_account scenes))"
    [ "$screen" = "$1" ]
}
e2e_wait_screen() { e2e_wait_for "$1" "$2" e2e_screen_is "$3"; }

# e2e_ready: true when the game takes input as it comes: no dialog fades in or out.
e2e_ready() {
    e2e_account_get ready
    [ "$E2E_VALUE" = 1 ] && return 0
    e2e_account_get scenes
    E2E_SEEN="scenes: $E2E_VALUE"
    return 1
}
e2e_wait_ready() { e2e_wait_for "the game ready for input (no box fading)" "${1:-30}" e2e_ready; }

# e2e_input KIND: how many of KIND (moves, presses, releases, keys) the game has taken;
# e2e_input_get leaves it in E2E_VALUE.
e2e_input() { e2e_input_get "$1"; echo "$E2E_VALUE"; }
e2e_input_get() {
    local moves presses releases keys
    e2e_account_get input
    read -r moves presses releases keys <<<"$E2E_VALUE"
    case "$1" in
        moves) E2E_VALUE="${moves:-0}" ;;
        presses) E2E_VALUE="${presses:-0}" ;;
        releases) E2E_VALUE="${releases:-0}" ;;
        keys) E2E_VALUE="${keys:-0}" ;;
    esac
}
e2e_input_grew() {
    e2e_input_get "$1"
    E2E_SEEN="$1 taken: $E2E_VALUE, $2 before"
    [ "$E2E_VALUE" -ge $(($2 + ${3:-1})) ]
}

# e2e_send KIND NAME COMMAND...: once the game is ready for input, runs the command
# (which sends input) and waits until the game has taken one more of KIND, or COUNT
# more with E2E_SEND_COUNT set.
e2e_send() {
    local kind="$1" name="$2" before E2E_POLL=0.02
    shift 2
    e2e_wait_ready
    before="$(e2e_input "$kind")"
    "$@" || e2e_fail "could not send $name"
    e2e_wait_for "the game to take $name" 10 e2e_input_grew "$kind" "$before" "${E2E_SEND_COUNT:-1}"
}
# e2e_xdo_at X Y ACTION...: xdotool moving to window pixel (X, Y), then the ACTION.
e2e_xdo_at() {
    local wx wy x="$1" y="$2"
    shift 2
    read -r wx wy <<<"$(e2e_window_origin)"
    xdotool mousemove $((wx + x)) $((wy + y)) "$@"
}

# e2e_press X Y / e2e_move X Y / e2e_release: the steps of a gesture, each taken by the
# game before the next is sent (so each move is a frame of its own). A move must go
# somewhere else than where the pointer is.
e2e_press() {
    e2e_pointer_at "$1" "$2" || e2e_send moves "the pointer at ($1, $2)" e2e_xdo_at "$1" "$2"
    e2e_send presses "a press at ($1, $2)" xdotool mousedown 1
}
# e2e_pointer_at X Y: true when the pointer already stands at window pixel (X, Y).
e2e_pointer_at() {
    local wx wy X Y
    read -r wx wy <<<"$(e2e_window_origin)"
    eval "$(xdotool getmouselocation --shell 2>/dev/null | grep -E '^[XY]=')"
    [ "${X:-}" = $((wx + $1)) ] && [ "${Y:-}" = $((wy + $2)) ]
}
e2e_move() { e2e_pointer_at "$1" "$2" || e2e_send moves "a move to ($1, $2)" e2e_xdo_at "$1" "$2"; }
e2e_release() { e2e_send releases "a release" xdotool mouseup 1; }

# e2e_type TEXT: types the text, a key at a time, once the game is ready for input.
e2e_type() {
    xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null || true
    E2E_SEND_COUNT=${#1} e2e_send keys "the keys '$1'" xdotool type --delay 40 "$1"
}

# e2e_hand_at FILE X Y: true when the screenshot shows the house's open hand, which the
# game draws itself, with its hot spot (21, 24) at window pixel (X, Y): of the hand's
# opaque pixels, hardly any differ from the picture.
e2e_hand_at() {
    local hand wx wy differing
    hand="$(dirname "$E2E_GAME")/images/hand_open.png"
    [ -f "$hand" ] || { E2E_SEEN="no hand picture at $hand"; return 1; }
    read -r wx wy <<<"$(e2e_window_origin)"
    differing="$(convert "$1" -crop "40x40+$((wx + $2 - 21))+$((wy + $3 - 24))" +repage \
        \( "$hand" -alpha off \) -compose difference -composite -threshold 12% \
        \( "$hand" -alpha extract -threshold 95% \) -compose multiply -composite \
        -colorspace gray -format '%[fx:round(mean*w*h)]' info: 2>/dev/null)"
    E2E_SEEN="${differing:-?} of the hand's pixels differ at ($2, $3)"
    [ -n "$differing" ] && [ "$differing" -lt 20 ]
}

# e2e_point_at X Y [SECONDS]: moves the pointer to window pixel (X, Y) in the house and
# waits until the game draws its hand there: the game has taken the move, and whatever
# the pointer's place shows (hover help, a highlight) is on the screen from then on.
e2e_point_at() {
    e2e_move "$1" "$2"
    e2e_wait_shot "the hand at ($1, $2)" "${3:-10}" e2e_hand_at "$1" "$2"
}

# e2e_key KEY: a key press in the game's window.
e2e_key() {
    xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null || true
    e2e_send keys "the key $1" xdotool key --clearmodifiers "$1"
}

# The main menu is told apart from the other screens by one pixel near its corner: the
# flat top of its title picture's sky, a JPEG, so within a few levels of this colour.
E2E_MENU_X=20
E2E_MENU_Y=20
E2E_MENU_COLOUR="24,92,140"
# Where the menu's Play (or Continue) button and the story's OK button are clicked.
E2E_PLAY_X=470
E2E_PLAY_Y=390
E2E_STORY_OK_X=514
E2E_STORY_OK_Y=735

# e2e_wait_menu [SECONDS]: waits until the loading steps are over and the menu shows
# (the families are loaded by then).
e2e_wait_menu() {
    e2e_wait_shot "the main menu" "${1:-60}" e2e_shot_menu
}

# e2e_menu_colour COLOUR: true when "R,G,B" is the menu's marker colour.
e2e_menu_colour() { e2e_colour_near "$1" "$E2E_MENU_COLOUR" 4; }

# e2e_shot_menu FILE: true when the screenshot shows the menu's marker colour.
e2e_shot_menu() {
    local wx wy colour
    read -r wx wy <<<"$(e2e_window_origin)"
    colour="$(e2e_pixel "$1" $((wx + E2E_MENU_X)) $((wy + E2E_MENU_Y)))"
    E2E_SEEN="pixel ($E2E_MENU_X, $E2E_MENU_Y) is $colour, expected near $E2E_MENU_COLOUR"
    e2e_menu_colour "$colour"
}

# e2e_shot_menu_veiled FILE: true when the menu shows behind a box, under the dialogs'
# veil (its marker colour darkened, again within a few levels).
E2E_MENU_VEILED="17,68,104"
e2e_shot_menu_veiled() {
    local wx wy colour
    read -r wx wy <<<"$(e2e_window_origin)"
    colour="$(e2e_pixel "$1" $((wx + E2E_MENU_X)) $((wy + E2E_MENU_Y)))"
    E2E_SEEN="pixel ($E2E_MENU_X, $E2E_MENU_Y) is $colour, expected near $E2E_MENU_VEILED"
    e2e_colour_near "$colour" "$E2E_MENU_VEILED" 4
}

# e2e_menu_left FILE: true once two screenshots in a row no longer show the menu's corner
# (a butterfly passing the corner is not taken for another screen).
e2e_menu_left() {
    if e2e_shot_menu "$1"; then
        E2E_AWAY=0
        return 1
    fi
    E2E_AWAY=$((E2E_AWAY + 1))
    [ "$E2E_AWAY" -ge 2 ]
}

# e2e_menu_gone [SECONDS]: fails unless the menu's corner pixel changes within SECONDS.
e2e_menu_gone() {
    E2E_AWAY=0
    e2e_wait_shot "the menu to give way" "${1:-10}" e2e_menu_left
}

# The house is told by its HUD: the bar's cream at its left end and between the Menu and
# Store buttons, as the HUD's picture (drawn at row 628) has them. A modal dialog's veil
# darkens both.
E2E_HUD_X=5
E2E_HUD_Y=740
E2E_HUD_MIDDLE_X=300

# e2e_hud_shown FILE: true when the screenshot shows the house's HUD unveiled.
e2e_hud_shown() {
    [ -n "${E2E_HUD_COLOUR:-}" ] || E2E_HUD_COLOUR="$(e2e_art_colour main_BG_ws.png "$E2E_HUD_X" $((E2E_HUD_Y - 628)))"
    [ -n "${E2E_HUD_MIDDLE_COLOUR:-}" ] ||
        E2E_HUD_MIDDLE_COLOUR="$(e2e_art_colour main_BG_ws.png "$E2E_HUD_MIDDLE_X" $((E2E_HUD_Y - 628)))"
    e2e_shot_pixel_is "$1" "$E2E_HUD_X" "$E2E_HUD_Y" "$E2E_HUD_COLOUR" &&
        e2e_shot_pixel_is "$1" "$E2E_HUD_MIDDLE_X" "$E2E_HUD_Y" "$E2E_HUD_MIDDLE_COLOUR"
}

# e2e_wait_house [SECONDS]: waits until the house shows its HUD without a dialog's veil.
e2e_wait_house() { e2e_wait_shot "the house with its HUD" "${1:-20}" e2e_hud_shown; }

# e2e_enter_house: from the menu, Continue goes on with the current family (its house,
# or the adoption screen when the family has nobody) and waits until the menu has gone.
# The family must have been started (the seeding program's families are).
e2e_enter_house() {
    e2e_wait_menu 60
    e2e_click "$E2E_PLAY_X" "$E2E_PLAY_Y"
    e2e_menu_gone 15
}

# e2e_slot_stamp N: the identity stamp of the family in save slot N (0 without a file):
# non-zero once its introduction has ended.
e2e_slot_stamp() {
    local file="$XDG_DATA_HOME/KIV/kinhaven2/Kinhaven 2$1.kiv"
    [ -f "$file" ] || { echo 0; return; }
    od -An -tu4 -j $((24 + 91072)) -N 4 "$file" | tr -d ' '
}

# e2e_story_ok_shown FILE: true when the introduction's last page shows its pink OK.
e2e_story_ok_shown() { e2e_pixel_passes "$1" "$E2E_STORY_OK_X" "$E2E_STORY_OK_Y" 'r - g > 60 && r - b > 30'; }

# e2e_first_start_to_adoption NAME: a fresh user folder at the menu: Play, the name
# dialog takes NAME and Return, then the introduction's pages are clicked through (a
# click a page once its lines are in) and OK ends them once it shows; returns
# once the introduction has ended (the family's stamp is saved) and the adoption screen
# is up.
e2e_first_start_to_adoption() {
    local name="$1"
    e2e_wait_menu 60
    e2e_click "$E2E_PLAY_X" "$E2E_PLAY_Y"
    e2e_wait_top "the name dialog after Play" 10 theCreateNickNameDlg
    e2e_type "$name"
    e2e_key Return
    e2e_wait_screen "the introduction" 15 CStoryScene
    e2e_wait_shot "the introduction's first page" 15 e2e_shot_pixel_is 20 20 "0,0,0"
    e2e_turn_page 0
    e2e_turn_page 1
    e2e_wait_account "the introduction's last page with its lines in" 30 story "2 waiting"
    e2e_wait_shot "the introduction's OK" 30 e2e_story_ok_shown
    e2e_click "$E2E_STORY_OK_X" "$E2E_STORY_OK_Y"
    e2e_wait_for "OK to end the introduction (the family's stamp saved)" 15 e2e_slot_started 1
    e2e_wait_adoption 15
}

# e2e_slot_started N: true once the family in slot N has been started.
e2e_slot_started() { [ "$(e2e_slot_stamp "$1")" != "0" ]; }

# e2e_differs_from FILE REFERENCE X Y W H LEAST: true when the window rectangle of the
# screenshot FILE differs from REFERENCE in more than LEAST pixels.
e2e_differs_from() {
    local changed
    changed="$(e2e_changed_pixels "$2" "$1" "$3" "$4" "$5" "$6")"
    E2E_SEEN="$changed pixels differ"
    [ "$changed" -gt "$7" ]
}

# The adoption certificate is told apart by its row labels in the certificate's brown ink.
E2E_ADOPTION_INK="854240"

# e2e_adoption_shown FILE: true when the screenshot shows the certificate's row labels.
e2e_adoption_shown() {
    local n
    n="$(e2e_count_colour "$1" 380 225 140 345 "$E2E_ADOPTION_INK")"
    E2E_SEEN="$n pixels of the certificate's ink"
    [ "$n" -gt 40 ]
}

# e2e_wait_adoption [SECONDS]: waits until the adoption certificate shows.
e2e_wait_adoption() { e2e_wait_shot "the adoption certificate" "${1:-10}" e2e_adoption_shown; }

# ---- helpers of adoption, album, carry-hover, close-early, community-poll, damaged-save,
# data-one-folder-up, developer-animation, developer-run, developer-tools, display-lost
# and first-start

# e2e_key_times N KEY: the key N times in a row; returns once the game has taken all N.
e2e_key_times() {
    xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null || true
    E2E_SEND_COUNT="$1" e2e_send keys "the key $2 $1 times" xdotool key --clearmodifiers --repeat "$1" --delay 20 "$2"
}

# e2e_gesture X0 Y0 X1 Y1 [STEPS]: a press at window pixel (X0, Y0), STEPS (10) even moves
# to (X1, Y1), each taken by the game before the next, and a release there.
e2e_gesture() {
    local x0="$1" y0="$2" x1="$3" y1="$4" steps="${5:-10}" k
    e2e_press "$x0" "$y0"
    for k in $(seq 1 "$steps"); do
        e2e_move $((x0 + (x1 - x0) * k / steps)) $((y0 + (y1 - y0) * k / steps))
    done
    e2e_release
}

# e2e_hud_names NAME: true when the HUD's name field names NAME ("NAME, AGE").
e2e_hud_names() {
    local name
    name="$(e2e_account name)"
    E2E_SEEN="the HUD names '$name'"
    [ "${name%, *}" = "$1" ]
}

# e2e_tip_up: true when a tip, fully shown, is in front; e2e_no_tip: true when no tip is
# up, fading or waiting to come up.
e2e_tip_up() {
    local scenes
    scenes="$(e2e_account scenes)"
    E2E_SEEN="in front: ${scenes%% *}"
    [[ "${scenes%% *}" == theTipDialog#*:shown ]]
}
e2e_no_tip() {
    local scenes
    scenes="$(e2e_account scenes)"
    E2E_SEEN="scenes: $scenes; a tip waiting: $(e2e_account tipwaiting)"
    [[ "$scenes" != *theTipDialog* ]] && [ "$(e2e_account tipwaiting)" = 0 ]
}

# e2e_tip_left TIP: true when the tip TIP ("theTipDialog#1986") is neither up nor fading.
e2e_tip_left() {
    local scenes
    scenes="$(e2e_account scenes)"
    E2E_SEEN="scenes: $scenes"
    [[ " $scenes" != *" $1:"* ]]
}

# e2e_close_tip [X Y]: waits for a tip in front, answers its OK (the first visit's tip
# has it at (510, 80)), waits until that tip has gone and then that no other is up or
# waiting. A villager's own doings bring tips of their own (a work shift's, a couple's):
# a check that closes a tip and goes on seeds villagers that cannot bring one.
e2e_close_tip() {
    local tip
    e2e_wait_for "a tip in front" 20 e2e_tip_up
    tip="$(e2e_account scenes)"
    tip="${tip%%:*}"
    e2e_click "${1:-510}" "${2:-80}"
    e2e_wait_for "$tip gone after its OK" 10 e2e_tip_left "$tip"
    e2e_no_tip || e2e_fail "another tip came after $tip was answered (${E2E_SEEN})"
}

# e2e_turn_page N: once the story's page N (0 the first) has all its lines in and waits,
# a click turns it; returns once page N + 1 shows. A click while lines still come in
# would only show them all, and one while a page leaves would be lost.
e2e_turn_page() {
    e2e_wait_account "the story's page $(($1 + 1)) waiting for a click" 30 story "$1 waiting"
    e2e_click 512 300
    e2e_wait_for "the story's page $(($1 + 2)) after the click" 15 e2e_story_page_is $(($1 + 1))
}
e2e_story_page_is() {
    local story
    story="$(e2e_account story)"
    E2E_SEEN="the story is at '$story'"
    [ "${story%% *}" = "$1" ]
}

# ---- helpers of full-user-folder, goals, house-commands, house-groceries, house-objects,
# ---- house-pictures, house-sink-leak, house, island-event, lostfamily and nodisplay -----

# e2e_hold_account NAME SECONDS KEY VALUE: for SECONDS, the account's KEY must keep
# reading VALUE (looked at about ten times a second): what must not happen does not.
e2e_hold_account() {
    local name="$1" limit="$2" end
    e2e_clock
    end=$((E2E_NOW + limit * 1000))
    E2E_WAITING="$name (held for ${limit}s)"
    while e2e_clock && [ "$E2E_NOW" -lt "$end" ]; do
        e2e_game_running || e2e_game_ended "while holding: $name"
        e2e_account_is "$3" "$4" || e2e_fail "$name did not hold for ${limit}s ($E2E_SEEN)"
        e2e_sleep 0.1
    done
    E2E_WAITING=""
}

# e2e_glide_rest FROM TO: where the view comes to rest along one axis when it glides from
# FROM toward TO, moving a tenth of what is left each frame in whole pixels (so up to 9
# pixels short).
e2e_glide_rest() { awk -v x="$1" -v t="$2" 'BEGIN { while (int((t - x) / 10) != 0) x += int((t - x) / 10); print x }'; }

# e2e_glide KEY X Y: in the house, the digit KEY glides the view from where it is toward
# world (X, Y) (the preset, held within the world's edges); waits until the view is where
# the glide ends, and holds there for a second. Nothing else may move the view meanwhile
# (a paused game, or a villager carried at the view's middle). Leaves the rest in
# E2E_VIEW ("X Y").
e2e_glide() {
    local key="$1" from_x from_y
    read -r from_x from_y <<<"$(e2e_account view)"
    E2E_VIEW="$(e2e_glide_rest "$from_x" "$2") $(e2e_glide_rest "$from_y" "$3")"
    if [ -n "${E2E_GLIDE_KEEP_BUTTONS:-}" ]; then
        # A key that must not let go of a held mouse button (xdotool's clearing of the
        # modifiers would release it).
        e2e_send keys "the key $key" xdotool key "$key"
    else
        e2e_key "$key"
    fi
    e2e_wait_account "the view to rest at ($E2E_VIEW) after '$key' from ($from_x, $from_y)" 20 view "$E2E_VIEW"
    e2e_hold_account "the view at rest after '$key'" 1 view "$E2E_VIEW"
}

# e2e_pixel_passes FILE X Y TEST: true when the window pixel (X, Y) of the screenshot passes
# TEST, an awk condition on r, g and b (a green button: 'g - r > 60 && g - b > 60').
# e2e_wait_pixel X Y TEST SECONDS NAME waits for it.
e2e_pixel_passes() {
    local wx wy colour
    read -r wx wy <<<"$(e2e_window_origin)"
    colour="$(e2e_pixel "$1" $((wx + $2)) $((wy + $3)))"
    E2E_SEEN="pixel ($2, $3) is $colour"
    echo "$colour" | awk -F, "{ r = \$1; g = \$2; b = \$3; exit !($4) }"
}
e2e_wait_pixel() { e2e_wait_shot "$5" "$4" e2e_pixel_passes "$1" "$2" "$3"; }

# e2e_colour_at_least FILE X Y W H HEX LEAST: true when more than LEAST pixels of the window
# rectangle have the colour (HEX as "054C80"): text of that colour is drawn there.
e2e_colour_at_least() {
    local n
    n="$(e2e_count_colour "$1" "$2" "$3" "$4" "$5" "$6")"
    E2E_SEEN="$n pixels of #$6 in ($2, $3) $4x$5"
    [ "$n" -gt "$7" ]
}

# ---- helpers of proposal, screens, second-start, server-news, service-login, sighup-save,
# splash-pictures, startup, villager-page, villagers-alive and window -------------------

# e2e_box_says FILE TEXT: true when a message box saying TEXT is in front, fully shown and
# drawn over the screen (its veil darkens the HUD's or the menu's marker pixel).
e2e_box_says() {
    e2e_top_is theMessageBoxDlg || return 1
    e2e_account_is message "$2" || return 1
    e2e_shot_menu_veiled "$1" && return 0
    local wx wy hud
    read -r wx wy <<<"$(e2e_window_origin)"
    hud="$(e2e_pixel "$1" $((wx + E2E_HUD_X)) $((wy + E2E_HUD_Y)))"
    E2E_SEEN="the box says '$2', but neither the menu nor the HUD is veiled (HUD pixel $hud)"
    ! e2e_hud_shown "$1" && ! e2e_shot_menu "$1"
}
# e2e_wait_box TEXT [SECONDS]: waits until a message box saying exactly TEXT is in front.
e2e_wait_box() { e2e_wait_shot "a box saying '$1'" "${2:-30}" e2e_box_says "$1"; }

# e2e_texts_have PATTERN: true when the texts of the screen's labels and fields hold a
# part matching the shell pattern; the match goes to E2E_TEXT.
e2e_texts_have() { e2e_parts_have texts "$1"; }
# e2e_drawn_has PATTERN: true when a text the last frame shown drew on the window (the
# HUD's, a dialog's, a page's, a button's label) matches the shell pattern; the match goes
# to E2E_TEXT. e2e_drawn_count PATTERN prints how many drawn texts match.
e2e_drawn_has() { e2e_parts_have drawn "$1"; }
e2e_drawn_count() {
    local part n=0
    e2e_account_get drawn
    while IFS= read -r part; do
        # shellcheck disable=SC2053
        [[ -n "$part" && "$part" == $1 ]] && n=$((n + 1))
    done <<<"${E2E_VALUE// | /$'\n'}"
    echo "$n"
}
# e2e_drawn_shows TEXT: true when the last frame drew TEXT itself, or TEXT cut short to fit
# its field ("Checking ou..."): the field's words as far as the player can read them.
e2e_drawn_shows() {
    local part
    e2e_account_get drawn
    E2E_SEEN="drawn: $E2E_VALUE"
    while IFS= read -r part; do
        [ "$part" = "$1" ] && return 0
        [[ "$part" == ?*... ]] && [ "${1#"${part%...}"}" != "$1" ] && return 0
    done <<<"${E2E_VALUE// | /$'\n'}"
    return 1
}
# e2e_wait_drawn NAME SECONDS PATTERN: waits until a drawn text matches the pattern.
e2e_wait_drawn() { e2e_wait_for "$1" "$2" e2e_drawn_has "$3"; }
# e2e_parts_have KEY PATTERN: true when a part (" | " between parts) of the account's KEY
# matches the shell pattern; the match goes to E2E_TEXT.
e2e_parts_have() {
    local part
    e2e_account_get "$1"
    E2E_SEEN="$1: $E2E_VALUE"
    E2E_TEXT=""
    while IFS= read -r part; do
        # shellcheck disable=SC2053
        [[ "$part" == $2 ]] && { E2E_TEXT="$part"; return 0; }
    done <<<"${E2E_VALUE// | /$'\n'}"
    return 1
}

# ---- the family record as the save file keeps it ----------------------------------------
# A save file is a 24-byte header and the family record; each field is read at its offset
# in the record, as the record's layout places it, not through the game's own loader.
E2E_REC_FOOD=58284        # the pantry's food (u32)
E2E_REC_BANK=92332        # the balance (f32), the rate (f32), the last interest time
E2E_REC_TRAY=92356        # the tool tray: nine {item, count} pairs of u32
E2E_REC_VILLAGERS=94880   # 30 villager records of 1,980 bytes, slot 0 first
E2E_REC_VILLAGER_SIZE=1980
# e2e_record_u32 FILE OFFSET, e2e_record_f32 FILE OFFSET ("%.2f"), e2e_record_text FILE
# OFFSET SIZE (up to its first NUL): one field of the family record in FILE.
e2e_record_u32() { od -An -v -tu4 -j $((24 + $2)) -N 4 "$1" | tr -d ' \n'; }
e2e_record_f32() { od -An -v -tf4 -j $((24 + $2)) -N 4 "$1" | awk '{ printf "%.2f\n", $1 }'; }
e2e_record_text() { dd if="$1" bs=1 skip=$((24 + $2)) count="$3" 2>/dev/null | tr '\0' '\n' | head -n 1; }
# e2e_record_tray FILE: the tray's slots as "ITEM:COUNT" words, the account's form.
e2e_record_tray() {
    od -An -v -td4 -j $((24 + E2E_REC_TRAY)) -N 72 "$1" | tr -s ' \n' ' ' |
        awk '{ for (i = 1; i < NF; i += 2) printf "%s%s:%s", (i > 1 ? " " : ""), $i, $(i + 1); print "" }'
}
# e2e_record_villager FILE SLOT FIELD: the household member's "gender" (male or female)
# or "name" (its first name) as its villager record keeps it.
e2e_record_villager() {
    local at=$((E2E_REC_VILLAGERS + E2E_REC_VILLAGER_SIZE * $2 + 8))
    case "$3" in
        gender) case "$(e2e_record_u32 "$1" $((at + 4)))" in 0) echo male ;; 1) echo female ;; *) echo "?" ;; esac ;;
        name) e2e_record_text "$1" $((at + 16)) 25 ;;
    esac
}
# e2e_pronoun GENDER: "He" or "She", as the game speaks of a villager of that gender.
e2e_pronoun() { if [ "$1" = female ]; then echo She; else echo He; fi; }

# e2e_field_takes_keys: true while a text field has the caret (the account names its text).
e2e_field_takes_keys() {
    E2E_SEEN="no field has the caret (scenes: $(e2e_account scenes))"
    grep -q '^field\( \|$\)' "$E2E_ACCOUNT" 2>/dev/null
}
