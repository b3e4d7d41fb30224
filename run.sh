#!/usr/bin/env bash
# Installs what is missing, builds the game in Release and starts it.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

# --help and --version are answered without a window.
needs_display=true
for arg in "$@"; do
  case "$arg" in --help | --version) needs_display=false ;; esac
done
if [ "$needs_display" = true ] && [ -z "${DISPLAY:-}" ]; then
  echo "Kinhaven 2 needs a graphical display (X11), and DISPLAY is not set." >&2
  exit 1
fi

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
# The build's progress goes to standard error: standard output is the game's own.
cmake --build build/release -j "$(nproc)" >&2
exec build/release/kinhaven2 "$@"
