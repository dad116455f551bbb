// What the page downloads, file by file, raw and gzip-compressed (level 9, as the server
// sends it), as a Markdown table with the total. `node sizes.mjs FOLDER`; ./x web prints it.
import { readdirSync, readFileSync, statSync } from "node:fs";
import { join, relative } from "node:path";
import { gzipSync } from "node:zlib";

const folder = process.argv[2];
if (!folder) {
  console.error("usage: node sizes.mjs FOLDER");
  process.exit(2);
}

function files(dir) {
  return readdirSync(dir).sort().flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? files(path) : [path];
  });
}

const kb = (bytes) => (bytes / 1024).toFixed(1);
let raw = 0, zipped = 0;
console.log("| file | raw KB | gzip KB |\n|---|---:|---:|");
for (const path of files(folder)) {
  const bytes = readFileSync(path);
  const gz = gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  zipped += gz;
  console.log(`| ${relative(folder, path)} | ${kb(bytes.length)} | ${kb(gz)} |`);
}
console.log(`| **total** | **${kb(raw)}** | **${kb(zipped)}** |`);
