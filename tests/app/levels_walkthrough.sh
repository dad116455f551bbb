#!/bin/sh
# Runs the walk-through of docs/levels.md as it stands: each ```sh block of its "Walk-through"
# section in turn, in a folder holding a copy of the bundled assets and the doc's picture, with
# the game on PATH as `scrapbook`; where a ```text block follows, the commands' output must be
# it, line for line. Then what the doc says was made is there.
# Usage: levels_walkthrough.sh SCRAPBOOK SOURCE_DIR WORK
scrapbook=$1
source=$2
work=$3
rm -rf "$work" && mkdir -p "$work/bin" "$work/docs" "$work/blocks" || exit 1
ln -s "$scrapbook" "$work/bin/scrapbook"
cp -r "$source/assets" "$work/assets" && cp "$source/docs/pizza.png" "$work/docs/" || exit 1
# The section's blocks, numbered in order: N.sh for commands, N.text for the output after them.
awk -v out="$work/blocks" '
  /^## / { inside = ($0 == "## Walk-through") }
  inside && /^```sh$/ { n++; file = sprintf("%s/%02d.sh", out, n); next }
  inside && /^```text$/ { file = sprintf("%s/%02d.text", out, n); next }
  inside && /^```$/ { file = ""; next }
  file != "" { print > file }
' "$source/docs/levels.md"
ls "$work/blocks"/*.sh > /dev/null 2>&1 || { echo "no walk-through in docs/levels.md"; exit 1; }
cd "$work" || exit 1
for block in blocks/*.sh; do
  echo "\$ $(cat "$block")"
  PATH="$work/bin:$PATH" sh "$block" > "${block%.sh}.out" 2> "${block%.sh}.err"
  cat "${block%.sh}.out"
  expected=${block%.sh}.text
  if [ -f "$expected" ] && ! diff "$expected" "${block%.sh}.out"; then
    echo "the output of $block is not what docs/levels.md shows"
    cat "${block%.sh}.err"
    exit 1
  fi
done
grep -q '"placed": \[{"id": 21, "name": "PIZZA", "image": "stickers/pizza.png", "at": \[0.02' my-levels/magazine.json ||
  { echo "the plan does not place the pizza"; exit 1; }
[ "$(od -An -c -j1 -N3 my-levels.png | tr -d ' ')" = PNG ] || { echo "no contact sheet"; exit 1; }
