// The phone shapes players bring, from a first visit: 320 x 568, 360 x 780, 390 x 844,
// 412 x 915, a 768 x 1024 tablet and a phone turned to 844 x 390, at device scales of 2 to 3.
// On each, the magazine, the open book and the score window are shot and checked: what the
// game says it draws lies inside the canvas (the page, the HUD, the book with its tray and its
// drop area, the window), hidden windows and the other phase lie outside it, the screenshot
// agrees (the pictures' middles where the game puts them, desk at the edges where the page or
// the book would be cut, desk at the bottom where a hidden window would hang), and a tap at
// the drawn centre of a picture cuts it out; the canvas keeps within the page's pixel budget.
// Screenshots are taken at CSS size, and one page plays the level through while the shapes
// change under it: SwiftShader draws on the CPU.
import assert from "node:assert/strict";
import { test } from "node:test";
import {
  cutTheFirstLevel, decodePng, distance, framesPass, kScriptScreen, newPage, pasteEverySticker,
  picture, pictureMiddles, play, sessionForTests, smallPhone, toCss, until
} from "./harness.mjs";

const kShapes = [
  { width: 320, height: 568, scale: 2 },
  { width: 360, height: 780, scale: 3 },
  { width: 390, height: 844, scale: 3 },
  { width: 412, height: 915, scale: 2.625 },
  { width: 768, height: 1024, scale: 2 },
  { width: 844, height: 390, scale: 3 },
];
const kSun = 18;            // requested by the first level, on its first page
const kSettleFrames = 30;   // start-up and the HUD sliding in
const kResizeFrames = 3;    // the canvas follows the new shape
const kEdge = 0.015;        // of the screen: the bands at its edges that must show desk
const kPixelBudget = 1.4e6; // the most pixels the page draws (platform/web/WebPlayer.cpp)

const session = sessionForTests();

const named = ({ width, height, scale }) => `${width} x ${height} at ${scale}`;
const context = ({ width, height, scale }) =>
  ({ viewport: { width, height }, deviceScaleFactor: scale, isMobile: true, hasTouch: true });

// [Where the game says things are] Rectangles in the script's 1080 x 1920 space.

function inside(rect, what, where) {
  assert.ok(rect, `${what} draws nothing (${where})`);
  const [x0, y0] = rect.min, [x1, y1] = rect.max;
  assert.ok(x0 >= -1 && y0 >= -1 && x1 <= kScriptScreen[0] + 1 && y1 <= kScriptScreen[1] + 1,
            `${what} reaches out of the screen (${where}): ${rect.min} to ${rect.max}`);
}

function outside(rect, what, where) {
  if (!rect) return;
  const [x0, y0] = rect.min, [x1, y1] = rect.max;
  assert.ok(x1 <= 0 || y1 <= 0 || x0 >= kScriptScreen[0] || y0 >= kScriptScreen[1],
            `${what} reaches into the screen (${where}): ${rect.min} to ${rect.max}`);
}

// [What the screenshot shows] It is taken at CSS size: the cheapest to make and to read.

async function shoot(page) {
  return decodePng(await page.screenshot({ scale: "css" }));
}

// A point of the script's space on the screenshot, rows from the top.
function onShot(shot, [x, y]) {
  return [(x * shot.width) / kScriptScreen[0], ((kScriptScreen[1] - y) * shot.height) / kScriptScreen[1]];
}

// The wooden desk, lit or in a soft shadow: brown, never the cream of a page or a window, nor
// a window's red header or green button.
function desk([r, g, b]) {
  return r < 215 && r >= g && g >= b && r - b >= 15;
}

// Every pixel of the band from (x0, y0) to (x1, y1), shares of the screenshot, rows from the
// top, is desk.
function expectDesk(shot, [x0, y0, x1, y1], what, where) {
  for (let y = Math.floor(y0 * (shot.height - 1)); y <= Math.ceil(y1 * (shot.height - 1)); ++y)
    for (let x = Math.floor(x0 * (shot.width - 1)); x <= Math.ceil(x1 * (shot.width - 1)); ++x) {
      const seen = shot.pixel(x, y);
      assert.ok(desk(seen), `${what} (${where}): ${seen} at ${x}, ${y} is not the desk`);
    }
}

// From `top` (a share of the height from the top) down, the screen's left and right edges
// show the desk: nothing is cut at the sides.
function expectSidesClear(shot, top, what, where) {
  expectDesk(shot, [0, top, kEdge, 1], `${what}, left edge`, where);
  expectDesk(shot, [1 - kEdge, top, 1, 1], `${what}, right edge`, where);
}

const bottomBand = [0, 1 - kEdge, 1, 1];
const belowHud = (s) => 1 - s.windows.gameplay.bounds.min[1] / kScriptScreen[1] + kEdge;

// [The magazine] A first visit at each shape: the first page whole and the HUD above it,
// nothing of the score window or the counter, the pictures drawn where the game puts them,
// and a tap on the sun's middle cuts it out.
for (const shape of kShapes) {
  test(`${named(shape)}: the magazine shows its whole page, and a tap on a picture's middle cuts it`, async () => {
    const where = named(shape);
    const page = await newPage(session.browser, context(shape));
    await play(page, session.url);
    const s = await framesPass(page, kSettleFrames);
    inside(s.pages[0].bounds, "the first page", where);
    inside(s.windows.gameplay.bounds, "the HUD", where);
    outside(s.windows.score.bounds, "the hidden score window", where);
    outside(s.windows.currency.bounds, "the hidden currency counter", where);

    // The device's ratio, or fewer pixels within the budget, in the page's shape.
    const [width, height] = await page.evaluate(() => [canvas.width, canvas.height]);
    const full = shape.width * shape.height * shape.scale * shape.scale;
    assert.ok(width * height <= kPixelBudget * 1.01 && width * height >= Math.min(full, kPixelBudget) * 0.98,
              `${width} x ${height} pixels (${where})`);
    assert.ok(Math.abs(width / height - shape.width / shape.height) < 0.01, `the page's shape (${where})`);

    const shot = await shoot(page);
    assert.equal(shot.width, shape.width);
    expectDesk(shot, bottomBand, "the bottom edge", where);
    expectSidesClear(shot, belowHud(s), "the page", where);
    const middles = await pictureMiddles(page, s);
    for (const { file, expected, seen } of middles)
      assert.ok(distance(seen, expected) <= 24, `${file} at its middle (${where}): saw ${seen}, expected ${expected}`);
    assert.ok(middles.length >= 3, `only ${middles.length} pictures have a flat middle to check`);

    const sun = await toCss(page, picture(s, 0, kSun).screen);
    await page.touchscreen.tap(sun.x, sun.y);
    await until(page, (now, id) => now.selectedStickers.includes(id), `the sun cut out (${where})`, kSun);
  });
}

// Each shape in turn under the page playing, `check(state, shot, where)` after each.
async function everyShape(page, check) {
  for (const shape of kShapes) {
    await page.setViewportSize({ width: shape.width, height: shape.height });
    const s = await framesPass(page, kResizeFrames);
    check(s, await shoot(page), `${shape.width} x ${shape.height}`);
  }
}

// [The book and the score window] One page plays the first level through by touches on a
// small screen (quick to draw on the CPU); the open book, then the score window, are looked at
// in every shape.
test("every shape shows the whole open book with its tray, then the whole score window", async () => {
  const page = await newPage(session.browser, smallPhone);
  await play(page, session.url);
  await framesPass(page, kSettleFrames);
  await cutTheFirstLevel(page);
  await until(page, (s) => s.scrapbook?.currentPage === 0 && !s.scrapbook.isTurning,
              "the book open on its first page");

  await everyShape(page, (s, shot, where) => {
    inside(s.scrapbook.bounds, "the open book and its tray", where);
    inside(s.scrapbook.rect, "the drop area", where);
    for (const sticker of s.scrapbook.stickers) inside({ min: sticker.home, max: sticker.home }, "a tray slot", where);
    s.pages.forEach((magazinePage, i) => outside(magazinePage.bounds, `the magazine's page ${i}`, where));
    outside(s.windows.score.bounds, "the hidden score window", where);
    expectDesk(shot, bottomBand, "the bottom edge", where);
    expectSidesClear(shot, belowHud(s), "the book", where);
  });

  await page.setViewportSize(smallPhone.viewport);
  await framesPass(page, kResizeFrames);
  await pasteEverySticker(page);
  await until(page, (s) => s.windows.score.isShown && s.windows.score.panelShown, "the score window");
  await framesPass(page, 40);  // the inner panel slides in

  await everyShape(page, (s, shot, where) => {
    inside(s.windows.score.bounds, "the score window", where);
    inside(s.windows.currency.bounds, "the currency counter", where);
    outside(s.windows.gameplay.bounds, "the hidden HUD", where);
    const { min, max } = s.windows.score.next.bounds;  // left of its caption
    const [r, g, b] = shot.pixel(...onShot(shot, [min[0] + 0.12 * (max[0] - min[0]), (min[1] + max[1]) / 2]));
    assert.ok(g > r + 40 && g > b + 40, `the green next button at its middle (${where}): saw ${[r, g, b]}`);
  });
});
