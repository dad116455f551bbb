#!/bin/sh
# Bad input stops the game before it makes its outputs: an events file and a state file that
# were there stay as they were. One row per input: the exit status, then the arguments.
# Usage: outputs_after_inputs.sh SCRAPBOOK WORK_FOLDER
scrapbook=$1
work=$2
rm -rf "$work" && mkdir -p "$work" || exit 1
printf '10 down 540 960\n11 tap 540 960\n' > "$work/bad-touches.txt"
printf 'scrapbook-replay 1\nseed 1\nframe 2 0.01 540 960 0\n' > "$work/bad.replay"
failed=0
row() {  # STATUS ARGS...
  want=$1
  shift
  echo kept > "$work/events.jsonl" && echo kept > "$work/state.json"
  timeout 60 "$scrapbook" "$@" --events-out "$work/events.jsonl" --state-out "$work/state.json" \
    2>/dev/null >/dev/null
  got=$?
  if [ "$got" -ne "$want" ] || [ "$(cat "$work/events.jsonl")" != kept ] ||
     [ "$(cat "$work/state.json")" != kept ]; then
    echo "FAILED: scrapbook $* -> status $got (want $want); events: $(head -c 80 "$work/events.jsonl")"
    failed=1
  fi
}
row 2 --headless --frames 5 --data-dir "$work/saves" --touch-script "$work/bad-touches.txt"
row 1 --headless --frames 5 --data-dir "$work/saves" --assets "$work/no-such-assets"
row 2 --headless --replay "$work/bad.replay"
exit $failed
