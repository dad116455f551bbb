// The page as a site a phone player comes back to, in Debian's chromium: it can be installed (a
// manifest, icons, the apple-touch-icon), it plays offline once visited (its service worker),
// a repeat visit downloads only the page (content-named files kept for good, the page
// revalidated), its loading bar counts every byte up to the first frame, the program included,
// and in standalone mode on a phone with a notch the game keeps inside the safe area. Run by
// ./x test with the other browser tests.
import assert from "node:assert/strict";
import { statSync } from "node:fs";
import { join } from "node:path";
import { test } from "node:test";
import {
  buildOfPage, cutTheFirstLevel, decodePng, framesPass, kScriptScreen, newPage, pasteEverySticker,
  picture, play, sessionForTests, smallPhone, toCss, until, webFolder
} from "./harness.mjs";

const kSun = 18;  // requested by the first level, on its first page
const kSettleFrames = 30;
const session = sessionForTests();

async function served(path) {
  const response = await fetch(new URL(path, session.url));
  assert.equal(response.status, 200, `${path} is served`);
  return response;
}

test("the page can be installed: a manifest for a standalone portrait app, its icons, the apple-touch-icon", async () => {
  const page = await (await served("./")).text();
  const link = (rel) => new RegExp(`<link rel="${rel}" href="([^"]+)"`).exec(page)?.[1];
  assert.equal(link("manifest"), "manifest.webmanifest");
  const manifest = await (await served(link("manifest"))).json();
  assert.equal(manifest.name, "Scrapbook");
  assert.equal(manifest.display, "standalone");
  assert.equal(manifest.orientation, "portrait");
  assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
  assert.match(page, new RegExp(`<meta name="theme-color" content="${manifest.theme_color}">`));
  const icons = [...manifest.icons.map((icon) => [icon.src, Number(icon.sizes.split("x")[0]), icon.purpose]),
                 [link("apple-touch-icon"), 180, "apple"]];
  assert.deepEqual(icons.map(([, size, purpose]) => `${size} ${purpose}`),
                   ["192 any", "512 any", "512 maskable", "180 apple"]);
  for (const [src, size] of icons) {
    const png = decodePng(Buffer.from(await (await served(src)).arrayBuffer()));
    assert.equal(png.width, size, src);
    assert.equal(png.height, size, src);
    // Opaque to its corners, the desk's brown there, and the book's teal cloth inside.
    const corner = png.pixel(0, 0), cloth = png.pixel(size * 0.4, size * 0.72);
    assert.ok(corner[3] === 255 && corner[0] > corner[2] + 30, `${src}: the desk at its corner, saw ${corner}`);
    assert.ok(cloth[2] > cloth[0] + 40, `${src}: the book's cloth, saw ${cloth}`);
  }
});

test("once visited, the page plays offline: the service worker keeps every file, and a reload offline plays a level", async () => {
  const page = await newPage(session.browser, smallPhone);
  await play(page, session.url);
  await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;  // active: its cache is filled
    return registration.active.state;
  });
  await page.context().setOffline(true);
  await play(page, session.url);
  await page.waitForFunction(() => window.scrapbookSoundsArrived === true, null, { timeout: 30000 });
  await framesPass(page, kSettleFrames);
  await cutTheFirstLevel(page);
  await pasteEverySticker(page);
  await until(page, (s) => s.windows.score.isShown, "the level complete, offline");
  assert.deepEqual(page.logged.filter((line) => /page error|could not|no sound/.test(line)), []);
});

test("a repeat visit downloads only the page: the program and the assets are kept, the page revalidated", async () => {
  const context = await session.browser.newContext({ ...smallPhone, serviceWorkers: "block" });
  const page = await context.newPage();
  session.sent.length = 0;
  await play(page, session.url);
  await page.waitForFunction(() => window.scrapbookSoundsArrived === true, null, { timeout: 30000 });
  const first = session.sent.splice(0);
  const firstBytes = first.reduce((sum, answer) => sum + answer.bytes, 0);

  await play(page, session.url);
  await page.waitForFunction(() => window.scrapbookSoundsArrived === true, null, { timeout: 30000 });
  const again = session.sent.splice(0);
  const bytes = again.reduce((sum, answer) => sum + answer.bytes, 0);
  console.log(`scrapbook: a first visit downloads ${first.length} files, ${(firstBytes / 1024).toFixed(0)} KB; ` +
              `a repeat visit asks for ${again.map((a) => `${a.path} (${a.status})`).join(", ")}: ${bytes} bytes`);
  assert.ok(first.length > 40, "the first visit downloads everything");
  assert.deepEqual(again.filter((answer) => !/^(index\.html|manifest\.webmanifest)$/.test(answer.path)), [],
                   "nothing but the page and its manifest is asked for again");
  assert.ok(again.some((answer) => answer.path === "index.html"), "the page is asked for");
  assert.ok(bytes <= 8192, `${bytes} bytes come again`);
});

test("the loading bar counts every byte the first frame needs, the program's too, and is full at the first frame", async () => {
  const page = await newPage(session.browser, smallPhone);
  await page.addInitScript(() => {
    window.barWidths = [];
    new MutationObserver(() => {
      const width = document.getElementById("bar")?.style.width;
      if (width && width !== window.barWidths.at(-1)) window.barWidths.push(width);
    }).observe(document, { subtree: true, attributes: true, attributeFilter: ["style"] });
  });
  // Slow enough for the bar to move in steps.
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Network.emulateNetworkConditions",
                 { offline: false, latency: 20, downloadThroughput: 2e6, uploadThroughput: 2e6 });
  await play(page, session.url);
  const { loading, widths } = await page.evaluate(() => ({ loading: window.scrapbookLoading, widths: window.barWidths }));

  const build = buildOfPage();
  const files = [build.program.js, build.program.wasm, ...build.files.map(([, url, bytes]) => [url, bytes])];
  for (const [url, bytes] of files) assert.equal(statSync(join(webFolder, url)).size, bytes, url);
  assert.equal(loading.total, files.reduce((sum, [, bytes]) => sum + bytes, 0), "every file counted, the program too");
  assert.equal(loading.loaded, loading.total, "all of it arrived before the first frame");
  const shares = widths.map(parseFloat);
  assert.ok(shares.length >= 5, `the bar moved in steps: ${widths}`);
  assert.ok(shares.every((share, i) => i === 0 || share >= shares[i - 1]), `it never goes back: ${widths}`);
  assert.equal(shares.at(-1), 100);
  assert.equal(await page.evaluate(() => document.getElementById("loading").hidden), true, "gone at the first frame");
});

test("in standalone mode on a phone with a notch the game keeps inside the safe area, and plays there", async () => {
  const page = await newPage(session.browser, { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: { top: 47, bottom: 34 } });
  await play(page, session.url);
  const s = await framesPass(page, kSettleFrames);
  const box = await page.evaluate(() => {
    const rect = canvas.getBoundingClientRect();
    return [rect.top, rect.height];
  });
  assert.deepEqual(box, [47, 844 - 47 - 34], "the canvas leaves the notch and the home bar to the page");
  const hudTop = kScriptScreen[1] - s.windows.gameplay.bounds.max[1];
  assert.ok(hudTop >= 0, `the HUD inside the canvas: ${hudTop}`);
  const sun = await toCss(page, picture(s, 0, kSun).screen);
  assert.ok(sun.y > 47, "the sun is below the notch");
  await page.touchscreen.tap(sun.x, sun.y);
  await until(page, (now, id) => now.selectedStickers.includes(id), "the sun cut out by a tap inside the safe area", kSun);
});
