#!/usr/bin/env bash
# `cmake --install` of the game's build folder, staged with DESTDIR under a temporary
# prefix, lays out a Linux game: the program in bin/, every data file of the build under
# share/kinhaven2/, the desktop entry, the icon at each theme size, the AppStream metainfo
# and the README; the desktop's own validators pass the entry and the metainfo. The
# installed program, started from there, finds its data under share/ (its log names that
# folder and no data file it could not find, read, load or open), runs past the loading
# screen to the menu under the window class its menu entry names, and exits with 0 when
# its window is closed.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/art-lib.sh"
e2e_init "${1:-}"

build="$(dirname "$E2E_GAME")"
id=org.kinhaven.kinhaven2
prefix=/opt/kinhaven-e2e
stage="$E2E_TMP/stage"
DESTDIR="$stage" cmake --install "$build" --prefix "$prefix" >"$E2E_TMP/install.log" 2>&1 ||
    e2e_fail "cmake --install failed: $(tail -n 5 "$E2E_TMP/install.log")"
root="$stage$prefix"
e2e_log "installed $(find "$root" -type f | wc -l) files under $prefix"

for file in bin/kinhaven2 "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
    share/doc/kinhaven2/README.md; do
    [ -s "$root/$file" ] || e2e_fail "the install has no $file"
done
[ -x "$root/bin/kinhaven2" ] || e2e_fail "the installed game is not executable"
for size in 16 24 32 48 64 128 256; do
    icon="$root/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x${size}" ] ||
        e2e_fail "no ${size}x${size} icon at ${icon#"$stage"}"
done
# Every data file the build made is installed, and nothing else lies beside them.
(cd "$build" && find images sounds assets -type f ! -name '*.tmp' | sort) >"$E2E_TMP/built.txt"
(cd "$root/share/kinhaven2" && find . -type f | sed 's|^\./||' | sort) >"$E2E_TMP/installed.txt"
[ -s "$E2E_TMP/built.txt" ] || e2e_fail "the build folder has no data files"
if ! cmp -s "$E2E_TMP/built.txt" "$E2E_TMP/installed.txt"; then
    diff "$E2E_TMP/built.txt" "$E2E_TMP/installed.txt" | head -n 10 >&2
    e2e_fail "share/kinhaven2 does not hold the build's data files"
fi

desktop-file-validate "$root/share/applications/$id.desktop" >"$E2E_TMP/validate.txt" 2>&1 ||
    e2e_fail "desktop-file-validate: $(head -n 5 "$E2E_TMP/validate.txt")"
[ ! -s "$E2E_TMP/validate.txt" ] || e2e_fail "desktop-file-validate: $(head -n 5 "$E2E_TMP/validate.txt")"
appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml" >"$E2E_TMP/validate.txt" 2>&1 ||
    e2e_fail "appstreamcli validate: $(head -n 5 "$E2E_TMP/validate.txt")"
grep -qx "Icon=$id" "$root/share/applications/$id.desktop" || e2e_fail "the desktop entry names another icon"

# The installed program, with nothing of the build folder beside it.
E2E_GAME="$root/bin/kinhaven2"
e2e_start_xvfb
e2e_start_game
e2e_wait_window 60
e2e_wait_screen "the menu past the loading screen" 40 theMenuScene
e2e_wait_menu 20
class="$(xprop -id "$E2E_WINDOW" WM_CLASS 2>/dev/null)"
wmclass="$(sed -n 's/^StartupWMClass=//p' "$root/share/applications/$id.desktop")"
[[ "$class" == *"\"$wmclass\""* ]] || e2e_fail "the window's class is $class, the menu entry names $wmclass"

e2e_close_window
e2e_wait_exit 5
[ "$E2E_GAME_RC" -eq 0 ] || e2e_fail "the installed game exited with $E2E_GAME_RC after the window was closed"
e2e_log_has "Game data is read from $root/bin/../share/kinhaven2/" ||
    e2e_fail "the log does not say the data was read from $prefix/share/kinhaven2: $(grep -F 'Game data' "$(e2e_kivlog)")"
e2e_expect_no_log_line "not found" "could not be read" "could not be loaded" "could not be opened"
e2e_log "ok: installed under $prefix, validated, and the installed game found its data under share/ and ended cleanly"
