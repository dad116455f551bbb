// The page's static server as a stranger meets it: a path that does not decode, a symlink that
// leads out of the folder and a method other than GET or HEAD are refused, and the server
// serves on after each.
import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdtemp, mkdir, rm, symlink, writeFile } from "node:fs/promises";
import { request } from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { startServer } from "../serve.mjs";

// The status of one raw request: the path goes out as it is written, undecoded.
function statusOf(port, method, path) {
  return new Promise((resolve, reject) => {
    const sent = request({ host: "127.0.0.1", port, method, path }, (response) => {
      response.resume();
      response.on("end", () => resolve(response.statusCode));
    });
    sent.on("error", reject);
    sent.setTimeout(5000, () => sent.destroy(new Error(`${method} ${path}: no answer`)));
    sent.end();
  });
}

test("bad requests are refused and the server serves on", { timeout: 30000 }, async () => {
  const work = await mkdtemp(join(tmpdir(), "scrapbook-serve-"));
  const site = join(work, "site");
  await mkdir(site);
  await writeFile(join(site, "index.html"), "<p>page</p>");
  await writeFile(join(work, "secret.txt"), "outside");
  await symlink(join(work, "secret.txt"), join(site, "leak.txt"));
  await symlink("index.html", join(site, "inside.html"));
  const server = await startServer(site);
  const { port } = server.address();
  try {
    const rows = [
      ["GET", "/", 200],
      ["GET", "/%", 400],
      ["GET", "/%zz", 400],
      ["GET", "/%ff", 400],
      ["GET", "/%E0%A4%A", 400],
      ["GET", "/leak.txt", 403],
      ["GET", "/inside.html", 200],
      ["GET", "/../secret.txt", 404],  // the URL parser takes it back to /secret.txt
      ["POST", "/index.html", 405],
      ["PUT", "/index.html", 405],
      ["DELETE", "/index.html", 405],
      ["HEAD", "/index.html", 200],
    ];
    for (const [method, path, want] of rows) {
      assert.equal(await statusOf(port, method, path), want, `${method} ${path}`);
    }
  } finally {
    server.close();
    await rm(work, { recursive: true, force: true });
  }
});
