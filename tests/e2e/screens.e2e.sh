#!/usr/bin/env bash
# The tour of every screen and dialog (scripts/screens.sh) as a smoke check: every screen
# is reached, the one the game's own account names in front after the step that brings
# it (the store after S, the collection after C, ...), and none of them is blank: one
# colour, or nearly so, over the whole window, or one colour over nine tenths of it (a
# page that lost its pictures and shows a button or two on black).
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
shots="$E2E_TMP/shots"

# The tour makes its own displays and user folders; its log goes to the check's output.
if ! KIV_CONTACT_SHEET=0 "$root/scripts/screens.sh" "$E2E_GAME" "$shots"; then
    cp "$shots"/*.png "$E2E_TMP/" 2>/dev/null  # kept as evidence, the failed tours' windows too
    e2e_fail "the tour did not reach every screen (see above)"
fi

count=0
blank=""
for shot in "$shots"/[0-9][0-9]-*.png; do
    [ -e "$shot" ] || continue
    count=$((count + 1))
    # The grey level's spread over the window, 0..1: a screen that shows anything at all
    # (a picture, a dialog, a line of text on black) spreads well above 0.02.
    spread="$(convert "$shot" -colorspace Gray -format '%[fx:standard_deviation]' info: 2>/dev/null)"
    # The share of the window its commonest colour covers, per mille: the pages of the
    # tour come to 644 at most (the family tree's tip), a page of black with its Done
    # button to 991.
    commonest="$(convert "$shot" -format %c histogram:info:- 2>/dev/null |
        awk -v all="$(identify -format '%[fx:w*h]' "$shot" 2>/dev/null)" '$1 + 0 > top { top = $1 + 0 }
            END { print (all > 0 ? int(top * 1000 / all) : 1000) }')"
    if awk -v s="${spread:-0}" -v c="${commonest:-1000}" 'BEGIN { exit !(s < 0.02 || c >= 900) }'; then
        blank="$blank $(basename "$shot" .png) (spread $spread, commonest colour ${commonest} per mille)"
    fi
done
[ "$count" -gt 0 ] || e2e_fail "the tour wrote no screenshot"
[ -z "$blank" ] || e2e_fail "blank screens:$blank"
e2e_log "ok: $count screens reached, none blank"
