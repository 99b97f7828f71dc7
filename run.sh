#!/usr/bin/env bash
# Install dependencies, build and run the player on the data folder the build writes.
# Without arguments and with a display it plays the game in a window until the window is
# closed (./run.sh -frames 600 -screenshot build/last-frame.png renders 600 frames and writes
# the last). Without a display it replays the shipped
# chapter play-through headless at 512 x 384 and 60 frames a second on a fresh persistent folder, writes
# every 30th frame and the last as PNG and the player's log into build/playthrough/ (replaced at each
# run; it prints the path), prints each level's time and cups, and exits 0 once chapter 1's level 10 and, chapter 2
# unlocked, its level 1 show FINISH, else 1. Any arguments go to the player
# instead (OrvexPlayer [-batchmode] [-frames N] [-screenshot file] [-input file] [-record file]
# [-seed N] [-size WxH] [-pictures folder] [-audiowav file] [data folder]; -help lists them).
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
cd "$top"
scripts/install-deps.sh
scripts/build.sh build -DORVEX_BUILD_TESTS=OFF -DORVEX_BUILD_BENCH=OFF
player=build/Classes/OrvexPlayer
if [ $# -gt 0 ]; then
  exec "$player" "$@"
fi
if [ -n "${DISPLAY:-}" ]; then
  exec "$player"
fi

playthrough=build/Classes/Data/Playthroughs/chapter1.txt
# The chapter's levels and menus take well under this; a replay that strays ends here.
frame_cap=40000
out="$top/build/playthrough"
root="$out/persistent"
rm -rf "$out"
mkdir -p "$root"
echo "Replaying $playthrough headless; frames go to $out"
status=0
ORVEX_APP_ROOT="$root" "$player" -size 512x384 -frames "$frame_cap" -input "$playthrough" -pictures "$out" \
  >"$out/player.log" 2>&1 || status=$?
# Each level's result, as the game logged it.
grep -E '^Level [0-9]+-[0-9]+: ' "$out/player.log" || true
echo "Frames written to $out ($(ls "$out" | grep -c '\.png$') PNG files); the player's log is $out/player.log"
if [ "$status" -ne 0 ]; then
  echo "The player ended with exit code $status"
  tail -n 20 "$out/player.log"
  exit 1
fi
if grep -qE '^Level 1-10: FINISH' "$out/player.log" && grep -qE '^Level 2-1: FINISH' "$out/player.log"; then
  echo "Chapter 1 and chapter 2's first level finished: the play-through passed"
  exit 0
fi
echo "Level 1-10's or level 2-1's FINISH never showed"
exit 1
