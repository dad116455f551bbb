// The browser build in Debian's chromium on a phone: the first frame draws the magazine, taps
// cut pictures out, swipes turn pages, touches follow the one-finger rules, and the saves in
// localStorage outlive a reload (a bad one is kept aside). Run by ./x test after ./x web's
// packaging; one browser for the file, a fresh context (and storage) per test.
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { test } from "node:test";
import {
  cutTheFirstLevel, decodePng, distance, drag, framesPass, kScriptScreen, newPage, notice,
  onScreen, phone, picture, pictureMiddles, play, sessionForTests, setHidden, state, swipeLeft,
  toCss, touches, until, webFolder
} from "./harness.mjs";

const artifacts = join(webFolder, "../browser-tests");  // the phone screenshot, for docs/
const kSun = 18;  // requested by the first level, on its first page
const kSettleFrames = 30;  // start-up and the HUD sliding in, at the fixed step
const kGatesFrames = 5;    // by then the tutorial has closed the gates, or left them open

const session = sessionForTests();

async function phonePage(query) {
  const page = await newPage(session.browser);
  const ms = await play(page, session.url, query);
  return { page, ms };
}

test("the first frame draws the magazine, with the first page's pictures where the game puts them", async () => {
  const { page, ms } = await phonePage();
  console.log(`scrapbook: navigation to the first drawn frame: ${ms.toFixed(0)} ms`);
  const s = await framesPass(page, kSettleFrames);
  const png = await page.screenshot();
  mkdirSync(artifacts, { recursive: true });
  writeFileSync(join(artifacts, "phone.png"), png);
  const shot = decodePng(png);
  assert.equal(shot.width, phone.viewport.width * 2, "the canvas has the device's pixels");
  const middles = await pictureMiddles(page, s);
  for (const { file, expected, seen } of middles)
    assert.ok(distance(seen, expected) <= 24, `${file} at its centre: saw ${seen}, expected ${expected}`);
  assert.ok(middles.length >= 3, `only ${middles.length} pictures have a flat middle to check`);
  const desk = shot.pixel(4, shot.height - 4);
  assert.ok(desk[0] > desk[2] + 30 && desk[0] < 220, `the wooden desk at the bottom corner: saw ${desk}`);
  assert.deepEqual(page.logged.filter((line) => /WebGL: |GL_INVALID|page error/.test(line)), []);
});

test("a tap on a requested picture cuts it out, once, with no emulated mouse press", async () => {
  const { page } = await phonePage();
  const s = await framesPass(page, kSettleFrames);
  await page.evaluate(() => {
    window.mousePresses = 0;
    window.addEventListener("mousedown", () => ++window.mousePresses, true);
  });
  const at = await toCss(page, picture(s, 0, kSun).screen);
  await page.touchscreen.tap(at.x, at.y);
  const cut = await until(page, (now, id) => now.selectedStickers.includes(id), "the sun cut out", kSun);
  await framesPass(page, 30);
  const later = await state(page);
  assert.equal(later.windows.gameplay.progress.value, 1, "one tap counts one cut-out");
  assert.equal(cut.windows.gameplay.icons.find((icon) => icon.id === kSun).ticked, true);
  assert.equal(await page.evaluate(() => window.mousePresses), 0);
});

test("a swipe turns the page", async () => {
  const { page } = await phonePage();
  const s = await framesPass(page, kSettleFrames);
  assert.equal(s.currentPage, 0);
  await swipeLeft(page, await touches(page));
  await until(page, (now) => now.currentPage === 1, "page 1 shown");
});

test("a finger that slides off the screen still ends its touch, and a second finger does nothing", async () => {
  const { page } = await phonePage();
  const s = await framesPass(page, kSettleFrames);
  const sun = await toCss(page, picture(s, 0, kSun).screen);
  const touch = await touches(page);
  const desk = await toCss(page, await onScreen(page, 0.5, 0.75));

  // A first finger rests on the desk while a second taps the sun: only the first plays.
  await touch("touchStart", [[desk.x, desk.y, 1]]);
  await framesPass(page, 2);
  await touch("touchStart", [[desk.x, desk.y, 1], [sun.x, sun.y, 2]]);
  await framesPass(page, 2);
  await touch("touchEnd", [[desk.x, desk.y, 1]]);
  await framesPass(page, 40);
  assert.deepEqual((await state(page)).selectedStickers, [], "the second finger cut nothing");

  // The first finger slides off the top of the screen and lifts there.
  await touch("touchMove", [[desk.x, 20, 1]]);
  await framesPass(page, 2);
  await touch("touchMove", [[desk.x, -40, 1]]);
  await framesPass(page, 2);
  await touch("touchEnd", []);
  await framesPass(page, 2);

  // Had its touch not ended, this tap would be a second finger too.
  await page.touchscreen.tap(sun.x, sun.y);
  await until(page, (now, id) => now.selectedStickers.includes(id), "the sun cut out by a fresh tap", kSun);
});

test("on a desktop browser the mouse plays: a click cuts out a picture", async () => {
  const page = await newPage(session.browser, { viewport: { width: 540, height: 960 } });
  await play(page, session.url);
  const s = await framesPass(page, kSettleFrames);
  const at = await toCss(page, picture(s, 0, kSun).screen);
  await page.mouse.click(at.x, at.y);
  await until(page, (now, id) => now.selectedStickers.includes(id), "the sun cut out by a click", kSun);
});

test("the canvas follows the page's shape: a phone turned to landscape keeps sharp pixels", async () => {
  const { page } = await phonePage();
  const { width, height } = phone.viewport;
  await page.setViewportSize({ width: height, height: width });
  await framesPass(page, 3);
  const size = await page.evaluate(() => [canvas.width, canvas.height]);
  assert.deepEqual(size, [2 * height, 2 * width]);
  const [x, y] = picture(await state(page), 0, kSun).screen;
  assert.ok(x > 0 && x < kScriptScreen[0] && y > 0 && y < kScriptScreen[1],
            `the sun is on the landscape screen at ${x}, ${y}`);
});

test("a hidden page pauses, ends the press it had, and plays on when shown", async () => {
  const { page } = await phonePage();
  const s = await framesPass(page, kSettleFrames);
  const touch = await touches(page);
  const desk = await toCss(page, await onScreen(page, 0.5, 0.75));
  await touch("touchStart", [[desk.x, desk.y, 1]]);
  await framesPass(page, 2);
  await setHidden(page, true);
  const paused = (await state(page)).frame;
  await page.evaluate(async () => {
    for (let i = 0; i < 20; ++i) await new Promise((done) => requestAnimationFrame(done));
  });
  assert.equal((await state(page)).frame, paused, "no frame while hidden");
  await setHidden(page, false);
  await framesPass(page, 2);
  // The finger still on the glass was let go when the page hid: a new tap plays.
  const sun = await toCss(page, picture(s, 0, kSun).screen);
  await page.touchscreen.tap(sun.x, sun.y);
  await until(page, (now, id) => now.selectedStickers.includes(id), "the sun cut out", kSun);
  await touch("touchEnd", []);
});

test("in the scrapbook, a sticker dragged onto the open page sticks there", async () => {
  const { page } = await phonePage();
  await framesPass(page, kSettleFrames);
  await cutTheFirstLevel(page);
  const open = await until(page, (s) => s.scrapbook?.currentPage === 0 && !s.scrapbook.isTurning,
                           "the book open on its first page");
  const sticker = open.scrapbook.stickers.find((s) => !s.pasted);
  const { min, max } = open.scrapbook.rect;
  const from = await toCss(page, sticker.screen);
  const to = await toCss(page, [(min[0] + max[0]) / 2, (min[1] + max[1]) / 2]);
  await drag(page, await touches(page), from, to);
  const stuck = await until(page, (s) => s.scrapbook.stickersStuck === 1, "one sticker stuck");
  const pasted = stuck.scrapbook.stickers.find((s) => s.id === sticker.id);
  assert.equal(pasted.pasted, true);
  assert.equal(pasted.page, 0);
  const later = (await framesPass(page, 30)).scrapbook.stickers.find((s) => s.id === sticker.id);
  assert.ok(Math.hypot(later.screen[0] - pasted.screen[0], later.screen[1] - pasted.screen[1]) < 5,
            `it stays where it was let go: ${pasted.screen} then ${later.screen}`);
});

test("a reload finds the save kept: the tutorial stays done and events go on numbering", async () => {
  const { page } = await phonePage("?skip-tutorial&fixed-step");
  await framesPass(page, kGatesFrames);
  const saved = await page.evaluate(() => JSON.parse(localStorage.getItem("scrapbook.save")));
  assert.equal(saved.format, 1);
  assert.ok(saved.outbox.length > 0, "the start-up events were saved");
  const lastSequence = saved.outbox.at(-1).seq;

  await play(page, session.url, "?fixed-step");
  const s = await framesPass(page, kGatesFrames);
  assert.equal(s.canClick, true, "no tutorial: its flags were kept");
  const reloaded = await page.evaluate(() => JSON.parse(localStorage.getItem("scrapbook.save")));
  assert.ok(reloaded.outbox.length > saved.outbox.length);
  assert.deepEqual(reloaded.outbox.slice(0, saved.outbox.length), saved.outbox);
  assert.ok(reloaded.outbox[saved.outbox.length].seq > lastSequence, "numbers are never reused");

  const fresh = await phonePage("?fixed-step");
  assert.equal((await framesPass(fresh.page, kGatesFrames)).canClick, false,
               "a new visitor gets the tutorial");
});

test("a saved value that cannot be read is kept aside, and the game starts fresh", async () => {
  const page = await newPage(session.browser);
  await page.addInitScript(() => {
    if (!sessionStorage.getItem("seeded")) {
      localStorage.setItem("scrapbook.save", "{\"format\":1,\"prefs\":{\"x\":");
      sessionStorage.setItem("seeded", "1");
    }
  });
  await play(page, session.url, "?fixed-step");
  const s = await framesPass(page, kGatesFrames);
  assert.equal(s.canClick, false, "fresh: the tutorial runs");
  const lines = page.logged.filter((line) => line.includes("cannot be used"));
  assert.equal(lines.length, 1, `one line in the console: ${page.logged.join(" | ")}`);
  const storage = await page.evaluate(() => Object.fromEntries(Object.entries(localStorage)));
  const aside = Object.keys(storage).filter((key) => key.startsWith("scrapbook.save.bad-"));
  assert.equal(aside.length, 1, `kept aside once: ${Object.keys(storage)}`);
  assert.ok(lines[0].includes(aside[0]), "the line names where it was kept");
  assert.equal(storage[aside[0]], "{\"format\":1,\"prefs\":{\"x\":");
  assert.equal(JSON.parse(storage["scrapbook.save"]).format, 1, "a good save replaces it");
  assert.match(await notice(page), /could not be read: it was kept aside/, "the player is told too");
});

test("a browser without WebGL gets a clear message instead of the game, before the download", async () => {
  const page = await newPage(session.browser);
  await page.addInitScript(() => {
    const original = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return /webgl/.test(kind) ? null : original.call(this, kind, ...rest);
    };
  });
  session.sent.length = 0;
  await page.goto(session.url);
  const message = page.locator("#message");
  await message.waitFor({ state: "visible" });
  assert.match(await message.textContent(), /needs WebGL/);
  await page.waitForLoadState("networkidle");
  assert.deepEqual(session.sent.map((answer) => answer.path).filter((path) => !/^(index\.html|icons\/|manifest)/.test(path)),
                   [], "told before the program or an asset is downloaded");
});
