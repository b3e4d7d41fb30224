#!/usr/bin/env bash
# The store in the real window. A paused family with 1,000 coins buys groceries: Store,
# "Food and Medicine", the Meats row, Buy: the game's coins drop by the 70 coins of its
# price, and Done goes back to the house; the family saved at exit holds 930 coins and
# the one bag of meats (item 6) in its tool tray, each read at its place in the saved
# family record and through the game's loader. Then, with a stand-in game service named
# in kiv.ini, holding the store's top right corner opens the code dialog, which stays
# away for the first 4.95 s of the hold; a code typed with an '&' and a '#' in it and OK
# reach the service once, the code percent-encoded ("SPR%26NG%23500"); the service's 500
# coins are added to the coin, and the box that reports it reads exactly "500 coins have
# been added to your balance.", as the account and the frame's texts have it, one line
# above its OK; the saved family keeps 1,430 coins.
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
# saved_balance: the balance at its place in the saved family record.
saved_balance() { e2e_record_f32 "$folder/Kinhaven 21.kiv" "$E2E_REC_BANK"; }
# tray_count TRAY ITEM: how many of ITEM the tray's slots hold together.
tray_count() { tr ' ' '\n' <<<"$1" | awk -F: -v item="$2" '$1 == item { n += $2 } END { print n + 0 }'; }

GREEN='g - r > 60 && g - b > 60'
PINK='r - g > 80 && r - b > 40'

# open_store: from the house, the HUD's Store button, drawn green; the store takes over.
open_store() {
    e2e_wait_top "the house" 20 theMainScene
    e2e_wait_pixel 360 750 "$GREEN" 10 "the house's green Store button"  # its face, left of the label
    e2e_click 405 750
    e2e_wait_top "the store" 10 CScrollingStoreScene
}
# back_home: the store's Done (its Back button shows pink beside it) leads to the house.
back_home() {
    e2e_wait_top "the store with nothing over it" 10 CScrollingStoreScene
    e2e_click 86 750
    e2e_wait_top "the house after Done" 10 theMainScene
    e2e_wait_house 10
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
# The clock is stopped, so no pay, no interest and no bill moves the coins but the
# store's: every sum below is exact. Every tip is read: a tip that comes up as the hand
# presses Store would take the press.
e2e_seed --name Shopper --balance 1000 --members 2 --tips-read --paused
before_tray="$(read_back tray)"
[ "$(tray_count "$before_tray" 6)" = 0 ] || e2e_fail "the seeded tray already holds groceries 6: $before_tray"

# ---- Groceries ----
e2e_start_xvfb
e2e_start_game
e2e_wait_window 60
e2e_enter_house
e2e_wait_house 20
e2e_account_is coins 1000.00 || e2e_fail "the house opened with other coins: $E2E_SEEN"
open_store
e2e_click 300 180                      # the main chooser's first row: "Food and Medicine"
e2e_wait_pixel 250 750 "$PINK" 10 "the category's pink Back button"
e2e_click 300 370                      # the third row: Groceries: Meats, 70 coins
e2e_wait_top "the purchase dialog" 10 thePurchaseDialog
read -r buy_top buy_bottom <<<"$(green_rows "$(e2e_screenshot buy)" 404 300)"
[ -n "$buy_top" ] || e2e_fail "no Buy button in the purchase dialog"
e2e_click 404 $(((buy_top + buy_bottom) / 2))
e2e_wait_account "the meats' price of 70 coins paid" 10 coins 930.00
# Groceries keep the store open.
back_home
e2e_close_window
e2e_wait_exit 15
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
balance="$(read_back balance)"
tray="$(read_back tray)"
[ "$balance" = 930.00 ] || e2e_fail "the saved balance after buying groceries for 70 of 1000 coins: $balance"
[ "$(tray_count "$tray" 6)" = 1 ] || e2e_fail "the saved tray does not hold the one bag of groceries 6: $tray"
[ "$(saved_balance)" = 930.00 ] || e2e_fail "the saved record's balance after buying groceries for 70 of 1000 coins: $(saved_balance)"
record_tray="$(e2e_record_tray "$folder/Kinhaven 21.kiv")"
[ "$(tray_count "$record_tray" 6)" = 1 ] || e2e_fail "the saved record's tray does not hold the one bag of groceries 6: $record_tray"
e2e_log "groceries bought: balance $balance, tray $tray"

# ---- A code through the stand-in service ----
# A private copy of the game: kiv.ini is read from the executable's folder.
e2e_game_copy
e2e_start_standin --reply 'login.php={"session_id":"e2e-session","id":"e2e-client-3"}' \
    --reply 'promocode.php={"type":"coins","value":500}'

e2e_start_game
e2e_wait_window 60
e2e_enter_house
e2e_wait_house 20
e2e_account_is coins 930.00 || e2e_fail "the house opened again with other coins: $E2E_SEEN"
open_store
# Five seconds of the game clock open the code dialog while the button stays down. The clock
# counts whole seconds, so they pass between five and six seconds after the press, later on a
# slow machine: the button is let go once the dialog shows.
e2e_press 1000 20
# Not before the hold: the dialog comes more than five seconds after the press (the clock's
# whole second after the press's own), so to just short of five the store stays in front;
# the account may lag the game, never lead it.
e2e_clock
held_until=$((E2E_NOW + 4950))
while e2e_clock && [ "$E2E_NOW" -lt "$held_until" ]; do
    e2e_game_running || e2e_game_ended "while the corner is held"
    e2e_top_is CScrollingStoreScene || e2e_fail "the code dialog came before the five seconds' hold ($E2E_SEEN)"
    e2e_sleep 0.1
done
e2e_wait_top "the code dialog under the held corner" 20 RedeemCreditDlg
e2e_release
# A code with characters that would end the value or the whole query if they went out
# as they are typed.
code='SPR&NG#500'
e2e_type "$code"
e2e_account_is field "$code" || e2e_fail "the code field does not hold the typed code: $E2E_SEEN"
e2e_click 422 500                       # OK
code_sent() { grep -q 'promocode.php' "$E2E_TMP/requests.log" 2>/dev/null; }
e2e_wait_for "the code to reach the service" 10 code_sent
request="$(grep 'promocode.php' "$E2E_TMP/requests.log")"
[ "$request" = "GET /game_backend/promocode.php?code=SPR%26NG%23500&game=KH2 HTTP/1.1" ] ||
    e2e_fail "the code request was: $request"
# The reply's message box: one line of white text, as wide as "500 coins have been added
# to your balance." (the two failure messages are shorter, or two lines), above its OK.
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
e2e_wait_top "the reply's message box" 20 theMessageBoxDlg
reply="500 coins have been added to your balance."
e2e_account_is message "$reply" || e2e_fail "the reply's box does not tell the coins added: $E2E_SEEN"
e2e_wait_drawn "the frame to draw the reply" 10 "$reply"
e2e_wait_shot "the message box's one line about the coins" 10 coins_message
e2e_account_is coins 1430.00 || e2e_fail "the code's 500 coins were not added to 930: $E2E_SEEN"
e2e_click 510 $(((ok_top + ok_bottom) / 2))
back_home
e2e_close_window
e2e_wait_exit 15
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
e2e_stop_standin
after="$(read_back balance)"
[ "$after" = 1430.00 ] || e2e_fail "the saved balance after the code: $after (930.00 before, 500 added)"
[ "$(saved_balance)" = 1430.00 ] || e2e_fail "the saved record's balance after the code: $(saved_balance) (930.00 before, 500 added)"
e2e_log "ok: groceries bought for 70 coins and kept in the tray; the code brought 500 coins ($after; message $text)"
