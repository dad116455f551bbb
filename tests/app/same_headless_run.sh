#!/bin/sh
# Two headless runs of one touch script, each from a fresh store, by the two programs given
# (the same one twice, or the normal and the sanitizer build): the state files and the events
# files must be the same, byte for byte. Usage: same_headless_run.sh FIRST SECOND FOLDER SCRIPT
first=$1
second=$2
folder=$3
script=$4
[ -x "$second" ] || { echo "no program at $second (the normal build's tests build it first)"; exit 1; }
rm -rf "$folder" && mkdir -p "$folder" || exit 1
for run in first second; do
  eval program=\$$run
  "$program" --headless --frames 900 --skip-tutorial --touch-script "$script" --data-dir "$folder/$run-saves" \
    --state-out "$folder/$run.json" --events-out "$folder/$run.jsonl" >/dev/null 2>&1 ||
    { echo "$program failed"; exit 1; }
done
test -s "$folder/first.jsonl" || { echo "no events were written"; exit 1; }
cmake -DSTATE="$folder/first.json" -P "$(dirname "$0")/CheckState.cmake" >/dev/null || exit 1
cmp "$folder/first.json" "$folder/second.json" && cmp "$folder/first.jsonl" "$folder/second.jsonl"
