#!/usr/bin/env bash
# The one list of Debian packages the project builds, tests and runs with.
# Installs only what is missing; safe to run again.
set -euo pipefail

packages=(
  # compiler tools
  build-essential g++ cmake ninja-build ccache pkg-config clang libclang-rt-14-dev
  # the linker (links in a fifth of the default's time)
  lld
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # the animation name hash's test oracle (zlib's crc32)
  zlib1g-dev
  # the more-games page's zip package
  libminizip-dev
  # libraries
  uuid-dev libsparsehash-dev libsimde-dev lzma-dev libcurl4-openssl-dev libssl-dev
  # JSON of network answers
  nlohmann-json3-dev
  # XML of the game's save file
  libpugixml-dev
  # polygon tessellator (shared library only; Platform/Tessellator declares its entry points)
  libtess2-tulip-5.4
  # 2D rigid-body physics
  libbox2d-dev
  # windows, events, game controllers and GL contexts: SDL2, EGL/GLES on Mesa (llvmpipe), PNG frames
  libsdl2-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libpng-dev
  # system fonts (fontconfig, FreeType, DejaVu)
  libfontconfig-dev libfreetype-dev fonts-dejavu-core
  # the language fonts the data builder draws: Korean, Cyrillic and Turkish, Japanese, Thai, Chinese
  fonts-nanum fonts-vlgothic fonts-mplus fonts-thai-tlwg fonts-arphic-uming
  # audio decoding: sampled formats and MPEG (libsndfile), tracker modules (libopenmpt)
  libsndfile1-dev libopenmpt-dev
  # 3D physics (Platform/Physics3D)
  libbullet-dev
  # image coding
  libjpeg62-turbo-dev
  # the data builder's SVG rasteriser (the art under Content/ is drawn at build time)
  librsvg2-dev
  # the windowed tests' X server, its window capture and the client that closes windows
  xvfb x11-apps libx11-dev
  # the architecture picture of docs/ (the architecture-graph target; not needed to build or test)
  graphviz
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
