// The collector for the browser tests: build/dev's scrapbook-collector on SQLite, on a free
// port of 127.0.0.1, resolved with its address once it says it listens.
import { spawn } from "node:child_process";
import { existsSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
export const buildFolder = resolve(process.env.SCRAPBOOK_BUILD_DIR ?? join(here, "../../build/dev"));
export const collectorProgram = join(buildFolder, "collector/scrapbook-collector");

export function startCollector(store) {
  if (!existsSync(collectorProgram)) throw new Error(`${collectorProgram} is missing: build it with ./x test`);
  const child = spawn(collectorProgram, ["--listen", "127.0.0.1:0", "--sqlite", store]);
  return new Promise((done, failed) => {
    let out = "", err = "";
    child.stdout.on("data", (data) => {
      out += data;
      const found = /listening on (http:\/\/127\.0\.0\.1:\d+)/.exec(out);
      if (found) done({ child, url: found[1] });
    });
    child.stderr.on("data", (data) => (err += data));
    child.on("exit", (code) => failed(new Error(`the collector ended (${code}): ${err}`)));
  });
}
