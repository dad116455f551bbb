// The state file's schema (game/core/state.schema.json) for the tests that read state files:
// validateState checks a state against it, guardState makes a state whose every key read must be
// one the schema declares there (a key renamed in the game fails where a test reads it, naming
// it), and readmeTable prints the README's table of the top-level keys.
//
// As a program: `node state_schema.mjs check FILE...` validates each file (exit 1 naming the
// file and what is wrong); `node state_schema.mjs table` prints the README's table.
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

export const schemaPath = join(dirname(fileURLToPath(import.meta.url)), "..", "..", "game", "core",
  "state.schema.json");
export const schema = JSON.parse(readFileSync(schemaPath, "utf8"));

// Debian's node-ajv (./x installs it), found without NODE_PATH too.
function loadAjv() {
  const require = createRequire(import.meta.url);
  for (const name of ["ajv", "/usr/share/nodejs/ajv"]) {
    try {
      return require(name);
    } catch {}
  }
  throw new Error("the state file's schema check needs Debian's node-ajv (./x installs it)");
}

let ajv;

// Throws, naming `what` and every way `state` breaks the schema.
export function validateState(state, what = "the state") {
  if (!ajv) {
    const Ajv = loadAjv();
    ajv = new Ajv({ allErrors: true });
    ajv.addSchema(schema);
  }
  if (ajv.validate(schema.$id, state)) return;
  // The faults of the scene the state says it is, not those of both alternatives.
  const scene = state && state.scene === "colour-pick" ? "colourPick" : "mainScene";
  ajv.validate(`${schema.$id}#/definitions/${scene}`, state);
  const lines = (ajv.errors || []).map((e) => `${e.dataPath || "(the top)"}: ${e.message}` +
    (e.params && e.params.additionalProperty ? ` ('${e.params.additionalProperty}')` : ""));
  throw new Error(`${what} does not match ${schemaPath}:\n  ${lines.join("\n  ")}`);
}

// `value` wrapped so that reading a key `schema` does not declare at its place throws. Kept
// whole in itself (no names from outside), so that a page can be given its source.
export function guardState(schema, value) {
  const passing = new Set(["then", "toJSON", "constructor", "length"]);
  const resolve = (node) => {
    while (node && node.$ref) node = schema.definitions[node.$ref.replace("#/definitions/", "")];
    return node;
  };
  const child = (node, key) => {
    node = resolve(node);
    if (!node) return undefined;
    if (node.properties && key in node.properties) return node.properties[key];
    for (const other of node.oneOf || []) {
      const found = child(other, key);
      if (found) return found;
    }
    return undefined;
  };
  const wrap = (node, value, path) => {
    if (value === null || typeof value !== "object") return value;
    return new Proxy(value, {
      get(target, key, receiver) {
        if (typeof key === "symbol" || passing.has(key)) return Reflect.get(target, key, receiver);
        if (Array.isArray(target)) {
          if (!/^[0-9]+$/.test(key)) return Reflect.get(target, key, receiver);
          return wrap(resolve(node).items, target[key], `${path}[${key}]`);
        }
        const declared = child(node, key);
        if (!declared) {
          if (key in Object.prototype) return Reflect.get(target, key, receiver);
          throw new Error(`the state file has no key '${path ? path + "." : ""}${key}' ` +
            "(game/core/state.schema.json)");
        }
        return wrap(declared, target[key], path ? `${path}.${key}` : key);
      },
    });
  };
  return wrap(schema, value, "");
}

// The README's table: a row for each top-level key of the game's state, its description.
export function readmeTable() {
  const rows = ["| key | what it holds |", "|---|---|"];
  const main = schema.definitions.mainScene.properties;
  for (const [key, node] of Object.entries(main)) rows.push(`| \`${key}\` | ${node.description} |`);
  return rows.join("\n") + "\n";
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [command, ...files] = process.argv.slice(2);
  if (command === "table") {
    process.stdout.write(readmeTable());
  } else if (command === "check" && files.length > 0) {
    let failed = 0;
    for (const file of files) {
      try {
        validateState(JSON.parse(readFileSync(file, "utf8")), file);
      } catch (error) {
        console.error(error.message);
        failed += 1;
      }
    }
    process.exit(failed > 0 ? 1 : 0);
  } else {
    console.error("usage: node state_schema.mjs check FILE... | table");
    process.exit(2);
  }
}
