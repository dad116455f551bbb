#!/bin/sh
# Where the events go, as a player sets it: the bot plays with --collector, `deliver` empties
# the outbox into the collector (the address now in the saves), and the collector holds what
# the game recorded; --no-analytics (stored) records nothing and empties the outbox, and
# --analytics undoes it; an address from the environment that cannot be used is one line.
# Usage: analytics_settings.sh SCRAPBOOK COLLECTOR WORK_FOLDER
scrapbook=$1
collector=$2
work=$3
rm -rf "$work" && mkdir -p "$work" || exit 1
fail() { echo "FAILED: $*"; [ -n "${pid:-}" ] && kill "$pid"; exit 1; }

"$collector" --listen 127.0.0.1:0 --sqlite "$work/events.sqlite" > "$work/collector.out" 2> "$work/collector.err" &
pid=$!
for i in $(seq 100); do grep -q listening "$work/collector.out" 2>/dev/null && break; sleep 0.1; done
url=$(grep -o 'http://127.0.0.1:[0-9]*' "$work/collector.out" | head -n 1)
[ -n "$url" ] || fail "the collector did not start: $(cat "$work/collector.err")"

"$scrapbook" --events-out "$work/recorded.jsonl" autoplay --levels 1 --data-dir "$work/player" \
  --collector "$url" > "$work/autoplay.out" 2>&1 ||
  fail "autoplay: $(tail -n 3 "$work/autoplay.out")"
"$scrapbook" deliver --data-dir "$work/player" > "$work/deliver.out" 2>&1 || fail "deliver: $(cat "$work/deliver.out")"
grep -q ", 0 left in the outbox" "$work/deliver.out" || fail "deliver: $(cat "$work/deliver.out")"
[ -z "$("$scrapbook" events --data-dir "$work/player" 2>/dev/null)" ] || fail "the outbox is not empty"
stats=$(curl -s "$url/v1/stats")
echo "$stats" | grep -q '"installs":1' || fail "stats: $stats"
stored=$(echo "$stats" | sed 's/.*"events":\([0-9]*\).*/\1/')
recorded=$(wc -l < "$work/recorded.jsonl")
[ "$stored" -eq "$recorded" ] && [ "$recorded" -gt 0 ] || fail "$recorded events recorded, $stored stored: $stats"

# Off: nothing is recorded (--events-out hears nothing either) and the outbox is emptied.
"$scrapbook" --headless --frames 300 --data-dir "$work/off" --skip-tutorial > /dev/null 2>&1
[ -n "$("$scrapbook" events --data-dir "$work/off" 2>/dev/null)" ] || fail "a first run recorded nothing"
"$scrapbook" --headless --frames 300 --data-dir "$work/off" --no-analytics --events-out "$work/off.jsonl" > /dev/null 2>&1 ||
  fail "--no-analytics did not play"
[ ! -s "$work/off.jsonl" ] || fail "--no-analytics recorded: $(head -n 1 "$work/off.jsonl")"
[ -z "$("$scrapbook" events --data-dir "$work/off" 2>/dev/null)" ] || fail "--no-analytics left the outbox full"
"$scrapbook" --headless --frames 300 --data-dir "$work/off" > /dev/null 2>&1
[ -z "$("$scrapbook" events --data-dir "$work/off" 2>/dev/null)" ] || fail "--no-analytics was not stored"
"$scrapbook" --headless --frames 300 --data-dir "$work/off" --analytics > /dev/null 2>&1
[ -n "$("$scrapbook" events --data-dir "$work/off" 2>/dev/null)" ] || fail "--analytics did not turn it on again"

# An address from the environment that cannot be used: one line, and the game plays.
SCRAPBOOK_COLLECTOR="http://me:hunter2@host/" "$scrapbook" --headless --frames 10 --data-dir "$work/env" \
  > /dev/null 2> "$work/env.err" || fail "a bad SCRAPBOOK_COLLECTOR stopped the game"
grep -q "the collector address from SCRAPBOOK_COLLECTOR cannot be used: it carries a user or password" "$work/env.err" ||
  fail "no line for a bad SCRAPBOOK_COLLECTOR: $(cat "$work/env.err")"
! grep -q hunter2 "$work/env.err" || fail "the password was written out"

kill "$pid"
wait "$pid" 2>/dev/null
echo "OK: $recorded events recorded, delivered and stored"
