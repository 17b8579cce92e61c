#!/usr/bin/env node
// Checks that every committed NAME.json beside a NAME.ink under the stories folder is exactly
// what the inkjs compiler writes for that source today, so the differential tests never run
// against stale JSON. With --update the committed JSON is rewritten instead. A first line
// `// inkjs-compiler: FLAGS` gives compiler flags (e.g. -c, count all visits).
//
// usage: node check-compiled.js [--inkjs DIR] [--stories DIR] [--update]
"use strict";

const fs = require("fs");
const path = require("path");

const here = __dirname;
const repo = path.resolve(here, "..", "..");

function parseOptions(argv) {
  const o = { inkjs: path.join(repo, "node_modules", "inkjs"), stories: path.join(here, "stories"), update: false };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    if (a === "--inkjs" && i + 1 < argv.length) o.inkjs = argv[++i];
    else if (a === "--stories" && i + 1 < argv.length) o.stories = argv[++i];
    else if (a === "--update") o.update = true;
    else {
      process.stderr.write(`check-compiled: unknown argument ${a}\n`);
      process.exit(2);
    }
  }
  return o;
}

function compilerFlags(src) {
  const first = fs.readFileSync(src, "utf8").split("\n", 1)[0];
  const m = /^\/\/ inkjs-compiler:(.*)$/.exec(first.trim());
  return m ? m[1].trim().split(/\s+/).filter(Boolean) : [];
}

// Compiles src in this process with the options inkjs's own command-line compiler passes (its
// file handler resolves INCLUDEs beside the source) and returns the bytes that compiler writes:
// a BOM and the story's JSON (null when it does not compile). One process for every story:
// starting node and loading the compiler per story cost more than compiling.
function compile(ink, src) {
  const dir = path.dirname(src);
  const fileHandler = {
    ResolveInkFilename: (name) => path.resolve(process.cwd(), dir, name),
    LoadInkFileContents: (name) => fs.readFileSync(name, "utf-8"),
  };
  let err = "";
  const options = new ink.CompilerOptions(src, [], compilerFlags(src).includes("-c"),
                                          (message) => { err += message + "\n"; }, fileHandler);
  const compiler = new ink.Compiler(fs.readFileSync(src, "utf-8"), options);
  let story = null;
  try {
    story = compiler.Compile();
  } catch (e) {
    if (e.message !== "Compilation failed.") err += (e.stack || String(e)) + "\n";
  }
  const json = story && story.ToJson();
  return { bytes: json ? Buffer.from("\ufeff" + json, "utf-8") : null, err };
}

function main() {
  const o = parseOptions(process.argv.slice(2));
  const full = path.resolve(o.inkjs, "dist", "ink-full.js");
  if (!fs.existsSync(full)) {
    process.stderr.write(`check-compiled: inkjs compiler not found at ${full}: run scripts/setup.sh\n`);
    process.exit(2);
  }
  const ink = require(full);
  const names = fs.readdirSync(o.stories).filter((f) => f.endsWith(".ink")).map((f) => f.slice(0, -4)).sort();
  let passed = 0;
  let failed = 0;
  for (const name of names) {
    const r = compile(ink, path.join(o.stories, name + ".ink"));
    const committed = path.join(o.stories, name + ".json");
    if (!r.bytes) {
      failed++;
      console.log(`FAIL ${name}: does not compile: ${r.err.trim().split("\n")[0]}`);
      continue;
    }
    const fresh = r.bytes;
    if (o.update) {
      if (!fs.existsSync(committed) || !fresh.equals(fs.readFileSync(committed))) {
        fs.writeFileSync(committed, fresh);
        console.log(`UPDATED ${name}`);
      }
      passed++;
      continue;
    }
    if (!fs.existsSync(committed)) {
      failed++;
      console.log(`FAIL ${name}: ${name}.json is missing (run check-compiled.js --update)`);
    } else if (!fresh.equals(fs.readFileSync(committed))) {
      failed++;
      console.log(`FAIL ${name}: ${name}.json is out of date with ${name}.ink (run check-compiled.js --update)`);
    } else {
      passed++;
      console.log(`PASS ${name}`);
    }
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main();
