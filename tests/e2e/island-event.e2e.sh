#!/usr/bin/env bash
# An island event in a real window, by each of its two routes in turn. A running family
# of one man whose next event is already due enters its house; the game is told which
# route the due event takes (KIV_EVENT_ROUTE), where it would otherwise draw it, two in
# three by mail. To the house: the house event dialog (its slate inside) comes up over
# the house at once, and no mail indicator. By mail: the mail indicator's envelope shows
# at the top right, and no dialog until the man, carried onto the computer while the
# status line reads exactly "He sees the computer." (his saved record's gender), is let
# go there: then the mail dialog (its letter paper) comes up. Escape and Return leave
# either dialog in front. Its buttons are clicked through (an answer when it offers two,
# then OK), the house shows again with nothing over it, no second island event comes in
# two seconds, and after a mail event no envelope shows for those two seconds; the family
# saved at exit counts exactly one more event towards "An eventful week" (achievement 4,
# read back through the game's loader). Each route logs "path: mail" or "path: house" as
# it begins; E2E_PATH, when it names one of them, takes that route alone (the planted
# faults' runs, scripts/e2e-mutants.sh). What an event's dialog says and pays:
# IslandEventDialog.TextsNameTheVillagersAndShowTheAwardOfTheResults and
# IslandEvents.AwardsAreDrawnForTheTextAndPaidOrChargedOnOk.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/copy-lib.sh"
source "$(dirname "$0")/desk-lib.sh"
e2e_init "${1:-}"

e2e_desk_game

# The seeding program lies beside the original executable; it also reads families back.
seeder="$KIV_SEEDER"
userdir="$XDG_DATA_HOME/KIV/kinhaven2"
family="$userdir/Kinhaven 21.kiv"
# read_back NAME: achievement 4's progress in the family file, as the game loads it,
# into $progress.
read_back() {
    "$seeder" --read "$family" >"$E2E_TMP/$1.txt" 2>&1 || e2e_fail "the family file does not load: $(cat "$E2E_TMP/$1.txt")"
    progress="$(sed -n 's/^achievement4 //p' "$E2E_TMP/$1.txt")"
    [ -n "$progress" ] || e2e_fail "no progress of achievement 4 in the family file"
}

# ---- what the screen shows ------------------------------------------------------------
# The dialog's inside: deep slate for a house event, letter paper for a mail event.
house_pixels() { e2e_area_count "$1" 256 0 512 768 "$(e2e_dialog_inside)"; }
mail_pixels() { e2e_area_count "$1" 256 0 512 768 "$(e2e_letter_inside)"; }
# dialog_kind FILE: house, mail, or nothing when no dialog is up (a good part of the
# middle of the screen is a dialog's inside).
dialog_kind() {
    if [ "$(house_pixels "$1")" -gt 20000 ]; then echo house
    elif [ "$(mail_pixels "$1")" -gt 20000 ]; then echo mail
    fi
}
# event_came FILE: a dialog of either kind in front, or the mail indicator; its kind (house,
# mail, indicator) in $kind.
event_came() {
    kind=""
    if e2e_top_is CIslandEventDialog; then kind="$(dialog_kind "$1")"; [ -n "$kind" ] && return 0; fi
    if [ "$(e2e_mail_indicator_pixels "$1")" -gt 20 ]; then kind=indicator; return 0; fi
    E2E_SEEN="no event dialog (in front: $(e2e_top)), no mail indicator"
    return 1
}
mail_came() {
    e2e_top_is CIslandEventDialog || return 1
    kind="$(dialog_kind "$1")"
    E2E_SEEN="a ${kind:-nothing} dialog"
    [ "$kind" = mail ]
}
# bottom_of FILE HEX: the lowest window row of column 300 (inside the dialog, beside its
# buttons) with the dialog's inside colour.
bottom_of() {
    read -r wx wy <<<"$(e2e_window_origin)"
    convert "$1" -crop "1x768+$((wx + 300))+$wy" +repage txt:- 2>/dev/null |
        grep -i "#$2" | sed -n 's/^0,\([0-9]*\):.*/\1/p' | tail -n 1
}
# click_at Y: clicks the middle column at Y once the dialog is ready for it: "gone" when
# the dialog ends (it fades out), "changed" when it shows something else (an answer's OK
# in place of the answers), "nothing" when the click met no button. The game has drawn
# what the click did by the time it has taken the click.
click_at() {
    e2e_move 512 "$1"  # a button under the pointer shows it before the click
    e2e_shot click-before
    e2e_click 512 "$1"
    e2e_top_is CIslandEventDialog || { echo gone; return; }
    e2e_shot clicked
    if [ "$(e2e_changed_pixels "$E2E_TMP/click-before.png" "$E2E_TMP/clicked.png" 256 100 512 568)" -gt 300 ]; then
        echo changed
    else
        echo nothing
    fi
}
no_dialog() {
    E2E_SEEN="a $(dialog_kind "$1") dialog"
    [ -z "$(dialog_kind "$1")" ]
}
# A second island event must not follow; the rest of the game goes on (a villager's
# promotion may come up over the house meanwhile).
no_island_event() {
    local scenes
    scenes="$(e2e_account scenes)"
    E2E_SEEN="scenes: $scenes"
    [[ "$scenes" != *CIslandEventDialog* ]]
}

# member_feet SLOT: fx fy, where the account puts the feet of the member in SLOT.
member_feet() {
    read -r fx fy <<<"$(tr ' ' '\n' <<<"$(e2e_account villagers)" | sed -n "s/^$1\\*\\{0,1\\}:\\([0-9-]*\\),\\([0-9-]*\\)$/\\1 \\2/p")"
    [ -n "$fy" ] || e2e_fail "no member $1 in the view: $(e2e_account villagers)"
}
sees_computer() {
    local line
    line="$(e2e_account statusline)"
    E2E_SEEN="the status line says '$line', the villagers stand at $(e2e_account villagers)"
    [ "$line" = "$pronoun sees the computer." ]
}
# no_envelope FILE: true when the mail indicator's envelope does not show.
no_envelope() {
    local n
    n="$(e2e_mail_indicator_pixels "$1")"
    E2E_SEEN="$n pixels of the mail indicator"
    [ "$n" -le 20 ]
}

# run_route ROUTE: a freshly seeded family whose due event takes ROUTE (mail or house),
# from the menu to the save at exit.
run_route() {
    local route="$1" before after foot gone inside y
    e2e_log "path: $route"
    rm -f "$userdir"/*.kiv
    # Every tip read: the first visit's tip would lie over the mail indicator.
    e2e_seed --name Eventby --members 1 --event-due --idle --tips-read
    read_back "$route-seeded"
    before="$progress"
    # The carried man's gender, as his saved record holds it: the hint speaks of him by it.
    pronoun="$(e2e_pronoun "$(e2e_record_villager "$family" 0 gender)")"
    [ "$pronoun" = He ] || e2e_fail "the seeded member is not saved as a man (the hint would say '$pronoun')"

    KIV_EVENT_ROUTE="$route" e2e_start_game
    e2e_wait_window 60
    e2e_enter_house

    # ---- the event comes: a house dialog, or the mail indicator --------------------------
    e2e_wait_shot "an event dialog or the mail indicator" 30 event_came
    e2e_log "the $route event came as: $kind"
    case "$route:$kind" in
        house:house | mail:indicator) ;;
        mail:mail) e2e_fail "the mail event's dialog came before anybody read the mail at the computer" ;;
        *) e2e_fail "the event meant for the $route came as: $kind" ;;
    esac

    if [ "$route" = mail ]; then
        # The villager, pressed where the account puts it (its middle some 36 pixels above
        # its feet, near the front door at window (690, 463)), is carried onto the desk,
        # which begins 40 pixels right of the door, and let go once the status line says it
        # sees the computer. A press that takes it selects it; one that takes nobody leaves
        # the HUD naming nobody.
        member_feet 0
        e2e_press "$fx" $((fy - 36))
        [ -n "$(e2e_account name)" ] ||
            e2e_fail "the press at ($fx, $((fy - 36))) took nobody: the villager stands at $(e2e_account villagers), in front: $(e2e_account scenes)"
        for k in $(seq 1 10); do e2e_move $((fx + (850 - fx) * k / 10)) $((fy - 36)); done
        e2e_wait_for "the status line to say the carried villager sees the computer" 10 sees_computer
        e2e_release
        e2e_wait_shot "the mail dialog after carrying the villager onto the computer" 30 mail_came
    fi

    # ---- keys do nothing --------------------------------------------------------------
    for key in Escape Return; do
        e2e_key "$key"
        e2e_top_is CIslandEventDialog || e2e_fail "the $kind dialog gave way to the key $key ($E2E_SEEN)"
    done

    # ---- click through the dialog ---------------------------------------------------
    # The buttons are centred at the foot of the dialog: an answer's two wide buttons, OK
    # taking their place once one is chosen, or OK alone. Clicks climb the middle column
    # from the dialog's foot until it has gone; a click beside the buttons does nothing.
    inside="$(e2e_dialog_inside)"
    [ "$kind" = mail ] && inside="$(e2e_letter_inside)"
    e2e_shot dialog
    foot="$(bottom_of "$E2E_TMP/dialog.png" "$inside")"
    [ -n "$foot" ] || e2e_fail "the foot of the $kind dialog was not found"
    gone=""
    for y in $(seq $((foot - 4)) -8 $((foot - 160))); do
        case "$(click_at "$y")" in
            gone) gone="$y"; break ;;
            changed) e2e_log "an answer at y $y" ;;
        esac
    done
    [ -n "$gone" ] || e2e_fail "the $kind dialog stayed after its buttons were clicked"
    e2e_log "the $kind dialog (foot at y $foot) closed after a click at y $gone"

    # The house shows again, with nothing over it and no dialog drawn.
    e2e_wait_account "the house alone after the $route event" 10 scenes theMainScene
    e2e_wait_shot "the house drawn without the dialog" 10 no_dialog
    e2e_hold "the house without a second island event" 2 no_island_event
    # The mail read, its indicator has gone (looked for after the house shows again).
    [ "$route" = mail ] && e2e_hold "the house without the mail indicator once the mail was read" 2 no_envelope

    e2e_close_window
    e2e_wait_exit 15
    [ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "game exited with $E2E_GAME_RC"

    read_back "$route-saved"
    after="$progress"
    e2e_log "achievement 4's progress by the $route: $before before, $after after"
    [ "$after" = $((before + 1)) ] || e2e_fail "achievement 4's progress by the $route is $after, expected $((before + 1))"
}

e2e_start_xvfb
routes="mail house"
case "${E2E_PATH:-}" in mail | house) routes="$E2E_PATH" ;; esac
for route in $routes; do
    case "$route" in
        mail | house) run_route "$route" ;;
        *) e2e_fail "no such route: $route" ;;
    esac
done
e2e_log "ok: a due island event came by each route ($routes), took no key, was clicked through, and counted once in the saved family"
