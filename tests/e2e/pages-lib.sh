# Helpers of the checks of the full-screen pages opened from the house by a key.
# Source after lib.sh.

# Where the house shows the selected villager's name in the HUD's blue.
E2E_HUD_NAME="55 664 200 24 054C80"

# e2e_house_shown FILE: true while the screenshot shows the house's HUD with the selected
# villager's name.
e2e_house_shown() {
    local n
    # shellcheck disable=SC2086
    n="$(e2e_count_colour "$1" $E2E_HUD_NAME)"
    E2E_SEEN="$n pixels of the HUD's name"
    [ "$n" -gt 20 ] && e2e_hud_shown "$1"
}
e2e_house_gone() { ! e2e_house_shown "$1"; }

# e2e_open_page NAME KEY...: presses the keys in the house (the game takes them in order)
# and waits until the house has given way; the page's screenshot is kept as
# $E2E_TMP/NAME.png and its path in $E2E_TMP/NAME.path.
e2e_open_page() {
    local name="$1" key
    shift
    for key in "$@"; do e2e_key "$key"; done
    e2e_wait_shot "the house to give way to the page after the keys $*" 10 e2e_house_gone
    cp "$E2E_SHOT" "$E2E_TMP/$name.png"
    echo "$E2E_TMP/$name.png" >"$E2E_TMP/$name.path"
}

# e2e_region_changed FILE1 FILE2 X Y W H: true when the window rectangle differs.
e2e_region_changed() {
    local a="$1" b="$2" x="$3" y="$4" w="$5" h="$6" wx wy
    read -r wx wy <<<"$(e2e_window_origin)"
    local geometry="${w}x${h}+$((wx + x))+$((wy + y))"
    [ "$(convert "$a" -crop "$geometry" +repage rgb:- | md5sum)" != "$(convert "$b" -crop "$geometry" +repage rgb:- | md5sum)" ]
}
