#!/bin/sh
# Bad command lines, one row each: the exit status, a text the one error line must hold, and
# the arguments. Every row must end (timeout) with that status and print at most two lines
# (the error and the hint), none of them long. Usage: bad_command_lines.sh SCRAPBOOK WORK_FOLDER
scrapbook=$1
work=$2
rm -rf "$work" && mkdir -p "$work/saves" || exit 1
failed=0
row() {  # STATUS TEXT ARGS...: the arguments, then a data folder of the test's own
  want=$1 text=$2
  shift 2
  bare_row "$want" "$text" "$@" --data-dir "$work/saves"
}
bare_row() {  # STATUS TEXT ARGS...: the arguments alone
  want=$1 text=$2
  shift 2
  out=$(timeout 60 "$scrapbook" "$@" 2>&1 >/dev/null)
  got=$?
  lines=$(printf '%s\n' "$out" | grep -vc '^error: Getting value\|XDG_RUNTIME_DIR')
  if [ "$got" -ne "$want" ] || ! printf '%s\n' "$out" | grep -qF -- "$text" || [ "$lines" -gt 2 ] ||
     [ "$(printf '%s\n' "$out" | awk '{ if (length > 300) n++ } END { print n + 0 }')" -gt 0 ]; then
    echo "FAILED: scrapbook $* -> status $got (want $want), wanted \"$text\" in:"
    printf '%s\n' "$out"
    failed=1
  fi
}
row 2 "$work: cannot be read (it is a folder)" --headless --frames 5 --touch-script "$work"
row 2 "cannot write the events file $work/none/x.jsonl" --headless --frames 5 --events-out "$work/none/x.jsonl"
row 2 "--frames: expected a whole number of 0 or more, got '-5'" --headless --frames -5
row 2 "--frames: expected a whole number of 0 or more, got 'abc'" --headless --frames abc
row 2 "--seed: expected a whole number of 0 or more, got '-1'" --headless --frames 1 --seed -1
row 2 "'18446744073709551616' is larger than 18446744073709551615" --headless --frames 18446744073709551616
row 2 "got '1\\x1b[31m'" --headless --frames "$(printf '1\033[31m')"
row 2 "--collector: it is not an http:// or https:// address" --headless --frames 1 --collector ftp://host/
row 2 "--collector: it carries a user or password" --headless --frames 1 --collector http://me:hunter2@host/
row 2 "--collector: it has a query or a fragment" --headless --frames 1 --collector "http://host/?key=1"
row 2 "--no-analytics excludes --analytics" --headless --frames 1 --no-analytics --analytics
# An address that holds a password is never repeated.
if "$scrapbook" --headless --frames 1 --collector http://me:hunter2@host/ 2>&1 | grep -q hunter2; then
  echo "FAILED: the refused collector address was repeated with its password"
  failed=1
fi
# An empty path would name the player's own folders; a count of levels starts at 1.
bare_row 2 "--data-dir: an empty path names no file or folder" --headless --frames 1 --data-dir ""
bare_row 2 "--data-dir: an empty path names no file or folder" events --data-dir ""
row 2 "--assets: an empty path names no file or folder" --headless --frames 1 --assets ""
row 2 "--events-out: an empty path names no file or folder" --headless --frames 1 --events-out ""
bare_row 2 "DIR: an empty path names no file or folder" levels check ""
row 2 "--levels: expected a whole number of 1 or more, got '0'" autoplay --levels 0
bare_row 2 "autoplay --first-run plays on a new store of its own, so it takes no --data-dir" --data-dir "$work/saves" autoplay --first-run
# Input quoted in the line is cut to a sane length: a number of 100 KB, a word of 10 MB.
head -c 10000000 /dev/zero | tr '\0' 9 > "$work/word"
{ cat "$work/word"; echo ' down 1 1'; } > "$work/long-word.txt"
{ echo 'scrapbook-replay 1'; printf 'seed '; cat "$work/word"; echo; } > "$work/long.replay"
cp -r "$(dirname "$0")/../game/core/fixtures/valid" "$work/long-number"
sed -i "s/\"formatVersion\": 1/\"formatVersion\": 1$(head -c 100000 "$work/word")e99999/" "$work/long-number/levels/a.json"
row 2 "long-word.txt:1: frame '9999" --headless --frames 3 --touch-script "$work/long-word.txt"
row 2 "long.replay:2: seed '9" --headless --replay "$work/long.replay"
row 1 "levels/a.json: file: malformed JSON" --headless --frames 3 --assets "$work/long-number"
# Outputs that cannot be written: every write is checked, whatever reaches the disk.
level1="$(dirname "$0")/../touches/level1.txt"
row 2 "cannot write the events file /dev/full (No space left on device)" --headless --frames 600 --skip-tutorial --touch-script "$level1" --events-out /dev/full
row 2 "/dev/full: the state file cannot be written (No space left on device)" --headless --frames 3 --state-out /dev/full
export SDL_VIDEODRIVER=offscreen ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"  # SDL and Mesa keep memory to the end
row 2 "/dev/full: the screenshot cannot be written (No space left on device)" --frames 3 --mute --skip-tutorial --screenshot /dev/full
exit $failed
