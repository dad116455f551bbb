// Serves the browser build's folder on 127.0.0.1, gzip-compressed where the browser accepts
// it, as any static host would: GET and HEAD only, files inside the folder only (a symlink
// that leads out is refused), and a path that does not decode is a bad request, never the
// end of the server. `node serve.mjs FOLDER [PORT]` prints the address; the browser tests
// start it on a free port.
import { createServer } from "node:http";
import { readFile, realpath } from "node:fs/promises";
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
};

const inside = (root, path) => path === root || path.startsWith(root + sep);

function answer(response, status, text, headers = {}) {
  response.writeHead(status, { "Content-Type": "text/plain", ...headers }).end(`${text}\n`);
}

export async function startServer(folder, port = 0) {
  const root = await realpath(normalize(folder));
  const gzipped = new Map();  // path -> {source, compressed}, remade when the file changes
  const server = createServer(async (request, response) => {
    if (request.method !== "GET" && request.method !== "HEAD") {
      answer(response, 405, "only GET and HEAD", { Allow: "GET, HEAD" });
      return;
    }
    let relative;
    try {
      const url = new URL(request.url, "http://127.0.0.1");
      relative = decodeURIComponent(url.pathname).replace(/^\/+/, "") || "index.html";
    } catch {
      answer(response, 400, "bad request");
      return;
    }
    const asked = normalize(join(root, relative));
    let path, body;
    try {
      path = await realpath(asked);  // where a symlink leads
    } catch {
      answer(response, inside(root, asked) ? 404 : 403, inside(root, asked) ? "not found" : "forbidden");
      return;
    }
    if (!inside(root, asked) || !inside(root, path)) {
      answer(response, 403, "forbidden");
      return;
    }
    try {
      body = await readFile(path);
    } catch {
      answer(response, 404, "not found");
      return;
    }
    const headers = {
      "Content-Type": types[extname(path)] ?? "application/octet-stream",
      "Cache-Control": "no-cache",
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
    headers["Content-Length"] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === "HEAD" ? undefined : body);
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
