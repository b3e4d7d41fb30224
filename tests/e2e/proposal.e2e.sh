#!/usr/bin/env bash
# A marriage proposal in a real window. A single parent whose partner search is already
# due enters the house; the mail indicator shows, the parent, carried onto the computer,
# reads the mail, and the proposal comes up in place of the house. Marry goes back to the
# house, and the family saved at exit holds two adults, the parents of its generation,
# and the dowry in the bank.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/copy-lib.sh"
source "$(dirname "$0")/desk-lib.sh"
source "$(dirname "$0")/pages-lib.sh"
e2e_init "${1:-}"
e2e_desk_game

family="$XDG_DATA_HOME/KIV/kinhaven2/Kinhaven 21.kiv"
# The suitor alone: a child at the front door stands where the hand presses and could be
# the one carried onto the computer, and a child has no partner search.
e2e_seed --name Suitorby --members 1 --single --partner-search-due
# read_back NAME: the adults, the generation's parents at home and the whole coins of the
# balance in the family file, as the game loads it, into $adults, $parents and $coins.
read_back() {
    "$KIV_SEEDER" --read "$family" >"$E2E_TMP/$1.txt" 2>&1 || e2e_fail "the family file does not load: $(cat "$E2E_TMP/$1.txt")"
    adults="$(sed -n 's/^adults //p' "$E2E_TMP/$1.txt")"
    parents="$(sed -n 's/^parents //p' "$E2E_TMP/$1.txt")"
    coins="$(sed -n 's/^balance \([0-9]*\).*/\1/p' "$E2E_TMP/$1.txt")"
    [ -n "$adults" ] && [ -n "$parents" ] && [ -n "$coins" ] || e2e_fail "no adults, parents or balance in the family file"
}
read_back seeded
before="$coins"
[ "$adults" = 1 ] || e2e_fail "the seeded family has $adults adults, expected a single parent"

e2e_start_xvfb
e2e_start_game
e2e_wait_window 60

# The proposal's titles and row labels are written in the page's brown ink.
proposal_pixels() { e2e_area_count "$1" 200 100 640 500 854240; }
proposal_shown() { [ "$(proposal_pixels "$1")" -gt 200 ]; }

e2e_enter_house
e2e_wait_house 20
# The first visit's tip comes a few seconds into the visit; put away first, it cannot come
# up later over the proposal and take the click meant for Marry.
e2e_dismiss_tip

# ---- the mail indicator ------------------------------------------------------------------
indicator_shows() {
    local n
    n="$(e2e_mail_indicator_pixels "$1")"
    E2E_SEEN="$n pixels of the mail indicator"
    [ "$n" -gt 20 ]
}
e2e_wait_shot "the mail indicator" 30 indicator_shows
e2e_log "the mail indicator shows"

# ---- onto the computer; the proposal ---------------------------------------------------------
e2e_carry_to_computer
e2e_wait_shot "the proposal after carrying the parent onto the computer" 30 proposal_shown
e2e_log "the proposal shows"

# ---- Marry ---------------------------------------------------------------------------------
# Marry is the left one of the two red buttons at the foot of the page, its top left
# corner at (368, 637); it is pressed once the page holds still.
e2e_wait_still "the proposal to hold still" 30 200 100 640 580 3000
e2e_click 420 652
proposal_gone() { ! proposal_shown "$1"; }
e2e_wait_shot "the proposal to go on Marry" 15 proposal_gone

# The house shows again, with the wedding's letter over it (its slate inside fills the left
# of the box, beside the picture); the letter's green OK, below the picture, gives the
# house back.
letter_shown() {
    local slate
    slate="$(e2e_count_colour "$1" 165 300 20 100 "$(e2e_dialog_inside)")"
    E2E_SEEN="$slate pixels of the letter's slate"
    [ "$slate" -gt 500 ] && ! proposal_shown "$1"
}
e2e_wait_shot "the wedding's letter over the house after Marry" 20 letter_shown
e2e_wait_still "the letter to hold still" 30 165 100 700 600 300
read -r wx wy <<<"$(e2e_window_origin)"
ok_rows="$(convert "$(e2e_screenshot letter)" -crop "1x160+$((wx + 510))+$((wy + 600))" +repage txt:- 2>/dev/null |
    awk -F'[(),: ]+' 'NR > 1 { if ($4 - $3 > 60 && $4 - $5 > 60) { if (!first) first = $2; last = $2 } }
                      END { if (last - first >= 4) print first + 600, last + 600 }')"
read -r ok_top ok_bottom <<<"$ok_rows"
[ -n "$ok_top" ] || e2e_fail "no green OK under the wedding's letter"
e2e_click 510 $(((ok_top + ok_bottom) / 2))
e2e_wait_shot "the house after the wedding's letter" 15 e2e_house_shown
e2e_log "Marry went back to the house"

e2e_close_window
e2e_wait_exit 15
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"

read_back saved
e2e_log "saved family: adults $adults, parents $parents, $before coins before and $coins after"
[ "$adults" = 2 ] || e2e_fail "the saved family has $adults adults, expected 2"
read -r first second <<<"$parents"
[ "$first" -ge 0 ] && [ "$second" -ge 0 ] && [ "$first" != "$second" ] \
    || e2e_fail "the saved family's parents at home are '$parents', expected two of them"
# The smallest dowry is 135 coins.
[ "$coins" -ge $((before + 135)) ] || e2e_fail "the balance went from $before to $coins: no dowry"
e2e_log "ok: the single parent read the proposal at the computer and married; two adults are saved as the couple"
