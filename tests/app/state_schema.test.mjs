// The state file's schema (game/core/state.schema.json) holds what the game writes and refuses
// what it does not: a renamed key, a missing one, a value of another type. The readers see it
// too: the browser tests' guard and the command-line checks' state_get throw on a key the schema
// does not declare, naming it. The README's table of the keys is the schema's.
// Run by ctest with SCRAPBOOK naming the game.
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { guardState, readmeTable, schema, validateState } from "../support/state_schema.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const repository = join(here, "..", "..");
const scrapbook = process.env.SCRAPBOOK;
const work = mkdtempSync(join(tmpdir(), "state-schema-"));
let game, colourPick;

function play(name, ...options) {
  const file = join(work, `${name}.json`);
  execFileSync(scrapbook, ["--headless", "--data-dir", join(work, `${name}-saves`), ...options,
    "--state-out", file], { stdio: ["ignore", "ignore", "pipe"] });
  return JSON.parse(readFileSync(file, "utf8"));
}

before(() => {
  assert.ok(scrapbook, "SCRAPBOOK names the game to run");
  // The tray laid out, a sticker dragged: every part of the state holds something.
  game = play("tray", "--skip-tutorial", "--frames", "700", "--touch-script",
    join(repository, "tests", "touches", "level1.txt"));
  colourPick = play("colour-pick", "--scene", "colour-pick", "--frames", "420", "--touch-script",
    join(repository, "tests", "touches", "colour-pick.txt"));
});
after(() => rmSync(work, { recursive: true, force: true }));

test("what the game writes matches the schema", () => {
  validateState(game, "the main scene's state");
  validateState(colourPick, "the colour-pick page's state");
  assert.ok(game.scrapbook.stickers.length > 0 && game.windows.score && game.pages.length > 0);
});

// [a change to a state the game wrote, what the refusal names]
const refused = [
  ["rename a top key", (s) => { s.currentLevl = s.currentLevel; delete s.currentLevel; },
    /should NOT have additional properties \('currentLevl'\)/],
  ["rename the book's count", (s) => { s.scrapbook.stickersStuk = 1; delete s.scrapbook.stickersStuck; },
    /\.scrapbook: should have required property 'stickersStuck'/],
  ["rename a picture's flag", (s) => { s.pages[0].pictures[0].armd = true; delete s.pages[0].pictures[0].armed; },
    /\.pages\[0\]\.pictures\[0\]: should NOT have additional properties \('armd'\)/],
  ["drop the saves", (s) => { delete s.saves; }, /should have required property 'saves'/],
  ["a gate as a number", (s) => { s.canClick = 1; }, /\.canClick: should be boolean/],
  ["a point of three", (s) => { s.windows.score.next.screen.push(0); }, /\.windows\.score\.next\.screen: should NOT have more than 2 items/],
  ["a key in the score window", (s) => { s.windows.score.nextt = {}; }, /\.windows\.score: should NOT have additional properties \('nextt'\)/],
];
for (const [what, change, message] of refused) {
  test(`the schema refuses: ${what}`, () => {
    const state = structuredClone(game);
    change(state);
    assert.throws(() => validateState(state), message);
  });
}

test("the schema refuses a colour that is not #rrggbbaa on the colour-pick page", () => {
  const state = structuredClone(colourPick);
  state.picks[0] = "red";
  assert.throws(() => validateState(state), /\.picks\[0\]: should match pattern/);
});

test("a browser test reading a key the schema does not declare fails, naming it", () => {
  const state = guardState(schema, structuredClone(game));
  assert.equal(state.scrapbook.stickersStuck, game.scrapbook.stickersStuck);
  assert.equal(JSON.stringify(state), JSON.stringify(game));
  assert.throws(() => state.scrapbook.stickersStuk, /no key 'scrapbook\.stickersStuk'/);
  assert.throws(() => state.pages[1].pictures[0].armd, /no key 'pages\[1\]\.pictures\[0\]\.armd'/);
  assert.equal(guardState(schema, colourPick).picks.length, colourPick.picks.length);
});

test("a command-line check reading a key the schema does not declare fails, naming it", () => {
  const file = join(work, "tray.json");
  const check = (values) => spawnSync("cmake", [`-DSTATE=${file}`, `-DVALUES=${values}`, "-P",
    join(here, "CheckState.cmake")], { encoding: "utf8" });
  assert.equal(check(`scrapbook.stickersStuck=${game.scrapbook.stickersStuck}`).status, 0);
  const misspelt = check("scrapbook.stickersStuk=1");
  assert.notEqual(misspelt.status, 0);
  assert.match(misspelt.stderr, /no key 'scrapbook\.stickersStuk'/);
  const renamed = structuredClone(game);
  renamed.scrapbook.stickersStuk = 1;
  delete renamed.scrapbook.stickersStuck;
  writeFileSync(file, JSON.stringify(renamed));
  const invalid = check("currentLevel=0");
  assert.notEqual(invalid.status, 0);
  assert.match(invalid.stderr, /required property 'stickersStuck'/);
});

test("the README's table of the state file's keys is the schema's", () => {
  const readme = readFileSync(join(repository, "README.md"), "utf8");
  assert.ok(readme.includes(readmeTable()),
    "README.md's table differs from `node tests/support/state_schema.mjs table`:\n" + readmeTable());
});
