-- The collector's SQLite store (scrapbook-collector --sqlite FILE): one row per event, each
-- (install, seq) at most once. The collector runs this when it opens the file; the text is
-- compiled into it from here.
PRAGMA application_id = 1396919123;
CREATE TABLE IF NOT EXISTS events (
  install TEXT NOT NULL,          -- 32 hex digits, made once per install of the game
  seq INTEGER NOT NULL,           -- the install's outbox number, from 1
  session TEXT NOT NULL,          -- 32 hex digits, made at each launch
  wall_time_ms INTEGER NOT NULL,  -- the device's clock when the event was recorded
  frame INTEGER NOT NULL,         -- the game's frame then
  service TEXT NOT NULL,          -- analytics, attribution, publisher
  event TEXT NOT NULL,            -- progression, design, initialize, start, game_start...
  level INTEGER NOT NULL,         -- a progression's level, from 1; else 0
  detail TEXT NOT NULL,           -- a progression's status, a design event's id; else ''
  fields TEXT NOT NULL,           -- the event's fields, a JSON object
  received_ms INTEGER NOT NULL,   -- the collector's clock when it first arrived
  PRIMARY KEY (install, seq)
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS events_by_kind ON events (service, event, level, detail);
