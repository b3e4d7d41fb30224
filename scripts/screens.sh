#!/usr/bin/env bash
# A tour of every screen and dialog of the game in a virtual X server: one screenshot each
# and a contact sheet of them all, so that the whole game can be looked over at a glance.
#
#   scripts/screens.sh [GAME] [OUTPUT FOLDER]
#
# GAME is a built kinhaven2 with the test programs beside it (tests/kiv_seed_family,
# tests/kiv_stand_in_service and the unit tests' tests/kinhaven_tests, whose screen tour
# shows the screens the game cannot be steered to, as the test build has them). Without
# it the script builds the game and those programs in Release in build/screens. The
# pictures go to OUTPUT FOLDER (default build/screens/shots): NN-name.png per screen,
# contact.png with all of them. SCREENS_TOURS="first_start house ..." runs only the tours
# named (the screens of the others then count as not reached).
#
# The game runs from temporary user folders with families written by the seeding tool,
# the stand-in game service where a screen needs one, a clock set to day or night through
# the time zone, and real mouse and key input through the end-to-end checks' helpers,
# which wait until the game is ready for input and has taken it. Each step waits until
# the game's own account names the screen or dialog the step must bring (a page within a
# screen: until the window changes), then for the window to settle; a step whose screen
# does not come is reported, the tour of that game is given up, the others go on, and
# the script ends with status 1. So does a tour that cannot run, and a folder whose
# pictures are not one for each screen: the script names which.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"

game="${1:-}"
out="${2:-$root/build/screens/shots}"
if [ -z "$game" ]; then
    build="$root/build/screens"
    "$root/scripts/install-deps.sh" || exit 1
    launcher=()
    command -v ccache >/dev/null 2>&1 &&
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKIV_TESTS=ON "${launcher[@]}" >/dev/null || exit 1
    cmake --build "$build" -j "${SCREENS_JOBS:-4}" \
        --target kinhaven2 kiv_seed_family kiv_stand_in_service kinhaven_tests || exit 1
    game="$build/kinhaven2"
fi
for tool in montage convert cc; do
    command -v "$tool" >/dev/null 2>&1 || { echo "screens.sh: missing tool: $tool" >&2; exit 2; }
done

# shellcheck source=../tests/e2e/lib.sh
source "$root/tests/e2e/lib.sh"
# shellcheck source=../tests/e2e/copy-lib.sh
source "$root/tests/e2e/copy-lib.sh"
e2e_init "$game"
mkdir -p "$out" || e2e_fail "no output folder $out"
out="$(cd "$out" && pwd)"
rm -f "$out"/[0-9][0-9]-*.png "$out/contact.png"
export KIV_SEEDER="${KIV_SEEDER:-$(dirname "$E2E_GAME")/tests/kiv_seed_family}"
STANDIN="$(dirname "$E2E_GAME")/tests/kiv_stand_in_service"
for tool in "$KIV_SEEDER" "$STANDIN"; do
    [ -x "$tool" ] || e2e_fail "no test tool at $tool (build with -DKIV_TESTS=ON)"
done

# The screens in the order of the contact sheet: file name, then its label.
SCREENS=(
    splash "Splash"                       loading "Loading"
    menu "Main menu"                      name-dialog "Name dialog"
    story "Story"                         adoption-tip "Tip over the adoption"
    adoption "Adoption"                   tip "Tip"
    house-day "House by day"              house-night "House by night"
    house-tutorial "Tutorial replay"      decorating "Decorating"
    store "Store categories"              store-shelf "Store shelf"
    store-furniture "Store furniture"     store-scrolled "Store scrolled"
    purchase "Purchase dialog"            code-dialog "Code dialog"
    villager "Villager page"              family-tree "Family tree"
    tree-card "Family tree card"          collection "Collection"
    goals "Goals"                         help "Help"
    game-menu "Game menu"                 options "Options"
    change-player "Change player"         message-box "Message box"
    island-event "Island event"           vote "Community vote"
    letter "Letter"                       dating "Dating"
    banking "Banking"                     diagnosis "Diagnosis"
    name-long "Name dialog, longest name" store-row "Store scrolled a row"
    store-end "Store at its end"          goals-row "Goals scrolled a row"
    goals-end "Goals at their end"        tree-card-note "Card with a long note"
    house-let-go "A villager just let go" goals-after-carry "Goals after a carry"
    store-tip "Tip over the store"        tree-tip "Tip over the family tree"
    collection-tip "Tip over the collection" goals-tip "Tip over the goals"
    villager-tip "Tip over the villager page" tree-generations "Family tree, six generations"
    tree-row "Family tree scrolled a row" tree-end "Family tree at its end"
    event-bracket "Event ending in a bracket" dating-tip "Tip over the proposal"
    menu-long-name "Main menu, longest name" change-player-long-name "Change player, longest name"
    house-long-name "House, longest names"   villager-long-name "Villager page, longest name"
    tree-long-name "Family tree, longest names" adoption-long-name "Adoption, longest name"
    dating-long-name "Proposal, longest name"
    house-nobody "House, nobody selected"
    store-furniture-categories "Store furniture categories" store-outdoors "Store outdoors"
    store-outdoors-end "Store outdoors at the end" store-pinball "Store accessories, the pinball"
    store-food-club "Store food, half price"  store-clothing "Store clothing"
    collection-leaves "Collection of leaves and nuts" collection-bones "Collection of bones"
    collection-pointed "Collection, a piece pointed at"
    decor-night-door "Couch held at night across a door" decor-night-held "Couch held at night"
    house-rain "House in the rain"         house-rain-night "House at night in the rain"
)

# ---- looking at the window ---------------------------------------------------------------
# A small X client grabs the window and compares frames in one process, so that waiting
# for a change costs no process per look.
GRAB="$E2E_TMP/grab"
cat >"$GRAB.c" <<'CODE'
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef struct { int w, h; uint8_t* rgb; } Frame;
typedef struct { int x, y, w, h; } Area;
static Display* g_display;

static double Now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

static int Shift(unsigned long mask) { int s = 0; while (mask && !(mask & 1)) { mask >>= 1; ++s; } return s; }

static int Grab(Window w, Frame* f) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(g_display, w, &a)) return 0;
    XImage* img = XGetImage(g_display, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (!img) return 0;
    f->w = a.width; f->h = a.height;
    f->rgb = realloc(f->rgb, (size_t)f->w * f->h * 3);
    const int rs = Shift(img->red_mask), gs = Shift(img->green_mask), bs = Shift(img->blue_mask);
    /* The usual 32-bit layout is read straight from the image; anything else pixel by pixel. */
    const int direct = img->bits_per_pixel == 32 && img->byte_order == LSBFirst;
    for (int y = 0; y < f->h; ++y) {
        const uint32_t* row = (const uint32_t*)(img->data + (size_t)y * img->bytes_per_line);
        uint8_t* d = f->rgb + (size_t)y * f->w * 3;
        for (int x = 0; x < f->w; ++x, d += 3) {
            const unsigned long p = direct ? row[x] : XGetPixel(img, x, y);
            d[0] = (uint8_t)((p & img->red_mask) >> rs);
            d[1] = (uint8_t)((p & img->green_mask) >> gs);
            d[2] = (uint8_t)((p & img->blue_mask) >> bs);
        }
    }
    XDestroyImage(img);
    return 1;
}

static int Load(const char* path, Frame* f) {
    FILE* in = fopen(path, "rb");
    int max = 0;
    if (!in) return 0;
    if (fscanf(in, "P6 %d %d %d", &f->w, &f->h, &max) != 3 || max != 255 || f->w < 1 || f->h < 1) { fclose(in); return 0; }
    fgetc(in);
    f->rgb = realloc(f->rgb, (size_t)f->w * f->h * 3);
    const size_t n = fread(f->rgb, 1, (size_t)f->w * f->h * 3, in);
    fclose(in);
    return n == (size_t)f->w * f->h * 3;
}

static int Save(const char* path, const Frame* f) {
    char tmp[4096];
    snprintf(tmp, sizeof tmp, "%s.tmp", path);
    FILE* out = fopen(tmp, "wb");
    if (!out) return 0;
    fprintf(out, "P6\n%d %d\n255\n", f->w, f->h);
    fwrite(f->rgb, 1, (size_t)f->w * f->h * 3, out);
    return fclose(out) == 0 && rename(tmp, path) == 0;
}

/* Pixels per thousand of the area that differ by more than 40 in a channel, counted on
   every other row and column (a quarter of the pixels says as much). */
static int Difference(const Frame* a, const Frame* b, Area r) {
    long changed = 0, total = 0;
    if (a->w != b->w || a->h != b->h) return 1000;
    for (int y = r.y; y < r.y + r.h && y < a->h; y += 2)
        for (int x = r.x; x < r.x + r.w && x < a->w; x += 2) {
            const uint8_t* p = a->rgb + ((size_t)y * a->w + x) * 3;
            const uint8_t* q = b->rgb + ((size_t)y * a->w + x) * 3;
            ++total;
            if (abs(p[0] - q[0]) > 40 || abs(p[1] - q[1]) > 40 || abs(p[2] - q[2]) > 40) ++changed;
        }
    return total ? (int)(changed * 1000 / total) : 0;
}

/* The grey level's standard deviation and the share per thousand of the most common
   colour (5 bits a channel): a blank screen has little of the one and much of the other. */
static void Flatness(const Frame* f, double* deviation, int* common) {
    static uint32_t counts[32768];
    const long n = (long)f->w * f->h;
    double sum = 0, sum2 = 0;
    uint32_t most = 0;
    memset(counts, 0, sizeof counts);
    for (long i = 0; i < n; ++i) {
        const uint8_t* p = f->rgb + i * 3;
        const double g = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
        const uint32_t k = (uint32_t)(p[0] >> 3) << 10 | (uint32_t)(p[1] >> 3) << 5 | (uint32_t)(p[2] >> 3);
        sum += g;
        sum2 += g * g;
        if (++counts[k] > most) most = counts[k];
    }
    const double var = sum2 / n - (sum / n) * (sum / n);
    *deviation = var > 0 ? sqrt(var) : 0;
    *common = (int)(most * 1000 / n);
}

static Area AreaOf(int argc, char** argv, int at, const Frame* f) {
    Area r = {0, 0, f->w, f->h};
    if (argc >= at + 4) r = (Area){atoi(argv[at]), atoi(argv[at + 1]), atoi(argv[at + 2]), atoi(argv[at + 3])};
    return r;
}

/* Looks until two frames 150 ms apart differ in fewer than 4 pixels per thousand (the
   fades and slides are over), or the time is up. */
static void Settle(Window w, Frame* now, double until) {
    Frame before = {0, 0, NULL};
    if (!Grab(w, now)) return;
    do {
        before.w = now->w;
        before.h = now->h;
        before.rgb = realloc(before.rgb, (size_t)now->w * now->h * 3);
        memcpy(before.rgb, now->rgb, (size_t)now->w * now->h * 3);
        usleep(150000);
        if (!Grab(w, now)) break;
    } while (Difference(&before, now, (Area){0, 0, now->w, now->h}) >= 4 && Now() < until);
    free(before.rgb);
}

static int Usage(void) {
    fprintf(stderr, "usage: grab settle WINDOW OUT.ppm SECONDS\n"
                    "       grab change WINDOW REF.ppm OUT.ppm SECONDS PERMILLE [X Y W H [PERMILLE X Y W H]...]\n"
                    "       grab back WINDOW REF.ppm OUT.ppm SECONDS PERMILLE [X Y W H [PERMILLE X Y W H]...]\n"
                    "       grab diff A.ppm B.ppm [X Y W H]\n"
                    "       grab flat A.ppm\n");
    return 2;
}

int main(int argc, char** argv) {
    Frame a = {0, 0, NULL}, b = {0, 0, NULL};
    if (argc < 3) return Usage();
    if (!strcmp(argv[1], "diff") && argc >= 4) {
        if (!Load(argv[2], &a) || !Load(argv[3], &b)) return 1;
        printf("%d\n", Difference(&a, &b, AreaOf(argc, argv, 4, &a)));
        return 0;
    }
    if (!strcmp(argv[1], "flat")) {
        double deviation;
        int common;
        if (!Load(argv[2], &a)) return 1;
        Flatness(&a, &deviation, &common);
        printf("%.1f %d\n", deviation, common);
        return 0;
    }
    g_display = XOpenDisplay(NULL);
    if (!g_display) return 1;
    const Window w = (Window)strtoul(argv[2], NULL, 0);
    if (!strcmp(argv[1], "settle") && argc == 5) {
        Settle(w, &a, Now() + atof(argv[4]));
        return a.rgb && Save(argv[3], &a) ? 0 : 1;
    }
    /* change: until more than PERMILLE of an area differ from REF (a PERMILLE alone is the
       whole window; several "PERMILLE X Y W H" watch several areas, and the one that
       changed is printed, counting from 0); back: until at most PERMILLE do. */
    if ((!strcmp(argv[1], "change") || !strcmp(argv[1], "back")) && argc >= 7) {
        const double until = Now() + atof(argv[5]);
        const int back = !strcmp(argv[1], "back");
        int hit = -1;
        if (!Load(argv[3], &b)) return 1;
        for (;;) {
            if (!Grab(w, &a)) return 1;
            for (int at = 6, k = 0; at < argc && hit < 0; at += 5, ++k) {
                const int d = Difference(&a, &b, AreaOf(argc, argv, at + 1, &a));
                if (back ? d <= atoi(argv[at]) : d > atoi(argv[at])) hit = k;
            }
            if (hit >= 0) break;
            if (Now() > until) { Save(argv[4], &a); return 1; }
            usleep(150000);
        }
        Settle(w, &a, Now() + 3.0);
        printf("%d\n", hit);
        return Save(argv[4], &a) ? 0 : 1;
    }
    return Usage();
}
CODE
cc -O2 -o "$GRAB" "$GRAB.c" -lX11 -lm 2>"$GRAB.log" || e2e_fail "cannot build the window grabber: $(cat "$GRAB.log")"

# ---- one tour: a game with its own display, user folder and screens -------------------------
# A tour runs in a subshell of its own; the processes it starts are noted in $PIDS so that
# the script's end stops them however it ends.
ROOT_TMP="$E2E_TMP"
PIDS="$ROOT_TMP/pids"
FAILED="$ROOT_TMP/failed"
mkdir -p "$PIDS"
: >"$FAILED"

stop_noted() {
    local f
    for f in "$PIDS"/*; do
        [ -e "$f" ] || continue
        kill "$(cat "$f")" 2>/dev/null
    done
}
trap 'stop_noted; e2e_cleanup' EXIT

TOUR=""     # name of the running tour
RUNNING=""  # the function of the running tour
W=""        # its window
LAST=""     # the frame the last step saw

note_pid() { echo "$2" >"$PIDS/$TOUR-$1"; }

tour_fail() {
    echo "$TOUR: $*" >>"$FAILED"
    : >"$ROOT_TMP/gave-up-$RUNNING"
    e2e_log "$TOUR: FAIL: $*"
    if [ -f "$E2E_TMP/now.ppm" ] && convert "$E2E_TMP/now.ppm" "$out/failed-$TOUR.png" 2>/dev/null; then
        e2e_log "$TOUR: the window as it was: $out/failed-$TOUR.png"
    fi
    local file
    for file in "$E2E_TMP/game.err" "$XDG_DATA_HOME/KIV/kinhaven2/kivLog.txt"; do
        [ -s "$file" ] || continue
        e2e_log "$TOUR: $(basename "$file") (last lines):"
        tail -n 10 "$file" | sed 's/^/    /' >&2
    done
    exit 1
}

# tour_begin NAME [ZONE]: a temporary folder and a user folder for the tour (the lib's
# helpers work in E2E_TMP, which becomes the tour's own); ZONE "day" or "night" sets the
# time zone so that the house's clock reads early afternoon or one at night. The tour
# runs on its lane's display.
tour_begin() {
    TOUR="$1"
    E2E_TMP="$ROOT_TMP/$TOUR"
    E2E_KEEP=1          # the script's end removes the whole temporary folder
    E2E_CLOSER=""
    mkdir -p "$E2E_TMP/home" "$E2E_TMP/data" "$E2E_TMP/run"
    chmod 700 "$E2E_TMP/run"
    export HOME="$E2E_TMP/home" XDG_DATA_HOME="$E2E_TMP/data" XDG_RUNTIME_DIR="$E2E_TMP/run"
    if [ -n "${2:-}" ]; then
        local want=13 hour offset
        [ "$2" = night ] && want=1
        hour=$((10#$(date -u +%H)))
        offset=$(((want - hour + 24) % 24))
        [ "$offset" -gt 12 ] && offset=$((offset - 24))
        # A zone's sign counts west of Greenwich.
        export TZ="TOUR$((-offset))"
    fi
    E2E_XVFB_PID=""     # the lane's display outlives the tour
    trap 'e2e_stop_standin; e2e_cleanup' EXIT
}

# tour_start [ARGS...]: starts the game and waits for its first settled frame. With
# KEEP_EARLY=1 the splash and the loading screen are watched for from the start.
EARLY_WATCHER=""
tour_start() {
    e2e_start_game "$@"
    note_pid game "$E2E_GAME_PID"
    if [ "${KEEP_EARLY:-0}" = 1 ]; then
        early_watch &
        EARLY_WATCHER=$!
    fi
    e2e_wait_window 30
    W="$E2E_WINDOW"
    "$GRAB" settle "$W" "$E2E_TMP/first.ppm" 10 || tour_fail "the window shows nothing"
    LAST="$E2E_TMP/first.ppm"
}

# see NAME SECONDS PERMILLE [X Y W H [PERMILLE X Y W H]...]: waits until the window
# differs from the last frame in more than PERMILLE of the pixels (of an area), then until
# it settles. SEEN tells which area changed, counting from 0.
SEEN=""
see() {
    local name="$1" seconds="$2"
    shift 2
    e2e_game_running || tour_fail "the game ended before $name"
    if ! SEEN="$("$GRAB" change "$W" "$LAST" "$E2E_TMP/$name.ppm" "$seconds" "$@")"; then
        cp "$E2E_TMP/$name.ppm" "$E2E_TMP/now.ppm" 2>/dev/null
        tour_fail "$name did not show within ${seconds}s (the window stayed as it was)"
    fi
    LAST="$E2E_TMP/$name.ppm"
}

# keep NAME [FRAME]: the last frame (or FRAME) is the screenshot of screen NAME (one of
# $SCREENS).
keep() {
    local i
    for ((i = 0; i < ${#SCREENS[@]}; i += 2)); do
        [ "${SCREENS[i]}" = "$1" ] || continue
        convert "${2:-$LAST}" "$out/$(printf %02d $((i / 2 + 1)))-$1.png" || tour_fail "cannot write the picture of $1"
        e2e_log "$TOUR: $1"
        return 0
    done
    tour_fail "no screen called $1"
}

# see_top NAME SECONDS SCENE: waits until SCENE is in front, fully shown (the game's
# account names it), then until the window settles.
see_top() {
    local name="$1" seconds="$2" scene="$3"
    e2e_game_running || tour_fail "the game ended before $name"
    ( e2e_wait_top "$name ($scene in front)" "$seconds" "$scene" ) ||
        { "$GRAB" settle "$W" "$E2E_TMP/now.ppm" 1; tour_fail "$name did not come ($scene in front) within ${seconds}s"; }
    "$GRAB" settle "$W" "$E2E_TMP/$name.ppm" 10 || tour_fail "the window shows nothing at $name"
    LAST="$E2E_TMP/$name.ppm"
}
# see_tip NAME SECONDS: as see_top, for whichever tip comes in front.
see_tip() {
    ( e2e_wait_for "$1 (a tip in front)" "$2" e2e_tip_up ) ||
        { "$GRAB" settle "$W" "$E2E_TMP/now.ppm" 1; tour_fail "$1 did not come (a tip in front) within ${2}s"; }
    "$GRAB" settle "$W" "$E2E_TMP/$1.ppm" 10 || tour_fail "the window shows nothing at $1"
    LAST="$E2E_TMP/$1.ppm"
}

# wait_menu SECONDS: waits until the window shows the main menu's marker colour, then
# for the menu to settle.
wait_menu() {
    local end=$(($(e2e_now_ms) + $1 * 1000)) shot
    while :; do
        e2e_game_running || tour_fail "the game ended before the menu"
        shot="$(e2e_screenshot menu-look)" && e2e_shot_menu "$shot" && break
        if [ "$(e2e_now_ms)" -ge "$end" ]; then
            [ -n "$shot" ] && convert "$shot" "$E2E_TMP/now.ppm" 2>/dev/null
            tour_fail "the menu did not show within ${1}s (${E2E_SEEN:-no screenshot})"
        fi
        sleep 0.25
    done
    see_top menu 10 theMenuScene
}

# Input goes through the checks' helpers, each in a subshell so that a failure gives up
# this tour alone.
click() { ( e2e_click "$1" "$2" ) || tour_fail "the game did not take a click at ($1, $2)"; }
key() { ( e2e_key "$1" ) || tour_fail "the game did not take the key $1"; }

# early_watch: the splash and the loading screen each last a few seconds of the game's
# own clock, all of which a loaded machine can spend before the tour's first look, or
# between two looks. This watcher, started with the game, reads the game's account for
# each of them and holds the game still while it takes the window as it stands, into
# $E2E_TMP/theSplashScene.ppm and theLoadingScene.ppm; early.seen keeps the screen the
# account named last.
early_watch() {
    local want=theSplashScene limit=$((SECONDS + 90))
    while [ "$SECONDS" -lt "$limit" ] && e2e_game_running; do
        e2e_account_get screen
        echo "$E2E_VALUE" >"$E2E_TMP/early.seen"
        if [ "$E2E_VALUE" = "$want" ]; then
            kill -STOP "$E2E_GAME_PID"
            e2e_account_get screen
            [ "$E2E_VALUE" = "$want" ] && e2e_window_found &&
                "$GRAB" settle "$E2E_WINDOW" "$E2E_TMP/$want.ppm" 5
            kill -CONT "$E2E_GAME_PID"
            [ "$want" = theLoadingScene ] && return 0
            want=theLoadingScene
        fi
        [ "$E2E_VALUE" = theMenuScene ] && return 0
        e2e_sleep 0.02
    done
}

# The splash (four seconds), a click that skips it, the loading screen, the menu. The
# splash may end on its own before the click comes: the click lands where neither the
# loading screen nor the menu has anything.
SPLASH_SKIP="60 700"
splash_taken() { [ -s "$E2E_TMP/theSplashScene.ppm" ] || ! kill -0 "$EARLY_WATCHER" 2>/dev/null; }
to_menu() {
    if [ "$KEEP_EARLY" = 1 ]; then
        [ -n "$EARLY_WATCHER" ] || tour_fail "the splash was not watched for from the start"
        ( E2E_POLL=0.1 e2e_wait_for "the splash to be taken" 60 splash_taken ) ||
            tour_fail "the splash was not taken within 60 s"
        # shellcheck disable=SC2086
        click $SPLASH_SKIP
        wait "$EARLY_WATCHER"
        EARLY_WATCHER=""
        local seen
        seen="$(cat "$E2E_TMP/early.seen" 2>/dev/null)"
        [ -s "$E2E_TMP/theSplashScene.ppm" ] || tour_fail "the splash was not seen (the screen was $seen)"
        [ -s "$E2E_TMP/theLoadingScene.ppm" ] ||
            tour_fail "the loading screen was not seen after the splash (the screen was $seen)"
        is_splash "$E2E_TMP/theSplashScene.ppm" ||
            tour_fail "the first picture is not the splash (it differs from SPLASH_BG.JPG in $SPLASH_DIFF per mille)"
        keep splash "$E2E_TMP/theSplashScene.ppm"
        LAST="$E2E_TMP/theLoadingScene.ppm"
        # (The grabber's frames are the window's own, without the screen's origin.)
        e2e_menu_colour "$(e2e_pixel "$LAST" "$E2E_MENU_X" "$E2E_MENU_Y")" &&
            tour_fail "the menu came before the tour saw the loading screen"
        keep loading
    fi
    # The other tours want the menu alone: their splash runs its course, which a loaded
    # machine may have seen end before the tour's first look.
    wait_menu 120
    keep_if menu
    # The pointer rests beside the buttons, where nothing hovers.
    ( e2e_move 1000 700 ) || tour_fail "the game did not take the pointer's move"
}
# is_splash FRAME: true when FRAME shows the splash's own picture.
SPLASH_DIFF=""
is_splash() {
    [ -s "$ROOT_TMP/splash.ppm" ] ||
        convert "$(dirname "$E2E_GAME")/images/SPLASH_BG.JPG" "$ROOT_TMP/splash.ppm" 2>/dev/null || return 1
    SPLASH_DIFF="$("$GRAB" diff "$ROOT_TMP/splash.ppm" "$1")" && [ "$SPLASH_DIFF" -lt 5 ]
}
KEEP_EARLY=0
keep_if() { [ "$KEEP_EARLY" = 1 ] && keep "$1"; return 0; }

# The longest names the fields take, in the widest letter of the game's fonts: a player's
# name of 20 letters, a first name of 18.
LONG_FAMILY_NAME="WWWWWWWWWWWWWWWWWWWW"; LONG_FIRST_NAME="WWWWWWWWWWWWWWWWWW"

# Fixed places of the game's layout (window pixels).
MENU_PLAY="494 396"; MENU_START_OVER="566 436"; MENU_MANAGE="511 477"
STORY_OK="514 735"; TIP_OK="510 80"
# The adoption's tip is not a banner over the house: its words take two lines, so its OK
# sits lower.
ADOPTION_TIP_OK="510 112"
HUD_DECOR="610 748"; HUD_BANK="930 680"; PAGE_DONE="60 748"; STORE_DONE="86 750"
STORE_FIRST_ROW="300 180"; STORE_THIRD_ROW="300 370"; STORE_CODE_CORNER="1000 20"
STORE_BACK="262 750"; STORE_FOURTH_ROW="300 484"; STORE_FIFTH_ROW="300 598"
TUTORIAL_BUTTON="395 52 360 44"   # where the Replay Tutorial Instruction button comes
NAME_FIELD="350 369 324 36"   # the name dialog's field, let down over Manage Games
# The certificate's and the proposal's first-name fields (the field, then its strip of
# the window).
ADOPTION_NAME="560 245 531 230 400 30"; DATING_NAME="560 249 515 234 420 30"
# The storage strip's first tile, and the middle of the house's view (a held object away
# from it scrolls the view).
STRIP_FIRST="125 53"; VIEW_MIDDLE_X=548; VIEW_MIDDLE_Y=314
TREE_FIRST="150 230"; TREE_CARD_OK="505 451"; MENU_SETTINGS="298 253"; MENU_HELP="298 453"; OPTIONS_DONE="511 600"
# Tool-tray slot 3, where the seeded doctor's visit lies; the front door's villagers,
# whom the desk's walk map keeps there.
TRAY_SLOT3="36 255"; FRONT_DOOR="690 427"; COMPUTER="850 427"
# Open grass right of the path, away from the front door's villagers.
OPEN_GRASS="900 300"

# ---- the tours -----------------------------------------------------------------------------
# Every seeded family is one that writes no letter home: a new family's first letter comes
# up over the house some minutes into play, wherever a tour then is, and on a loaded machine
# the house's tour is still going by then.

MAIL_INDICATOR="940 0 84 64"

# shows COLOUR X Y W H COUNT: true when more than COUNT pixels of the area show COLOUR
# (RRGGBB) in the last frame.
shows() {
    [ "$(convert "$LAST" -crop "${4}x${5}+${2}+${3}" +repage txt:- 2>/dev/null | grep -ci "#$1")" -gt "$6" ]
}

# type_long_name NAME X Y AX AY AW AH: a click in the name field at (X, Y), the pointer put
# aside, the field's text taken back letter by letter and the longest first name typed in
# its place; then waits for the field's strip (AX, AY, AW, AH) to show it.
type_long_name() {
    local name="$1" x="$2" y="$3" k
    shift 3
    click "$x" "$y"
    ( e2e_move 1000 700 ) || tour_fail "the game did not take the pointer's move"
    for k in $(seq 25); do key BackSpace; done
    ( e2e_type "$LONG_FIRST_NAME" ) || tour_fail "the field did not take the long name"
    # Only the name's strip changes, and the name it held may have been nearly as wide.
    see "$name" 10 30 "$@"
}
# retype_name NAME X Y AX AY AW AH TEXT: the long name taken back and TEXT typed instead.
retype_name() {
    local name="$1" ax="$4" ay="$5" aw="$6" ah="$7" text="$8" k
    for k in $(seq 25); do key BackSpace; done
    ( e2e_type "$text" ) || tour_fail "the field did not take the name $text"
    see "$name" 10 30 "$ax" "$ay" "$aw" "$ah"
}

# The banner's place also takes the Replay Tutorial Instruction button once a step of the
# tutorial waits: its white words alone, which the house itself never shows there.
# shellcheck disable=SC2086
replay_shown() { shows FFFFFF $TUTORIAL_BUTTON 300; }

# put_tips_away: the tutorial's tips come one after another over the house; each is
# answered with OK until the house is in front with no tip waiting to come.
house_without_tips() { e2e_top_is theMainScene && e2e_account_is tipwaiting 0; }
put_tips_away() {
    local n top
    for n in 1 2 3; do
        ( e2e_wait_for "a tip or the house with none waiting" 10 tip_or_house ) || tour_fail "neither a tip nor the house came"
        if house_without_tips; then
            "$GRAB" settle "$W" "$E2E_TMP/tips-answered.ppm" 10 || tour_fail "the window shows nothing after the tips"
            LAST="$E2E_TMP/tips-answered.ppm"
            return 0
        fi
        top="$(e2e_top)"
        # shellcheck disable=SC2086
        click $TIP_OK
        ( e2e_wait_for "the tip $top to go" 10 tip_gone "$top" ) || tour_fail "the tip $top did not go on OK"
    done
    tour_fail "the tips kept coming after three answers"
}
tip_or_house() { e2e_tip_up || house_without_tips; }
tip_gone() { E2E_SEEN="in front: $(e2e_top)"; [[ " $(e2e_account scenes)" != *" $1:"* ]]; }

# A first start: the introduction, the adoption and the house of the new family by day.
tour_first_start() {
    tour_begin first-start day
    KEEP_EARLY=1 tour_start
    KEEP_EARLY=1 to_menu
    # shellcheck disable=SC2086
    click $MENU_PLAY
    see_top name-dialog 15 theCreateNickNameDlg
    keep name-dialog
    # As long a name as the field takes, in wide letters; then the family's own name.
    ( e2e_type "$LONG_FAMILY_NAME" ) || tour_fail "the name dialog did not take the long name"
    # Only the field changes: a tenth of it is enough.
    see name-long 10 100 $NAME_FIELD
    keep name-long
    local k
    for k in $(seq 20); do key BackSpace; done
    see name-cleared 10 100 $NAME_FIELD
    ( e2e_type "Tourfolk" ) || tour_fail "the name dialog did not take the name"
    key Return
    see_top story-1 15 CStoryScene
    # A click shows all of a page's lines at once, or leaves a page whose lines are all
    # in; OK shows once the last page's lines are in.
    local n
    for n in 1 2 3 4 5 6 7 8; do
        ( e2e_wait_shot "the story's OK" 2 e2e_story_ok_shown ) 2>/dev/null && break
        click 512 300
    done
    "$GRAB" settle "$W" "$E2E_TMP/story.ppm" 10 || tour_fail "the window shows nothing at the story's end"
    LAST="$E2E_TMP/story.ppm"
    ( e2e_story_ok_shown "$(e2e_screenshot story-end)" ) || tour_fail "the story's OK did not show after eight clicks"
    keep story
    # The adoption greets with a tip.
    # shellcheck disable=SC2086
    click $STORY_OK
    see_tip adoption-tip 20
    keep adoption-tip
    # shellcheck disable=SC2086
    click $ADOPTION_TIP_OK
    see_top adoption 10 CAdoptionScene
    keep adoption
    # As long a first name as the certificate's field takes, in wide letters; then the
    # candidate is adopted under a name of the usual length.
    # shellcheck disable=SC2086
    type_long_name adoption-long-name $ADOPTION_NAME
    keep adoption-long-name
    # shellcheck disable=SC2086
    retype_name adoption-renamed $ADOPTION_NAME Rowan
    key Escape
    # The tutorial's first tip comes over the new house.
    see_tip tip 30
    ( e2e_screen_is theMainScene ) || tour_fail "the first tip is not over the house: $(e2e_account scenes)"
    keep tip
    put_tips_away
    keep house-day
    e2e_close_window
    e2e_wait_exit 20
}

# A family at home at night, with the doctor's visit in the tool tray: the house, the
# store, the pages, the game's dialogs. The desk's walk map keeps the villagers at the
# front door.
tour_house() {
    tour_begin house night
    e2e_game_copy assets
    e2e_write_walk_map "$E2E_COPY/assets/cmap.dat" 1 2 0 220 224 212 216 0 2 0 210 235 219 243 1 3 18
    e2e_seed --name Tourfolk --no-letter-home --no-island-event --balance 1000 --members 3 --tips-read --tray 33:1
    tour_start
    to_menu
    # shellcheck disable=SC2086
    click $MENU_START_OVER
    see_top message-box 10 theMessageBoxDlg
    keep message-box
    key Escape
    see_top menu-again 10 theMenuScene
    # shellcheck disable=SC2086
    click $MENU_MANAGE
    see_top change-player 10 theChangePlayerDlg
    keep change-player
    key Escape
    see_top menu-once-more 10 theMenuScene
    # shellcheck disable=SC2086
    click $MENU_PLAY
    see_top house-night 30 theMainScene
    keep house-night

    # Decorating is a way of using the house, no screen of its own: the window tells it.
    # shellcheck disable=SC2086
    click $HUD_DECOR
    see decorating 10 30
    keep decorating
    # shellcheck disable=SC2086
    click $HUD_DECOR
    see decor-closed 10 30

    key s
    see_top store 15 CScrollingStoreScene
    keep store
    # shellcheck disable=SC2086
    click $STORE_FIRST_ROW
    # The shelf keeps the categories' rows: only their words and pictures change.
    see store-shelf 10 20
    keep store-shelf
    # shellcheck disable=SC2086
    click $STORE_THIRD_ROW
    see_top purchase 10 thePurchaseDialog
    keep purchase
    key Escape
    see_top purchase-closed 10 CScrollingStoreScene
    # Holding the store's top right corner for five seconds of game time asks for a code.
    # shellcheck disable=SC2086
    ( e2e_press $STORE_CODE_CORNER ) || tour_fail "the game did not take the press on the store's corner"
    see_top code-dialog 20 RedeemCreditDlg
    ( e2e_release ) || tour_fail "the game did not take the release"
    keep code-dialog
    key Escape
    see_top code-closed 10 CScrollingStoreScene
    # Back to the categories, then the furniture's bedroom shelf: its beds' pictures. The
    # shelves are pages of one scene, so each step waits for the page to change.
    # shellcheck disable=SC2086
    click $STORE_BACK
    see store-again 10 20
    # shellcheck disable=SC2086
    click $STORE_FIFTH_ROW
    see furniture-chooser 10 20
    # shellcheck disable=SC2086
    click $STORE_FOURTH_ROW
    see store-furniture 10 20
    keep store-furniture
    # shellcheck disable=SC2086
    click $STORE_BACK
    see furniture-again 10 20
    # shellcheck disable=SC2086
    click $STORE_BACK
    see categories-again 10 20
    # The categories dragged up by 60 pixels, two at a time so that the list does not
    # fling on: the top row runs under the title's plate.
    ( e2e_gesture 512 600 512 540 30 ) || tour_fail "the game did not take the drag of the categories"
    see store-scrolled 10 5
    keep store-scrolled
    # On by the rest of a row (114 pixels from the top), then to the list's end.
    ( e2e_gesture 512 600 512 546 27 ) || tour_fail "the game did not take the drag by a row"
    see store-row 10 5
    keep store-row
    ( e2e_gesture 512 700 512 100 150 ) || tour_fail "the game did not take the drag to the end"
    see store-end 10 5
    keep store-end
    # shellcheck disable=SC2086
    click $STORE_DONE
    see_top store-left 15 theMainScene

    # With nobody selected (the HUD names nobody), D picks a villager; with one
    # selected, it opens the page.
    [ -n "$(e2e_account name)" ] || key d
    key d
    see_top villager 10 theVillagerScene
    keep villager
    key Escape
    see_top villager-left 15 theMainScene

    key f
    see_top family-tree 15 CFamilyTreeScene
    keep family-tree
    # shellcheck disable=SC2086
    click $TREE_FIRST
    see_top tree-card 10 CFamilyTreeInfoDlg
    keep tree-card
    # The card opens with the caret in the note: a note as long as it takes is kept,
    # and the card opened again shows it stored.
    ( e2e_type "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW" ) ||
        tour_fail "the card's note did not take the long note"
    # shellcheck disable=SC2086
    click $TREE_CARD_OK
    see_top tree-card-kept 10 CFamilyTreeScene
    # shellcheck disable=SC2086
    click $TREE_FIRST
    see_top tree-card-note 10 CFamilyTreeInfoDlg
    keep tree-card-note
    # shellcheck disable=SC2086
    click $TREE_CARD_OK
    see_top tree-card-closed 10 CFamilyTreeScene
    key Escape
    see_top tree-left 15 theMainScene

    key c
    see_top collection 15 CCollectionScene
    keep collection
    key Escape
    see_top collection-left 15 theMainScene

    key t
    see_top goals 15 CAchievementsScene
    keep goals
    ( e2e_gesture 512 600 512 534 33 ) || tour_fail "the game did not take the drag of the goals by a row"
    see goals-row 10 5
    keep goals-row
    # Flung on until the list stops at its end.
    local n
    for n in 1 2 3 4; do ( e2e_gesture 512 700 512 100 6 ) || tour_fail "the game did not take the fling of the goals"; done
    see goals-end 10 30
    keep goals-end
    key Escape
    see_top goals-left 15 theMainScene

    key Escape
    see_top game-menu 10 theGameMenuDialog
    keep game-menu
    # shellcheck disable=SC2086
    click $MENU_SETTINGS
    see_top options 10 theOptionsDialog
    keep options
    # shellcheck disable=SC2086
    click $OPTIONS_DONE
    see_top options-closed 10 theMainScene
    key Escape
    see_top game-menu-again 10 theGameMenuDialog
    # shellcheck disable=SC2086
    click $MENU_HELP
    see_top help 15 theHelpScene
    keep help
    # shellcheck disable=SC2086
    click $PAGE_DONE
    see_top help-left 15 theMainScene

    # A villager carried from where it stands and let go a few steps away: the status line
    # as the carry leaves it, then the page a player opens next. The family moves about in
    # its pocket of open ground, and a member may be away (at work, say) by the time the
    # tour comes here, so the press goes where the account puts the first member in the
    # view (a member standing in front of it may be the one taken). A press that takes a
    # member selects it, and one that takes nobody leaves the HUD naming nobody.
    ( e2e_top_is theMainScene ) || tour_fail "the house is not in front for the carry: $(e2e_account scenes)"
    member_at "[0-9]*"
    ( e2e_press "$MX" "$MY" ) || tour_fail "the game did not take the press on the first member"
    [ -n "$(e2e_account name)" ] ||
        tour_fail "the press at ($MX, $MY) took nobody: the family stands at $(e2e_account villagers), in front: $(e2e_account scenes)"
    local k
    for k in 1 2 3 4 5 6 7 8 9 10; do
        ( e2e_move $((MX - 9 * k)) $((MY + 4 * k)) ) || tour_fail "the game did not take the carry's move"
    done
    ( e2e_release ) || tour_fail "the game did not take the let-go"
    # The release taken, the house is shot as it settles: a member let go in the pocket
    # it was taken from may leave the window much as it was before the carry.
    see_top house-let-go 10 theMainScene
    keep house-let-go
    key t
    see_top goals-after-carry 15 CAchievementsScene
    keep goals-after-carry
    key Escape
    see_top goals-left-again 15 theMainScene

    # shellcheck disable=SC2086
    click $HUD_BANK
    see_top banking 10 CBankingDlg
    keep banking
    key Return
    see_top banking-closed 10 theMainScene

    # A click on open grass selects nobody: the HUD offers "Touch to select..." in the
    # place of the selected villager's portrait and job.
    # shellcheck disable=SC2086
    click $OPEN_GRASS
    ( e2e_wait_account "nobody selected after the click on the grass" 10 name "" ) ||
        tour_fail "the click on the grass left $(e2e_account name) selected"
    see_top house-nobody 10 theMainScene
    keep house-nobody

    # The doctor's visit: picked up from the tray, then pressed on a villager.
    # shellcheck disable=SC2086
    click $TRAY_SLOT3
    # shellcheck disable=SC2086
    click $FRONT_DOOR
    see_top diagnosis 10 theDiagnosisDialog
    keep diagnosis
    e2e_close_window
    e2e_wait_exit 20
}

# A family whose tutorial waits at a step it has shown: the house offers to show the
# step again, with the Replay Tutorial Instruction button over the view.
tour_tutorial() {
    tour_begin tutorial day
    e2e_seed --name Tourfolk --no-letter-home --members 2 --tutorial-step 1991
    tour_start
    to_menu
    # shellcheck disable=SC2086
    click $MENU_PLAY
    see_top house-entered 30 theMainScene
    # The house's slow pass offers the replay as the house shows or a moment after; what
    # changes there first may be something else (a tip in the banner's place), so the
    # settled window is looked at until the button shows.
    local until=$((SECONDS + 20))
    while ! replay_shown && [ "$SECONDS" -lt "$until" ]; do
        e2e_sleep 0.25
        "$GRAB" settle "$W" "$E2E_TMP/house-tutorial.ppm" 2 || tour_fail "the window shows nothing"
        LAST="$E2E_TMP/house-tutorial.ppm"
    done
    replay_shown || { cp "$LAST" "$E2E_TMP/now.ppm"; tour_fail "the replay's button did not show within 20s"; }
    keep house-tutorial
    e2e_close_window
    e2e_wait_exit 20
}

# A game service with a community poll open: its vote dialog comes over the house.
tour_vote() {
    tour_begin vote day
    e2e_game_copy
    e2e_start_standin --reply 'login.php={"session_id":"tour","id":"tour-client"}' \
        --reply 'poll.php={"open":[{"id":11,"event_id":1}],"closed":[{"id":12,"event_id":2,"result":2,"totalVotes":10,"votes1":7,"votes2":3}]}' \
        --reply 'vote.php={"ok":1}'
    note_pid standin "$E2E_STANDIN_PID"
    trap 'e2e_stop_standin; e2e_cleanup' EXIT
    e2e_seed --name Pollard --no-letter-home --members 2 --tips-read
    tour_start
    to_menu
    # shellcheck disable=SC2086
    click $MENU_PLAY
    see_top vote 60 CCommunityEventDialog
    keep vote
    e2e_close_window
    e2e_wait_exit 20
}

# A parent who has just died: the family's letter comes over the house.
tour_letter() {
    tour_begin letter day
    e2e_seed --name Oakfield --no-letter-home --members 2 --parent-died --tips-read
    tour_start
    to_menu
    # shellcheck disable=SC2086
    click $MENU_PLAY
    see_top letter 75 theMessageBoxDlg
    ( e2e_screen_is theMainScene ) || tour_fail "the letter is not over the house: $(e2e_account scenes)"
    keep letter
    e2e_close_window
    e2e_wait_exit 20
}

# member_at SLOT: MX MY, a point on the member in SLOT as the account places it now,
# 30 pixels above its feet (where its body is); SLOT "[0-9]*" takes the first member in
# the view, whoever it is.
member_at() {
    local x y
    read -r x y <<<"$(tr ' ' '\n' <<<"$(e2e_account villagers)" | sed -n "s/^$1\\*\\{0,1\\}:\\([0-9-]*\\),\\([0-9-]*\\)$/\\1 \\2/p" | head -n 1)"
    [ -n "$y" ] || tour_fail "no member $1 in the view: $(e2e_account villagers)"
    MX="$x" MY=$((y - 30))
}

# carry_to_computer: the villager at the front door onto the desk beside it.
carry_to_computer() {
    local x0 y0 x1 y1
    read -r x0 y0 <<<"$FRONT_DOOR"
    read -r x1 y1 <<<"$COMPUTER"
    ( e2e_gesture "$x0" "$y0" "$x1" "$y1" ) || tour_fail "the game did not take the carry onto the computer"
}

# mail_or SCENE: true when SCENE is in front (or the screen under a tip), or the house
# shows the mail indicator.
mail_or() {
    e2e_top_is "$1" && return 0
    e2e_screen_is "$1" && return 0
    "$GRAB" settle "$W" "$E2E_TMP/mail-look.ppm" 1 >/dev/null 2>&1 || return 1
    # shellcheck disable=SC2086
    [ "$("$GRAB" diff "$HOUSE_SEEN" "$E2E_TMP/mail-look.ppm" $MAIL_INDICATOR)" -gt 50 ]
}

# mail_then SCENE NAME: a house with mail waiting: the villager may read it of its own
# accord as it comes, and SCENE takes over; otherwise the carry onto the computer reads
# it. Keeps SCENE as NAME.
mail_then() {
    ( e2e_wait_for "the mail indicator or $1" 30 mail_or "$1" ) || tour_fail "neither the mail indicator nor $1 came"
    if ( e2e_top_is "$1" ); then
        e2e_log "$TOUR: the villager read the mail of its own accord"
    else
        carry_to_computer
    fi
    see_top "$2" 30 "$1"
    keep "$2"
}

# An island event that is due: it comes over the house at once, or as mail that a
# villager reads at the computer.
tour_event() {
    tour_begin event day
    e2e_game_copy assets
    e2e_write_walk_map "$E2E_COPY/assets/cmap.dat" 1 2 0 220 224 212 216 0 2 0 210 235 219 243 1 3 18
    e2e_seed --name Eventby --no-letter-home --members 1 --event-due --tips-read
    tour_start
    to_menu
    # shellcheck disable=SC2086
    click $MENU_PLAY
    see_top house 30 theMainScene
    HOUSE_SEEN="$LAST"
    mail_then CIslandEventDialog island-event
    e2e_close_window
    e2e_wait_exit 20
}

# A single parent whose partner search is due: mail at the computer brings a suitor.
tour_dating() {
    tour_begin dating day
    e2e_game_copy assets
    e2e_write_walk_map "$E2E_COPY/assets/cmap.dat" 1 2 0 220 224 212 216 0 2 0 210 235 219 243 1 3 18
    # One villager: with a child beside the parent at the door, the carry could take the
    # child, who has no partner to look for.
    # The tutorial waits at its step of the partner search: the proposal's tip, which
    # confirms it, comes up over the proposal.
    e2e_seed --name Suitorby --no-letter-home --members 1 --single --partner-search-due --tutorial-step 2007
    tour_start
    to_menu
    # shellcheck disable=SC2086
    click $MENU_PLAY
    see_top house 30 theMainScene
    HOUSE_SEEN="$LAST"
    ( e2e_wait_for "the mail indicator or the proposal" 30 mail_or CDatingScene ) ||
        tour_fail "neither the mail indicator nor the proposal came"
    if ( e2e_screen_is CDatingScene ); then
        e2e_log "$TOUR: the villager read the mail of its own accord"
    else
        carry_to_computer
    fi
    see_tip dating-tip 30
    ( e2e_screen_is CDatingScene ) || tour_fail "the tip is not over the proposal: $(e2e_account scenes)"
    keep dating-tip
    answer_tip
    see_top dating 15 CDatingScene
    keep dating
    # shellcheck disable=SC2086
    type_long_name dating-long-name $DATING_NAME
    keep dating-long-name
    e2e_close_window
    e2e_wait_exit 20
}

# answer_tip: OK on the tip in front, wherever the tip's lines put it: the first row of the
# OK button's face in the column through the window's middle.
answer_tip() {
    local green y top
    green="$(e2e_ok_green)"
    y="$(convert "$LAST" -crop 1x500+510+40 +repage txt:- 2>/dev/null | grep -i -m1 "#$green" | sed -n 's/^0,\([0-9]*\):.*/\1/p')"
    [ -n "$y" ] || tour_fail "no OK on the tip in front"
    top="$(e2e_top)"
    click 510 $((y + 40 + 6))
    ( e2e_wait_for "the tip $top to go" 10 tip_gone "$top" ) || tour_fail "the tip $top did not go on OK"
}

# A family that has read every tip but those of the pages: each page brings its tip up
# as it opens.
tour_tips() {
    tour_begin tips day
    e2e_seed --name Tipton --no-letter-home --members 2 --tips-read --tip-unread 2006 --tip-unread 2014 --tip-unread 2013 \
        --tip-unread 2015 --tip-unread 2002
    tour_start
    to_menu
    # shellcheck disable=SC2086
    click $MENU_PLAY
    see_top house 30 theMainScene
    local page k name scene
    for page in "s store-tip CScrollingStoreScene" "f tree-tip CFamilyTreeScene" "c collection-tip CCollectionScene" \
        "t goals-tip CAchievementsScene"; do
        read -r k name scene <<<"$page"
        key "$k"
        see_tip "$name" 20
        ( e2e_screen_is "$scene" ) || tour_fail "$name is not over $scene: $(e2e_account scenes)"
        keep "$name"
        answer_tip
        if [ "$scene" = CScrollingStoreScene ]; then
            # shellcheck disable=SC2086
            click $STORE_DONE
        else
            key Escape
        fi
        see_top "$name-left" 15 theMainScene
    done
    [ -n "$(e2e_account name)" ] || key d
    key d
    see_tip villager-tip 20
    ( e2e_screen_is theVillagerScene ) || tour_fail "the villager page's tip is not over it: $(e2e_account scenes)"
    keep villager-tip
    e2e_close_window
    e2e_wait_exit 20
}

# Decorating at night in the default house: the family's couch carried out of the storage
# strip to the view's middle, where a held object leaves the view still, and held there
# with its glow over the night's veil; then put back in the strip.
tour_decor() {
    tour_begin decor night
    e2e_seed --name Tourfolk --no-letter-home --members 1 --tips-read --paused
    tour_start
    to_menu
    # shellcheck disable=SC2086
    click $MENU_PLAY
    see_top decor-house 30 theMainScene
    # shellcheck disable=SC2086
    click $HUD_DECOR
    see decor-strip 10 30
    # shellcheck disable=SC2086
    ( e2e_press $STRIP_FIRST ) || tour_fail "the game did not take the press on the strip's first tile"
    local k
    for k in 1 2 3 4 5 6 7 8 9 10; do
        ( e2e_move $((125 + (VIEW_MIDDLE_X - 125) * k / 10)) $((53 + (VIEW_MIDDLE_Y - 53) * k / 10)) ) ||
            tour_fail "the game did not take the carry's move"
    done
    see decor-night-held 10 5
    keep decor-night-held
    # shellcheck disable=SC2086
    ( e2e_move $STRIP_FIRST && e2e_release ) || tour_fail "the game did not take the couch back to the strip"
    e2e_close_window
    e2e_wait_exit 20
}

# A family in its sixth generation: the tree's list as it opens, a row on and at its end.
TREE_ROW=176   # a generation's row: two parents' frames and the gap under them
tour_tree() {
    tour_begin tree day
    e2e_seed --name Treeborn --no-letter-home --members 3 --tips-read --generations 6
    tour_start
    to_menu
    # shellcheck disable=SC2086
    click $MENU_PLAY
    see_top house 30 theMainScene
    key f
    see_top tree-generations 15 CFamilyTreeScene
    keep tree-generations
    # Dragged two pixels a step, so that the list does not fling on.
    ( e2e_gesture 512 700 512 $((700 - TREE_ROW)) $((TREE_ROW / 2)) ) || tour_fail "the game did not take the drag by a row"
    see tree-row 10 5
    keep tree-row
    ( e2e_gesture 512 700 512 200 100 ) || tour_fail "the game did not take the drag to the end"
    ( e2e_gesture 512 700 512 200 100 ) || tour_fail "the game did not take the second drag to the end"
    see tree-end 10 5
    keep tree-end
    e2e_close_window
    e2e_wait_exit 20
}

# A family and its members with the longest names their fields take: the menu's banner,
# the players, the house's bar, the villager page and the family tree.
tour_long_names() {
    tour_begin long-names day
    e2e_seed --longest-names --no-letter-home --members 3 --tips-read
    tour_start
    to_menu
    keep menu-long-name
    # shellcheck disable=SC2086
    click $MENU_MANAGE
    see_top change-player-long-name 10 theChangePlayerDlg
    keep change-player-long-name
    key Escape
    see_top menu-again 10 theMenuScene
    # shellcheck disable=SC2086
    click $MENU_PLAY
    see_top house-long-name 30 theMainScene
    # The bar names whoever is selected; with nobody, D picks a member.
    if [ -z "$(e2e_account name)" ]; then
        key d
        see house-named 10 5 0 640 1024 128
    fi
    keep house-long-name
    key d
    see_top villager-long-name 10 theVillagerScene
    keep villager-long-name
    key Escape
    see_top villager-left 15 theMainScene
    key f
    see_top tree-long-name 15 CFamilyTreeScene
    keep tree-long-name
    e2e_close_window
    e2e_wait_exit 20
}

# Rain over the house by day and at night: the sky the game picks is held to rain, which
# then falls at full strength from the start. The step waits until the game's account
# reports the rain fully darkening the view; the streaks never let the window settle, so
# the picture is taken once the house has stood a moment.
RAIN_FULL="2 30"    # the account's weather: the kind (rain), its darkening in per cent
tour_rain() {
    tour_begin "rain-$1" "$1"
    export KIV_WEATHER=rain
    e2e_seed --name Tourfolk --no-letter-home --members 2 --tips-read
    tour_start
    to_menu
    # shellcheck disable=SC2086
    click $MENU_PLAY
    see_top "$2-entered" 30 theMainScene
    ( e2e_wait_account "rain over the house" 30 weather "$RAIN_FULL" ) ||
        tour_fail "the rain did not come: the account's weather reads '$(e2e_account weather)'"
    "$GRAB" settle "$W" "$E2E_TMP/$2.ppm" 2 || tour_fail "the window shows nothing at $2"
    LAST="$E2E_TMP/$2.ppm"
    keep "$2"
    e2e_close_window
    e2e_wait_exit 20
}
tour_rain_day() { tour_rain day house-rain; }
tour_rain_night() { tour_rain night house-rain-night; }

# The game picks its island events at random: the one whose text ends in a bracket is
# taken from the screen tour that the layout tests share (tests/kinhaven_tests beside the
# game), which shows it over the house at night. So are the shelves and albums that the
# house's tour does not turn to, and a couch held at night beside a door and across it.
UNIT_SHOTS=(
    event-bracket mail-event-ending-in-a-bracket
    store-furniture-categories store-furniture-categories store-outdoors store-outdoors
    store-outdoors-end store-outdoors-at-the-end store-pinball store-accessories-at-the-pinball
    store-food-club store-food-with-the-food-club store-clothing store-clothing
    collection-leaves collection-of-leaves-and-nuts collection-bones collection-of-bones
    collection-pointed collection-with-a-piece-pointed-at
    decor-night-door decorating
)
tour_unit() {
    TOUR=unit
    local tests dir shot i
    tests="$(dirname "$E2E_GAME")/tests/kinhaven_tests"
    [ -x "$tests" ] || tour_fail "no unit test program at $tests (build the target kinhaven_tests with -DKIV_TESTS=ON)"
    dir="$ROOT_TMP/tour-shots"
    mkdir -p "$dir"
    ( cd "$(dirname "$tests")" && KIV_TOUR_SHOTS="$dir" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        "$tests" --gtest_filter=ScreenLayoutTest.NoScreenDrawsATextCutShortOfItsString >"$dir.log" 2>&1 ) ||
        tour_fail "the screen tour failed: $(tail -n 3 "$dir.log")"
    for ((i = 0; i < ${#UNIT_SHOTS[@]}; i += 2)); do
        shot="$(find "$dir" -regextype posix-extended -regex ".*/[0-9]+-${UNIT_SHOTS[i + 1]}\.bmp" | head -n 1)"
        [ -n "$shot" ] || tour_fail "the screen tour did not show ${UNIT_SHOTS[i + 1]}"
        keep "${UNIT_SHOTS[i]}" "$shot"
    done
}

# Two lanes of tours run side by side, each on a display of its own, started one after
# the other so that they cannot take the same number.
start_display() {
    local var="$1"
    e2e_start_xvfb
    echo "$E2E_XVFB_PID" >"$PIDS/xvfb-$var"
    sleep 0.5
    # An X server that lost its number to another one has ended by now.
    kill -0 "$E2E_XVFB_PID" 2>/dev/null || e2e_fail "the X server for $var ended at once"
    printf -v "$var" '%s' "$DISPLAY"
    E2E_XVFB_PID=""
}
run_lane() {
    local tour
    export DISPLAY="$1"
    shift
    for tour in "$@"; do
        RUNNING="$tour"
        # A tour that gave up has said why; one that ended otherwise is named here.
        ("$tour") || [ -e "$ROOT_TMP/gave-up-$tour" ] ||
            echo "${tour#tour_}: the tour ended before its end" >>"$FAILED"
    done
}
start_display LANE_A
started=$(date +%s)
if [ -n "${SCREENS_TOURS:-}" ]; then
    # Only the tours named (first_start house vote letter event dating tutorial tips tree
    # long_names decor rain_day rain_night unit), one after another.
    for tour in $SCREENS_TOURS; do run_lane "$LANE_A" "tour_$tour"; done
else
    start_display LANE_B
    run_lane "$LANE_A" tour_first_start tour_house tour_tree tour_long_names tour_decor &
    lane_a=$!
    run_lane "$LANE_B" tour_vote tour_letter tour_event tour_dating tour_tutorial tour_tips tour_rain_day \
        tour_rain_night tour_unit &
    lane_b=$!
    wait "$lane_a" "$lane_b"
fi
e2e_log "the tours took $(($(date +%s) - started)) s"

# ---- the contact sheet ---------------------------------------------------------------------
LABEL_FONT=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf   # fonts-dejavu-core
args=()
missing=0
for ((i = 0; i < ${#SCREENS[@]}; i += 2)); do
    file="$out/$(printf %02d $((i / 2 + 1)))-${SCREENS[i]}.png"
    if [ -f "$file" ]; then
        args+=(-label "${SCREENS[i + 1]}" "$file")
    else
        missing=$((missing + 1))
        echo "not reached: ${SCREENS[i + 1]}" >>"$FAILED"
    fi
done
# The end-to-end check of the tour looks at each screen on its own: it asks for no sheet
# (KIV_CONTACT_SHEET=0), which on a loaded machine takes a minute.
if [ "${#args[@]}" -gt 0 ] && [ "${KIV_CONTACT_SHEET:-1}" != 0 ]; then
    montage "${args[@]}" -font "$LABEL_FONT" -tile 5x -geometry 320x240+8+8 -pointsize 18 -background '#E8E2D6' "$out/contact.png" ||
        echo "the contact sheet could not be made" >>"$FAILED"
fi
# The folder itself is counted: a picture of a screen the list does not know, or one
# written twice under two numbers, would make the sheet and the count say different things.
screens=$(( ${#SCREENS[@]} / 2 ))
pictures=$(find "$out" -maxdepth 1 -name '[0-9][0-9]-*.png' | wc -l)
[ "$pictures" -eq "$screens" ] || echo "$pictures pictures in $out for $screens screens" >>"$FAILED"
if [ -s "$FAILED" ]; then
    e2e_log "screens not reached or tours given up:"
    sed 's/^/    /' "$FAILED" >&2
    e2e_log "pictures in $out"
    exit 1
fi
sheet=", contact sheet $out/contact.png"
[ "${KIV_CONTACT_SHEET:-1}" != 0 ] || sheet=""
e2e_log "ok: $pictures pictures of $screens screens in $out$sheet"
