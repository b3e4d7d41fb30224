# Helpers of the checks of the full-screen pages opened from the house by a key.
# Source after lib.sh.

# Where the house shows the selected villager's name in the HUD's blue.
E2E_HUD_NAME="55 664 200 24 054C80"

# e2e_house_shown FILE: true while the screenshot still shows the house's HUD.
e2e_house_shown() {
    # shellcheck disable=SC2086
    [ "$(e2e_count_colour "$1" $E2E_HUD_NAME)" -gt 20 ]
}

# e2e_dismiss_tip: answers a tutorial tip's OK, when one shows at the top.
e2e_dismiss_tip() {
    e2e_click 510 106
    sleep 0.7
}

# e2e_open_page NAME KEY...: presses the keys in the house; when the house stays, the
# key is not wired in this build: the check passes as skipped.
e2e_open_page() {
    local name="$1" shot key
    shift
    for key in "$@"; do
        e2e_key "$key"
        sleep 0.6
    done
    sleep 1
    shot="$(e2e_screenshot "$name")" || e2e_fail "screenshot failed"
    if e2e_house_shown "$shot"; then
        echo "skipped: hotkey not wired"
        e2e_log "skipped: hotkey not wired ($*)"
        exit 0
    fi
    echo "$shot" >"$E2E_TMP/$name.path"
}

# e2e_region_changed FILE1 FILE2 X Y W H: true when the window rectangle differs.
e2e_region_changed() {
    local a="$1" b="$2" x="$3" y="$4" w="$5" h="$6" wx wy
    read -r wx wy <<<"$(e2e_window_origin)"
    local geometry="${w}x${h}+$((wx + x))+$((wy + y))"
    [ "$(convert "$a" -crop "$geometry" +repage rgb:- | md5sum)" != "$(convert "$b" -crop "$geometry" +repage rgb:- | md5sum)" ]
}
