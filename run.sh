#!/usr/bin/env bash
# Install dependencies, build and run the player on the data folder the build writes.
# Without arguments it runs 600 frames without graphics; any arguments go to the player
# instead (OrvexPlayer [-batchmode] [-frames N] [-input file] [data folder]).
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
cd "$top"
tools/install-deps.sh
tools/build.sh build -DORVEX_BUILD_TESTS=OFF -DORVEX_BUILD_BENCH=OFF
if [ $# -eq 0 ]; then
  set -- -batchmode -frames 600
fi
exec build/Classes/OrvexPlayer "$@"
