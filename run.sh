#!/usr/bin/env bash
# Install dependencies, build and run the player.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
cd "$top"
tools/install-deps.sh
tools/build.sh build -DORVEX_BUILD_TESTS=OFF -DORVEX_BUILD_BENCH=OFF
exec build/Classes/OrvexPlayer "$@"
