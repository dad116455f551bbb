// The page's events reach a real collector (build/dev's scrapbook-collector on a free port):
// with fetch while it plays, and with a beacon when it is hidden; what a beacon carried stays
// in the page's outbox until a fetch's answer covers it, and the collector keeps each event once.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { startCollector } from "../../tests/collector/collector.mjs";
import { openBrowser, newPage, play, setHidden } from "./harness.mjs";

let session, collector, work;

async function stats() {
  return (await fetch(`${collector.url}/v1/stats`)).json();
}

// The page's save: how many events it has recorded and which still wait in its outbox.
async function saved(page) {
  return page.evaluate(() => {
    const save = JSON.parse(localStorage.getItem("scrapbook.save") ?? "{}");
    const outbox = save.outbox ?? [];
    return { last: Math.max(save.lastSeq ?? 0, ...outbox.map((e) => e.seq)), waiting: outbox.length };
  });
}

async function eventually(what, check, timeout = 60000) {
  const until = Date.now() + timeout;
  for (;;) {
    const result = await check();
    if (result) return result;
    if (Date.now() > until) throw new Error(`${what}: not within ${timeout / 1000} s`);
    await new Promise((done) => setTimeout(done, 100));
  }
}

before(async () => {
  work = mkdtempSync(join(tmpdir(), "scrapbook-delivery-"));
  collector = await startCollector(join(work, "events.sqlite"));
  session = await openBrowser();
});

after(async () => {
  await session?.close();
  collector?.child.kill("SIGTERM");
  rmSync(work, { recursive: true, force: true });
});

test("the page's events reach the collector and leave its outbox once it has them", async () => {
  const page = await newPage(session.browser);
  await play(page, session.url, `?skip-tutorial&fixed-step&collector=${encodeURIComponent(collector.url)}`);
  const { last } = await eventually("events recorded", async () => ((await saved(page)).last >= 3 ? saved(page) : null));
  await eventually("the collector has them", async () => (await stats()).store.events >= last);
  await eventually("the outbox empties", async () => (await saved(page)).waiting === 0);
  const install = await page.evaluate(() => JSON.parse(localStorage.getItem("scrapbook.save")).prefs.AnalyticsInstallId.string);
  assert.match(install, /^[0-9a-f]{32}$/);
  await page.context().close();
});

test("a hidden page sends what is unsent with a beacon, and the next answer covers it", async () => {
  const before = await stats();
  const page = await newPage(session.browser);
  // While fetches fail, only the beacon can deliver.
  let fetchesFail = true;
  await page.route(`${collector.url}/**`, (route) =>
    fetchesFail && route.request().resourceType() === "fetch" ? route.abort() : route.continue());
  await play(page, session.url, `?skip-tutorial&fixed-step&collector=${encodeURIComponent(collector.url)}`);
  const { last, waiting } = await eventually("events recorded", async () => {
    const now = await saved(page);
    return now.waiting >= 3 ? now : null;
  });
  await setHidden(page, true);
  await eventually("the beacon's events stored", async () => (await stats()).store.events >= before.store.events + waiting);
  assert.ok((await saved(page)).waiting >= waiting, "a beacon's events stay until an answer covers them");
  fetchesFail = false;
  await setHidden(page, false);
  await eventually("the outbox empties", async () => (await saved(page)).waiting === 0);
  const after = await stats();
  assert.ok(after.duplicates - before.duplicates >= waiting, "the fetch sent the beacon's events again");
  assert.equal(after.store.events, after.store.rows, "each event is stored once");
  assert.ok(last > 0);
  await page.context().close();
});
