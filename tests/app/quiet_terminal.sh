#!/bin/sh
# The terminal shows only what a person must act on: a level played headless and in the window
# prints none of the game's diagnostic lines there; they are in scrapbook.log in the data
# folder. --log - shows them on the terminal, --log FILE keeps them in FILE, and a --log FILE
# that cannot be written stops the game with one line. A bad save file still says so on the
# terminal. Usage: quiet_terminal.sh SCRAPBOOK SCRIPT FOLDER
scrapbook=$1
script=$2
folder=$3
rm -rf "$folder" && mkdir -p "$folder" || exit 1
fail() { echo "$*"; exit 1; }
play() {  # play NAME OPTION...: 300 frames of the script; the terminal's lines in NAME.err
  name=$1
  shift
  "$scrapbook" --frames 300 --skip-tutorial --touch-script "$script" "$@" >/dev/null \
    2>"$folder/$name.err" || fail "$name: exit $?: $(cat "$folder/$name.err")"
}
diagnostic='Getting value: '
play headless --headless --data-dir "$folder/saves"
grep -q "$diagnostic" "$folder/headless.err" && fail "headless play printed: $(cat "$folder/headless.err")"
grep -q "^error: $diagnostic" "$folder/saves/scrapbook.log" || fail "no diagnostic line in the log"
grep -q '^== scrapbook, ' "$folder/saves/scrapbook.log" || fail "the log does not say when the run began"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy play window --mute --data-dir "$folder/saves"
grep -q "$diagnostic" "$folder/window.err" && fail "the window printed: $(cat "$folder/window.err")"
test "$(grep -c '^== scrapbook, ' "$folder/saves/scrapbook.log")" -eq 2 || fail "the window's run is not in the log"
play shown --headless --data-dir "$folder/shown" --log -
grep -q "^error: $diagnostic" "$folder/shown.err" || fail "--log - showed no diagnostic line"
test ! -e "$folder/shown/scrapbook.log" || fail "--log - kept a log file too"
play elsewhere --headless --data-dir "$folder/elsewhere" --log "$folder/elsewhere.log"
grep -q "^error: $diagnostic" "$folder/elsewhere.log" || fail "--log FILE kept no diagnostic line"
test ! -s "$folder/elsewhere.err" || fail "--log FILE printed: $(cat "$folder/elsewhere.err")"
"$scrapbook" --headless --frames 1 --log "$folder/no/such/folder/x.log" 2>"$folder/bad.err"
status=$?
test $status -eq 2 || fail "an unwritable --log FILE: exit $status"
grep -qx "error: $folder/no/such/folder/x.log: the log cannot be written (No such file or directory)" \
  "$folder/bad.err" || fail "an unwritable --log FILE: $(cat "$folder/bad.err")"
mkdir -p "$folder/bad-save" && echo garbage >"$folder/bad-save/prefs.sqlite"
play bad-save --headless --data-dir "$folder/bad-save"
grep -q 'save file' "$folder/bad-save.err" || fail "a bad save file was not shown: $(cat "$folder/bad-save.err")"
echo "the terminal is quiet; the log holds $(grep -c "$diagnostic" "$folder/saves/scrapbook.log") diagnostic lines"
