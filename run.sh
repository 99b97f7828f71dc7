#!/usr/bin/env bash
# Install dependencies, build and run the player on the data folder the build writes.
# Without arguments it renders 600 frames (in a window when a display is there, headless
# otherwise) and writes the last one to build/last-frame.png; any arguments go to the player
# instead (OrvexPlayer [-batchmode] [-frames N] [-screenshot file] [-input file] [data folder]).
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
cd "$top"
tools/install-deps.sh
tools/build.sh build -DORVEX_BUILD_TESTS=OFF -DORVEX_BUILD_BENCH=OFF
if [ $# -eq 0 ]; then
  set -- -frames 600 -screenshot "$top/build/last-frame.png"
fi
exec build/Classes/OrvexPlayer "$@"
