#!/usr/bin/env bash
# A copy of the game with three splash pictures of its own shows them in turn, four
# seconds each: the first runs its time, a click on the second skips to the third at
# once (not past it), and a click on the third, the last, skips to the loading screen at
# once, which hands over to the menu; the splash never shows black while it has
# pictures.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/copy-lib.sh"
e2e_init "${1:-}"

e2e_game_copy images
copy="$E2E_COPY"
rm -f "$copy"/images/[Ss][Pp][Ll][Aa][Ss][Hh]*
convert -size 1024x768 xc:'rgb(220,30,30)' "$copy/images/SPLASH_BG.JPG" || e2e_fail "no first picture"
convert -size 1024x768 xc:'rgb(30,200,30)' "$copy/images/SPLASH1_BG.JPG" || e2e_fail "no second picture"
convert -size 1024x768 xc:'rgb(30,30,220)' "$copy/images/SPLASH2_BG.JPG" || e2e_fail "no third picture"

holds() { awk "BEGIN { exit !($1) }"; }

# red, green, blue, black or other for a pixel "r,g,b" (JPEG shifts a flat colour a little).
kind() {
    IFS=, read -r r g b <<<"$1"
    if [ "$r" -gt 180 ] && [ "$g" -lt 70 ] && [ "$b" -lt 70 ]; then echo red
    elif [ "$g" -gt 160 ] && [ "$r" -lt 70 ] && [ "$b" -lt 70 ]; then echo green
    elif [ "$b" -gt 180 ] && [ "$r" -lt 70 ] && [ "$g" -lt 70 ]; then echo blue
    elif [ "$r" -lt 10 ] && [ "$g" -lt 10 ] && [ "$b" -lt 10 ]; then echo black
    else echo other; fi
}

# A picture shows for four seconds, and a loaded machine can take seconds to start a
# process or to take a screenshot: the watcher, started with the game, presses the
# button the moment the second picture shows, again the moment the third shows, and ends
# once something other than the third picture (or the black between screens) follows.
# Its clicks go straight to the X server, past the lib's input helpers: they must land
# while a picture that lasts seconds shows, which no wait for the game's account may
# delay.
e2e_build_watch
e2e_start_xvfb
"$E2E_TMP/watch" "Kinhaven 2" 512 384 90 --click 30,200,30 --click 30,30,220 --until-other "30,30,220;0,0,0" \
    >"$E2E_TMP/raw.txt" &
watcher=$!
e2e_start_game
e2e_wait_window 60
# A watcher that ran out of time saw no screen after the third picture: what it did see
# tells below which step did not come.
wait "$watcher" || e2e_log "the watcher saw no other screen after the third picture within its time"
# What the middle showed, each change as "KIND AT BEFORE".
while read -r colour at before; do
    case "$colour" in none | click | saved) echo "$colour $at $before" ;; *) echo "$(kind "$colour") $at $before" ;; esac
done <"$E2E_TMP/raw.txt" | awk '$1 != prev || $1 == "click" { print; prev = $1 }' >"$E2E_TMP/watch.txt"
e2e_log "what the middle of the window showed: $(cut -d' ' -f1,2 "$E2E_TMP/watch.txt" | tr '\n' ' ')"

# The first and last sight of each kind, in seconds.
first_seen() { awk -v k="$1" '$1 == k { print $2; exit }' "$E2E_TMP/watch.txt"; }
# A kind's last sight: the look before the next change (a click is no change).
last_seen() { awk -v k="$1" '$1 == "click" { next } prev == k { print $3; exit } { prev = $1 }' "$E2E_TMP/watch.txt"; }
red="$(first_seen red)"; green="$(first_seen green)"; blue="$(first_seen blue)"
loading="$(first_seen other)"
[ -n "$red" ] || e2e_fail "the first splash picture never showed"
[ -n "$green" ] || e2e_fail "the second splash picture never showed"
[ -n "$blue" ] || e2e_fail "the third splash picture never showed (the click on the second skipped past it)"
# Until the first picture the window may be blank; from it on, no black until the third.
awk -v r="$red" -v b="$blue" '$1 != "red" && $1 != "green" && $1 != "blue" && $1 != "click" && $2 > r && $2 < b { bad = 1 }
                              END { exit bad }' "$E2E_TMP/watch.txt" || e2e_fail "between the pictures came something else"
red_last="$(last_seen red)"
green_last="$(last_seen green)"
# Each picture is set up for more than three seconds; the frame that first draws it may
# come a little late on a loaded machine.
shown="$(awk -v a="$red" -v b="$green" 'BEGIN { printf "%.2f", b - a }')"
holds "$shown > 2.5 && $shown < 6" || e2e_fail "the first picture stayed ${shown}s, not about four"
# Left alone, a picture stays more than three seconds from the moment it was set up,
# which was after the last sight of the one before less a frame: the next screen seen
# within 2.5 s of that can only come from the click.
skipped="$(awk -v a="$red_last" -v b="$blue" 'BEGIN { printf "%.2f", b - a }')"
holds "$skipped < 2.5" || e2e_fail "the third picture came ${skipped}s after the first: the click did not skip the second"
[ -n "$loading" ] || e2e_fail "the loading screen did not come after a click on the third picture"
ended="$(awk -v a="$green_last" -v b="$loading" 'BEGIN { printf "%.2f", b - a }')"
holds "$ended < 2.5" || e2e_fail "the loading screen came ${ended}s after the second picture: the click did not skip the third"
# What followed is the loading screen (its picture in the middle of the window), which
# hands over to the menu.
middle="$(e2e_pixel "$(dirname "$E2E_GAME")/images/loading.jpg" 512 384)"
seen="$(awk '$1 !~ /^(none|click|saved)$/ { c = $1 } END { print c }' "$E2E_TMP/raw.txt")"
e2e_colour_near "$seen" "$middle" 40 || e2e_fail "after the last picture the window showed $seen, not the loading picture's $middle"
e2e_wait_account "the menu after the loading screen" 30 mode 1

e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
e2e_log "ok: three splash pictures (the first ${shown}s); clicks skip to the third (${skipped}s after the first) and to loading (${ended}s after the second)"
