# Helpers of the end-to-end checks that look at the game's pictures. Source it after
# lib.sh and e2e_init.

# The world view: the window above the HUD.
E2E_VIEW_W=1024
E2E_VIEW_H=630
# The placeholder the game draws for a picture it cannot load is a magenta chequer.
E2E_PLACEHOLDER_HEX="FF00FF"

# e2e_kivlog: the path of the game's log of this run.
e2e_kivlog() { echo "$XDG_DATA_HOME/KIV/kinhaven2/kivLog.txt"; }

# e2e_expect_no_log_line PATTERN...: fails when the log holds a line with one of the
# (fixed-string) patterns, and shows the first of them.
e2e_expect_no_log_line() {
    local log pattern hits
    log="$(e2e_kivlog)"
    [ -f "$log" ] || e2e_fail "no kivLog.txt at $log"
    for pattern in "$@"; do
        hits="$(grep -cF -- "$pattern" "$log" || true)"
        if [ "$hits" -gt 0 ]; then
            e2e_log "kivLog.txt has $hits \"$pattern\" lines, the first:"
            grep -F -- "$pattern" "$log" | head -n 10 | sed 's/^/    /' >&2
            e2e_fail "\"$pattern\" in kivLog.txt"
        fi
    done
}

# e2e_region_hash FILE X Y W H: a checksum of the window rectangle's pixels.
e2e_region_hash() {
    read -r wx wy <<<"$(e2e_window_origin)"
    convert "$1" -crop "${4}x${5}+$((wx + $2))+$((wy + $3))" +repage rgb:- 2>/dev/null | md5sum | cut -d' ' -f1
}

# e2e_unique_colours FILE X Y W H: how many different colours the window rectangle has.
e2e_unique_colours() {
    read -r wx wy <<<"$(e2e_window_origin)"
    convert "$1" -crop "${4}x${5}+$((wx + $2))+$((wy + $3))" +repage -format %k info: 2>/dev/null
}

# e2e_largest_flat_area FILE X Y W H: how many pixels of the window rectangle share its
# most common colour.
e2e_largest_flat_area() {
    read -r wx wy <<<"$(e2e_window_origin)"
    convert "$1" -crop "${4}x${5}+$((wx + $2))+$((wy + $3))" +repage -format %c histogram:info:- 2>/dev/null \
        | awk '{ n = $1 + 0; if (n > m) m = n } END { print m + 0 }'
}

# e2e_expect_real_view FILE NAME: the world view is drawn from pictures (many colours)
# and shows no placeholder. A world tile that cannot be found is filled with one flat
# colour, which a photo-like tile never is: no colour may cover a tenth of the view.
e2e_expect_real_view() {
    local magenta colours flat
    magenta="$(e2e_count_colour "$1" 0 0 "$E2E_VIEW_W" "$E2E_VIEW_H" "$E2E_PLACEHOLDER_HEX")"
    [ "$magenta" -lt 20 ] || e2e_fail "$2: $magenta placeholder pixels in the view"
    colours="$(e2e_unique_colours "$1" 0 0 "$E2E_VIEW_W" "$E2E_VIEW_H")"
    [ "$colours" -gt 500 ] || e2e_fail "$2: the view has only $colours colours"
    flat="$(e2e_largest_flat_area "$1" 0 0 "$E2E_VIEW_W" "$E2E_VIEW_H")"
    [ "$flat" -lt $((E2E_VIEW_W * E2E_VIEW_H / 10)) ] || e2e_fail "$2: $flat pixels of one flat colour (a missing world tile?)"
}
