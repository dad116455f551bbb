#!/bin/sh
# `levels check` and play on an assets folder the player may not read, and on one whose
# texture is a named pipe: both say the same line, and neither waits for ever. Run as
# "nobody" when the tests run as root, since root may read anything; the game and the fixture
# are staged for it in a scratch folder under /tmp, since the checkout may lie in a folder
# only its owner may enter (root's home is).
# Usage: unreadable_files.sh SCRAPBOOK VALID_FIXTURE WORK_FOLDER
scrapbook=$1
valid=$2
work=$3
as_player=""
if [ "$(id -u)" -eq 0 ]; then
  as_player="setpriv --reuid=65534 --regid=65534 --clear-groups"
  scratch=$(mktemp -d /tmp/scrapbook-as-player-XXXXXX) || { echo "cannot make a scratch folder in /tmp for user nobody"; exit 1; }
  trap 'rm -rf "$scratch"' EXIT
  chmod 755 "$scratch" && cp "$scrapbook" "$scratch/scrapbook" && cp -r "$valid" "$scratch/valid" ||
    { echo "cannot stage the game and its fixture for user nobody in $scratch"; exit 1; }
  scrapbook=$scratch/scrapbook valid=$scratch/valid work=$scratch/work
  $as_player "$scrapbook" --help >/dev/null 2>&1 ||
    { echo "user nobody cannot run the game staged in $scratch"; exit 1; }
fi
rm -rf "$work" && mkdir -p "$work" && chmod 777 "$work" || exit 1
check_both() {  # FOLDER STATUS_OF_CHECK LINE
  check=$(timeout 60 $as_player "$scrapbook" levels check "$1" 2>&1)
  got=$?
  printf 'levels check: %s\n' "$check"
  [ "$got" -eq "$2" ] || { echo "levels check: exit status $got, expected $2"; exit 1; }
  play=$(timeout 60 $as_player "$scrapbook" --headless --frames 2 --data-dir "$work/saves" --assets "$1" 2>&1)
  got=$?
  printf 'play: %s\n' "$play"
  [ "$got" -eq 1 ] || { echo "play: exit status $got, expected 1"; exit 1; }
  printf '%s\n' "$check" | grep -qxF -- "$3" || { echo "levels check: missing line: $3"; exit 1; }
  printf '%s\n' "$play" | grep -qxF -- "$3" || { echo "play: missing line: $3"; exit 1; }
}

cp -r "$valid" "$work/locked" && chmod 000 "$work/locked"
check_both "$work/locked" 2 "scrapbook: $work/locked: cannot be read (Permission denied)"

cp -r "$valid" "$work/pipe" && chmod -R a+rwX "$work/pipe" && rm "$work/pipe/t.png" && mkfifo "$work/pipe/t.png"
check_both "$work/pipe" 1 'levels/a.json: pages[0].pageTexture: "t.png" is not a regular file'
