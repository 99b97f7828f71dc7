#!/bin/sh
# Replays the shipped chapter play-throughs as a player meets them: chapter1.txt on a fresh
# persistent folder, then each further chapterN.txt from a new launch on the folder the runs
# before it left (its cups unlock the next chapter). Graphics-free, so the whole chain stays
# quick. Every level a play-through plays (a "scene Chapter_C_Level_L" section with events
# other than an end) must be won: its result line with at least one cup, then its FINISH. Prints each level's result and each
# chapter's cups; exits non-zero naming the first level that was not won.
#   replay-chapters.sh <player> <playthroughs folder> <run folder>
set -u
player=$1
playthroughs=$2
run=$3
rm -rf "$run"
mkdir -p "$run/home"
total=0
chapter=1
while [ -f "$playthroughs/chapter$chapter.txt" ]; do
  file="$playthroughs/chapter$chapter.txt"
  log="$run/chapter$chapter.log"
  env -u DISPLAY -u WAYLAND_DISPLAY ORVEX_APP_ROOT="$run/home" "$player" -batchmode -frames 60000 \
    -input "$file" >"$log" 2>&1
  status=$?
  if [ "$status" -ne 0 ]; then
    echo "chapter$chapter.txt: the player ended with exit code $status"
    tail -n 20 "$log"
    exit 1
  fi
  if grep -q "Recorded input:" "$log" || ! grep -q "the recorded input ends" "$log"; then
    echo "chapter$chapter.txt: the recorded input did not run to its end"
    grep "Recorded input:\|recorded input of scene" "$log" | tail -n 5
    exit 1
  fi
  cups=0
  # A level's section played in the file; a last section that only ends the run is none.
  levels=$(awk '
    /^[[:space:]]*(#|$)/ { next }
    /^scene Chapter_[0-9]+_Level_[0-9]+[[:space:]]*$/ {
      if (pending != "") print pending
      split($2, part, "_"); pending = part[2] "-" part[4]; next }
    { if (pending != "" && !($2 == "end" && NF == 2)) print pending; pending = "" }
    END { if (pending != "") print pending }' "$file")
  for level in $levels; do
    result=$(grep -E "^Level $level: time [0-9.]+, [0-9]+ cups" "$log" | tail -n 1)
    won=$(echo "$result" | sed -n 's/.*, \([0-9]*\) cups.*/\1/p')
    if [ -z "$won" ] || [ "$won" -lt 1 ] || ! grep -q "^Level $level: FINISH" "$log"; then
      echo "chapter$chapter.txt: level $level was not won (${result:-no result})"
      exit 1
    fi
    echo "$result"
    cups=$((cups + won))
  done
  echo "chapter$chapter.txt: $cups cups"
  total=$((total + cups))
  chapter=$((chapter + 1))
done
if [ "$chapter" -eq 1 ]; then
  echo "no chapter1.txt in $playthroughs"
  exit 1
fi
echo "chapters replayed: $((chapter - 1)), $total cups"
