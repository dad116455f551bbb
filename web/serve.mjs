// Serves the browser build's folder on 127.0.0.1, gzip-compressed where the browser accepts
// it, as any static host would. A file whose name carries its content's hash (the packager's
// names: the program, the assets, the icons) may be kept by the browser for a year without
// asking again; the page, the service worker and the manifest are asked for each time, and
// answered "304 Not Modified" by their ETag or Last-Modified when unchanged. Each answer is
// told to the server's "sent" listeners as {path, status, bytes}. Only GET and HEAD are
// answered, only files inside the folder are served (a symlink that leads out is refused), and
// a path that does not decode is a bad request, never the end of the server. `node serve.mjs
// FOLDER [PORT]` prints the address; the browser tests start it on a free port.
import { createHash } from "node:crypto";
import { createServer } from "node:http";
import { readFile, realpath, stat } from "node:fs/promises";
import { extname, join, normalize, sep } from "node:path";
import { gzipSync } from "node:zlib";
import { pathToFileURL } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".json": "application/json",
  ".png": "image/png",
  ".css": "text/css",
  ".wav": "audio/wav",
  ".webmanifest": "application/manifest+json",
};

const contentNamed = /\.[0-9a-f]{16}\.[a-z0-9]+$/;
const forAYear = "public, max-age=31536000, immutable";

const inside = (root, path) => path === root || path.startsWith(root + sep);

export async function startServer(folder, port = 0) {
  const root = await realpath(normalize(folder));
  const gzipped = new Map();  // path -> {source, compressed}, remade when the file changes
  const server = createServer(async (request, response) => {
    const refuse = (status, text, relative, headers = {}) => {
      response.writeHead(status, { "Content-Type": "text/plain", ...headers }).end(`${text}\n`);
      server.emit("sent", { path: relative, status, bytes: 0 });
    };
    if (request.method !== "GET" && request.method !== "HEAD") {
      refuse(405, "only GET and HEAD", request.url, { Allow: "GET, HEAD" });
      return;
    }
    let relative;
    try {
      const url = new URL(request.url, "http://127.0.0.1");
      relative = decodeURIComponent(url.pathname).replace(/^\/+/, "") || "index.html";
    } catch {
      refuse(400, "bad request", request.url);
      return;
    }
    const asked = normalize(join(root, relative));
    if (!inside(root, asked)) {
      refuse(403, "forbidden", relative);
      return;
    }
    let path, body, modified;
    try {
      path = await realpath(asked);  // where a symlink leads
    } catch {
      refuse(404, "not found", relative);
      return;
    }
    if (!inside(root, path)) {
      refuse(403, "forbidden", relative);
      return;
    }
    try {
      body = await readFile(path);
      modified = (await stat(path)).mtime;
    } catch {
      response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
      server.emit("sent", { path: relative, status: 404, bytes: 0 });
      return;
    }
    const headers = {
      "Content-Type": types[extname(path)] ?? "application/octet-stream",
      "Cache-Control": contentNamed.test(path) ? forAYear : "no-cache",
      "Last-Modified": modified.toUTCString(),
      "Vary": "Accept-Encoding",
    };
    if (/\bgzip\b/.test(request.headers["accept-encoding"] ?? "")) {
      let cached = gzipped.get(path);
      if (!cached || !cached.source.equals(body)) {
        cached = { source: body, compressed: gzipSync(body, { level: 9 }) };
        gzipped.set(path, cached);
      }
      body = cached.compressed;
      headers["Content-Encoding"] = "gzip";
    }
    headers["ETag"] = `"${createHash("sha256").update(body).digest("base64url").slice(0, 27)}"`;
    const tags = request.headers["if-none-match"];
    const since = Date.parse(request.headers["if-modified-since"] ?? "");
    const unchanged = tags !== undefined
      ? tags.split(",").some((tag) => tag.trim() === headers["ETag"] || tag.trim() === "*")
      : since >= Math.floor(modified.getTime() / 1000) * 1000;
    if (unchanged) {
      delete headers["Content-Type"];
      response.writeHead(304, headers).end();
      server.emit("sent", { path: relative, status: 304, bytes: 0 });
      return;
    }
    headers["Content-Length"] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === "HEAD" ? undefined : body);
    server.emit("sent", { path: relative, status: 200, bytes: request.method === "HEAD" ? 0 : body.length });
  });
  return await new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolve(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [folder, port = "8080"] = process.argv.slice(2);
  if (!folder) {
    console.error("usage: node serve.mjs FOLDER [PORT]");
    process.exit(2);
  }
  const server = await startServer(folder, Number(port));
  console.log(`scrapbook: serving ${folder} at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
}
