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

# wait_button X KIND NAME [FROM]: waits until a button of that kind shows at column X;
# prints "first last" of its rows.
wait_button() {
    local x="$1" kind="$2" name="$3" from="${4:-0}" shot rows i
    for i in $(seq 1 40); do
        e2e_game_running || e2e_fail "game ended while waiting for $name"
        shot="$(e2e_screenshot "$name")" || e2e_fail "screenshot failed"
        rows="$(button_rows "$shot" "$x" "$kind" "$from")"
        if [ -n "$rows" ]; then echo "$rows"; return 0; fi
        sleep 0.5
    done
    e2e_fail "$name: no $kind button at column $x after 20s"
}

e2e_start_xvfb
e2e_start_game
e2e_wait_window 20
e2e_enter_house

# The open poll: two answers, one below the other.
read -r a_top a_bottom <<<"$(wait_button 350 teal open-poll)"
[ -n "$a_top" ] || exit 1
read -r b_top b_bottom <<<"$(button_rows "$(e2e_screenshot open-poll-b)" 350 teal $((a_bottom + 1)))"
[ -n "$b_top" ] || e2e_fail "only one answer button in the vote dialog"
e2e_log "answers at rows $a_top and $b_top"
e2e_click 350 $(((b_top + b_bottom) / 2))
for _ in $(seq 1 50); do
    grep -q 'vote.php' "$E2E_TMP/requests.log" 2>/dev/null && break
    sleep 0.2
done
vote="$(grep 'vote.php' "$E2E_TMP/requests.log")" || e2e_fail "no vote reached the service"
case "$vote" in
    *"poll=11&opinion=2 "*) ;;
    *) e2e_fail "the vote was: $vote" ;;
esac
read -r ok_top ok_bottom <<<"$(wait_button 445 green vote-reply)"
[ -n "$ok_top" ] || exit 1
e2e_click 445 $(((ok_top + ok_bottom) / 2))
sleep 1.5
rows="$(button_rows "$(e2e_screenshot after-vote)" 445 green)"
[ "$rows" != "$ok_top $ok_bottom" ] || e2e_fail "OK did not close the vote dialog"

# The closed poll follows with its result and OK.
read -r ok_top ok_bottom <<<"$(wait_button 445 green closed-poll)"
[ -n "$ok_top" ] || exit 1
shot="$(e2e_screenshot closed-poll-shown)"
[ -z "$(button_rows "$shot" 350 teal)" ] || e2e_fail "the closed poll offers answers"
e2e_click 445 $(((ok_top + ok_bottom) / 2))
sleep 2

e2e_close_window
e2e_wait_exit 15
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
balance="$(od -An -tf4 -j $((24 + 92332)) -N4 "$slot" | tr -d ' ')"
awk -v b="$balance" 'BEGIN { exit !(b >= 850 && b < 1000) }' || e2e_fail "balance after the closed poll: $balance"
e2e_log "ok: voted with opinion 2, OK closed the dialog, the closed poll paid ($balance coins)"
