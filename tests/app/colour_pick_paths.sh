#!/bin/sh
# The colour-pick page's files are resolved as every level path is: a symlink that leads out
# of the assets folder is refused by `levels check` and by play alike, one that stays inside
# is read. One row each: the file put in colour-pick/page.png, then the exit status of both
# and the line they must print (none for a good one).
# Usage: colour_pick_paths.sh SCRAPBOOK VALID_FIXTURE COLOUR_PICK_FOLDER WORK_FOLDER
scrapbook=$1
valid=$2
colour_pick=$3
work=$4
rm -rf "$work" && mkdir -p "$work" || exit 1
cp "$colour_pick/page.png" "$work/outside.png"
failed=0
row() {  # LINK_TARGET STATUS LINE
  rm -rf "$work/assets" && cp -r "$valid" "$work/assets" && cp -r "$colour_pick" "$work/assets/colour-pick" || exit 1
  ln -sf "$1" "$work/assets/colour-pick/page.png"
  check=$(timeout 60 "$scrapbook" levels check "$work/assets" 2>&1)
  check_status=$?
  play=$(timeout 60 "$scrapbook" --headless --frames 3 --scene colour-pick --assets "$work/assets" --data-dir "$work/saves" 2>&1)
  play_status=$?
  for run in "levels check:$check_status:$check" "play:$play_status:$play"; do
    name=${run%%:*} rest=${run#*:}
    status=${rest%%:*} out=${rest#*:}
    if [ "$status" -ne "$2" ] || { [ -n "$3" ] && ! printf '%s\n' "$out" | grep -qxF -- "$3"; }; then
      echo "FAILED: page.png -> $1: $name: status $status (want $2), wanted the line \"$3\" in:"
      printf '%s\n' "$out"
      failed=1
    fi
  done
}
refused="$work/assets/colour-pick/page.png: \"colour-pick/page.png\" leaves the assets folder"
row /etc/passwd 1 "$refused"
row "$work/outside.png" 1 "$refused"
row ../t.png 0 ""
exit $failed
