#!/usr/bin/env bash
# Records the chapters' play-throughs with the level bot, in the chain the tests replay them:
# chapter1.txt on a fresh persistent folder, then each chapterN.txt from a new launch on the
# folder the replays before it left. Chapter 1's own levels and the way to chapter 2 are
# played by hand (chapter1.txt up to its "scene Chapter_2_Level_1" line); the bot plays
# chapter 2's first level after them. Chapter N's menus are chapterN-menus.txt; the bot plays
# its ten levels after them. Each written file is replayed on the chain's folder before the
# next chapter starts, as the tests do.
#   scripts/record-playthroughs.sh [first chapter] [last chapter]   (default 1 10)
# Run after a build (build/); then rebuild, so that the player data ships the new files.
# PLAYER, BOT and DATA name other binaries and data (a copy keeps a long recording apart from
# rebuilds); SHOTS is the most shots a level may take (default 5); JOBS the trials at once.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
first=${1:-1}
last=${2:-10}
jobs=${JOBS:-$(nproc)}
player=${PLAYER:-build/Classes/OrvexPlayer}
bot=${BOT:-build/Tools/OrvexLevelBot}
data=${DATA:-build/Classes/Data}
shots=${SHOTS:-5}
sources=Content/Playthroughs
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
home="$work/home"
mkdir -p "$home"

replay() {
  env -u DISPLAY -u WAYLAND_DISPLAY ORVEX_APP_ROOT="$home" "$player" -batchmode -frames 60000 \
    -input "$1" "$data" >"$work/replay.log" 2>&1
  grep -E '^Level [0-9]+-[0-9]+: time' "$work/replay.log" || true
}

record() {
  local prefix=$1 play=$2 out=$3
  local saved="$work/home-before"
  rm -rf "$saved"
  cp -a "$home" "$saved"
  "$bot" -prefix "$prefix" -home "$saved" -play "$play" -out "$work/out.txt" -batchmode -jobs "$jobs" -shots "$shots" \
    -data "$data" -player "$player" -quiet
  mv "$work/out.txt" "$out"
}

for chapter in $(seq 1 "$last"); do
  file="$sources/chapter$chapter.txt"
  if [ "$chapter" -lt "$first" ]; then
    echo "chapter $chapter: replaying the shipped play-through"
    replay "$file"
    continue
  fi
  echo "chapter $chapter: recording"
  if [ "$chapter" -eq 1 ]; then
    sed '/^scene Chapter_2_Level_1[[:space:]]*$/q' "$file" >"$work/prefix.txt"
    record "$work/prefix.txt" 1 "$file"
  else
    record "$sources/chapter$chapter-menus.txt" 10 "$file"
  fi
  replay "$file"
done
