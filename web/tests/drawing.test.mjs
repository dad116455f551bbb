// The page draws only frames that changed: at rest the game steps every animation frame but
// issues no WebGL drawing, and the canvas keeps its picture; a tap that cuts a picture out
// draws again. Run by ./x test with the other browser tests.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { framesPass, newPage, openBrowser, picture, play, state, toCss } from "./harness.mjs";

const kSun = 18;  // requested by the first level, on its first page
const kSettleFrames = 60;  // start-up and the HUD sliding in, at the fixed step
const kRestFrames = 60;

let session;
before(async () => { session = await openBrowser(); });
after(async () => { await session?.close(); });

// Counts, from now on, the calls that draw into the canvas's drawing buffer.
function countDrawing(page) {
  return page.evaluate(() => {
    const gl = document.getElementById("canvas").getContext("webgl");
    window.drawingCalls = 0;
    for (const name of ["drawElements", "drawArrays", "clear"]) {
      const call = gl[name].bind(gl);
      gl[name] = (...args) => { ++window.drawingCalls; return call(...args); };
    }
  });
}

test("a frame at rest draws nothing and the canvas keeps its picture; a tap that cuts a picture out draws again", async () => {
  const page = await newPage(session.browser);
  await play(page, session.url);
  await framesPass(page, kSettleFrames);
  const before = await page.screenshot();
  await countDrawing(page);
  const from = (await state(page)).frame;
  await framesPass(page, kRestFrames);
  assert.ok((await state(page)).frame >= from + kRestFrames, "the game stepped on");
  assert.equal(await page.evaluate(() => window.drawingCalls), 0, "nothing drawn at rest");
  assert.ok(before.equals(await page.screenshot()), "the canvas kept its picture");

  const at = await toCss(page, picture(await state(page), 0, kSun).screen);
  await page.touchscreen.tap(at.x, at.y);
  await framesPass(page, 10);
  assert.ok(await page.evaluate(() => window.drawingCalls) > 0, "a touch that changes the screen draws");
});
