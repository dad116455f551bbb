// The browser's CPU per frame while the page plays, every process of Debian's chromium
// together (its software GL included), on the browser tests' phone: over 200 frames from a
// tap that cuts the sun out (its peel, its flight to the HUD, the tick), then over 200 frames
// at rest. Run it after ./x web (or on another build's folder):
//   node bench/browser_frames.mjs [WEB_FOLDER]
import { readdirSync, readFileSync } from "node:fs";
import { resolve } from "node:path";

if (process.argv[2]) process.env.SCRAPBOOK_WEB_DIR = resolve(process.argv[2]);
const { framesPass, newPage, openBrowser, picture, play, state, toCss } =
  await import("../web/tests/harness.mjs");
const kSun = 18;  // requested by the first level, on its first page

// Every process's parent and CPU time, in ms (the kernel's ticks are 10 ms).
function processes() {
  const all = new Map();
  for (const name of readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      const cmdline = readFileSync(`/proc/${name}/cmdline`, "utf8");
      all.set(+name, { parent: +fields[1], cpuMs: (+fields[11] + +fields[12]) * 10, cmdline });
    } catch {}  // gone meanwhile
  }
  return all;
}
function browserCpuMs() {
  const all = processes();
  const root = [...all].find(([, p]) => p.parent === process.pid && p.cmdline.includes("chrom"));
  if (!root) throw new Error("no chromium started by this program");
  const under = (pid) => {
    for (let p = pid; all.has(p); p = all.get(p).parent) if (p === root[0]) return true;
    return false;
  };
  let total = 0;
  for (const [pid, p] of all) if (under(pid)) total += p.cpuMs;
  return total;
}

const session = await openBrowser();
try {
  const page = await newPage(session.browser);
  await play(page, session.url);
  await framesPass(page, 60);
  const measure = async (what, act) => {
    const cpu = browserCpuMs(), frame = (await state(page)).frame;
    await act();
    await framesPass(page, 200);
    const frames = (await state(page)).frame - frame;
    console.log(`${what}: ${((browserCpuMs() - cpu) / frames).toFixed(2)} ms of CPU a frame (${frames} frames)`);
  };
  await measure("a cut-out", async () => {
    const at = await toCss(page, picture(await state(page), 0, kSun).screen);
    await page.touchscreen.tap(at.x, at.y);
  });
  await measure("at rest", async () => {});
} finally {
  await session.close();
}
