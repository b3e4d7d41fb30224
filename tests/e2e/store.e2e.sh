#!/usr/bin/env bash
# The store in the real window. A family with 1,000 coins buys groceries: Store, "Food and
# Medicine", the Meats row, Buy, Done; the family file saved at exit holds the balance less
# the price and the groceries in the tool tray. Then, with a stand-in game service named in
# kiv.ini, holding the store's top right corner opens the code dialog; a code typed and OK
# bring the service's 500 coins, which a message box reports and the saved family keeps.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/copy-lib.sh"
e2e_init "${1:-}"

seeder="${KIV_SEEDER:-$(dirname "$E2E_GAME")/tests/kiv_seed_family}"

folder="$XDG_DATA_HOME/KIV/kinhaven2"
# read_back FIELD: the saved family's "balance" or "tray", read by the game's own loader.
read_back() {
    "$seeder" --read "$folder/Kinhaven 21.kiv" >"$E2E_TMP/read.out" 2>&1 || e2e_fail "read-back failed: $(cat "$E2E_TMP/read.out")"
    sed -n "s/^$1 //p" "$E2E_TMP/read.out"
}
# tray_has TRAY ITEM: true when a slot of the tray holds ITEM.
tray_has() { case " $1 " in *" $2:"*) return 0 ;; *) return 1 ;; esac; }
# near A B: true when the balances differ by less than a coin (interest may add cents).
near() { awk -v a="$1" -v b="$2" 'BEGIN { d = a - b; exit !(d > -1 && d < 1) }'; }

# wait_pixel X Y TEST SECONDS NAME: waits until the window pixel (X, Y) passes TEST, an awk
# condition on r, g and b.
pixel_passes() {
    local wx wy colour
    read -r wx wy <<<"$(e2e_window_origin)"
    colour="$(e2e_pixel "$1" $((wx + $2)) $((wy + $3)))"
    E2E_SEEN="pixel ($2, $3) is $colour"
    echo "$colour" | awk -F, "{ r = \$1; g = \$2; b = \$3; exit !($4) }"
}
wait_pixel() { e2e_wait_shot "$5" "$4" pixel_passes "$1" "$2" "$3"; }
GREEN='g - r > 60 && g - b > 60'
PINK='r - g > 80 && r - b > 40'
# The inside of a dialog that writes in white, as the dialogs' frame picture has it.
IFS=, read -r sr sg sb <<<"$(e2e_art_colour OrangeDlgTileGrid.png 240 16)"
SLATE="r == $sr && g == $sg && b == $sb"

# open_store: from the house, the HUD's Store button; waits until the house's green Store
# button has gone.
open_store() {
    wait_pixel 405 750 "$GREEN" 10 house
    e2e_click 405 750
    wait_pixel 405 750 "!($GREEN)" 10 store
}

# green_rows SHOT X [FROM]: the first run of at least 5 rows at column X whose colour is a
# green button's; prints "first last".
green_rows() {
    local shot="$1" x="$2" from="${3:-0}" wx wy
    read -r wx wy <<<"$(e2e_window_origin)"
    convert "$shot" -crop "1x700+$((wx + x))+$wy" +repage txt:- 2>/dev/null |
        awk -v from="$from" '
            BEGIN { start = -1 }
            NR > 1 {
                split($0, a, /[(),: ]+/)
                y = a[2]; r = a[3]; g = a[4]; b = a[5]
                if (y < from) next
                hit = (g - r > 60 && g - b > 60)
                if (hit) { if (start < 0) start = y; last = y }
                else if (start >= 0) { if (last - start >= 4) { print start, last; exit } start = -1 }
            }'
}
# Every tip read: a tip that comes up as the hand presses Store takes the press.
e2e_seed --name Shopper --balance 1000 --members 2 --tips-read
before_tray="$(read_back tray)"
tray_has "$before_tray" 6 && e2e_fail "the seeded tray already holds groceries 6: $before_tray"

# ---- Groceries ----
e2e_start_xvfb
e2e_start_game
e2e_wait_window 60
e2e_enter_house
open_store
e2e_click 300 180                      # the main chooser's first row: "Food and Medicine"
wait_pixel 250 750 "$PINK" 10 category # its Back button
e2e_click 300 370                      # the third row: Groceries: Meats, 70 coins
wait_pixel 700 450 "$SLATE" 10 purchase-dialog
e2e_wait_still "the purchase dialog to hold still" 30 256 200 512 400 200
read -r buy_top buy_bottom <<<"$(green_rows "$(e2e_screenshot buy)" 404 300)"
[ -n "$buy_top" ] || e2e_fail "no Buy button in the purchase dialog"
e2e_click 404 $(((buy_top + buy_bottom) / 2))
wait_pixel 700 450 "!($SLATE)" 10 bought
# Groceries keep the store open; Done goes back to the house.
wait_pixel 250 750 "$PINK" 10 still-in-store
e2e_click 86 750
wait_pixel 405 750 "$GREEN" 10 back-home
e2e_close_window
e2e_wait_exit 15
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
balance="$(read_back balance)"
tray="$(read_back tray)"
near "$balance" 930 || e2e_fail "balance after buying groceries for 70: $balance"
tray_has "$tray" 6 || e2e_fail "no groceries in the saved tray: $tray"
e2e_log "groceries bought: balance $balance, tray $tray"

# ---- A code through the stand-in service ----
# A private copy of the game: kiv.ini is read from the executable's folder.
e2e_game_copy
e2e_start_standin --reply 'login.php={"session_id":"e2e-session","id":"e2e-client-3"}' \
    --reply 'promocode.php={"type":"coins","value":500}'

e2e_start_game
e2e_wait_window 60
e2e_enter_house
open_store
read -r wx wy <<<"$(e2e_window_origin)"
# Five seconds of the game clock open the code dialog while the button stays down. The clock
# counts whole seconds, so they pass between five and six seconds after the press, later on a
# slow machine: the button is let go once the dialog shows.
xdotool mousemove $((wx + 1000)) $((wy + 20)) mousedown 1
wait_pixel 600 420 "$SLATE" 20 code-dialog
xdotool mouseup 1
xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null || true
xdotool type --delay 80 "SPRING500"
# The typed keys reach the dialog before the click.
e2e_click 422 500                       # OK
code_sent() { grep -q 'promocode.php' "$E2E_TMP/requests.log" 2>/dev/null; }
e2e_wait_for "the code to reach the service" 10 code_sent
request="$(grep 'promocode.php' "$E2E_TMP/requests.log")"
case "$request" in
    *"code=SPRING500&"*) ;;
    *) e2e_fail "the code request was: $request" ;;
esac
# The reply's message box: one line of white text, as wide as "500 coins have been added
# to your balance." (the two failure messages are shorter, or two lines), above its OK.
# The code dialog goes first; the box is judged once its text is fully drawn (it fades in).
coins_message() {
    local shot="$1" wx wy
    read -r wx wy <<<"$(e2e_window_origin)"
    read -r ok_top ok_bottom <<<"$(green_rows "$shot" 510 300)"
    E2E_SEEN="no OK button under a reply"
    [ -n "$ok_top" ] || return 1
    text="$(convert "$shot" -crop "480x$((ok_top - 300))+$((wx + 270))+$((wy + 300))" +repage txt:- 2>/dev/null |
        awk 'NR > 1 && /#FFFFFF/ { split($1, a, /[,:]/); x = a[1]; y = a[2]
                 if (!(y in seen)) { seen[y] = 1; rows[++n] = y }  # rows come in order
                 if (lo == "" || x < lo) lo = x; if (x > hi) hi = x }
             END { bands = 0; for (i = 1; i <= n; ++i) if (i == 1 || rows[i] > rows[i-1] + 1) ++bands
                   print bands, lo + 270, hi + 270 }')"
    read -r bands left right <<<"$text"
    E2E_SEEN="text bands, left, right: $text"
    [ "$bands" = 1 ] && [ "$left" -lt 338 ] && [ "$right" -gt 685 ]
}
e2e_wait_shot "the reply's message box with the coins line" 20 coins_message
e2e_click 510 $(((ok_top + ok_bottom) / 2))
wait_pixel 600 420 "!($SLATE)" 10 message-closed
e2e_click 86 750                        # Done
wait_pixel 405 750 "$GREEN" 10 home-again
e2e_close_window
e2e_wait_exit 15
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
e2e_stop_standin
after="$(read_back balance)"
near "$after" "$(awk -v b="$balance" 'BEGIN { print b + 500 }')" || e2e_fail "balance after the code: $after (was $balance)"
e2e_log "ok: groceries bought for 70 coins and kept in the tray; the code brought 500 coins ($after; message $text)"
