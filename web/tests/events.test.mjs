// The browser's events off the happy path, in Debian's chromium on a phone: a WebGL context
// the browser takes away and gives back mid-level. Run by ./x test with the other browser
// tests.
import assert from "node:assert/strict";
import { after, afterEach, before, test } from "node:test";
import {
  decodePng, distance, framesPass, newPage, openBrowser, picture, play, readAsset, state,
  swipeLeft, textureCentre, toCss, touches, until,
} from "./harness.mjs";

const kSun = 18;          // requested by the first level, on its first page
const kStrawberry = 17;   // requested next, on the second page
const kSettleFrames = 30;

let session;
before(async () => { session = await openBrowser(); });
after(async () => { await session?.close(); });
afterEach(async () => {
  await Promise.all(session.browser.contexts().map((context) => context.close()));
});

async function animationFrames(page, count) {
  await page.evaluate(async (count) => {
    for (let i = 0; i < count; ++i) await new Promise((done) => requestAnimationFrame(done));
  }, count);
}

// How many of the page's pictures (but `except`) show their texture's flat middle where the
// game says they are.
async function picturesDrawn(page, s, except) {
  const shot = decodePng(await page.screenshot());
  const ratio = shot.width / (await page.evaluate(() => window.innerWidth));
  const level = JSON.parse(readAsset("levels/level1.json"));
  let drawn = 0, checked = 0;
  for (const entry of level.pages[0].stickers) {
    const expected = textureCentre(entry.sticker);
    if (!expected || entry.id === except) continue;
    const at = await toCss(page, picture(s, 0, entry.id).screen);
    drawn += distance(shot.pixel(at.x * ratio, at.y * ratio), expected) <= 24;
    ++checked;
  }
  return { drawn, checked };
}

test("a lost WebGL context pauses the game; given back, it is drawn whole again and the level goes on", async () => {
  const page = await newPage(session.browser);
  await play(page, session.url);
  let s = await framesPass(page, kSettleFrames);
  const sun = await toCss(page, picture(s, 0, kSun).screen);
  await page.touchscreen.tap(sun.x, sun.y);
  await until(page, (now, id) => now.selectedStickers.includes(id), "the sun cut out", kSun);
  s = await framesPass(page, 60);  // the sun has flown to its icon

  await page.evaluate(() => {
    window.loseContext = canvas.getContext("webgl").getExtension("WEBGL_lose_context");
    window.loseContext.loseContext();
  });
  await page.waitForFunction(() => canvas.getContext("webgl").isContextLost());
  await animationFrames(page, 3);
  const paused = (await state(page)).frame;
  const touch = await touches(page);
  const from = await toCss(page, [756, 634]);  // a swipe on the frozen screen: not played
  await touch("touchStart", [[from.x, from.y, 1]]);
  for (const step of [1, 2, 3, 4]) {
    await animationFrames(page, 2);
    await touch("touchMove", [[from.x - 60 * step, from.y, 1]]);
  }
  await touch("touchEnd", []);
  await animationFrames(page, 20);
  assert.equal((await state(page)).frame, paused, "no frame while the context is lost");

  await page.evaluate(() => window.loseContext.restoreContext());
  s = await framesPass(page, 10);
  assert.equal(s.currentPage, 0, "the swipe made while the screen was frozen did nothing");
  assert.deepEqual(s.selectedStickers, [kSun], "the level where it was");
  const { drawn, checked } = await picturesDrawn(page, s, kSun);
  assert.ok(checked >= 2 && drawn === checked, `${drawn} of ${checked} pictures drawn again`);

  await swipeLeft(page, touch);
  s = await until(page, (now) => now.currentPage === 1 && now.canClick, "page 1 shown");
  const strawberry = await toCss(page, picture(s, 1, kStrawberry).screen);
  await page.touchscreen.tap(strawberry.x, strawberry.y);
  await until(page, (now, id) => now.selectedStickers.includes(id), "the strawberry cut out", kStrawberry);
  assert.deepEqual(page.logged.filter((line) => /WebGL: |GL_INVALID|page error/.test(line)), []);
  assert.equal(page.logged.filter((line) => line.includes("context is back")).length, 1);
});
