// The browser's events off the happy path, in Debian's chromium on a phone: a WebGL context
// the browser takes away and gives back mid-level, a second tab of the game, and a storage
// that refuses to save. Run by ./x test with the other browser tests.
import assert from "node:assert/strict";
import { test } from "node:test";
import {
  cutTheFirstLevel, distance, framesPass, newPage, notice, pageIn, pasteEverySticker, picture,
  pictureMiddles, play, sessionForTests, smallPhone, state, swipeLeft, toCss, touches, until
} from "./harness.mjs";

const kSun = 18;          // requested by the first level, on its first page
const kStrawberry = 17;   // requested next, on the second page
const kSettleFrames = 30;

const session = sessionForTests();

async function animationFrames(page, count) {
  await page.evaluate(async (count) => {
    for (let i = 0; i < count; ++i) await new Promise((done) => requestAnimationFrame(done));
  }, count);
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
  const middles = await pictureMiddles(page, s, kSun);
  const drawn = middles.filter(({ expected, seen }) => distance(seen, expected) <= 24);
  assert.ok(middles.length >= 2 && drawn.length === middles.length,
            `${drawn.length} of ${middles.length} pictures drawn again`);

  await swipeLeft(page, touch);
  s = await until(page, (now) => now.currentPage === 1 && now.canClick, "page 1 shown");
  const strawberry = await toCss(page, picture(s, 1, kStrawberry).screen);
  await page.touchscreen.tap(strawberry.x, strawberry.y);
  await until(page, (now, id) => now.selectedStickers.includes(id), "the strawberry cut out", kStrawberry);
  assert.deepEqual(page.logged.filter((line) => /WebGL: |GL_INVALID|page error/.test(line)), []);
  assert.equal(page.logged.filter((line) => line.includes("context is back")).length, 1);
});

// The save as the page keeps it.
function saved(page) {
  return page.evaluate(() => JSON.parse(localStorage.getItem("scrapbook.save")));
}

test("a second tab says it does not save and plays on; the first keeps the save, and nothing of it is lost", async () => {
  const context = await session.browser.newContext(smallPhone);
  const first = await pageIn(context);
  await play(first, session.url);
  assert.equal(await notice(first), null, "the first tab saves, and says nothing");
  const second = await pageIn(context);
  await play(second, session.url);
  assert.match(await notice(second), /open in another tab.*not saved/);

  // Headless chromium slows the animation frames of the tab not in front: each plays in front.
  await first.bringToFront();
  await framesPass(first, kSettleFrames);
  await cutTheFirstLevel(first);
  await pasteEverySticker(first);
  await until(first, (s) => s.saves.RegularCurrency === 100 && s.saves.CurrentLevel === 1,
              "the level's reward saved");
  await framesPass(first, 10);
  const kept = await saved(first);

  await second.bringToFront();
  let s = await framesPass(second, kSettleFrames);
  assert.equal(s.saves.RegularCurrency, 0, "the second tab began from the save as it was");
  const sun = await toCss(second, picture(s, 0, kSun).screen);
  await second.touchscreen.tap(sun.x, sun.y);
  await until(second, (now, id) => now.selectedStickers.includes(id), "the sun cut out in the second tab", kSun);
  await framesPass(second, 10);
  assert.deepEqual(await saved(second), kept, "the second tab wrote nothing");

  await first.close();
  await second.waitForFunction(() => /other tab has closed/.test(document.getElementById("notice").textContent));
  await second.close();

  const again = await pageIn(context);
  await play(again, session.url);
  s = await framesPass(again, 5);
  assert.equal(s.saves.RegularCurrency, 100);
  assert.equal(s.saves.CurrentLevel, 1);
  const reopened = await saved(again);
  assert.deepEqual(reopened.outbox.slice(0, kept.outbox.length), kept.outbox, "every event of the first tab kept");
  assert.equal(await notice(again), null, "the tab opened alone owns the save");
});

test("a save the storage refuses is told on the page once, and the line goes when saving works again", async () => {
  const page = await newPage(session.browser, smallPhone);
  await page.addInitScript(() => {
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function (key, value) {
      if (window.storageFull) throw new DOMException("the quota is spent", "QuotaExceededError");
      return setItem.call(this, key, value);
    };
    window.noticesShown = [];
    new MutationObserver(() => {
      const line = document.getElementById("notice");
      if (!line.hidden && line.textContent !== window.noticesShown.at(-1)) window.noticesShown.push(line.textContent);
      if (line.hidden) window.noticesShown.push(null);
    }).observe(document, { subtree: true, childList: true, attributes: true, characterData: true });
  });
  await play(page, session.url);
  let s = await framesPass(page, kSettleFrames);
  await page.evaluate(() => { window.storageFull = true; });
  const sun = await toCss(page, picture(s, 0, kSun).screen);
  await page.touchscreen.tap(sun.x, sun.y);
  await until(page, (now, id) => now.selectedStickers.includes(id), "the sun cut out", kSun);
  assert.match(await notice(page), /storage is full.*not saved/);
  await framesPass(page, 150);  // the store tries again each second
  const shown = await page.evaluate(() => window.noticesShown.filter((line) => line !== null));
  assert.equal(shown.length, 1, `told once: ${shown}`);

  await page.evaluate(() => { window.storageFull = false; });
  await page.waitForFunction(() => document.getElementById("notice").hidden, null, { timeout: 30000 });
  const events = (await saved(page)).outbox.map((event) => event.fields.id ?? event.event);
  assert.ok(events.includes("StickerPeel"), `the cut-out's event saved at last: ${events}`);
});
