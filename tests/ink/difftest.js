#!/usr/bin/env node
// Differential test of ink-play against the reference player on inkjs.
//
// For every compiled story NAME.json under the stories folder, each non-empty line of NAME.args
// (default: `--seed 1 --choices ""`) is one run: the same arguments go to the reference player
// (refplayer.js beside this file, on inkjs, in this process) and to ink-play, and the two transcripts must match
// byte for byte. When NAME.expected exists (NAME.K.expected for the K-th run, K >= 2), the
// transcript must match that file instead: those stories exercise numeric behaviour where our
// runtime follows the C# semantics rather than inkjs. A final line `!error` in an expected file
// means the run must fail (non-zero exit), printing at most the lines above it. A run marked
// with the harness-only option `--fails` must fail in the reference player (ink error, bad
// choice index...) and in ink-play; an unmarked run whose reference fails is a corpus mistake.
//
// Args lines use shell-like quoting ('...' and "..." and backslash). The harness-only option
// `--policy SEED:MAX` replaces `--choices`: the reference player picks up to MAX choices with
// its seeded policy and the indices it took are given to both players.
//
// usage: node difftest.js --player PATH [--inkjs DIR] [--stories DIR]
//                         [--filter REGEX] [--markdown]
"use strict";

const fs = require("fs");
const path = require("path");
const { spawnSync } = require("child_process");

const here = __dirname;
const repo = path.resolve(here, "..", "..");

function parseOptions(argv) {
  const o = {
    player: "",
    inkjs: path.join(repo, "node_modules", "inkjs"),
    stories: path.join(here, "stories"),
    filter: null,
    markdown: false,
  };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    const next = () => {
      if (i + 1 >= argv.length) fail(`missing value after ${a}`);
      return argv[++i];
    };
    if (a === "--player") o.player = next();
    else if (a === "--inkjs") o.inkjs = next();
    else if (a === "--stories") o.stories = next();
    else if (a === "--filter") o.filter = new RegExp(next());
    else if (a === "--markdown") o.markdown = true;
    else fail(`unknown argument ${a}`);
  }
  if (!o.player) fail("--player PATH (the ink-play executable) is required");
  return o;
}

function fail(msg) {
  process.stderr.write(`difftest: ${msg}\n`);
  process.exit(2);
}

// Splits one args line into words, honouring '...', "..." and backslash escapes.
function splitWords(line, where) {
  const words = [];
  let cur = null;
  let i = 0;
  while (i < line.length) {
    const c = line[i];
    if (c === " " || c === "\t") {
      if (cur !== null) words.push(cur);
      cur = null;
      i++;
    } else if (c === "'") {
      const end = line.indexOf("'", i + 1);
      if (end < 0) throw new Error(`${where}: unterminated '`);
      cur = (cur || "") + line.slice(i + 1, end);
      i = end + 1;
    } else if (c === '"') {
      cur = cur || "";
      i++;
      while (i < line.length && line[i] !== '"') {
        if (line[i] === "\\" && i + 1 < line.length) i++;
        cur += line[i++];
      }
      if (i >= line.length) throw new Error(`${where}: unterminated "`);
      i++;
    } else if (c === "\\" && i + 1 < line.length) {
      cur = (cur || "") + line[i + 1];
      i += 2;
    } else {
      cur = (cur || "") + c;
      i++;
    }
  }
  if (cur !== null) words.push(cur);
  return words;
}

function readRuns(base) {
  const argsFile = base + ".args";
  const lines = fs.existsSync(argsFile)
    ? fs.readFileSync(argsFile, "utf8").split("\n")
    : ['--seed 1 --choices ""'];
  const runs = [];
  lines.forEach((line, n) => {
    if (!line.trim() || line.trim().startsWith("#")) return;
    runs.push({ words: splitWords(line, `${argsFile}:${n + 1}`), line: line.trim() });
  });
  return runs;
}

function expectedFile(base, k) {
  return k === 1 ? base + ".expected" : `${base}.${k}.expected`;
}

// The reference transcript: {out} or {error}.
function reference(ref, storyPath, text, words) {
  let args = words.filter((w) => w !== "--fails");
  let policy = null;
  const p = args.indexOf("--policy");
  if (p >= 0) {
    const m = /^(-?\d+):(\d+)$/.exec(args[p + 1] || "");
    if (!m) throw new Error("--policy expects SEED:MAX");
    policy = { seed: parseInt(m[1], 10), maxChoices: parseInt(m[2], 10) };
    args.splice(p, 2);
  }
  const opts = ref.parseArgs([storyPath, ...args, "--json"]);
  if (opts.seed === null) opts.seed = 1;
  if (opts.choices === null) opts.choices = [];
  let result;
  const warn = console.warn;
  console.warn = () => {};  // inkjs warns about old format versions on the console
  try {
    result = ref.run(text, opts, policy);
  } catch (e) {
    return { error: String(e && e.message ? e.message : e), args };
  } finally {
    console.warn = warn;
  }
  if (policy) args.push("--choices", result.chosen.join(","));
  return { out: result.lines.map((l) => l + "\n").join(""), args };
}

function withDefaults(args) {
  const a = args.slice();
  if (!a.includes("--seed")) a.push("--seed", "1");
  if (!a.includes("--choices")) a.push("--choices", "");
  return a;
}

function firstDifference(want, got) {
  const w = want.split("\n");
  const g = got.split("\n");
  for (let i = 0; i < Math.max(w.length, g.length); i++) {
    if (w[i] !== g[i]) {
      const show = (s) => (s === undefined ? "(nothing)" : s.length > 300 ? s.slice(0, 300) + "..." : s);
      return `line ${i + 1}: expected ${show(w[i])}\n      got      ${show(g[i])}`;
    }
  }
  return "transcripts differ";
}

function main() {
  const o = parseOptions(process.argv.slice(2));
  const refPath = path.join(here, "refplayer.js");
  if (!fs.existsSync(path.join(o.inkjs, "package.json"))) {
    fail(`inkjs not found at ${o.inkjs}: run scripts/setup.sh (or pass --inkjs DIR)`);
  }
  if (!fs.existsSync(o.player)) fail(`ink-play not found at ${o.player}`);
  process.env.INKJS_DIR = path.resolve(o.inkjs);
  const ref = require(path.resolve(refPath));

  const names = fs
    .readdirSync(o.stories)
    .filter((f) => f.endsWith(".json"))
    .map((f) => f.slice(0, -5))
    .filter((n) => !o.filter || o.filter.test(n))
    .sort();
  let passed = 0;
  let failed = 0;
  const failures = [];
  for (const name of names) {
    const base = path.join(o.stories, name);
    const storyPath = base + ".json";
    const text = fs.readFileSync(storyPath, "utf8");
    let problems = [];
    let runs;
    try {
      runs = readRuns(base);
    } catch (e) {
      runs = [];
      problems.push(`bad args file: ${e.message}`);
    }
    runs.forEach((run, idx) => {
      const k = idx + 1;
      const tag = runs.length > 1 ? `run ${k} (${run.line})` : `(${run.line})`;
      let want;
      const exp = expectedFile(base, k);
      if (fs.existsSync(exp)) {
        const body = fs.readFileSync(exp, "utf8");
        const args = run.words.filter((w) => w !== "--fails");
        if (/(^|\n)!error\n?$/.test(body)) want = { error: "expected error", prefix: body.replace(/!error\n?$/, ""), args };
        else want = { out: body, args };
      } else {
        try {
          want = reference(ref, storyPath, text, run.words);
        } catch (e) {
          problems.push(`${tag}: bad arguments: ${e.message}`);
          return;
        }
        const marked = run.words.includes("--fails");
        if (marked && want.error === undefined) {
          problems.push(`${tag}: marked --fails but the reference player succeeded`);
          return;
        }
        if (!marked && want.error !== undefined) {
          problems.push(`${tag}: the reference player failed (${want.error.split("\n")[0]}); mark the run --fails if that is intended`);
          return;
        }
      }
      const args = withDefaults(want.args);
      const r = spawnSync(o.player, [storyPath, ...args, "--json"], {
        encoding: "utf8",
        timeout: 60000,
        maxBuffer: 64 * 1024 * 1024,
      });
      const got = r.stdout || "";
      const errLine = (r.stderr || "").split("\n").find((l) => l.trim()) || "";
      const status = r.error ? String(r.error.message) : r.signal ? `signal ${r.signal}` : `exit ${r.status}`;
      if (want.error !== undefined) {
        // A failing player may stream the lines before the failure or print none of them.
        const prefixOk = !want.prefix || want.prefix.startsWith(got);
        if (r.status !== 0 && !r.signal && !r.error && prefixOk) return;
        if (r.status === 0) problems.push(`${tag}: expected a failure (reference: ${want.error.split("\n")[0]}), ink-play succeeded`);
        else if (!prefixOk) problems.push(`${tag}: ${firstDifference(want.prefix, got)}`);
        else problems.push(`${tag}: ink-play crashed (${status}) ${errLine}`);
        return;
      }
      if (r.status === 0 && got === want.out) return;
      let why = firstDifference(want.out, got);
      if (r.status !== 0) why = `${status}: ${errLine}\n      ${why}`;
      problems.push(`${tag}: ${why}`);
    });
    if (problems.length === 0) {
      passed++;
      console.log(`PASS ${name} (${runs.length} run${runs.length === 1 ? "" : "s"})`);
    } else {
      failed++;
      failures.push({ name, problems });
      console.log(`FAIL ${name}`);
      for (const p of problems) console.log(`    ${p}`);
    }
  }
  if (o.markdown && failures.length) {
    console.log("\n## Failing stories\n");
    for (const f of failures) {
      console.log(`- \`${f.name}\`: ${f.problems[0].split("\n").map((s) => s.trim()).join(" / ")}`);
    }
    console.log("");
  }
  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main();
