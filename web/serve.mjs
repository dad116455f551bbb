// Serves the browser build's folder on 127.0.0.1, gzip-compressed where the browser accepts
// it, as any static host would. `node serve.mjs FOLDER [PORT]` prints the address; the
// browser tests start it on a free port.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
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
    let body;
    try {
      body = await readFile(path);
    } catch {
      response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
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
