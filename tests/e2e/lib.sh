# Shared helpers of the end-to-end checks. Source it from a check script:
#   source "$(dirname "$0")/lib.sh"; e2e_init "$1"
# Every check gets its own Xvfb display and its own temporary user folders; both are
# removed when the check ends, however it ends.

set -u

E2E_GAME=""        # absolute path of the game executable
E2E_TMP=""         # temporary folder of this check (HOME and the XDG folders live in it)
E2E_XVFB_PID=""
E2E_GAME_PID=""
E2E_GAME_RC=""
E2E_WINDOW=""
E2E_CLOSER=""      # small X11 client that asks a window to close, as a window manager does

e2e_log() { echo "[$(basename "$0")] $*" >&2; }

e2e_fail() {
    e2e_log "FAIL: $*"
    if [ -n "$E2E_TMP" ] && [ -s "$E2E_TMP/game.err" ]; then
        e2e_log "game stderr (last lines):"
        tail -n 20 "$E2E_TMP/game.err" | sed 's/^/    /'
    fi
    exit 1
}

e2e_cleanup() {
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
    trap e2e_cleanup EXIT
    trap 'exit 130' INT TERM
    export HOME="$E2E_TMP/home"
    export XDG_DATA_HOME="$E2E_TMP/data"
    export XDG_RUNTIME_DIR="$E2E_TMP/run"
    mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    # X11 libraries keep allocations until exit by design; leaks are not what we check.
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
    unset SDL_VIDEODRIVER SDL_AUDIODRIVER
    export SDL_AUDIODRIVER=dummy
}

# e2e_start_xvfb: a fresh X server on the first free display number from 90 up.
e2e_start_xvfb() {
    local n tries
    for n in $(seq 90 199); do
        [ -e "/tmp/.X$n-lock" ] && continue
        [ -e "/tmp/.X11-unix/X$n" ] && continue
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$E2E_TMP/xvfb-$n.log" 2>&1 &
        E2E_XVFB_PID=$!
        for tries in $(seq 1 50); do
            if ! kill -0 "$E2E_XVFB_PID" 2>/dev/null; then break; fi  # lost a race for :n
            if DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
                export DISPLAY=":$n"
                e2e_log "Xvfb on $DISPLAY"
                return 0
            fi
            sleep 0.1
        done
        kill "$E2E_XVFB_PID" 2>/dev/null
        wait "$E2E_XVFB_PID" 2>/dev/null
        E2E_XVFB_PID=""
    done
    e2e_fail "could not start Xvfb"
}

# e2e_start_game [ARGS]: starts the game in the background from the temporary folder.
e2e_start_game() {
    (cd "$E2E_TMP" && exec "$E2E_GAME" "$@" >"$E2E_TMP/game.out" 2>"$E2E_TMP/game.err") &
    E2E_GAME_PID=$!
    e2e_log "game started (pid $E2E_GAME_PID)"
}

# e2e_wait_window [SECONDS]: waits for the game's window; its id goes to E2E_WINDOW.
e2e_wait_window() {
    local limit="${1:-20}"
    E2E_WINDOW="$(timeout "$limit" xdotool search --sync --name '^Kinhaven 2$' 2>/dev/null | head -n 1)"
    [ -n "$E2E_WINDOW" ] || e2e_fail "no window named 'Kinhaven 2' within ${limit}s"
    e2e_log "window $E2E_WINDOW"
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
    import -window root "$file" 2>/dev/null || return 1
    echo "$file"
}

# e2e_pixel FILE X Y: prints the colour at (X, Y) as "R,G,B" (0..255 each).
e2e_pixel() {
    local p="p{$2,$3}"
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

# e2e_wait_for NAME SECONDS COMMAND...: polls the command four times a second until it
# succeeds; fails the check when the time is up or the game ends meanwhile.
e2e_wait_for() {
    local name="$1" limit="$2"
    shift 2
    for _ in $(seq 1 $((limit * 4))); do
        e2e_game_running || e2e_fail "game ended on its own while waiting for $name"
        "$@" && return 0
        sleep 0.25
    done
    e2e_fail "$name did not happen within ${limit}s"
}

# e2e_close_window: asks the window to close the way a window manager does
# (WM_PROTOCOLS / WM_DELETE_WINDOW), which the game sees as a quit request. Destroying
# the window (xdotool windowclose) or killing the client would not test a clean exit.
e2e_close_window() {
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
        cc -o "$E2E_CLOSER" "$E2E_CLOSER.c" -lX11 2>"$E2E_TMP/closer.log" \
            || e2e_fail "cannot build the window closer: $(cat "$E2E_TMP/closer.log")"
    fi
    "$E2E_CLOSER" "$E2E_WINDOW" || e2e_fail "could not send WM_DELETE_WINDOW to $E2E_WINDOW"
}

# e2e_wait_exit [SECONDS]: waits for the game to end; its exit code goes to E2E_GAME_RC.
# Fails when it is still running after SECONDS.
e2e_wait_exit() {
    local limit="${1:-10}" i
    for i in $(seq 1 $((limit * 10))); do
        e2e_game_running || break
        sleep 0.1
    done
    e2e_game_running && e2e_fail "game still running ${limit}s after the request to close"
    wait "$E2E_GAME_PID"
    E2E_GAME_RC=$?
    E2E_GAME_PID=""
}

# e2e_seed [OPTIONS...]: writes a family into the game's user folder with the seeding
# program built beside the tests (see tests/e2e/seed/seed_family.cpp for the options:
# --name, --balance, --members, --slot, --paused, --nobody-home, --parent-died).
e2e_seed() {
    local seeder="${KIV_SEEDER:-$(dirname "$E2E_GAME")/tests/kiv_seed_family}"
    [ -x "$seeder" ] || e2e_fail "no seeding program at $seeder"
    "$seeder" --out "$XDG_DATA_HOME/KIV/kinhaven2" "$@" >"$E2E_TMP/seed.out" 2>&1 \
        || e2e_fail "seeding failed: $(cat "$E2E_TMP/seed.out")"
}

# e2e_wait_colour X Y COLOUR SECONDS NAME: waits until the window pixel (X, Y) shows
# COLOUR ("R,G,B"); prints the last screenshot's path.
e2e_wait_colour() {
    local x="$1" y="$2" want="$3" limit="$4" name="$5" shot colour="" i
    read -r wx wy <<<"$(e2e_window_origin)"
    for i in $(seq 1 $((limit * 2))); do
        e2e_game_running || e2e_fail "game ended on its own while waiting for $name"
        shot="$(e2e_screenshot "$name")" || e2e_fail "screenshot failed"
        colour="$(e2e_pixel "$shot" $((wx + x)) $((wy + y)))"
        if [ "$colour" = "$want" ]; then echo "$shot"; return 0; fi
        sleep 0.5
    done
    e2e_fail "$name: pixel ($x, $y) is $colour, expected $want after ${limit}s"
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
    read -r wx wy <<<"$(e2e_window_origin)"
    xdotool mousemove $((wx + $1)) $((wy + $2)) click 1
}

# e2e_key KEY: a key press in the game's window.
e2e_key() {
    xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null || true
    xdotool key --clearmodifiers "$1"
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
    local limit="${1:-30}" shot colour="" i
    read -r wx wy <<<"$(e2e_window_origin)"
    for i in $(seq 1 $((limit * 2))); do
        e2e_game_running || e2e_fail "game ended on its own while waiting for the menu"
        shot="$(e2e_screenshot menu)" || e2e_fail "screenshot failed"
        colour="$(e2e_pixel "$shot" $((wx + E2E_MENU_X)) $((wy + E2E_MENU_Y)))"
        e2e_menu_colour "$colour" && return 0
        sleep 0.5
    done
    e2e_fail "menu: pixel ($E2E_MENU_X, $E2E_MENU_Y) is $colour, expected near $E2E_MENU_COLOUR after ${limit}s"
}

# e2e_menu_colour COLOUR: true when "R,G,B" is the menu's marker colour.
e2e_menu_colour() { e2e_colour_near "$1" "$E2E_MENU_COLOUR" 4; }

# e2e_menu_gone [SECONDS]: fails unless the menu's corner pixel changes within SECONDS.
e2e_menu_gone() {
    local limit="${1:-5}" shot i away=0
    read -r wx wy <<<"$(e2e_window_origin)"
    # Two samples in a row, so that a butterfly passing the corner is not taken for
    # another screen.
    for i in $(seq 1 $((limit * 4))); do
        shot="$(e2e_screenshot left-menu)" || e2e_fail "screenshot failed"
        if ! e2e_menu_colour "$(e2e_pixel "$shot" $((wx + E2E_MENU_X)) $((wy + E2E_MENU_Y)))"; then
            away=$((away + 1))
            [ "$away" -ge 2 ] && return 0
        else
            away=0
        fi
        sleep 0.25
    done
    [ -n "${E2E_MENU_GONE_QUIET:-}" ] && return 1
    e2e_fail "still in the menu ${limit}s after choosing to play"
}

# e2e_enter_house: from the menu, Continue goes on with the current family (its house,
# or the adoption screen when the family has nobody); fails when the menu stays. The
# family must have been started (the seeding program's families are).
e2e_enter_house() {
    local try
    e2e_wait_menu 30
    # A loaded machine may deliver the first click before the menu takes presses.
    for try in 1 2 3; do
        e2e_click "$E2E_PLAY_X" "$E2E_PLAY_Y"
        if E2E_MENU_GONE_QUIET=1 e2e_menu_gone 5; then
            sleep 1
            return 0
        fi
    done
    e2e_fail "still in the menu after choosing to play three times"
}

# e2e_slot_stamp N: the identity stamp of the family in save slot N (0 without a file):
# non-zero once its introduction has ended.
e2e_slot_stamp() {
    local file="$XDG_DATA_HOME/KIV/kinhaven2/Kinhaven 2$1.kiv"
    [ -f "$file" ] || { echo 0; return; }
    od -An -tu4 -j $((24 + 91072)) -N 4 "$file" | tr -d ' '
}

# e2e_first_start_to_adoption NAME: a fresh user folder at the menu: Play, the name
# dialog takes NAME and Return, then the introduction's pages are clicked through and
# OK ends them; returns once the introduction has ended (the family's stamp is saved)
# and the adoption screen is up.
e2e_first_start_to_adoption() {
    local name="$1" i
    e2e_wait_menu 30
    e2e_click "$E2E_PLAY_X" "$E2E_PLAY_Y"
    sleep 1.5
    xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null || true
    xdotool type --delay 60 "$name"
    e2e_key Return
    sleep 1
    # Pages 1 and 2 go on with every click; page 3 ignores clicks until its OK button
    # shows, and that is where these clicks land.
    for i in $(seq 1 80); do
        e2e_game_running || e2e_fail "game ended on its own during the introduction"
        [ "$(e2e_slot_stamp 1)" != "0" ] && break
        e2e_click "$E2E_STORY_OK_X" "$E2E_STORY_OK_Y"
        sleep 0.5
    done
    [ "$(e2e_slot_stamp 1)" != "0" ] || e2e_fail "the introduction did not end within 40 s"
    e2e_wait_adoption 10
}

# The adoption certificate is told apart by its row labels in the certificate's brown ink.
E2E_ADOPTION_INK="854240"

# e2e_wait_adoption [SECONDS]: waits until the adoption certificate shows.
e2e_wait_adoption() {
    local limit="${1:-10}" i shot n=0
    for i in $(seq 1 $((limit * 2))); do
        e2e_game_running || e2e_fail "game ended on its own while waiting for the adoption screen"
        shot="$(e2e_screenshot adoption)" || e2e_fail "screenshot failed"
        n="$(e2e_count_colour "$shot" 380 225 140 345 "$E2E_ADOPTION_INK")"
        [ "$n" -gt 40 ] && return 0
        sleep 0.5
    done
    e2e_fail "no adoption certificate after ${limit}s ($n pixels of its ink)"
}

