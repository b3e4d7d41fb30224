#!/usr/bin/env bash
# A stand-in game service lists one open and one closed poll. In the house the vote
# dialog shows the open poll's two answers; a choice reaches the service as opinion 1
# or 2 and OK closes the dialog. The closed poll comes next, and its OK pays the
# outcome (Arbor Day, choice B: 350 coins), which the family's save keeps.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/copy-lib.sh"
e2e_init "${1:-}"

e2e_seed --name Pollard --balance 500 --members 2
slot="$XDG_DATA_HOME/KIV/kinhaven2/Kinhaven 21.kiv"
[ -f "$slot" ] || e2e_fail "the seeding program wrote no slot file"

# A private copy of the game: kiv.ini is read from the executable's folder.
e2e_game_copy

polls='{"open":[{"id":11,"event_id":1}],"closed":[{"id":12,"event_id":2,"result":2,"totalVotes":10,"votes1":7,"votes2":3}]}'
e2e_start_standin --reply 'login.php={"session_id":"e2e-session","id":"e2e-client-2"}' \
    --reply "poll.php=$polls" --reply 'vote.php={"ok":1}'

# button_rows SHOT X KIND [FROM]: the first run of at least 5 window rows at column X,
# from row FROM on, whose colour is the face of a button KIND, as the game's pictures
# have it: "teal" (the answer buttons) or "green" (OK); prints "first last".
button_rows() {
    local shot="$1" x="$2" kind="$3" from="${4:-0}" wx wy face
    read -r wx wy <<<"$(e2e_window_origin)"
    if [ "$kind" = teal ]; then face="$(e2e_art_colour ultra_wide_button.png 180 22)"
    else face="$(e2e_art_colour btn_green.png 76 17)"; fi
    convert "$shot" -crop "1x768+$((wx + x))+$wy" +repage txt:- 2>/dev/null |
        awk -v face="$face" -v from="$from" '
            BEGIN { start = -1 }
            NR > 1 {
                split($0, a, /[(),: ]+/)
                y = a[2]; r = a[3]; g = a[4]; b = a[5]
                if (y < from || y >= 620) next  # the HUD below has buttons of its own
                hit = (r "," g "," b == face)
                if (hit) { if (start < 0) start = y; last = y }
                else if (start >= 0) { if (last - start >= 4) { print start, last; exit } start = -1 }
            }'
}

# wait_button X KIND NAME [FROM]: waits until a button of that kind shows at column X and
# the dialog holds still (it fades in); leaves "first last" of its rows in $rows.
has_button() {
    rows="$(button_rows "$1" "$2" "$3" "$4")"
    E2E_SEEN="no $3 button at column $2"
    [ -n "$rows" ]
}
wait_button() {
    e2e_wait_shot "$3" 20 has_button "$1" "$2" "${4:-0}"
    e2e_wait_still "the dialog to hold still ($3)" 30 256 100 512 520 300
    has_button "$(e2e_screenshot "$3")" "$1" "$2" "${4:-0}" || e2e_fail "the $2 button of $3 went away"
}

e2e_start_xvfb
e2e_start_game
e2e_wait_window 60
e2e_enter_house

# The open poll: two answers, one below the other.
wait_button 350 teal open-poll
read -r a_top a_bottom <<<"$rows"
read -r b_top b_bottom <<<"$(button_rows "$(e2e_screenshot open-poll-b)" 350 teal $((a_bottom + 1)))"
[ -n "$b_top" ] || e2e_fail "only one answer button in the vote dialog"
e2e_log "answers at rows $a_top and $b_top"
e2e_click 350 $(((b_top + b_bottom) / 2))
voted() { grep -q 'vote.php' "$E2E_TMP/requests.log" 2>/dev/null; }
e2e_wait_for "the vote to reach the service" 10 voted
vote="$(grep 'vote.php' "$E2E_TMP/requests.log")"
case "$vote" in
    *"poll=11&opinion=2 "*) ;;
    *) e2e_fail "the vote was: $vote" ;;
esac
wait_button 445 green vote-reply
read -r ok_top ok_bottom <<<"$rows"
reply="$(e2e_screenshot vote-reply-shown)"
e2e_click 445 $(((ok_top + ok_bottom) / 2))

# The vote's dialog goes (what the middle of the screen shows changes); the closed poll
# follows with its result and OK, and no answers.
reply_gone() {
    local changed
    changed="$(e2e_changed_pixels "$reply" "$1" 256 100 512 520)"
    E2E_SEEN="$changed pixels changed since the vote's reply"
    [ "$changed" -gt 2000 ]
}
e2e_wait_shot "the vote's dialog to go on OK" 10 reply_gone
wait_button 445 green closed-poll
shot="$(e2e_screenshot closed-poll-shown)"
[ -z "$(button_rows "$shot" 350 teal)" ] || e2e_fail "the closed poll offers answers"
read -r ok_top ok_bottom <<<"$rows"
e2e_click 445 $(((ok_top + ok_bottom) / 2))
# Its OK pays the outcome; the family is saved when the window closes.
no_dialog() { ! has_button "$1" 445 green && e2e_hud_shown "$1"; }
e2e_wait_shot "the closed poll's dialog to close" 10 no_dialog

e2e_close_window
e2e_wait_exit 15
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
balance="$(od -An -tf4 -j $((24 + 92332)) -N4 "$slot" | tr -d ' ')"
awk -v b="$balance" 'BEGIN { exit !(b >= 850 && b < 1000) }' || e2e_fail "balance after the closed poll: $balance"
e2e_log "ok: voted with opinion 2, OK closed the dialog, the closed poll paid ($balance coins)"
