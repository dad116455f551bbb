// The page's sound in Debian's chromium on a phone: the sounds arrive after the first frame,
// the page's Web Audio context waits for the player's first touch, then runs with the engine's
// mixer feeding it, so a cut-out is heard; a hidden page stops it. Run by ./x test with the
// other browser tests.
import assert from "node:assert/strict";
import { test } from "node:test";
import {
  framesPass, newPage, picture, play, sessionForTests, setHidden, state, toCss, until
} from "./harness.mjs";

const kSun = 18;  // requested by the first level, on its first page
const kSettleFrames = 30;

const session = sessionForTests();

const audio = (page) => page.evaluate(() => {
  const a = Module.scrapbookAudio;
  return { state: a.context.state, rate: a.context.sampleRate, framesMixed: a.framesMixed, peak: a.peak };
});

async function untilAudio(page, holds, what) {
  try {
    await page.waitForFunction(holds, null, { polling: "raf", timeout: 30000 });
  } catch (error) {
    throw new Error(`${what}: not within 30 s; the sound: ${JSON.stringify(await audio(page))}`);
  }
  return audio(page);
}

// A phone's browser starts a page's audio suspended until a gesture; headless chromium lets it
// run at once, whatever its autoplay switch says, so the page gets contexts that start
// suspended, as on a phone.
async function phonePage() {
  const page = await newPage(session.browser);
  await page.addInitScript(() => {
    const Real = window.AudioContext;
    window.AudioContext = class extends Real {
      constructor(...options) {
        super(...options);
        this.suspend();
      }
    };
  });
  await play(page, session.url);
  return page;
}

test("the sounds come after the first frame, and the first tap starts the sound: a cut-out is heard", async () => {
  const page = await phonePage();
  await page.waitForFunction(() => window.scrapbookSoundsArrived === true, null, { timeout: 30000 });
  const timing = await page.evaluate(() => ({
    firstFrame: window.scrapbookFirstFrameMs,
    sounds: performance.getEntriesByType("resource")
      .filter((entry) => entry.name.includes("/assets/sounds/"))
      .map((entry) => entry.startTime),
  }));
  assert.equal(timing.sounds.length, 8, "every sound is fetched");
  for (const start of timing.sounds)
    assert.ok(start >= timing.firstFrame, `a sound fetched ${timing.firstFrame - start} ms before the first frame`);

  const s = await framesPass(page, kSettleFrames);
  const before = await audio(page);
  assert.notEqual(before.state, "running", "no sound before the player has touched the page");
  assert.equal(before.framesMixed, 0);

  const at = await toCss(page, picture(s, 0, kSun).screen);
  await page.touchscreen.tap(at.x, at.y);
  await until(page, (now, id) => now.selectedStickers.includes(id), "the sun cut out", kSun);
  const heard = await untilAudio(page, () => Module.scrapbookAudio.peak > 0.05,
                                 "the peel heard through the mixer");
  assert.equal(heard.state, "running");
  assert.ok(heard.framesMixed > 0 && heard.rate >= 8000, `fed at ${heard.rate} Hz`);
  assert.deepEqual(page.logged.filter((line) => /no sound|page error/.test(line)), []);

  // A hidden page stops asking for sound; shown again, it plays on.
  await setHidden(page, true);
  await untilAudio(page, () => Module.scrapbookAudio.context.state === "suspended", "suspended while hidden");
  await setHidden(page, false);
  await untilAudio(page, () => Module.scrapbookAudio.context.state === "running", "running when shown");
});
