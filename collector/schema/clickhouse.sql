-- The collector's ClickHouse table (scrapbook-collector --clickhouse URL), made by the
-- collector when it starts; the text is compiled into it from here. ReplacingMergeTree keyed on
-- (install, seq): a copy of an event that reaches the table twice (two collectors, or one that
-- restarted before it could check) is merged away, and `FINAL` reads as if it already were.
-- One partition, so that every copy of an event meets the others in it.
CREATE TABLE IF NOT EXISTS scrapbook_events (
  install FixedString(32),  -- 32 hex digits, made once per install of the game
  seq UInt64,               -- the install's outbox number, from 1
  session FixedString(32),  -- 32 hex digits, made at each launch
  wall_time_ms Int64,       -- the device's clock when the event was recorded
  frame UInt64,             -- the game's frame then
  service String,           -- analytics, attribution, publisher
  event String,             -- progression, design, initialize, start, game_start...
  level UInt32,             -- a progression's level, from 1; else 0
  detail String,            -- a progression's status, a design event's id; else ''
  fields String,            -- the event's fields, a JSON object
  received_ms Int64         -- the collector's clock when it first arrived
) ENGINE = ReplacingMergeTree()
ORDER BY (install, seq)
