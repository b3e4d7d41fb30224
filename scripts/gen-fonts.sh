#!/usr/bin/env bash
# Regenerates the four bitmap font images (data/images/Segoe*.png) and their glyph tables
# (services/theGameFontGlyphs.h/.cpp) from DejaVu Sans. Needs libfreetype-dev, zlib1g-dev,
# fonts-dejavu-core, g++ and pkg-config. The game build never runs this; commit what it writes.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
font_dir="${DEJAVU_FONT_DIR:-/usr/share/fonts/truetype/dejavu}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# shellcheck disable=SC2046  # pkg-config prints several words on purpose
g++ -std=c++20 -O2 -Wall -Wextra -o "$work/fontgen" "$root/scripts/fontgen/fontgen.cpp" \
    $(pkg-config --cflags --libs freetype2) -lz
mkdir -p "$root/data/images" "$root/services"
"$work/fontgen" "$font_dir" "$root"
