#!/usr/bin/env bash
# The one list of Debian packages the project builds, tests and runs with.
# Installs only what is missing; safe to run again.
set -euo pipefail

packages=(
  # compiler tools
  build-essential g++ cmake ninja-build ccache pkg-config clang libclang-rt-14-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # libraries
  uuid-dev libsparsehash-dev libsimde-dev lzma-dev libcurl4-openssl-dev libssl-dev
  # polygon tessellator (shared library only; Platform/Tessellator declares its entry points)
  libtess2-tulip-5.4
  # game controllers (SDL2's game-controller API) and system fonts (fontconfig, FreeType, DejaVu)
  libsdl2-dev libfontconfig-dev libfreetype-dev fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
if ! $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"; then
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
