#!/usr/bin/env bash
# Build the libFuzzer targets with clang and run one.
#   scripts/fuzz.sh <name> [seconds]   runs fuzz_<name> over corpus/<name>, new finds kept in build-fuzz/found/<name>
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
name=$1; seconds=${2:-60}
source "$top/scripts/sanitizer-env.sh"
CC=clang CXX=clang++ "$top/scripts/build.sh" "$top/build-fuzz" \
  -DORVEX_FUZZ=ON -DORVEX_SANITIZE=address,undefined -DORVEX_BUILD_TESTS=OFF -DORVEX_BUILD_BENCH=OFF
mkdir -p "$top/build-fuzz/found/$name"
"$top/build-fuzz/tests/fuzz/fuzz_$name" -max_total_time="$seconds" \
  -artifact_prefix="$top/build-fuzz/found/$name/" \
  "$top/build-fuzz/found/$name" "$top/tests/fuzz/corpus/$name"
