// What the browser tests share: Debian's chromium driven by playwright-core (installed from
// web/package-lock.json by ./x), the built page served on 127.0.0.1, a phone context with
// touch and a device scale factor of 2, the game's state read from the page (checked against
// the state file's schema, and read only by the keys it declares), touches, swipes and drags
// through the browser's input, and screenshots decoded to pixels. Missing chromium or
// playwright-core fails with a line saying what to do.
import { existsSync, readFileSync } from "node:fs";
import { after, afterEach, before } from "node:test";
import { delimiter, dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { inflateSync } from "node:zlib";
import { guardState, schema, validateState } from "../../tests/support/state_schema.mjs";
import { startServer } from "../serve.mjs";

const here = dirname(fileURLToPath(import.meta.url));
export const webFolder = resolve(process.env.SCRAPBOOK_WEB_DIR ?? join(here, "../../build/web"));

function findChromium() {
  if (process.env.CHROMIUM) return existsSync(process.env.CHROMIUM) ? process.env.CHROMIUM : null;
  for (const folder of (process.env.PATH ?? "").split(delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = join(folder, name);
      if (existsSync(candidate)) return candidate;
    }
  }
  return null;
}

async function loadPlaywright() {
  const entry = join(here, "../node_modules/playwright-core/index.mjs");
  if (!existsSync(entry))
    throw new Error("playwright-core is missing: run `npm ci` in web/ (./x test does it)");
  return (await import(entry)).chromium;
}

// The browser, the server (with what it sent) and the page's address, for one test file.
export async function openBrowser() {
  if (!existsSync(join(webFolder, "index.html")))
    throw new Error(`${webFolder}/index.html is missing: build the page with ./x web first`);
  const executablePath = findChromium();
  if (!executablePath)
    throw new Error("chromium is missing: install Debian's chromium (./x test does as root) or set CHROMIUM");
  const chromium = await loadPlaywright();
  const browser = await chromium.launch({
    executablePath,
    // No GPU here: WebGL runs on SwiftShader. The rest keeps chromium off the network.
    args: ["--disable-gpu", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
           "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync"],
  });
  const server = await startServer(webFolder);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const sent = [];  // every answer of the server: {path, status, bytes}
  server.on("sent", (answer) => sent.push(answer));
  return {
    browser, url, sent,
    async close() {
      await browser.close();
      await new Promise((done) => server.close(done));
    },
  };
}

// One browser and server for a test file, filled in before its first test and closed after its
// last; every page is closed after each test, since one left open would go on drawing, on the
// CPU, under the next.
export function sessionForTests() {
  const session = {};
  before(async () => { Object.assign(session, await openBrowser()); });
  after(async () => { await session.close?.(); });
  afterEach(async () => {
    await Promise.all(session.browser.contexts().map((context) => context.close()));
  });
  return session;
}

// A small phone (320 x 568 points, as the first phones of that shape): WebGL runs on the CPU
// here, and every pixel costs.
export const phone = { viewport: { width: 320, height: 568 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

// A smaller phone still, for the tests that play a level through, or two tabs at once.
export const smallPhone = { viewport: { width: 180, height: 320 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

// A page of a new context, with what it logged kept in `page.logged`.
export async function newPage(browser, options = phone) {
  return pageIn(await browser.newContext(options));
}

// Another page of `context` (another tab: the same storage and locks), logging as newPage's.
export async function pageIn(context) {
  const page = await context.newPage();
  page.logged = [];
  page.on("console", (message) => page.logged.push(message.text()));
  page.on("pageerror", (error) => page.logged.push(`page error: ${error.message}`));
  return page;
}

// Loads the game and waits for its first frame; returns the milliseconds from navigation.
export async function play(page, url, query = "?skip-tutorial&fixed-step") {
  await page.goto(url + query);
  await page.waitForFunction(() => window.scrapbookFirstFrameMs !== undefined, null, { timeout: 30000 })
    .catch((error) => { throw new Error(`no first frame: ${error.message}\n${page.logged.join("\n")}`); });
  return page.evaluate(() => window.scrapbookFirstFrameMs);
}

// The game's line over it, or null when none is shown.
export function notice(page) {
  return page.evaluate(() => {
    const line = document.getElementById("notice");
    return line.hidden ? null : line.textContent;
  });
}

// The game's state, as --state-out writes it: a key the schema does not declare throws where
// it is read.
export async function state(page) {
  const now = JSON.parse(await page.evaluate(() => Module.UTF8ToString(Module._scrapbook_state())));
  validateState(now, "the page's state");
  return guardState(schema, now);
}

// Waits until `holds(state, arg)` is true of the game state. It runs inside the page at each
// animation frame, so it sees no variables of the test: pass what it needs as `arg`. There too
// it reads only the keys the schema declares.
export async function until(page, holds, what, arg = null, timeout = 120000) {
  try {
    await page.waitForFunction(([source, guard, schema, arg]) => {
      const now = JSON.parse(Module.UTF8ToString(Module._scrapbook_state()));
      return (0, eval)(`(${source})`)((0, eval)(`(${guard})`)(schema, now), arg);
    }, [holds.toString(), guardState.toString(), schema, arg], { polling: "raf", timeout });
  } catch (error) {
    const now = JSON.stringify(await state(page)).slice(0, 400);
    throw new Error(`${what}: not within ${timeout / 1000} s (${error.message.split("\n")[0]}); the state: ${now}`);
  }
  return state(page);
}

export async function framesPass(page, count) {
  const target = (await state(page)).frame + count;
  return until(page, (now, target) => now.frame >= target, `${count} frames`, target);
}

// Hides the page or shows it again, as another tab or a locked phone does.
export function setHidden(page, hidden) {
  return page.evaluate((hidden) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => hidden });
    Object.defineProperty(document, "visibilityState", {
      configurable: true, get: () => (hidden ? "hidden" : "visible"),
    });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

// The touch script's screen, in which the state file gives every position: 1080 x 1920 pixels
// with the origin at the bottom left, stretched over the canvas whatever its shape.
export const kScriptScreen = [1080, 1920];

// A point of the touch script's screen in CSS pixels of the page (the canvas may sit inside
// a safe area).
export async function toCss(page, [x, y]) {
  const { left, top, ratio, width, height } = await page.evaluate(() => {
    const canvas = document.getElementById("canvas");
    const rect = canvas.getBoundingClientRect();
    return { left: rect.left, top: rect.top, ratio: canvas.width / canvas.clientWidth,
             width: canvas.width, height: canvas.height };
  });
  const px = (x * width) / kScriptScreen[0], py = (y * height) / kScriptScreen[1];
  return { x: left + px / ratio, y: top + (height - py) / ratio };
}

export function picture(s, page, id) {
  const found = s.pages[page].pictures.find((p) => p.id === id);
  if (!found) throw new Error(`no picture ${id} on page ${page}`);
  return found;
}

// -- Playing by touches --

// Touches through the browser's own input pipeline, as a phone's screen sends them.
export async function touches(page) {
  const cdp = await page.context().newCDPSession(page);
  return (type, points) => cdp.send("Input.dispatchTouchEvent", {
    type, touchPoints: points.map(([x, y, id]) => ({ x, y, id })),
  });
}

// A point of the screen as shares of its width and height, from the bottom left.
export async function onScreen(page, x, y) {
  return [x * kScriptScreen[0], y * kScriptScreen[1]];
}

// A finger drawn leftwards over the lower half of the screen, a few frames a step.
export async function swipeLeft(page, touch) {
  const from = await toCss(page, await onScreen(page, 0.7, 0.33));
  await touch("touchStart", [[from.x, from.y, 1]]);
  for (const step of [1, 2, 3, 4]) {
    await framesPass(page, 2);
    await touch("touchMove", [[from.x - 60 * step, from.y, 1]]);
  }
  await touch("touchEnd", []);
}

// Cuts out every picture the first level asks for, leafing on between them, as a player does.
export async function cutTheFirstLevel(page) {
  const touch = await touches(page);
  const level = JSON.parse(readAsset("levels/level1.json"));
  for (const [index, id] of level.stickersOnLevel.entries()) {
    const now = await until(page, (s, at) => s.currentPage === at && s.canClick,
                            `page ${index} shown`, index);
    const at = await toCss(page, picture(now, index, id).screen);
    await page.touchscreen.tap(at.x, at.y);
    await until(page, (s, id) => s.selectedStickers.includes(id), `picture ${id} cut out`, id);
    if (index + 1 < level.stickersOnLevel.length) await swipeLeft(page, touch);
  }
}

// A finger that drags from `from` to `to` (CSS pixels) over a few frames and lifts there.
export async function drag(page, touch, from, to) {
  await touch("touchStart", [[from.x, from.y, 1]]);
  for (let step = 1; step <= 6; ++step) {
    await framesPass(page, 2);
    const along = step / 6;
    await touch("touchMove", [[from.x + (to.x - from.x) * along, from.y + (to.y - from.y) * along, 1]]);
  }
  await framesPass(page, 2);
  await touch("touchEnd", []);
}

// Pastes every sticker of the tray onto the open page of the book, one under the other.
export async function pasteEverySticker(page) {
  const open = await until(page, (s) => s.scrapbook?.currentPage === 0 && !s.scrapbook.isTurning,
                           "the book open on its first page");
  const { min, max } = open.scrapbook.rect;
  const touch = await touches(page);
  for (const [i, sticker] of open.scrapbook.stickers.entries()) {
    const to = [(min[0] + max[0]) / 2, min[1] + ((max[1] - min[1]) * (i + 1)) / 4];
    await drag(page, touch, await toCss(page, sticker.screen), await toCss(page, to));
  }
}

// -- PNG: 8-bit, not interlaced; what chromium's screenshots and our textures are --

export function decodePng(bytes) {
  let at = 8, width = 0, height = 0, type = 0;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const kind = bytes.toString("latin1", at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (kind === "IHDR") {
      width = body.readUInt32BE(0); height = body.readUInt32BE(4); type = body[9];
      if (body[8] !== 8 || body[12] !== 0) throw new Error("only 8-bit, non-interlaced PNGs");
    } else if (kind === "IDAT") data.push(body);
    at += 12 + length;
  }
  const channels = { 0: 1, 2: 3, 4: 2, 6: 4 }[type];
  if (!channels) throw new Error(`PNG colour type ${type} is not read here`);
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predicted = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      pixels[y * stride + x] = (row[x] + predicted) & 255;
    }
  }
  // RGBA at (x, y), rows from the top.
  const at4 = (x, y) => {
    const i = (Math.round(y) * width + Math.round(x)) * channels;
    if (channels === 1) return [pixels[i], pixels[i], pixels[i], 255];
    if (channels === 2) return [pixels[i], pixels[i], pixels[i], pixels[i + 1]];
    return [pixels[i], pixels[i + 1], pixels[i + 2], channels === 4 ? pixels[i + 3] : 255];
  };
  return { width, height, pixel: at4 };
}

// What the packager told the page: the program and every file with its URL and size
// (web/index.html's `build`).
export function buildOfPage() {
  const page = readFileSync(join(webFolder, "index.html"), "utf8");
  const found = /var build = (\{.*\});\n/.exec(page);
  if (!found) throw new Error(`${webFolder}/index.html names no build: package it with ./x web`);
  return JSON.parse(found[1]);
}

// A file the game loads, by the name it gives it (under /assets).
export function readAsset(path) {
  const build = buildOfPage();
  const file = [...build.files, ...build.sounds].find(([name]) => name === path);
  if (!file) throw new Error(`the page has no asset ${path}`);
  return readFileSync(join(webFolder, file[1]));
}

export function distance(a, b) {
  return Math.max(Math.abs(a[0] - b[0]), Math.abs(a[1] - b[1]), Math.abs(a[2] - b[2]));
}

// The flat, opaque middle of a picture's texture, which its centre on the screen must show;
// flat for `reach` texels each way (more for a screenshot that shrinks the texture more).
export function textureCentre(file, reach = 3) {
  const texture = decodePng(readAsset(file));
  const cx = texture.width / 2, cy = texture.height / 2;
  const centre = texture.pixel(cx, cy);
  for (const [dx, dy] of [[-reach, 0], [reach, 0], [0, -reach], [0, reach]]) {
    const near = texture.pixel(cx + dx, cy + dy);
    if (near[3] < 255 || distance(near, centre) > 6) return null;
  }
  return centre[3] === 255 ? centre : null;
}

// The pictures of the first level's first page (but `except`) whose texture has a flat middle:
// what the screen shows at the middle the game says each has, looked at closely (a few device
// pixels each), beside what its texture holds there.
export async function pictureMiddles(page, s, except = -1) {
  const level = JSON.parse(readAsset("levels/level1.json"));
  const middles = [];
  for (const entry of level.pages[0].stickers) {
    const expected = textureCentre(entry.sticker);
    if (!expected || entry.id === except) continue;
    const at = await toCss(page, picture(s, 0, entry.id).screen);
    const close = decodePng(await page.screenshot({ clip: { x: at.x - 2, y: at.y - 2, width: 4, height: 4 } }));
    middles.push({ file: entry.sticker, expected, seen: close.pixel(close.width / 2, close.height / 2) });
  }
  return middles;
}
