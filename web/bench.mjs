// The page's timed figures, in Debian's chromium driven as the browser tests drive it (WebGL on
// SwiftShader): the first drawn frame of a first visit (cold) and of a repeat visit (warm:
// the browser's cache only, then with the service worker too) over a phone's network (1.6
// Mbit/s down, 150 ms latency), the same on a CPU four times slower, and the frames a second
// a 390 x 844 phone at a device pixel ratio of 3 draws, within the page's pixel budget, while
// a finger drags a page (every frame drawn). Each figure is the median of ROUNDS runs (3).
// `node web/bench.mjs FOLDER [ROUNDS]`; `./x web-bench` builds the page and runs it.
import { newPage, openBrowser, play, state, toCss, touches } from "./tests/harness.mjs";

const rounds = Number(process.argv[3] ?? 3);
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const network = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };

const session = await openBrowser();
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Milliseconds from navigation to the first drawn frame, cold then warm, in one context.
async function firstFrames(cpuSlowdown, serviceWorkers) {
  const context = await session.browser.newContext({ ...phone, serviceWorkers });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.emulateNetworkConditions", network);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: cpuSlowdown });
  const cold = await play(page, session.url, "?skip-tutorial");
  await page.waitForFunction(() => window.scrapbookSoundsArrived === true, null, { timeout: 120000 });
  if (serviceWorkers === "allow") await page.evaluate(() => navigator.serviceWorker.ready);
  const warm = await play(page, session.url, "?skip-tutorial");
  await context.close();
  return { cold, warm };
}

// Frames a second while a finger drags the first page to and fro for four seconds.
async function framesWhileDragging() {
  const page = await newPage(session.browser, phone);
  await play(page, session.url, "?skip-tutorial");
  await page.waitForTimeout(1000);
  const touch = await touches(page);
  const from = await toCss(page, [756, 634]);
  await touch("touchStart", [[from.x, from.y, 1]]);
  const start = (await state(page)).frame, began = Date.now();
  for (let i = 0; Date.now() - began < 4000; ++i) {
    await touch("touchMove", [[from.x - 40 * Math.sin(i / 5) - 40, from.y, 1]]);
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(done)));
  }
  const frames = (await state(page)).frame - start, seconds = (Date.now() - began) / 1000;
  await touch("touchEnd", []);
  const canvas = await page.evaluate(() => [canvas.width, canvas.height]);
  await page.context().close();
  return { fps: frames / seconds, canvas };
}

const rows = [];
for (const [label, cpu, workers] of [["1.6 Mbit/s, 150 ms", 1, "block"],
                                      ["1.6 Mbit/s, 150 ms, service worker", 1, "allow"],
                                      ["1.6 Mbit/s, 150 ms, CPU x4", 4, "block"],
                                      ["1.6 Mbit/s, 150 ms, CPU x4, service worker", 4, "allow"]]) {
  const runs = [];
  for (let i = 0; i < rounds; ++i) runs.push(await firstFrames(cpu, workers));
  rows.push(`| ${label} | ${median(runs.map((r) => r.cold)).toFixed(0)} | ${median(runs.map((r) => r.warm)).toFixed(0)} |`);
}
console.log("First drawn frame, ms from navigation (median of " + rounds + "):\n");
console.log("| network | cold | warm |\n|---|---:|---:|\n" + rows.join("\n") + "\n");

const drags = [];
for (let i = 0; i < rounds; ++i) drags.push(await framesWhileDragging());
console.log(`390 x 844 at ratio 3, canvas ${drags[0].canvas.join(" x ")}: ` +
            `${drags.map((d) => d.fps.toFixed(1)).join(" / ")} frames a second while dragging a page ` +
            `(median ${median(drags.map((d) => d.fps)).toFixed(1)})`);
await session.close();
