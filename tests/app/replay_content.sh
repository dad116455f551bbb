#!/bin/sh
# A replay holds a fingerprint of the level files and textures it was recorded with: played on
# the same files (its text behind a UTF-8 byte-order mark too) it plays, played on changed ones
# it is refused with one line (after the levels' own warnings) and exit status 2.
# Usage: replay_content.sh SCRAPBOOK VALID_FIXTURE WORK_FOLDER
scrapbook=$1
valid=$2
work=$3
rm -rf "$work" && mkdir -p "$work" && cp -r "$valid" "$work/assets" || exit 1
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  "$scrapbook" --frames 2 --mute --assets "$work/assets" --data-dir "$work/saves" --record "$work/session.replay" \
  >/dev/null 2>&1 || { echo "the window session could not be recorded"; exit 1; }
grep -q '^content [0-9a-f]\{16\}$' "$work/session.replay" || { echo "the replay holds no content line"; exit 1; }
"$scrapbook" --headless --replay "$work/session.replay" >/dev/null 2>&1 || { echo "the replay does not play on its own files"; exit 1; }
printf '\357\273\277' | cat - "$work/session.replay" > "$work/marked.replay"
"$scrapbook" --headless --replay "$work/marked.replay" >/dev/null 2>&1 || { echo "a byte-order mark stops the replay"; exit 1; }
sed -i 's/-0.01/-0.02/' "$work/assets/levels/a.json"
out=$("$scrapbook" --headless --replay "$work/session.replay" 2>&1 >/dev/null)
status=$?
printf '%s\n' "$out"
[ "$status" -eq 2 ] || { echo "exit status $status on changed level files, expected 2"; exit 1; }
[ "$(printf '%s\n' "$out" | grep -c "session.replay: recorded with other level files or textures than $work/assets holds now")" -eq 1 ] ||
  { echo "not the one line expected"; exit 1; }
