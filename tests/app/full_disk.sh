#!/bin/sh
# Headless play on a full disk: the game plays, one line says what could not be saved, and the
# exit status is 4. Runs itself again inside a mount namespace of its own, on a small tmpfs.
# Usage: full_disk.sh SCRAPBOOK FOLDER
scrapbook=$1
folder=$2
if [ -z "$IN_NAMESPACE" ]; then
  mkdir -p "$folder" || exit 1
  if [ "$(id -u)" -eq 0 ]; then share="unshare -m"; else share="unshare -Urm"; fi
  IN_NAMESPACE=1 $share sh "$0" "$@"
  status=$?
  [ "$status" -ne 99 ] || echo "cannot mount a small file system here (needs root or user namespaces)"
  exit "$status"
fi
mount -t tmpfs -o size=256k tmpfs "$folder" || exit 99
"$scrapbook" --headless --frames 1 --data-dir "$folder" >/dev/null 2>&1 || { echo "no store made"; exit 1; }
dd if=/dev/zero of="$folder/filler" bs=4k 2>/dev/null
"$scrapbook" --headless --frames 3 --skip-tutorial --data-dir "$folder" 2>"$folder/../full-disk.err"
status=$?
cat "$folder/../full-disk.err"
[ "$status" -eq 4 ] || { echo "exit status $status, expected 4"; exit 1; }
grep -q "of this run are not saved" "$folder/../full-disk.err" || { echo "no line says what is lost"; exit 1; }
