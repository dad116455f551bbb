#!/bin/sh
# `levels add-picture` on a copy of a small folder: refusals say why in one line and change
# nothing; a picture from a PNG lands on its page in every level file, with an id and a name
# the check knows and its block on the page's texture, and the check runs after.
# Usage: add_picture.sh SCRAPBOOK PNG FOLDER WORK
scrapbook=$1
png=$2
base=$3
work=$4
rm -rf "$work" && mkdir -p "$work" && cp -r "$base" "$work/folder" || exit 1
folder=$work/folder
fail() { echo "$*"; exit 1; }

refused() {  # refused LINE ARGS...: exit status 1, LINE on stderr, the folder as it was
  line=$1
  shift
  "$scrapbook" levels add-picture "$folder" "$@" 2> "$work/err"
  status=$?
  cat "$work/err"
  [ $status -eq 1 ] || fail "exit status $status for: $*"
  grep -qF -- "$line" "$work/err" || fail "missing line: $line"
  diff -r "$base" "$folder" || fail "refused, yet the folder changed: $*"
}
refused '--name "pizza" is not a picture name: capitals, digits and _, as PIZZA' \
  --png "$png" --name pizza --page 1 --at 0.25 0.3
refused '--page 3: the magazine has pages 0 to 2' --png "$png" --name PIZZA --page 3 --at 0.25 0.3
refused 'levels/a.json: is not a PNG file' --png "$folder/levels/a.json" --name PIZZA --page 1 --at 0.25 0.3
refused 'stickers/cloud.png is there already, another image' --png "$png" --name CLOUD --page 1 --at 0.25 0.3

out=$("$scrapbook" levels add-picture "$folder" --png "$png" --name PIZZA --page 1 --at 0.25 0.3)
status=$?
printf '%s\n' "$out"
[ $status -eq 0 ] || fail "exit status $status"
printf '%s\n' "$out" | grep -qxF 'levels add-picture: id 21 (PIZZA) on page 1 at 0.2500, 0.3000, in 2 level files; image stickers/pizza.png' || fail "no line says what was added"
printf '%s\n' "$out" | grep -qx 'OK: 2 levels' || fail "the check does not pass"
cmp "$png" "$folder/stickers/pizza.png" || fail "the image is not the artist's"
grep -qF '{"id": 21, "name": "PIZZA"}' "$folder/levels/pictures.json" || fail "no name for id 21"
for level in a b; do
  grep -qF '{"id": 21, "sticker": "stickers/pizza.png", "stickerPosition": [0.2500, 0.3000, -0.0100], "stickerScale": [0, 0, 0]}' "$folder/levels/$level.json" ||
    fail "levels/$level.json has no PIZZA"
done
cmp -s "$base/page.png" "$folder/page.png" && fail "no block on the page"
# The new picture can be asked for: the second level asks for it instead of the mirror.
sed -i 's|"stickersOnLevel": \[6, 15, 13\]|"stickersOnLevel": [6, 21, 13]|' "$folder/levels/b.json"
"$scrapbook" levels check "$folder" | grep -qx 'OK: 2 levels' || fail "a level asking for it does not pass"
