# Sourced by test.sh and fuzz.sh: the leak checker's options for sanitizer builds, set before the
# build because the data builder runs under the sanitizers while the build writes the player data.
top=${top:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
export LSAN_OPTIONS="suppressions=$top/scripts/lsan-suppressions.txt print_suppressions=0 ${LSAN_OPTIONS:-}"
