#!/usr/bin/env bash
# How well villagers read in the yard at night: draws grown-ups of ten looks in four facings
# on the lawn by day and at night with the game's own drawing, and counts the 6 x 6 boxes of
# each figure whose brightness hardly varies (tests/measure/night_figures.cpp says how).
#
#   scripts/night-figures.sh [BUILD FOLDER] [CROP FOLDER]
#
# BUILD FOLDER is a configured build with the tests on (default build/test); the tool and
# the game data it draws from are built there first. With CROP FOLDER, the day and night
# crops of every figure and the night crop with its flat boxes marked are written there as
# PNG, three times their size.
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/test}"
crops="${2:-}"
cmake --build "$build" -j "${NIGHT_FIGURES_JOBS:-3}" --target kiv_night_figures >/dev/null
tool="$build/tests/kiv_night_figures"
if [ -z "$crops" ]; then
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$tool"
    exit 0
fi
command -v convert >/dev/null 2>&1 || { echo "night-figures.sh: missing tool: convert" >&2; exit 2; }
mkdir -p "$crops"
bmps="$(mktemp -d)"
trap 'rm -rf "$bmps"' EXIT
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$tool" "$bmps"
for f in "$bmps"/*.bmp; do
    convert "$f" -scale 300% "$crops/$(basename "${f%.bmp}").png"
done
