#!/usr/bin/env node
// story-lint against a table of small broken stories, each compiled with the pinned inkjs
// compiler and linted with its source: the exact findings and exit status of each. Then the
// shipped story, whose findings must be exactly the accepted ones below (each names the later
// work that builds what it lacks; that work removes its row).
//
// usage: node lint_cases.js --lint EXE --content DIR --inkjs DIR --repo DIR
"use strict";

const fs = require("fs");
const os = require("os");
const path = require("path");
const { spawnSync } = require("child_process");

function options(argv) {
  const o = {};
  for (let i = 0; i < argv.length; i += 2) o[argv[i].replace(/^--/, "")] = argv[i + 1];
  for (const k of ["lint", "content", "inkjs", "repo"]) {
    if (!o[k]) {
      process.stderr.write(`lint_cases: --${k} is required\n`);
      process.exit(2);
    }
  }
  return o;
}

// Every case starts with the variables the game needs, so only its own finding shows.
const HEADER = 'VAR PLAYER_NAME = "Wren"\nVAR Inventory = 0\n';

// [name, ink after the header, expected lines ({f} is the source file), exit status]
const CASES = [
  ["clean", "Ottoline::Tickets, please.\n>>>>Hold(0.5)\n>>>>PlayMusic(Library1, 0.5, 2)\n-> END\n", [], 0],
  ["unknown command", ">>>>Hodl(1)\n-> END\n", ["{f}:3: error: unknown command 'Hodl'"], 1],
  ["text before the marker", "Now >>>>Hold(1)\n-> END\n", ["{f}:3: error: unknown command 'Now Hold'"], 1],
  ["a number that does not parse, in a knot", "-> Corridor\n=== Corridor ===\n>>>>Hold(soon)\n-> END\n",
   ["{f}:5: error: command 'Hold' field 1: \"soon\" is not a number above zero (in Corridor)"], 1],
  ["a required field missing", ">>>>StartMinigame(3)\n-> END\n",
   ["{f}:3: error: command 'StartMinigame' needs 2 fields, got 1 (\"3\")"], 1],
  ["a level and a continuation knot that do not exist", ">>>>StartMinigame(999, Nowhere)\n-> END\n",
   ["{f}:3: error: command 'StartMinigame' field 1: no runner level 999 in the level database",
    "{f}:3: error: command 'StartMinigame' field 2: no knot or stitch \"Nowhere\" in the story"], 1],
  ["an end of conversation at a missing knot", ">>>>EndConversation(Gone)\n-> END\n",
   ["{f}:3: error: command 'EndConversation' field 1: no knot or stitch \"Gone\" in the story"], 1],
  ["music", ">>>>PlayMusic(NoSuchTune)\n-> END\n",
   ["{f}:3: error: command 'PlayMusic' field 1: no music \"NoSuchTune\""], 1],
  ["a sound", ">>>>PlaySFX(Nope)\n-> END\n", ["{f}:3: error: command 'PlaySFX' field 1: no sound \"Nope\""], 1],
  ["an image", ">>>>StageShowImage(closeup, nothing_here)\n-> END\n",
   ["{f}:3: error: command 'StageShowImage' field 2: no image for the asset key \"nothing_here\""], 1],
  ["a room without its environment or knot", ">>>>ChangeEnvironment(attic)\n-> END\n",
   ["{f}:3: error: command 'ChangeEnvironment' field 1: no room (environment) \"attic\"",
    "{f}:3: error: command 'ChangeEnvironment' field 1: the room \"attic\" has no knot of its name"], 1],
  ["a screen", ">>>>MoveToScreen(Nowhere)\n-> END\n",
   ["{f}:3: error: command 'MoveToScreen' field 1: no screen \"Nowhere\""], 1],
  ["a misspelt keyword", ">>>>FadeFromBlack(1, nodialogue)\n-> END\n",
   ["{f}:3: error: command 'FadeFromBlack' field 2: expected \"nodialog\", got \"nodialogue\""], 1],
  ["a boolean", ">>>>SepiaFilter(yes)\n-> END\n",
   ["{f}:3: error: command 'SepiaFilter' field 1: \"yes\" is not true or false"], 1],
  ["arguments to a command that takes none", ">>>>ParseTags(now)\n-> END\n",
   ["{f}:3: warning: command 'ParseTags' takes no arguments; \"now\" is ignored"], 0],
  ["too many fields", ">>>>Hold(1, 2)\n-> END\n",
   ["{f}:3: warning: command 'Hold' takes at most 1 fields, got 2; the rest are ignored"], 0],
  ["an unknown tag", "The train leaves. # scene: corridor\n-> END\n", ["{f}:3: error: unknown tag 'scene'"], 1],
  ["a tag without its parameter", "Bram waves. # enter\n-> END\n",
   ["{f}:3: error: tag 'enter' needs a parameter after ':'"], 1],
  ["a tag with a parameter it does not take", "Bram::Evening. # animatein: bram\n-> END\n",
   ["{f}:3: error: tag 'animatein' takes no parameter"], 1],
  ["an unknown speaker", "Zed::Who am I?\n-> END\n", ["{f}:3: warning: speaker 'Zed' is no known character"], 0],
  ["a choice marker with no picture or screen", "* [Open the crate >>>>CrateChoice] It is empty.\n- -> END\n",
   ["{f}:3: error: choice marker 'Crate' has no screen or choice picture"], 1],
  ["a choice marker the dialogue box handles", "* [Show something >>>>InventoryChoice] Hm.\n- -> END\n", [], 0],
  ["the variables the game needs", "NOHEADER\nHello.\n-> END\n",
   ["{f}:1: error: the story does not declare the variable PLAYER_NAME, which the name entry and the dialogue box's name tag uses",
    "{f}:1: error: the story does not declare the variable Inventory, which the inventory uses"], 1],
];

// The shipped story's findings that wait for later work.
const SHIPPED_ACCEPTED = [];

function lint(o, story, source, extra = []) {
  const args = [story, "--content", o.content, ...extra];
  if (source) args.push("--source", source);
  return spawnSync(o.lint, args, { encoding: "utf8" });
}

function main() {
  const o = options(process.argv.slice(2));
  const compiler = path.join(o.inkjs, "bin", "inkjs-compiler.js");
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), "story-lint-"));
  let failed = 0;
  const check = (name, result, expected, status) => {
    // Which commands this build has varies as their owners arrive; those warnings are left out.
    const got = result.stdout.split("\n").filter((l) => l && !l.endsWith("is not available in this build yet"));
    const same = got.length === expected.length && got.every((l, i) => l === expected[i]);
    if (!same || result.status !== status) {
      failed++;
      process.stdout.write(`FAIL ${name}: exit ${result.status} (want ${status})\n  got:\n` +
        got.map((l) => `    ${l}\n`).join("") + "  want:\n" + expected.map((l) => `    ${l}\n`).join("") +
        (result.stderr ? `  stderr: ${result.stderr}\n` : ""));
    } else {
      process.stdout.write(`ok   ${name}\n`);
    }
  };

  CASES.forEach(([name, body, expected, status], i) => {
    const src = path.join(tmp, `case${i}.ink`);
    const out = path.join(tmp, `case${i}.json`);
    fs.writeFileSync(src, body.startsWith("NOHEADER\n") ? body.slice(9) : HEADER + body);
    const c = spawnSync(process.execPath, [compiler, src, "-o", out], { encoding: "utf8" });
    if (c.status !== 0) {
      failed++;
      process.stdout.write(`FAIL ${name}: does not compile: ${c.stdout}${c.stderr}\n`);
      return;
    }
    check(name, lint(o, out, src), expected.map((l) => l.replace("{f}", src)), status);
    if (i === 1) {
      // Without the source: the compiled story is named, without a line.
      check(`${name} (no source)`, lint(o, out, null), [`${out}: error: unknown command 'Hodl'`], 1);
    }
  });

  const story = path.join(o.repo, "content", "story", "Nightcar.json");
  const source = path.join(o.repo, "content", "story", "Nightcar.ink");
  check("the shipped story", lint(o, story, source), SHIPPED_ACCEPTED.map((l) => l.replace("{f}", source)),
        SHIPPED_ACCEPTED.some((l) => l.includes(": error: ")) ? 1 : 0);
  const missing = lint(o, path.join(tmp, "none.json"), null);
  check("a missing story", missing, [], 1);
  if (!missing.stderr.includes(`story-lint: ${path.join(tmp, "none.json")}: cannot read the story`)) {
    failed++;
    process.stdout.write(`FAIL a missing story: stderr ${missing.stderr}\n`);
  }

  fs.rmSync(tmp, { recursive: true, force: true });
  process.stdout.write(`${CASES.length + 3 - failed} passed, ${failed} failed\n`);
  process.exit(failed ? 1 : 0);
}

main();
