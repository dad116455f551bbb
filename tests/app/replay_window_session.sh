#!/bin/sh
# A window session recorded under SDL's offscreen driver, then replayed headless: the replay
# writes the same state file and the same events, byte for byte, and touches no saves. The
# window starts from saves an earlier run left (a volume, events already numbered), which the
# replay must carry. Usage: replay_window_session.sh SCRAPBOOK FOLDER [WINDOW OPTION...]
scrapbook=$1
folder=$2
shift 2
rm -rf "$folder" && mkdir -p "$folder" || exit 1
"$scrapbook" --headless --frames 30 --volume 40 --data-dir "$folder/saves" >/dev/null || exit 1
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$scrapbook" --data-dir "$folder/saves" \
  --record "$folder/session.replay" --state-out "$folder/window.json" \
  --events-out "$folder/window.jsonl" "$@" 2>"$folder/window.err" || { cat "$folder/window.err"; exit 1; }
"$scrapbook" --headless --replay "$folder/session.replay" --data-dir "$folder/replay-saves" \
  --state-out "$folder/replay.json" --events-out "$folder/replay.jsonl" 2>/dev/null || exit 1
grep -q '^outbox-after [1-9]' "$folder/session.replay" || { echo "the window started from no saved events"; exit 1; }
cmake -DSTATE="$folder/window.json" -P "$(dirname "$0")/CheckState.cmake" >/dev/null || exit 1
cmp "$folder/window.json" "$folder/replay.json" || exit 1
cmp "$folder/window.jsonl" "$folder/replay.jsonl" || exit 1
[ ! -e "$folder/replay-saves" ] || { echo "the replay made a save folder"; exit 1; }
echo "replayed $(grep -c '^frame ' "$folder/session.replay") frames to the same state and events"
