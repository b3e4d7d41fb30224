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
exec "$(dirname "$0")/run-measure.sh" kiv_pick_reach "${PICK_REACH_JOBS:-3}" "$@"
