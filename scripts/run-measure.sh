#!/usr/bin/env bash
# Builds one of the test build's measuring tools and runs it headless. With a crop folder,
# the tool writes its crops as BMP into a scratch folder and they are kept as PNG, three
# times their size, so that a figure's few pixels can be read by eye.
#
#   scripts/run-measure.sh TARGET JOBS [BUILD FOLDER] [CROP FOLDER]
#
# TARGET is the tool's CMake target, which lands in BUILD FOLDER/tests (default
# build/test, a configured build with the tests on).
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
target="$1"
jobs="$2"
build="${3:-$root/build/test}"
crops="${4:-}"
cmake --build "$build" -j "$jobs" --target "$target" >/dev/null
tool="$build/tests/$target"
if [ -z "$crops" ]; then
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$tool"
    exit 0
fi
command -v convert >/dev/null 2>&1 || { echo "$target: missing tool: convert" >&2; exit 2; }
mkdir -p "$crops"
# The scratch folder lies in the crop folder, so that each PNG is made there under a fresh
# name and renamed into place: nothing already standing at a crop's name is written through.
bmps="$(mktemp -d "$crops/.crops.XXXXXX")"
trap 'rm -rf "$bmps"' EXIT
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$tool" "$bmps"
for f in "$bmps"/*.bmp; do
    png="$(basename "${f%.bmp}").png"
    convert "$f" -scale 300% "$bmps/$png"
    mv -fT "$bmps/$png" "$crops/$png"
done
