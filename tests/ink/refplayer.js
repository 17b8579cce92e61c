#!/usr/bin/env node
// The reference player of the differential test: plays a compiled story on the pinned inkjs
// (node_modules/inkjs) and writes the same JSON Lines transcript as `ink-play --json`, so the
// two runtimes can be compared byte for byte. difftest.js loads it as a module (parseArgs, run);
// it also runs on its own:
//
//   node tests/ink/refplayer.js STORY.json --seed S --choices i,j --json [ink-play's actions]
//
// INKJS_DIR names another inkjs package directory. `run` may be given a choice policy
// ({seed, maxChoices}) instead of the --choices list: it then picks choices itself with a small
// seeded generator and reports the indices it took, so ink-play can be given the same ones.
"use strict";

const fs = require("fs");
const path = require("path");

function loadInk() {
  const dir = process.env.INKJS_DIR || path.join(__dirname, "..", "..", "node_modules", "inkjs");
  return require(path.resolve(dir));
}

class UsageError extends Error {}

function scalar(text, flag) {
  let v;
  try {
    v = JSON.parse(text);
  } catch (e) {
    throw new UsageError(`${flag} expects JSON, got ${text}`);
  }
  if (v === null || typeof v === "object") throw new UsageError(`${flag} expects a JSON scalar`);
  return v;
}

function count(text, flag) {
  if (!/^\d+$/.test(text)) throw new UsageError(`${flag} expects a line count, got ${text}`);
  return parseInt(text, 10);
}

// ink-play's command line (without the interactive mode).
function parseArgs(argv) {
  const o = { storyPath: "", seed: null, choices: null, json: false, observe: [], actions: [] };
  let i = 0;
  const need = (n, flag) => {
    if (i + n >= argv.length) throw new UsageError(`${flag} needs ${n} value(s)`);
  };
  while (i < argv.length) {
    const f = argv[i];
    if (f === "--seed") {
      need(1, f);
      if (!/^-?\d+$/.test(argv[i + 1])) throw new UsageError("--seed expects an integer");
      o.seed = parseInt(argv[i + 1], 10);
      i += 2;
    } else if (f === "--choices") {
      need(1, f);
      const t = argv[i + 1];
      o.choices = t === "" ? [] : t.split(",").map((x) => {
        if (!/^\d+$/.test(x)) throw new UsageError(`bad choice index ${x}`);
        return parseInt(x, 10);
      });
      i += 2;
    } else if (f === "--json") {
      o.json = true;
      i += 1;
    } else if (f === "--no-limits") {
      i += 1;  // inkjs has no limits to lift
    } else if (f === "--observe") {
      need(1, f);
      o.observe.push(argv[i + 1]);
      i += 2;
    } else if (f === "--save-at" || f === "--load-at" || f === "--reset-at") {
      need(1, f);
      o.actions.push({ at: count(argv[i + 1], f), kind: f.slice(2, -3) });
      i += 2;
    } else if (f === "--get-at") {
      need(2, f);
      o.actions.push({ at: count(argv[i + 1], f), kind: "get", name: argv[i + 2] });
      i += 3;
    } else if (f === "--set-at") {
      need(3, f);
      o.actions.push({ at: count(argv[i + 1], f), kind: "set", name: argv[i + 2], value: scalar(argv[i + 3], f) });
      i += 4;
    } else if (f === "--eval-at" || f === "--jump-at") {
      need(3, f);
      let args;
      try {
        args = JSON.parse(argv[i + 3]);
      } catch (e) {
        throw new UsageError(`${f} expects JSON, got ${argv[i + 3]}`);
      }
      if (!Array.isArray(args)) throw new UsageError(`${f} expects a JSON array of arguments`);
      args.forEach((a) => {
        if (a === null || typeof a === "object") throw new UsageError(`${f} expects JSON scalars`);
      });
      o.actions.push({ at: count(argv[i + 1], f), kind: f.slice(2, -3), name: argv[i + 2], args });
      i += 4;
    } else {
      if (f.startsWith("--") || o.storyPath) throw new UsageError(`unexpected argument ${f}`);
      o.storyPath = f;
      i += 1;
    }
  }
  return o;
}

// A value as the transcript writes it (see ink-play's EncodeValue).
function encodeValue(ink, v) {
  if (v === null || v === undefined) return "null";
  if (typeof v === "number" || typeof v === "string" || typeof v === "boolean") {
    const s = JSON.stringify(v);
    return s === undefined ? "null" : s;
  }
  if (v instanceof ink.InkList) {
    return `{"list":${JSON.stringify(v.orderedItems.map((e) => e.Key.fullName))}}`;
  }
  if (typeof v.componentsString === "string") return `{"divert":${JSON.stringify(v.componentsString)}}`;
  return "null";
}

// Park-Miller steps for the choice policy.
function policyPicker(seed) {
  let s = ((seed % 2147483647) + 2147483647) % 2147483647 || 1;
  return (n) => {
    s = (s * 48271) % 2147483647;
    return s % n;
  };
}

// Plays `text` (a compiled story) as ink-play --json does; returns {lines, chosen}. Throws on
// an ink error or warning, and on a misuse such as a choice index out of range.
function run(text, opts, policy = null) {
  const ink = loadInk();
  const lines = [];
  const chosen = [];
  const emit = (l) => lines.push(l);
  const story = new ink.Story(text.replace(/^\uFEFF/, ""));
  story.allowExternalFunctionFallbacks = true;
  const check = () => {
    if (story.hasError) throw new Error(`ink error: ${story.currentErrors[0]}`);
    if (story.hasWarning) throw new Error(`ink warning: ${story.currentWarnings[0]}`);
  };
  check();
  const seed = opts.seed === null ? 1 : opts.seed;
  const reseed = () => {
    story.state.storySeed = seed;
    story.state.previousRandom = 0;
  };
  reseed();
  for (const name of opts.observe) {
    story.ObserveVariable(name, (n, v) => emit(`{"observed":${JSON.stringify(n)},"value":${encodeValue(ink, v)}}`));
    check();
  }
  let saved = null;
  let basic = 0;
  const runActions = (n) => {
    let moved = false;
    for (const a of opts.actions) {
      if (a.at !== n) continue;
      if (a.kind === "save") {
        saved = story.state.toJson();
        emit('{"saved":true}');
      } else if (a.kind === "load") {
        if (saved === null) throw new Error("--load-at before any --save-at");
        story.state.LoadJson(saved);
        emit('{"loaded":true}');
        moved = true;
      } else if (a.kind === "reset") {
        story.ResetState();
        reseed();
        emit('{"reset":true}');
        moved = true;
      } else if (a.kind === "set") {
        story.variablesState.$(a.name, a.value);
        check();
        emit(`{"set":${JSON.stringify(a.name)}}`);
      } else if (a.kind === "get") {
        emit(`{"get":${JSON.stringify(a.name)},"value":${encodeValue(ink, story.variablesState.$(a.name))}}`);
      } else if (a.kind === "eval") {
        const r = story.EvaluateFunction(a.name, a.args, true);
        check();
        emit(`{"eval":${JSON.stringify(a.name)},"returned":${encodeValue(ink, r.returned)},"output":${JSON.stringify(r.output)}}`);
      } else if (a.kind === "jump") {
        story.ChoosePathString(a.name, true, a.args);
        check();
        emit(`{"jumped":${JSON.stringify(a.name)}}`);
        moved = true;
      }
      check();
    }
    return moved;
  };
  const emitBasic = (l) => {
    emit(l);
    basic++;
    if (basic > 5000) throw new Error("runaway story (more than 5000 transcript lines)");
    return runActions(basic);
  };
  const pick = policy ? policyPicker(policy.seed) : null;
  const choices = opts.choices || [];
  let next = 0;
  runActions(0);
  for (;;) {
    while (story.canContinue) {
      const t = story.Continue();
      check();
      emitBasic(`{"text":${JSON.stringify(t)},"tags":${JSON.stringify(story.currentTags || [])}}`);
    }
    check();
    const cs = story.currentChoices;
    if (cs.length === 0) {
      if (emitBasic('{"end":true}')) continue;
      break;
    }
    const texts = JSON.stringify(cs.map((c) => c.text));
    const tags = JSON.stringify(cs.map((c) => c.tags || []));
    if (emitBasic(`{"choices":${texts},"tags":${tags}}`)) continue;
    let idx;
    if (pick) {
      if (chosen.length >= policy.maxChoices) break;
      idx = pick(cs.length);
    } else {
      if (next >= choices.length) break;
      idx = choices[next++];
    }
    chosen.push(idx);
    story.ChooseChoiceIndex(idx);
    check();
    emitBasic(`{"chose":${idx}}`);
  }
  return { lines, chosen };
}

module.exports = { parseArgs, run, UsageError };

if (require.main === module) {
  try {
    const o = parseArgs(process.argv.slice(2));
    if (!o.storyPath || !o.json || o.seed === null || o.choices === null) {
      throw new UsageError("STORY.json, --seed, --choices and --json are required");
    }
    const { lines } = run(fs.readFileSync(o.storyPath, "utf8"), o);
    process.stdout.write(lines.map((l) => l + "\n").join(""));
  } catch (e) {
    process.stderr.write(`${String(e && e.message ? e.message : e).slice(0, 2000)}\n`);
    process.exit(e instanceof UsageError ? 2 : 1);
  }
}
