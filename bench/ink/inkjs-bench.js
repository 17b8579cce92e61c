#!/usr/bin/env node
// The peer of ink_bench: the same measurements on inkjs (node_modules/inkjs), printed as one JSON
// object that ratios.js reads beside ink_bench's output.
//
//   node [--expose-gc] bench/ink/inkjs-bench.js --story FILE [--inkjs DIR] [--seed N]
//        [--seconds S] [--load-reps N] [--state-reps N] [--state-choices N]
//   node bench/ink/inkjs-bench.js --story FILE --hash [--lines N] [--max-seconds S]
//
// The play driver is ink_bench's (keep the two in step): a new game is ResetState() with the
// story seed set; each step continues until the story stops, then takes a choice picked with
// mulberry32 (index = floor(r * n / 2^32)) or starts a new game; external functions are bound
// to no-ops. --hash plays N lines and prints the FNV-1a hash of the transcript (each line, each
// tag as "#tag", each choice as "*text", the pick as ">k", each followed by a newline).
"use strict";

const fs = require("fs");
const path = require("path");

function parseArgs(argv) {
  const o = {
    story: "", inkjs: path.join(__dirname, "..", "..", "node_modules", "inkjs"), seed: 1,
    seconds: 3, loadReps: 5, stateReps: 20, stateChoices: 1000, hash: false, lines: 20000,
    maxSeconds: 600,
  };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    const next = () => {
      if (i + 1 >= argv.length) throw new Error(`missing value after ${a}`);
      return argv[++i];
    };
    if (a === "--story") o.story = next();
    else if (a === "--inkjs") o.inkjs = next();
    else if (a === "--seed") o.seed = parseInt(next(), 10);
    else if (a === "--seconds") o.seconds = parseFloat(next());
    else if (a === "--load-reps") o.loadReps = parseInt(next(), 10);
    else if (a === "--state-reps") o.stateReps = parseInt(next(), 10);
    else if (a === "--state-choices") o.stateChoices = parseInt(next(), 10);
    else if (a === "--hash") o.hash = true;
    else if (a === "--lines") o.lines = parseInt(next(), 10);
    else if (a === "--max-seconds") o.maxSeconds = parseFloat(next());
    else throw new Error(`unknown argument ${a}`);
  }
  if (!o.story) throw new Error("--story FILE is required");
  return o;
}

function mulberry32(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1) >>> 0;
    t = (t ^ (t + Math.imul(t ^ (t >>> 7), t | 61))) >>> 0;
    return (t ^ (t >>> 14)) >>> 0;
  };
}

class Fnv1a {
  constructor() {
    this.h = 0x811c9dc5;
  }
  add(s) {
    const bytes = Buffer.from(s + "\n", "utf8");
    let h = this.h;
    for (const b of bytes) h = Math.imul(h ^ b, 0x01000193) >>> 0;
    this.h = h;
  }
  hex() {
    return this.h.toString(16).padStart(8, "0");
  }
}

const externalNames = (json) => [...new Set([...json.matchAll(/"x\(\)":"([^"]*)"/g)].map((m) => m[1]))];

class Driver {
  constructor(story, seed, rngSeed, hash = null) {
    this.story = story;
    this.seed = seed;
    this.rng = mulberry32(rngSeed);
    this.hash = hash;
    this.lines = 0;
    this.choices = 0;
    this.games = 0;
    this.errors = 0;
    this.warnings = 0;
    this.errorNow = false;
    this.idleEnds = 0;
    story.onError = (message, type) => {
      if (type !== 2) this.warnings++;  // ErrorType: Author 0, Warning 1, Error 2
      else {
        this.errors++;
        this.errorNow = true;
      }
    };
  }
  newGame() {
    this.story.ResetState();
    this.story.state.storySeed = this.seed;
    this.games++;
  }
  // "choice", "game", "end" (stopAtGameEnd) or "stuck".
  next(stopAtGameEnd) {
    const story = this.story;
    let produced = 0;
    while (story.canContinue) {
      const line = story.Continue();
      this.lines++;
      produced++;
      if (this.hash) {
        this.hash.add(line);
        for (const t of story.currentTags || []) this.hash.add("#" + t);
      }
      if (this.errorNow) break;
    }
    const cs = story.currentChoices;
    if (!this.errorNow && cs.length > 0) {
      const k = Math.floor((this.rng() * cs.length) / 4294967296);  // exact: r * n < 2^53
      if (this.hash) {
        for (const c of cs) this.hash.add("*" + c.text);
        this.hash.add(">" + k);
      }
      story.ChooseChoiceIndex(k);
      this.choices++;
      this.idleEnds = 0;
      return "choice";
    }
    this.idleEnds = produced ? 0 : this.idleEnds + 1;
    if (this.idleEnds > 5) return "stuck";
    this.errorNow = false;
    if (stopAtGameEnd) return "end";
    this.newGame();
    return "game";
  }
}

const median = (xs) => {
  const s = xs.slice().sort((a, b) => a - b);
  return s.length ? s[Math.floor(s.length / 2)] : null;
};
const nowMs = () => Number(process.hrtime.bigint()) / 1e6;

function main() {
  const o = parseArgs(process.argv.slice(2));
  const ink = require(path.resolve(o.inkjs));
  const raw = fs.readFileSync(o.story, "utf8");
  const json = raw.replace(/^\uFEFF/, "");
  const names = externalNames(json);
  const warn = console.warn;
  console.warn = () => {};
  const make = () => {
    const s = new ink.Story(json);
    for (const n of names) s.BindExternalFunction(n, () => null, false);
    return s;
  };

  if (o.hash) {
    const hash = new Fnv1a();
    const d = new Driver(make(), o.seed, o.seed, hash);
    d.newGame();
    const start = nowMs();
    while (d.lines < o.lines && nowMs() - start < o.maxSeconds * 1000) {
      if (d.next(false) === "stuck") break;
    }
    console.warn = warn;
    process.stdout.write(JSON.stringify({ play: { lines: d.lines, choices: d.choices, errors: d.errors, transcript_fnv1a: hash.hex() } }) + "\n");
    return;
  }

  const out = { json_bytes: Buffer.byteLength(raw, "utf8") };
  // Load: the first load is cold, the median of the rest is the figure.
  const loads = [];
  for (let i = 0; i <= o.loadReps; i++) {
    const t = nowMs();
    make();
    loads.push(nowMs() - t);
  }
  out.load = { cold_ms: loads[0], warm_median_ms: median(loads.slice(1)) };

  const story = make();
  const d = new Driver(story, o.seed, o.seed);
  d.newGame();
  // Warm the JIT for a second before measuring, then count from there.
  for (const w0 = nowMs(); nowMs() - w0 < 1000; ) if (d.next(false) === "stuck") break;
  d.lines = 0;
  d.choices = 0;
  const t0 = nowMs();
  let stuck = false;
  while (nowMs() - t0 < o.seconds * 1000) {
    for (let k = 0; k < 50; k++) {
      if (d.next(false) === "stuck") {
        stuck = true;
        break;
      }
    }
    if (stuck) break;
  }
  const secs = (nowMs() - t0) / 1000;
  out.play = { lines_per_s: d.lines / secs, choices_per_s: d.choices / secs, lines: d.lines, games: d.games, errors: d.errors, warnings: d.warnings, stuck };

  const mid = make();
  const m = new Driver(mid, o.seed, o.seed + 1);
  m.newGame();
  for (let guard = 0; m.choices < o.stateChoices && guard < 10 * o.stateChoices + 100; guard++) {
    const r = m.next(true);
    if (r === "end" || r === "stuck") break;
  }
  mid.onError = null;
  const saves = [];
  const restores = [];
  let saved = "";
  for (let i = 0; i < o.stateReps; i++) {
    let t = nowMs();
    saved = mid.state.toJson();
    saves.push(nowMs() - t);
    t = nowMs();
    mid.state.LoadJson(saved);
    restores.push(nowMs() - t);
  }
  out.state = { choices_into_game: m.choices, json_bytes: Buffer.byteLength(saved, "utf8"), save_median_ms: median(saves), load_median_ms: median(restores) };

  if (global.gc) {
    global.gc();
    const before = process.memoryUsage().heapUsed;
    let kept = make();
    global.gc();
    out.memory = { story_heap_mb: Math.round(((process.memoryUsage().heapUsed - before) / 1e6) * 100) / 100 };
    kept = null;
  }
  console.warn = warn;
  process.stdout.write(JSON.stringify(out) + "\n");
}

try {
  main();
} catch (e) {
  process.stderr.write(`inkjs-bench: ${e && e.message ? e.message : e}\n`);
  process.exit(1);
}
