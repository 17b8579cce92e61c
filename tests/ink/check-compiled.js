#!/usr/bin/env node
// Checks that every committed NAME.json beside a NAME.ink under the stories folder is exactly
// what the inkjs compiler writes for that source today, so the differential tests never run
// against stale JSON. With --update the committed JSON is rewritten instead. A first line
// `// inkjs-compiler: FLAGS` gives compiler flags (e.g. -c, count all visits).
//
// usage: node check-compiled.js [--inkjs DIR] [--stories DIR] [--update]
"use strict";

const fs = require("fs");
const os = require("os");
const path = require("path");
const { spawn } = require("child_process");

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

function compile(compiler, src, out) {
  return new Promise((resolve) => {
    const args = [compiler, ...compilerFlags(src), src, "-o", out];
    const p = spawn(process.execPath, args, { stdio: ["ignore", "pipe", "pipe"] });
    let err = "";
    p.stderr.on("data", (d) => (err += d));
    p.stdout.on("data", (d) => (err += d));
    p.on("close", (code) => resolve({ code, err }));
  });
}

async function main() {
  const o = parseOptions(process.argv.slice(2));
  const compiler = path.join(o.inkjs, "bin", "inkjs-compiler.js");
  if (!fs.existsSync(compiler)) {
    process.stderr.write(`check-compiled: inkjs compiler not found at ${compiler}: run scripts/setup.sh\n`);
    process.exit(2);
  }
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), "ink-compiled-"));
  const names = fs.readdirSync(o.stories).filter((f) => f.endsWith(".ink")).map((f) => f.slice(0, -4)).sort();
  let passed = 0;
  let failed = 0;
  const queue = names.slice();
  const results = new Map();
  const worker = async () => {
    while (queue.length) {
      const name = queue.shift();
      const out = path.join(tmp, name + ".json");
      const r = await compile(compiler, path.join(o.stories, name + ".ink"), out);
      results.set(name, { ...r, out });
    }
  };
  await Promise.all(Array.from({ length: Math.min(4, names.length) }, worker));
  for (const name of names) {
    const r = results.get(name);
    const committed = path.join(o.stories, name + ".json");
    if (r.code !== 0 || !fs.existsSync(r.out)) {
      failed++;
      console.log(`FAIL ${name}: does not compile: ${r.err.trim().split("\n")[0]}`);
      continue;
    }
    const fresh = fs.readFileSync(r.out);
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
  fs.rmSync(tmp, { recursive: true, force: true });
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main();
