#!/bin/sh
# An author's folder, made from the bundled one: a picture added by hand to the first level (a
# second airplane on page 0), and a seventh level that asks for it, added to the index. The
# generator keeps the two files it wrote and the author changed, says so, leaves the new level
# alone, and writes everything else as it is committed.
# Usage: generator_keeps_hand_edits.sh GENERATE_ASSETS BUNDLED_ASSETS WORK_FOLDER
generate=$1
bundled=$2
work=$3
rm -rf "$work" && mkdir -p "$work" && cp -r "$bundled" "$work/assets" || exit 1
assets=$work/assets
sed -i 's|^\(        {"id": 18, "sticker": "stickers/sun.png", "stickerPosition": \[-0.3235, 0.2114, -0.0100\], "stickerScale": \[0, 0, 0\]}\),$|\1,\n        {"id": 0, "sticker": "stickers/airplane.png", "stickerPosition": [0.0, 0.42, -0.0100], "stickerScale": [0, 0, 0]},|' "$assets/levels/level1.json"
grep -q '"stickerPosition": \[0.0, 0.42' "$assets/levels/level1.json" || { echo "the hand edit did not take"; exit 1; }
sed 's|"stickersOnLevel": \[.*\]|"stickersOnLevel": [0]|' "$assets/levels/level1.json" > "$assets/levels/level7.json"
sed -i 's|"levels/level6.json"|"levels/level6.json",\n    "levels/level7.json"|' "$assets/levels/index.json"
cp "$assets/levels/level1.json" "$work/level1.json"
cp "$assets/levels/index.json" "$work/index.json"
cp "$assets/levels/level7.json" "$work/level7.json"

out=$("$generate" "$assets")
status=$?
printf '%s\n' "$out"
[ $status -eq 0 ] || { echo "exit status $status"; exit 1; }
for kept in levels/level1.json levels/index.json; do
  printf '%s\n' "$out" | grep -qxF "generate_assets: kept $kept: changed since generate_assets wrote it (--force writes over it)" ||
    { echo "no line says $kept was kept"; exit 1; }
done
cmp "$assets/levels/level1.json" "$work/level1.json" || exit 1
cmp "$assets/levels/index.json" "$work/index.json" || exit 1
cmp "$assets/levels/level7.json" "$work/level7.json" || exit 1
# The rest is the generator's, as committed: its art and levels are current.
diff -r -x level1.json -x index.json -x level7.json "$bundled" "$assets" || exit 1
