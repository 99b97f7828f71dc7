#!/usr/bin/env bash
# Install dependencies, build, run every test through ctest (each test binary whole,
# shuffled and twice; see tests/CMakeLists.txt).
#   ./test.sh             the plain suite (and the fuzz corpus replays)
#   ./test.sh --sanitize  the same suite built with AddressSanitizer and UBSan
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
cd "$top"
tools/install-deps.sh

dir=build
opts=()
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-sanitize
  opts+=(-DORVEX_SANITIZE=address,undefined -DORVEX_BUILD_BENCH=OFF)
  shift
fi

tools/build.sh "$dir" "${opts[@]}"
jobs=$(nproc)
ctest --test-dir "$dir" --output-on-failure -j "$jobs" "$@"
