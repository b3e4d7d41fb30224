#!/usr/bin/env bash
# Installs what is missing, builds the game in Release and starts it.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

if [ -z "${DISPLAY:-}" ]; then
  echo "Kinhaven 2 needs a graphical display (X11), and DISPLAY is not set." >&2
  exit 1
fi

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$(nproc)"
exec build/release/kinhaven2 "$@"
