// What the page downloads, file by file, raw and gzip-compressed (level 9, as the server
// sends it), as Markdown tables with their totals: what the first frame needs, then what the
// page fetches after it (the sounds, the service worker, the manifest and the icons), then the
// whole. Files are named without the hash of their content. `node sizes.mjs FOLDER`; ./x web
// prints it.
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
const sizes = files(folder).map((path) => {
  const bytes = readFileSync(path);
  const name = relative(folder, path).replace(/\.[0-9a-f]{16}(\.[^./]+)$/, "$1");
  return { name, raw: bytes.length, gz: gzipSync(bytes, { level: 9 }).length };
});
const later = (file) => /^(assets\/sounds\/|icons\/|sw\.js$|manifest\.webmanifest$)/.test(file.name);

// One table; returns its totals.
function table(title, rows) {
  console.log(`${title}\n\n| file | raw KB | gzip KB |\n|---|---:|---:|`);
  let raw = 0, gz = 0;
  for (const file of rows) {
    raw += file.raw;
    gz += file.gz;
    console.log(`| ${file.name} | ${kb(file.raw)} | ${kb(file.gz)} |`);
  }
  console.log(`| **total** | **${kb(raw)}** | **${kb(gz)}** |\n`);
  return { raw, gz };
}

const first = table("The first frame:", sizes.filter((file) => !later(file)));
const after = table("After the first frame:", sizes.filter(later));
console.log(`The whole game: ${kb(first.raw + after.raw)} KB raw, ${kb(first.gz + after.gz)} KB gzip.`);
