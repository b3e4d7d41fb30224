#!/usr/bin/env bash
# A seeded family: from the menu the house opens with the status line "Welcome to
# Kinhaven 2." (in the account and among the texts the held frame drew, white on the
# status line, the HUD unveiled). The HUD names the member the game marks selected as
# "First name, years", that member's seeded name and years, drawn in the HUD's blue; the
# game holds the family's 321 coins, which the HUD draws ("321", black). A click on the
# family at the front door selects its second member (slot 1), whom the HUD names then.
# Closing the window saves the family's slot: the seeded file becomes its backup, and the
# new file holds the family Ashdown with the coins the game had last, read through the
# game's loader and at its place in the family record.
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}"
seeder="${KIV_SEEDER:-$(dirname "$E2E_GAME")/tests/kiv_seed_family}"
# Villagers that choose nothing by themselves put no words of their own (a chair they
# cannot find) over the welcome line.
e2e_seed --name Ashdown --balance 321 --members 2 --idle
slot="$XDG_DATA_HOME/KIV/kinhaven2/Kinhaven 21.kiv"
[ -f "$slot" ] || e2e_fail "the seeding program wrote no slot file"
"$seeder" --read "$slot" >"$E2E_TMP/seeded.txt" 2>&1 || e2e_fail "cannot read the seeded family back"
# The HUD's form of each member: "member SLOT alive YEARS FIRSTNAME" -> "FIRSTNAME, YEARS".
members="$(awk '$1 == "member" && $3 == "alive" { printf "|%s, %s", $5, $4 } END { print "|" }' "$E2E_TMP/seeded.txt")"
# hud_form SLOT: the HUD's form of the seeded member in that household slot.
hud_form() { awk -v s="$1" '$1 == "member" && $2 == s { printf "%s, %s", $5, $4 }' "$E2E_TMP/seeded.txt"; }
# selected_slot: the household slot the account marks selected ("SLOT*:X,Y").
selected_slot() { tr ' ' '\n' <<<"$(e2e_account villagers)" | sed -n 's/^\([0-9]*\)\*:.*/\1/p'; }
[ "$members" != "|" ] || e2e_fail "the seeded family has nobody at home: $(cat "$E2E_TMP/seeded.txt")"
e2e_start_xvfb
e2e_start_game
e2e_wait_window 60

cp "$slot" "$E2E_TMP/seeded.kiv"
backup="$XDG_DATA_HOME/KIV/kinhaven2/Kinhaven 221.kiv"
# The welcome line shows for the visit's first five seconds of the clock, which a loaded
# machine spends mostly on the house's first frames: the account is watched closely for
# it, and the game is held still (SIGSTOP) while the screen is taken, so that the frame
# the account names stays on the screen however slowly the screenshot comes.
e2e_wait_menu 60
e2e_click "$E2E_PLAY_X" "$E2E_PLAY_Y"
welcome="Welcome to Kinhaven 2."
E2E_POLL=0.05 e2e_wait_account "the welcome line in the HUD's status line" 30 statusline "$welcome"
kill -STOP "$E2E_GAME_PID"
if ! e2e_account_is statusline "$welcome"; then
    kill -CONT "$E2E_GAME_PID"
    e2e_fail "the welcome line went before the game could be held still: $E2E_SEEN"
fi
shot="$(e2e_screenshot welcome)" || { kill -CONT "$E2E_GAME_PID"; e2e_fail "screenshot failed"; }
drew_welcome=1
e2e_drawn_has "$welcome" || drew_welcome=0
kill -CONT "$E2E_GAME_PID"
[ "$drew_welcome" = 1 ] || e2e_fail "the frame with the welcome line in the account did not draw it: $E2E_SEEN"
white="$(e2e_count_colour "$shot" 300 633 450 26 FFFFFF)"
[ "$white" -gt 30 ] && e2e_hud_shown "$shot" || e2e_fail "the welcome line is not drawn on the status line ($white white pixels)"
# The HUD names the member the account marks selected, as "First name, years".
member_named() {
    hud_name="$(e2e_account name)"
    selected="$(selected_slot)"
    E2E_SEEN="the HUD names '$hud_name', the selected slot is '$selected', the members are $members"
    [ -n "$selected" ] && [ -n "$hud_name" ] && [ "$hud_name" = "$(hud_form "$selected")" ]
}
e2e_wait_for "the HUD to name the selected member of the family with its years" 10 member_named
e2e_account_is coins 321.00 || e2e_fail "the house shows other coins than the family's: $E2E_SEEN"
# hud_complete FILE: the HUD draws the villager's name and the coins.
hud_complete() {
    local blue black
    blue="$(e2e_count_colour "$1" 55 664 200 24 054C80)"
    black="$(e2e_count_colour "$1" 900 726 115 28 000000)"
    E2E_SEEN="$blue pixels of the name's blue, $black of the coins' black"
    [ "$blue" -gt 20 ] && [ "$black" -gt 10 ]
}
e2e_wait_shot "the HUD with name and coins" 20 hud_complete
e2e_wait_drawn "the HUD to draw the family's 321 coins" 10 321
# The members stand together at the front door, their feet at window (690, 463): a click
# there selects the one drawn in front, the last member, which the HUD then names.
e2e_click 690 440
second_named() { member_named && [ "$selected" = 1 ]; }
e2e_wait_for "the HUD to name the member the click selected (slot 1)" 10 second_named
e2e_log "the click selected slot 1, whom the HUD names '$hud_name'"

e2e_close_window
e2e_wait_exit 10
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"
# A save keeps the file it replaces as the slot's backup: the seeded family.
cmp -s "$backup" "$E2E_TMP/seeded.kiv" || e2e_fail "the family's slot was not saved at exit (no backup of the seeded file)"
"$seeder" --read "$slot" >"$E2E_TMP/saved.txt" 2>&1 || e2e_fail "the saved family does not load: $(cat "$E2E_TMP/saved.txt")"
[ "$(grep '^family ' "$E2E_TMP/saved.txt")" = "family Ashdown" ] || e2e_fail "the saved family: $(head -n 1 "$E2E_TMP/saved.txt")"
# The clock ran during the visit: the save holds the coins of the game's last frame.
saved="$(sed -n 's/^balance //p' "$E2E_TMP/saved.txt")"
[ "$saved" = "$(e2e_account coins)" ] || e2e_fail "the saved balance $saved is not the $(e2e_account coins) the game last had"
record="$(e2e_record_f32 "$slot" "$E2E_REC_BANK")"
[ "$record" = "$saved" ] || e2e_fail "the saved record's balance $record is not the $saved the game last had"
e2e_log "ok: house with HUD name '$hud_name', 321 coins and the welcome line; slot saved at exit"
