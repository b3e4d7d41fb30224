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
exec "$(dirname "$0")/run-measure.sh" kiv_night_figures "${NIGHT_FIGURES_JOBS:-3}" "$@"
