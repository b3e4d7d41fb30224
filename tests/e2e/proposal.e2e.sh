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
e2e_seed --name Suitorby --members 2 --single --partner-search-due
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
e2e_wait_window 40

# The proposal's titles and row labels are written in the page's brown ink.
proposal_pixels() { e2e_area_count "$1" 200 100 640 500 854240; }
proposal_shown() { [ "$(proposal_pixels "$1")" -gt 200 ]; }

e2e_enter_house

# ---- the mail indicator ------------------------------------------------------------------
found=""
for i in $(seq 1 40); do
    e2e_game_running || e2e_fail "game ended on its own while waiting for the mail"
    e2e_shot waiting
    if [ "$(e2e_mail_indicator_pixels "$E2E_TMP/waiting.png")" -gt 20 ]; then found=1; break; fi
    e2e_put_tip_away "$E2E_TMP/waiting.png"
    sleep 0.5
done
[ -n "$found" ] || e2e_fail "no mail indicator within 20 s of entering the house"
e2e_log "the mail indicator shows"

# ---- onto the computer; the proposal ---------------------------------------------------------
e2e_carry_to_computer
found=""
for i in $(seq 1 60); do
    e2e_game_running || e2e_fail "game ended on its own while the mail was read"
    e2e_shot reading
    if proposal_shown "$E2E_TMP/reading.png"; then found=1; break; fi
    sleep 0.5
done
[ -n "$found" ] || e2e_fail "no proposal within 30 s of carrying the parent onto the computer"
e2e_log "the proposal shows"

# ---- Marry ---------------------------------------------------------------------------------
# Marry is the left one of the two red buttons at the foot of the page, its top left
# corner at (368, 637). A click a loaded machine delivers late is not repeated until the
# page has had a few seconds; a tip that came up over the page is put away first.
sleep 1
gone=""
for try in 1 2 3; do
    e2e_click 420 652
    for i in $(seq 1 12); do
        e2e_game_running || e2e_fail "game ended on its own after Marry"
        sleep 0.5
        e2e_shot married
        if ! proposal_shown "$E2E_TMP/married.png"; then gone=1; break 2; fi
    done
    e2e_put_tip_away "$E2E_TMP/married.png"
done
[ -n "$gone" ] || e2e_fail "the proposal stayed after Marry was clicked three times"

# The house shows again, with its status bar.
home=""
for i in $(seq 1 20); do
    e2e_shot house
    if e2e_house_shown "$E2E_TMP/house.png" && ! proposal_shown "$E2E_TMP/house.png"; then home=1; break; fi
    sleep 0.5
done
[ -n "$home" ] || e2e_fail "the house did not show again within 10 s of Marry"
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
