// Serves the browser build's folder on 127.0.0.1, gzip-compressed where the browser accepts
// it, as any static host would. A file whose name carries its content's hash (the packager's
// names: the program, the assets, the icons) may be kept by the browser for a year without
// asking again; the page, the service worker and the manifest are asked for each time, and
// answered "304 Not Modified" by their ETag or Last-Modified when unchanged. Each answer is
// told to the server's "sent" listeners as {path, status, bytes}. `node serve.mjs FOLDER
// [PORT]` prints the address; the browser tests start it on a free port.
import { createHash } from "node:crypto";
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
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

export function startServer(folder, port = 0) {
  const root = normalize(folder);
  const gzipped = new Map();  // path -> {source, compressed}, remade when the file changes
  const server = createServer(async (request, response) => {
    const url = new URL(request.url, "http://127.0.0.1");
    const relative = decodeURIComponent(url.pathname).replace(/^\/+/, "") || "index.html";
    const path = normalize(join(root, relative));
    if (path !== root && !path.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    let body, modified;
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
    const asked = request.headers["if-none-match"];
    const since = Date.parse(request.headers["if-modified-since"] ?? "");
    const unchanged = asked !== undefined
      ? asked.split(",").some((tag) => tag.trim() === headers["ETag"] || tag.trim() === "*")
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
  return new Promise((resolve, reject) => {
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
