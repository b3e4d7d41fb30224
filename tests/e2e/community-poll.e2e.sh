#!/usr/bin/env bash
# A stand-in game service lists two open polls (11, "Free Stuff", and 13, "Fitness Day Or
# Dance Day") and one closed poll (12, "Arbor Day", 7 of 10 votes yes, result B). In the
# house the vote dialog draws each open poll's title and its two answers as teal buttons,
# one below the other; the first shown is answered with the upper button, the second with
# the lower one, each reaching the service once as the poll whose title the dialog drew
# and as opinion 1 or 2, and the reply's dialog draws "Your vote has been submitted!"
# with an OK; a vote leaves the game's coins at 500. The closed poll comes next: no
# answer buttons, its title, "70% voted yes", "30% voted no", "Vote Passed!" and result
# B's words drawn, and no coins paid before its OK. Its OK pays the outcome (the tax
# refund, 350 coins counted as earnings) exactly once: the family's 500 coins become 850.
# Those earnings reach the first earnings goal, whose 25 coins the paused house keeps
# queued and pays as the family leaves at the close: the save holds 875 (at its place in
# the family record and through the game's loader) and the house objects it started
# with, no more (a vote pays nothing).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/copy-lib.sh"
e2e_init "${1:-}"

# The clock is stopped: no interest and no pay move the coins, so the sums are exact.
e2e_seed --name Pollard --balance 500 --members 2 --paused
seeder="${KIV_SEEDER:-$(dirname "$E2E_GAME")/tests/kiv_seed_family}"
slot="$XDG_DATA_HOME/KIV/kinhaven2/Kinhaven 21.kiv"
[ -f "$slot" ] || e2e_fail "the seeding program wrote no slot file"
# The house objects the family starts with: a vote adds none (a new TV or sofa, a tree's
# decorations would be an outcome paid).
"$seeder" --read "$slot" >"$E2E_TMP/seeded.txt" 2>&1 || e2e_fail "the seeded family does not load: $(cat "$E2E_TMP/seeded.txt")"
grep '^object ' "$E2E_TMP/seeded.txt" >"$E2E_TMP/seeded-objects.txt"

# A private copy of the game: kiv.ini is read from the executable's folder.
e2e_game_copy

polls='{"open":[{"id":11,"event_id":1},{"id":13,"event_id":3}],"closed":[{"id":12,"event_id":2,"result":2,"totalVotes":10,"votes1":7,"votes2":3}]}'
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

# wait_button X KIND NAME [FROM]: waits until a poll's dialog is in front, fully shown, and
# a button of that kind shows at column X; leaves "first last" of its rows in $rows.
has_button() {
    rows="$(button_rows "$1" "$2" "$3" "$4")"
    E2E_SEEN="no $3 button at column $2"
    [ -n "$rows" ]
}
wait_button() {
    e2e_wait_top "the poll's dialog ($3)" 30 CCommunityEventDialog
    e2e_wait_shot "the $2 button of $3" 10 has_button "$1" "$2" "${4:-0}"
}

e2e_start_xvfb
e2e_start_game
e2e_wait_window 60
e2e_enter_house

# The open polls, one after the other: two answers, one below the other; the first is
# answered with the first answer, the second with the second. Each vote reaches the
# service as its poll and answer, and the vote's reply comes with an OK.
# vote ANSWER NAME: answers the poll in front (11 or 13, whichever the game shows first;
# the other one then), and its OK takes it away.
votes() { grep -c 'vote.php' "$E2E_TMP/requests.log" 2>/dev/null; }
unvoted=" 11 13 "
vote() {
    local answer="$1" name="$2" before poll shown text
    wait_button 350 teal "$name"
    read -r a_top a_bottom <<<"$rows"
    read -r b_top b_bottom <<<"$(button_rows "$(e2e_screenshot "$name-b")" 350 teal $((a_bottom + 1)))"
    [ -n "$b_top" ] || e2e_fail "only one answer button in the vote dialog of poll $poll"
    e2e_log "$name: answers at rows $a_top and $b_top"
    before="$(votes)"
    shown="$(e2e_account drawn)"
    if [ "$answer" = 1 ]; then e2e_click 350 $(((a_top + a_bottom) / 2))
    else e2e_click 350 $(((b_top + b_bottom) / 2)); fi
    voted() { E2E_SEEN="$(votes) votes"; [ "$(votes)" -gt "$before" ]; }
    e2e_wait_for "the vote of $name to reach the service" 10 voted
    [ "$(votes)" = $((before + 1)) ] || e2e_fail "one answer sent $(($(votes) - before)) votes"
    last="$(grep 'vote.php' "$E2E_TMP/requests.log" | tail -n 1)"
    poll="$(sed -n 's/.*[?&]poll=\([0-9]*\)&.*/\1/p' <<<"$last")"
    [[ -n "$poll" && "$unvoted" == *" $poll "* ]] || e2e_fail "answer $answer went out for a poll not open or voted before: $last"
    unvoted="${unvoted/ $poll / }"
    case "$last" in
        *"poll=$poll&opinion=$answer "*) ;;
        *) e2e_fail "answer $answer of poll $poll went out as: $last" ;;
    esac
    # The dialog the player answered drew that poll's title and both its answers.
    local title one two
    case "$poll" in
        11) title="Free Stuff" one="I would like a new TV" two="I would like a new sofa" ;;
        13) title="Fitness Day Or Dance Day" one="I want to have a fitness day" two="I want to have a day of dancing." ;;
    esac
    for text in "$title" "$one" "$two"; do
        [[ " | $shown | " == *" | $text | "* ]] || e2e_fail "the dialog answered as poll $poll did not draw '$text': $shown"
    done
    e2e_log "$name: poll $poll ($title) answered with $answer"
    wait_button 445 green "$name-reply"
    e2e_wait_drawn "the vote's reply in the dialog of poll $poll" 10 "Your vote has been submitted!"
    read -r ok_top ok_bottom <<<"$rows"
    e2e_account_is coins 500.00 || e2e_fail "the vote on poll $poll moved the coins: $E2E_SEEN"
    e2e_click 445 $(((ok_top + ok_bottom) / 2))
}
vote 1 open-poll-a
vote 2 open-poll-b

# The vote's dialog goes on OK (it fades out: the closed poll's dialog is the next one
# fully shown); the closed poll follows with its result and OK, and no answers: the first
# look at it that shows an answer button fails at once.
closed_ok() {
    [ -z "$(button_rows "$1" 350 teal 0)" ] || e2e_fail "the closed poll offers answers"
    has_button "$1" 445 green 0
}
e2e_wait_top "the closed poll's dialog" 30 CCommunityEventDialog
e2e_wait_shot "the green button of the closed poll" 10 closed_ok
shot="$(e2e_screenshot closed-poll-shown)"
[ -z "$(button_rows "$shot" 350 teal)" ] || e2e_fail "the closed poll offers answers"
e2e_account_is coins 500.00 || e2e_fail "the closed poll paid before its OK: $E2E_SEEN"
# The result as the dialog draws it: the title, the shares and result B's words.
closed_drawn() {
    e2e_drawn_has "Arbor Day" &&
        e2e_drawn_has "70% voted yes 30% voted no Vote Passed!  The community has decided that Arbor Day is fiscally irresponsible.*"
}
e2e_wait_for "the closed poll's result drawn" 10 closed_drawn
read -r ok_top ok_bottom <<<"$rows"
e2e_click 445 $(((ok_top + ok_bottom) / 2))
# Its OK pays the outcome once and closes the dialog; the family is saved when the window
# closes.
e2e_wait_screen "the house after the closed poll" 10 theMainScene
no_poll() { e2e_ready && [[ "$(e2e_account scenes)" != *CCommunityEventDialog* ]]; }
e2e_wait_for "the closed poll's dialog to close" 10 no_poll
e2e_account_is coins 850.00 || e2e_fail "the closed poll did not pay 350 coins to the 500: $E2E_SEEN"
e2e_wait_shot "the house's HUD unveiled" 10 e2e_hud_shown

e2e_close_window
e2e_wait_exit 15
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
"$seeder" --read "$slot" >"$E2E_TMP/saved.txt" 2>&1 || e2e_fail "the saved family does not load: $(cat "$E2E_TMP/saved.txt")"
balance="$(sed -n 's/^balance //p' "$E2E_TMP/saved.txt")"
grep '^object ' "$E2E_TMP/saved.txt" | cmp -s - "$E2E_TMP/seeded-objects.txt" ||
    e2e_fail "the votes or the closed poll changed the house objects: $(grep '^object ' "$E2E_TMP/saved.txt" | diff "$E2E_TMP/seeded-objects.txt" - | grep '^[<>]' | tr '\n' ';')"
[ "$balance" = 875.00 ] || e2e_fail "the saved balance after the closed poll: $balance (500, 350 paid and the goal's 25)"
record="$(e2e_record_f32 "$slot" "$E2E_REC_BANK")"
[ "$record" = 875.00 ] || e2e_fail "the saved record's balance after the closed poll: $record (500, 350 paid and the goal's 25)"
e2e_log "ok: both open polls voted, one with each answer, OK closed the dialogs, the closed poll paid 350 coins (saved with the goal's 25: $balance)"
