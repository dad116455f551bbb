#!/bin/sh
# Bad command lines, one row each: the exit status, a text the one error line must hold, and
# the arguments. Every row must end (timeout) with that status and print at most two lines
# (the error and the hint), none of them long. Usage: bad_command_lines.sh SCRAPBOOK WORK_FOLDER
scrapbook=$1
work=$2
rm -rf "$work" && mkdir -p "$work/saves" || exit 1
failed=0
row() {  # STATUS TEXT ARGS...
  want=$1 text=$2
  shift 2
  out=$(timeout 60 "$scrapbook" "$@" --data-dir "$work/saves" 2>&1 >/dev/null)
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
exit $failed
