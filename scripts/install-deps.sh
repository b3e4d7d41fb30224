#!/usr/bin/env bash
# Installs the Debian packages the game, its tests and its tools need, skipping what is present.
set -euo pipefail

PACKAGES=(
  libsdl1.2-dev libsdl-image1.2-dev libsdl-mixer1.2-dev zlib1g-dev libminizip-dev
  libcurl4-openssl-dev libx11-dev libfreetype-dev fonts-dejavu-core libgtest-dev libgmock-dev
  libbenchmark-dev xvfb xauth xdotool x11-utils imagemagick cmake ninja-build clang
  libclang-rt-14-dev g++ pkg-config libxtst-dev libpng-dev libjpeg62-turbo-dev libjpeg-dev libvorbis-dev
  desktop-file-utils appstream
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -q
"${SUDO[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
