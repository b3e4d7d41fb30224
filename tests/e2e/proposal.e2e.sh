#!/usr/bin/env bash
# A marriage proposal in a real window. A single man whose partner search is already due
# enters the house: the mail indicator's envelope shows, and the proposal (game mode 7)
# does not come while nobody goes to the computer. Carried onto the computer, he reads the
# mail and the proposal comes up in place of the house (its brown ink drawn), its salary
# row reading "<pay>/day. <dowry> in bank" with a dowry of 135 to 768. Marry goes back to
# the house: the game's coins grow by exactly the dowry and 50 for each achievement the
# wedding completes ("Marry rich" above 370, "Marry for love" below 150, "A perfect match"
# for one job, told by the saved jobs), the wedding's letter names the couple, and once
# its OK gives the house back no envelope shows for two seconds. The family saved at exit
# (read through the game's loader) holds two adults, the man and the suitor as the
# generation's parents, and at least the dowry more in the bank.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/copy-lib.sh"
source "$(dirname "$0")/desk-lib.sh"
source "$(dirname "$0")/pages-lib.sh"
e2e_init "${1:-}"
e2e_desk_game

family="$XDG_DATA_HOME/KIV/kinhaven2/Kinhaven 21.kiv"
# The suitor alone: a child at the front door stands where the hand presses and could be
# the one carried onto the computer, and a child has no partner search. Every tip read:
# none comes up over the proposal. The parent chooses nothing by itself, and so waits at
# the front door: on a loaded machine it could walk to the computer and read the mail
# before the hand comes.
e2e_seed --name Suitorby --members 1 --single --partner-search-due --tips-read --idle
# read_back NAME: the adults, the generation's parents at home and the balance in the
# family file, as the game loads it, into $adults, $parents and $balance.
read_back() {
    "$KIV_SEEDER" --read "$family" >"$E2E_TMP/$1.txt" 2>&1 || e2e_fail "the family file does not load: $(cat "$E2E_TMP/$1.txt")"
    adults="$(sed -n 's/^adults //p' "$E2E_TMP/$1.txt")"
    parents="$(sed -n 's/^parents //p' "$E2E_TMP/$1.txt")"
    balance="$(sed -n 's/^balance //p' "$E2E_TMP/$1.txt")"
    [ -n "$adults" ] && [ -n "$parents" ] && [ -n "$balance" ] || e2e_fail "no adults, parents or balance in the family file"
}
read_back seeded
[ "$adults" = 1 ] || e2e_fail "the seeded family has $adults adults, expected a single parent"
single="$(awk '$1 == "member" { print $5 }' "$E2E_TMP/seeded.txt")"

e2e_start_xvfb
e2e_start_game
e2e_wait_window 60

# The proposal's titles and row labels are written in the page's brown ink.
proposal_pixels() { e2e_area_count "$1" 200 100 640 500 854240; }
proposal_shown() { [ "$(proposal_pixels "$1")" -gt 200 ]; }

# ---- the mail indicator ------------------------------------------------------------------
# The proposal waits in the mail until somebody reads it at the computer: its page (game
# mode 7) seen before the carry came unread.
unread() {
    ! e2e_account_is mode 7 || e2e_fail "the proposal came before anybody read the mail at the computer"
}
house_unread() { unread && e2e_top_is theMainScene; }

e2e_enter_house
e2e_wait_for "the house" 20 house_unread
e2e_wait_house 20

indicator_shows() {
    local n
    unread
    n="$(e2e_mail_indicator_pixels "$1")"
    E2E_SEEN="$n pixels of the mail indicator"
    [ "$n" -gt 20 ]
}
e2e_wait_shot "the mail indicator" 30 indicator_shows
e2e_log "the mail indicator shows"
# The mail still waits unread while nobody goes to the computer.
e2e_hold "the house with the mail unread" 2 unread

# ---- onto the computer; the proposal ---------------------------------------------------------
# The villager at the front door (its middle some 36 pixels above its feet at (690, 463))
# onto the desk, which begins 40 pixels to the right of the front door.
e2e_gesture 690 427 850 427
e2e_wait_top "the proposal after carrying the parent onto the computer" 30 CDatingScene
e2e_wait_shot "the proposal drawn" 10 proposal_shown
# The salary row: "<pay>/day. <dowry> in bank".
e2e_texts_have "*/day. * in bank" || e2e_fail "the proposal shows no dowry: $E2E_SEEN"
dowry="${E2E_TEXT% in bank}"
dowry="${dowry##* }"
[ "$dowry" -ge 135 ] && [ "$dowry" -le 768 ] || e2e_fail "the proposal's dowry is $dowry coins"
before="$(e2e_account coins)"
e2e_log "the proposal shows a dowry of $dowry ($(e2e_account texts)); the bank holds $before"

# ---- Marry ---------------------------------------------------------------------------------
# Marry is the left one of the two red buttons at the foot of the page, its top left
# corner at (368, 637).
e2e_click 420 652
proposal_gone() { ! proposal_shown "$1"; }
e2e_wait_screen "the house after Marry" 15 theMainScene
e2e_wait_shot "the proposal to go on Marry" 15 proposal_gone

# The wedding's letter over the house (it names the couple, as the saved family shows
# below); its green OK, the last green in the middle column above the HUD's bar (the
# picture's hill lies higher), gives the house back.
e2e_wait_top "the wedding's letter" 20 theMessageBoxDlg
letter="$(e2e_account message)"
e2e_log "the letter says: $letter"
read -r wx wy <<<"$(e2e_window_origin)"
ok_rows="$(convert "$(e2e_screenshot letter)" -crop "1x208+$((wx + 510))+$((wy + 420))" +repage txt:- 2>/dev/null |
    awk -F'[(),: ]+' 'function close_run() { if (on && last - first >= 4) { top = first; bottom = last } on = 0 }
                      NR > 1 { if ($4 - $3 > 60 && $4 - $5 > 60) { if (!on) first = $2; on = 1; last = $2 } else close_run() }
                      END { close_run(); if (top != "") print top + 420, bottom + 420 }')"
read -r ok_top ok_bottom <<<"$ok_rows"
[ -n "$ok_top" ] || e2e_fail "no green OK under the wedding's letter"
e2e_click 510 $(((ok_top + ok_bottom) / 2))
e2e_wait_top "the house after the wedding's letter" 15 theMainScene
e2e_wait_shot "the house drawn after the wedding's letter" 15 e2e_house_shown
e2e_log "Marry went back to the house"
# Each goal the wedding completes pays as its popup comes, one after another: what Marry
# paid is read once the last has come (and explained below, once the saved family tells
# the couple's jobs).
e2e_wait_account "the wedding's goals told" 30 goals ""
after="$(e2e_account coins)"
# The proposal was the mail waiting: read, its indicator has gone.
no_envelope() {
    local n
    n="$(e2e_mail_indicator_pixels "$1")"
    E2E_SEEN="$n pixels of the mail indicator"
    [ "$n" -le 20 ]
}
e2e_hold "the house without the mail indicator once the proposal was read" 2 no_envelope

e2e_close_window
e2e_wait_exit 15
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"

seeded_balance="$balance"
read_back saved
e2e_log "saved family: adults $adults, parents $parents, $seeded_balance coins before and $balance after"
[ "$adults" = 2 ] || e2e_fail "the saved family has $adults adults, expected 2"
read -r first second <<<"$parents"
[ "$first" -ge 0 ] && [ "$second" -ge 0 ] && [ "$first" != "$second" ] \
    || e2e_fail "the saved family's parents at home are '$parents', expected two of them"
# The couple: the single parent and the suitor, the one member the seeded family lacked.
couple="$(awk -v a="$first" -v b="$second" '$1 == "member" && ($2 == a || $2 == b) { print $5 }' "$E2E_TMP/saved.txt" | sort | tr '\n' ' ')"
suitor="$(awk -v s="$single" '$1 == "member" && $5 != s { print $5 }' "$E2E_TMP/saved.txt")"
[ "$couple" = "$(printf '%s\n' "$single" "$suitor" | sort | tr '\n' ' ')" ] ||
    e2e_fail "the saved parents are $couple, not $single and the suitor: $(grep '^member' "$E2E_TMP/saved.txt" | tr '\n' ';')"
[[ "$letter" == *"$single"* && "$letter" == *"$suitor"* ]] || e2e_fail "the wedding's letter does not name $single and $suitor: $letter"
# The wedding pays the dowry and completes achievements of 50 coins each: "Marry rich" for
# a dowry above 370, "Marry for love" for one below 150, and "A perfect match" when the
# two have the same job, which the page does not tell but the saved family does.
job_of() { awk -v s="$1" '$1 == "job" && $2 == s { print $3 }' "$E2E_TMP/saved.txt"; }
first_job="$(job_of "$first")"
second_job="$(job_of "$second")"
[ -n "$first_job" ] && [ -n "$second_job" ] || e2e_fail "the saved family tells no jobs of the couple: $(grep '^job' "$E2E_TMP/saved.txt" | tr '\n' ';')"
rich_or_love=0
[ "$dowry" -gt 370 ] || [ "$dowry" -lt 150 ] && rich_or_love=50
match=0
[ "$first_job" = "$second_job" ] && match=50
awk -v a="$after" -v b="$before" -v d="$dowry" -v k="$((rich_or_love + match))" 'BEGIN { exit !(a - b - d - k == 0) }' ||
    e2e_fail "Marry took the bank from $before to $after coins, not by the dowry of $dowry, $rich_or_love for marrying rich or for love and $match for the match of jobs $first_job and $second_job"
e2e_log "Marry paid $before -> $after: the dowry $dowry, $rich_or_love rich or for love, $match for jobs $first_job and $second_job"
awk -v s="$balance" -v b="$seeded_balance" -v d="$dowry" 'BEGIN { exit !(s - b >= d) }' ||
    e2e_fail "the saved balance went from $seeded_balance to $balance: not the dowry of $dowry more"
e2e_log "ok: the single parent read the proposal at the computer and married $suitor for $dowry coins; two adults are saved as the couple"
