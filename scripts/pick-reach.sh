#!/usr/bin/env bash
# How far villager figures reach past the box a press on them is tested against: draws
# every body pose of both sexes, every look and head direction, children of every age,
# grown-ups and elders with the game's own drawing, and prints per pose how far the body
# and the head reach past each side of the box (tests/measure/pick_reach.cpp says how).
#
#   scripts/pick-reach.sh [BUILD FOLDER] [CROP FOLDER]
#
# BUILD FOLDER is a configured build with the tests on (default build/test); the tool and
# the game data it draws from are built there first. With CROP FOLDER, a strip of five
# figures per pose, each with its box outlined, is written there as PNG, three times its
# size.
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/test}"
crops="${2:-}"
cmake --build "$build" -j "${PICK_REACH_JOBS:-3}" --target kiv_pick_reach >/dev/null
tool="$build/tests/kiv_pick_reach"
if [ -z "$crops" ]; then
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$tool"
    exit 0
fi
command -v convert >/dev/null 2>&1 || { echo "pick-reach.sh: missing tool: convert" >&2; exit 2; }
mkdir -p "$crops"
bmps="$(mktemp -d)"
trap 'rm -rf "$bmps"' EXIT
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$tool" "$bmps"
for f in "$bmps"/*.bmp; do
    convert "$f" -scale 300% "$crops/$(basename "${f%.bmp}").png"
done
