#!/usr/bin/env bash
# Install dependencies, build, run every test through ctest (each test binary whole,
# shuffled and twice; see tests/CMakeLists.txt).
#   ./test.sh             the plain suite (and the fuzz corpus replays)
#   ./test.sh --sanitize  the same suite built with AddressSanitizer and UBSan
#   ./test.sh --sanitize thread   the same suite built with ThreadSanitizer
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
cd "$top"
scripts/install-deps.sh
source scripts/sanitizer-env.sh

dir=build
# run.sh configures build/ without tests and benchmarks: the options stick, so name them.
opts=(-DORVEX_BUILD_TESTS=ON -DORVEX_BUILD_BENCH=ON)
if [ "${1:-}" = "--sanitize" ]; then
  shift
  if [ "${1:-}" = "thread" ]; then
    shift
    dir=build-tsan
    opts=(-DORVEX_SANITIZE=thread -DORVEX_BUILD_TESTS=ON -DORVEX_BUILD_BENCH=OFF)
    # Tests ask for impossible sizes and expect a refusal, not an abort; a report fails the run.
    export TSAN_OPTIONS="allocator_may_return_null=1 second_deadlock_stack=1 exitcode=66 suppressions=$top/scripts/tsan-suppressions.txt ${TSAN_OPTIONS:-}"
  else
    dir=build-sanitize
    opts=(-DORVEX_SANITIZE=address,undefined -DORVEX_BUILD_TESTS=ON -DORVEX_BUILD_BENCH=OFF)
  fi
fi

scripts/build.sh "$dir" "${opts[@]}"
jobs=$(nproc)
status=0
ctest --test-dir "$dir" --output-on-failure -j "$jobs" "$@" || status=$?
if [ "$status" -ne 0 ]; then
  # Parallel output buries the failing cases; name them again at the end, with their messages.
  scripts/failed-cases.sh "$dir/Testing/Temporary/LastTest.log" || true
fi
exit "$status"
