#!/bin/sh
# The window's frames while the outbox is uploaded: the same played level (tests/touches/level1.txt,
# fixed step, SDL's offscreen driver unless SDL_VIDEODRIVER says otherwise) with a backlog of
# BACKLOG events in the outbox, three ways: no collector, a collector that takes everything
# (SQLite), and one that takes the connection and never answers. Prints the window's --stats
# CPU per frame and how many events are left. Usage: upload_frames.sh BUILD_DIR [BACKLOG]
build=${1:-build/dev}
backlog=${2:-50000}
scrapbook=$build/app/scrapbook
work=$(mktemp -d "${TMPDIR:-/tmp}/scrapbook-upload-XXXXXX")
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
pids=""
trap 'for p in $pids; do kill "$p" 2>/dev/null; done; rm -rf "$work"' EXIT

# A player's store whose outbox holds `backlog` events, as a long time offline leaves it.
fill() {
  "$scrapbook" --headless --frames 1 --data-dir "$1" --no-analytics > /dev/null 2>&1
  "$scrapbook" --headless --frames 1 --data-dir "$1" --analytics > /dev/null 2>&1
  sqlite3 "$1/prefs.sqlite" "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $backlog)
    INSERT INTO outbox (seq, wall_time_ms, frame, service, event, fields, session)
      SELECT 1000 + i, i * 700, i, 'analytics', 'design', '{\"id\":\"Stick\"}', 'e0000000000000000000000000000001' FROM n;
    INSERT INTO outbox_sequence (id, last) VALUES (1, 1000 + $backlog)
      ON CONFLICT (id) DO UPDATE SET last = excluded.last;"
}

run() {  # LABEL [OPTIONS...]
  label=$1
  shift
  rm -rf "$work/player" && fill "$work/player"
  stats=$("$scrapbook" --frames 900 --skip-tutorial --touch-script tests/touches/level1.txt --stats \
          --data-dir "$work/player" "$@" 2>/dev/null | grep "CPU per frame")
  left=$(sqlite3 "$work/player/prefs.sqlite" "SELECT count(*) FROM outbox WHERE seq BETWEEN 1001 AND 1000 + $backlog")
  printf '%-28s %s; %s of %s backlog events left\n' "$label" "${stats#scrapbook: }" "$left" "$backlog"
}

"$build/collector/scrapbook-collector" --listen 127.0.0.1:0 --sqlite "$work/events.sqlite" > "$work/collector.out" 2>/dev/null &
pids="$pids $!"
"$build/bench/hanging_server" > "$work/hanging.out" &
pids="$pids $!"
for i in $(seq 100); do
  grep -q listening "$work/collector.out" 2>/dev/null && [ -s "$work/hanging.out" ] && break
  sleep 0.1
done
collector=$(grep -o 'http://127.0.0.1:[0-9]*' "$work/collector.out" | head -n 1)
hanging=$(cat "$work/hanging.out")

for round in 1 2 3; do
  run "no collector" --collector none
  run "a collector" --collector "$collector"
  run "a collector that hangs" --collector "$hanging"
done
