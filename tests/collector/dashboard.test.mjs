// The dashboard in a real browser (Debian's chromium, driven by playwright-core from
// web/node_modules): a collector on SQLite, filled by the bot playing three players through a
// first run of 1, 2 and 4 levels; each figure the page shows is checked against a count made
// directly in the store with the sqlite3 program, and each chart is drawn. With
// DASHBOARD_SCREENSHOT=FILE it also writes the page as a PNG (docs/dashboard.png).
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { delimiter, dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { buildFolder, collectorProgram, startCollector } from "./collector.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, "../..");
const scrapbook = join(buildFolder, "app/scrapbook");

function onPath(names) {
  for (const folder of (process.env.PATH ?? "").split(delimiter))
    for (const name of names) if (existsSync(join(folder, name))) return join(folder, name);
  return null;
}

function needs(what, path, hint) {
  if (!path || !existsSync(path)) throw new Error(`${what} is missing (${path ?? "not on PATH"}): ${hint}`);
  return path;
}

function sql(store, query) {
  const text = execFileSync("sqlite3", ["-json", store, query], { encoding: "utf8" });
  return text.trim() ? JSON.parse(text) : [];
}

// ClickHouse's quantileExact, which the dashboard's figures follow on both stores.
function quantile(sorted, q) {
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] : 0;
}

// The first run's steps as the store shows them: the furthest each install got.
const steps = [
  ["game started", "service = 'publisher' AND event = 'game_start'"],
  ["level 1 started", "event = 'progression' AND detail = 'start' AND level = 1"],
  ["first picture cut out", "event = 'design' AND detail = 'StickerPeel'"],
  ["first page turned", "event = 'design' AND detail = 'ChangePage'"],
  ["level 1 magazine done", "event = 'progression' AND detail = 'complete' AND level = 1"],
  ["first sticker stuck", "event = 'design' AND detail = 'Stick'"],
  ["level 2 started", "event = 'progression' AND detail = 'start' AND level = 2"],
  ["level 2 magazine done", "event = 'progression' AND detail = 'complete' AND level = 2"],
];

test("the dashboard shows what the store holds, figure by figure", { timeout: 240000 }, async () => {
  needs("the game", scrapbook, "build it with ./x test (or cmake --build --preset dev)");
  needs("the collector", collectorProgram, "build it with ./x test");
  needs("sqlite3", onPath(["sqlite3"]), "install Debian's sqlite3 (./x test does as root)");
  const executablePath = needs("chromium", process.env.CHROMIUM ?? onPath(["chromium", "chromium-browser"]),
                               "install Debian's chromium (./x test does as root) or set CHROMIUM");
  const playwright = join(root, "web/node_modules/playwright-core/index.mjs");
  needs("playwright-core", playwright, "run `npm ci` in web/ (./x test does it)");
  const { chromium } = await import(playwright);

  const work = mkdtempSync(join(tmpdir(), "scrapbook-dashboard-"));
  const store = join(work, "events.sqlite");
  const { child: collector, url } = await startCollector(store);
  let browser;
  try {
    for (const [player, levels] of [["a", 1], ["b", 2], ["c", 4]]) {
      const dataDir = join(work, player);
      execFileSync(scrapbook, ["autoplay", "--levels", String(levels), "--data-dir", dataDir, "--collector", url],
                   { stdio: "pipe" });
      execFileSync(scrapbook, ["deliver", "--data-dir", dataDir], { stdio: "pipe" });
    }

    browser = await chromium.launch({
      executablePath,
      args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
             "--disable-component-update", "--disable-sync"],
    });
    const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
    const problems = [];
    page.on("pageerror", (error) => problems.push(error.message));
    page.on("console", (message) => message.type() === "error" && problems.push(message.text()));
    await page.goto(`${url}/dashboard`);
    await page.waitForSelector("body[data-state]");
    assert.equal(await page.getAttribute("body", "data-state"), "ready", await page.textContent("#totals"));
    assert.deepEqual(problems, []);
    const table = (id) => page.$$eval(`#${id} tr`, (rows) => rows.slice(1).map((row) =>
      Object.fromEntries([...row.querySelectorAll("td")].map((td) => [td.dataset.key, td.textContent]))));

    const [totals] = sql(store, "SELECT count(*) AS events, count(DISTINCT install) AS installs, " +
                                "count(DISTINCT session) AS sessions FROM events");
    assert.equal(totals.installs, 3);
    assert.equal(await page.textContent("#totals"),
                 `${totals.installs} installs, ${totals.sessions} sessions, ${totals.events} events`);

    const firstDay = (key) => sql(store, `SELECT date(min(received_ms) / 1000, 'unixepoch') AS day FROM events GROUP BY ${key}`);
    const days = {};
    for (const { day } of firstDay("install")) (days[day] ??= { installs: 0, sessions: 0 }).installs++;
    for (const { day } of firstDay("session")) (days[day] ??= { installs: 0, sessions: 0 }).sessions++;
    assert.deepEqual(await table("days"), Object.entries(days).sort().map(([day, n]) =>
      ({ day, installs: String(n.installs), sessions: String(n.sessions) })));

    const progression = "service = 'analytics' AND event = 'progression'";
    const funnel = sql(store, `SELECT level, count(DISTINCT CASE WHEN detail = 'start' THEN install END) AS started,
      count(DISTINCT CASE WHEN detail = 'complete' THEN install END) AS completed
      FROM events WHERE ${progression} GROUP BY level ORDER BY level`);
    assert.ok(funnel.length >= 4, "the bot played four levels");
    assert.deepEqual(await table("funnel"), funnel.map((l) => ({
      level: String(l.level), started: String(l.started), completed: String(l.completed),
      lost: ((l.started - l.completed) / l.started * 100).toFixed(1) + " %" })));

    const spans = sql(store, `SELECT level, (done - began) / 1000.0 AS seconds FROM (SELECT install, session, level,
      min(CASE WHEN detail = 'start' THEN wall_time_ms END) AS began,
      min(CASE WHEN detail = 'complete' THEN wall_time_ms END) AS done
      FROM events WHERE ${progression} GROUP BY install, session, level) WHERE done >= began`);
    const byLevel = {};
    for (const { level, seconds } of spans) (byLevel[level] ??= []).push(seconds);
    assert.deepEqual(await table("times"), Object.entries(byLevel).map(([level, s]) => {
      s.sort((a, b) => a - b);
      return { level, timed: String(s.length), median: quantile(s, 0.5).toFixed(2), p90: quantile(s, 0.9).toFixed(2) };
    }));

    const furthest = sql(store, `SELECT install, max(CASE ${steps.map(([, when], i) => `WHEN ${when} THEN ${i + 1}`).join(" ")}
      ELSE 0 END) AS furthest FROM events GROUP BY install`).map((row) => row.furthest);
    assert.deepEqual(await table("first-run"), steps.map(([step], i) => ({
      step: `${i + 1}. ${step}`,
      reached: String(furthest.filter((f) => f >= i + 1).length),
      stopped: String(furthest.filter((f) => f === i + 1).length) })));

    // Every chart is drawn: a canvas of its size with more than one colour on it.
    for (const id of ["days-chart", "funnel-chart", "times-chart", "first-run-chart"]) {
      const colours = await page.$eval(`#${id} canvas`, (canvas) => {
        const pixels = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
        const seen = new Set();
        for (let i = 0; i < pixels.length && seen.size < 10; i += 4 * 97) seen.add(pixels.slice(i, i + 4).join());
        return seen.size;
      });
      assert.ok(colours > 2, `${id} looks blank`);
    }
    if (process.env.DASHBOARD_SCREENSHOT)
      await page.screenshot({ path: resolve(process.env.DASHBOARD_SCREENSHOT), fullPage: true });
  } finally {
    await browser?.close();
    collector.kill("SIGTERM");
    rmSync(work, { recursive: true, force: true });
  }
});
