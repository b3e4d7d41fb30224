#!/usr/bin/env bash
# A first start shows the splash (black) and then the loading screen (its picture at the
# marker pixel; its bar's left end turning from the empty bar to the meter's own blue;
# the bar and its caption changing over 500 pixels of the picture's lower middle) and
# nothing else until the main menu. It writes the settings file "Kinhaven 20.kiv" (168
# bytes, starting with the save header) into the user folder, and the running game has
# recorded its display, its window and its process in its record file there, nothing in
# $XDG_RUNTIME_DIR. Closing the window exits with 0 and leaves the settings at 168
# bytes. The caption's and the tip's words:
# LoadingScene.ShowsTheCaptionAndOneTipChosenAtConstruction.
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}"
userdir="$XDG_DATA_HOME/KIV/kinhaven2"
settings="$userdir/Kinhaven 20.kiv"
splash="0,0,0"
# The loading screen's picture at the menu's marker pixel, as the game's own file has it.
picture="$(dirname "$E2E_GAME")/images/loading.jpg"
[ -f "$picture" ] || e2e_fail "no loading picture at $picture"
loading="$(e2e_pixel "$picture" "$E2E_MENU_X" "$E2E_MENU_Y")"

# The splash lasts four seconds and the loading screen a second or less: the watcher,
# started with the game, reads the marker pixel every 10 ms until the menu's colour,
# and keeps the part of the loading screen where its bar and caption are.
# A second watcher reads the bar's left end (10 pixels into the meter at (375, 500)),
# which shows black, the splash's picture, the loading picture or the empty bar until the
# meter's fill covers it.
images="$(dirname "$E2E_GAME")/images"
fill="$(e2e_pixel "$images/VD_progressbar-blue.jpg" 10 16)"
until_fill="0,0,0;$(e2e_pixel "$images/SPLASH_BG.JPG" 385 516);$(e2e_pixel "$picture" 385 516);$(e2e_pixel "$images/LoadSceneBarBG.png" 10 16)"
e2e_build_watch
e2e_start_xvfb
"$E2E_TMP/watch" "Kinhaven 2" "$E2E_MENU_X" "$E2E_MENU_Y" 60 --save "$loading" 360,490,320,90 "$E2E_TMP/bar-shown.ppm" \
    --until "$E2E_MENU_COLOUR" >"$E2E_TMP/watch.txt" &
watcher=$!
"$E2E_TMP/watch" "Kinhaven 2" 385 516 60 --until-other "$until_fill" >"$E2E_TMP/meter.txt" &
meter=$!
e2e_start_game
e2e_wait_window 60
wait "$watcher" || e2e_fail "the menu did not come within 60 s: $(tr '\n' ' ' <"$E2E_TMP/watch.txt")"
wait "$meter" || e2e_fail "the bar's left end never changed from $until_fill: $(tr '\n' ' ' <"$E2E_TMP/meter.txt")"
seen="$(tail -n 1 "$E2E_TMP/meter.txt" | cut -d' ' -f1)"
e2e_colour_near "$seen" "$fill" 12 ||
    e2e_fail "the bar's left end showed $seen after the empty bar, not the meter's fill $fill: $(tr '\n' ' ' <"$E2E_TMP/meter.txt")"
e2e_log "the bar's left end showed: $(cut -d' ' -f1,2 "$E2E_TMP/meter.txt" | tr '\n' ' ')"
e2e_account_is screen theMenuScene || e2e_fail "the game is not in its menu: $E2E_SEEN"
e2e_log "the marker pixel showed: $(cut -d' ' -f1,2 "$E2E_TMP/watch.txt" | tr '\n' ' ')"

# close_to A B: two "R,G,B" colours within 8 per channel (JPEG decoders differ a little).
close_to() { e2e_colour_near "$1" "$2" 8; }
# Until the menu, only the splash's black and the loading picture.
seen_loading=0
while read -r colour _; do
    case "$colour" in none | saved) continue ;; esac
    if close_to "$colour" "$loading"; then seen_loading=1
    elif e2e_menu_colour "$colour"; then break
    else [ "$colour" = "$splash" ] || e2e_fail "unexpected colour $colour while starting"; fi
done <"$E2E_TMP/watch.txt"
[ "$seen_loading" -eq 1 ] || e2e_fail "the loading screen never showed"
e2e_menu_colour "$(tail -n 1 "$E2E_TMP/watch.txt" | cut -d' ' -f1)" || e2e_fail "the last screen was not the menu"
# The bar's frame and the caption sit below the picture's middle.
[ -s "$E2E_TMP/bar-shown.ppm" ] || e2e_fail "no picture of the loading screen's bar"
convert "$picture" -crop 320x90+360+490 +repage "$E2E_TMP/bar-plain.png"
changed="$(compare -metric AE -fuzz 10% "$E2E_TMP/bar-plain.png" "$E2E_TMP/bar-shown.ppm" null: 2>&1 || true)"
[ "${changed%%.*}" -gt 500 ] 2>/dev/null || e2e_fail "the loading screen shows no bar or caption ($changed pixels differ)"

[ -f "$settings" ] || e2e_fail "no settings file at $settings"
size="$(stat -c %s "$settings")"
[ "$size" -eq 168 ] || e2e_fail "settings file has $size bytes, expected 168"
[ "$(head -c 4 "$settings")" = "kivg" ] || e2e_fail "settings file does not start with the save header"

# The record lies in the user folder, whatever $XDG_RUNTIME_DIR says.
lock="$(ls "$XDG_DATA_HOME/KIV/kinhaven2"/Kinhaven2-*.lock 2>/dev/null | head -n 1)"
[ -n "$lock" ] || e2e_fail "no record file in the user folder"
[ -z "$(ls "$XDG_RUNTIME_DIR")" ] || e2e_fail "something was written into \$XDG_RUNTIME_DIR: $(ls "$XDG_RUNTIME_DIR")"
display="$(head -n 1 "$lock" | sed 's/ *$//')"
[ "$display" = "$DISPLAY" ] || e2e_fail "record file names display '$display', the game's is $DISPLAY"
recorded="$(sed -n 2p "$lock" | sed 's/^0*//')"
[ "$recorded" = "$E2E_WINDOW" ] || e2e_fail "record file names window '$recorded', the game's is $E2E_WINDOW"
holder="$(sed -n 3p "$lock" | sed 's/^0*//')"
[ "$holder" = "$E2E_GAME_PID" ] || e2e_fail "record file names process '$holder', the game's is $E2E_GAME_PID"

e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC after the window was closed in the menu"
[ "$(stat -c %s "$settings")" -eq 168 ] || e2e_fail "settings file damaged at exit"
e2e_log "ok: splash, loading screen, menu, settings 168 bytes, clean exit"
