#!/usr/bin/env node
// Writes the ink benchmark story: a long, deterministic, original story whose scenes use what
// real stories use (globals of each type, a LIST, functions with ref parameters, tunnels,
// threads, stitches, weaves with nested choices and gathers, conditional, sticky and once-only
// choices, the sequence kinds, conditional text, glue, interpolation and tags), arranged in
// chapters of ten scenes reached from a hub, so that a seeded random player never runs out of
// story. The same arguments always write the same bytes.
//
//   node bench/ink/gen-story.js [--size small|medium|large] [--scenes N] [--seed N] [-o FILE.ink]
//
// Sizes (compiled JSON): small about 0.4 MB, medium about 2.5 MB, large about 5 MB.
"use strict";

const fs = require("fs");

const SIZES = { small: 80, medium: 500, large: 1050 };

function parseArgs(argv) {
  const o = { size: "large", scenes: 0, seed: 7, out: "" };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    const next = () => {
      if (i + 1 >= argv.length) throw new Error(`missing value after ${a}`);
      return argv[++i];
    };
    if (a === "--size") o.size = next();
    else if (a === "--scenes") o.scenes = parseInt(next(), 10);
    else if (a === "--seed") o.seed = parseInt(next(), 10);
    else if (a === "-o") o.out = next();
    else throw new Error(`unknown argument ${a}`);
  }
  if (!o.scenes) {
    if (!(o.size in SIZES)) throw new Error(`unknown size ${o.size} (small, medium, large)`);
    o.scenes = SIZES[o.size];
  }
  if (!(o.scenes >= 10)) throw new Error("--scenes needs at least 10");
  return o;
}

// A small linear congruential generator: only the seed decides the words.
function rng(seed) {
  let s = (seed >>> 0) || 1;
  return (n) => {
    s = (Math.imul(s, 1103515245) + 12345) >>> 0;
    return (s >>> 8) % n;
  };
}

const NOUNS = ["lantern", "ferry", "signal", "orchard", "ledger", "compass", "tram", "harbour",
  "archive", "kettle", "bridge", "market", "furnace", "chapel", "quarry", "radio", "garden",
  "station", "workshop", "lighthouse"];
const ADJS = ["quiet", "rusted", "bright", "narrow", "distant", "crooked", "warm", "silver",
  "hollow", "patient", "restless", "faded"];
const VERBS = ["waits", "hums", "flickers", "creaks", "settles", "drifts", "listens", "turns"];

function generate(o) {
  const pick = rng(o.seed);
  const w = (list) => list[pick(list.length)];
  const phrase = () => `the ${w(ADJS)} ${w(NOUNS)} ${w(VERBS)}`;
  const cap = (s) => s[0].toUpperCase() + s.slice(1);
  const n = o.scenes;
  const chapters = Math.ceil(n / 10);
  const out = [];
  const line = (s = "") => out.push(s);

  line(`// Benchmark story written by bench/ink/gen-story.js --scenes ${n} --seed ${o.seed}.`);
  line("# title: The Night Ledger");
  line("LIST mood = calm, (uneasy), tense, bright");
  line("LIST keys = brass, iron, glass");
  line("VAR coins = 5");
  line("VAR courage = 0.5");
  line("VAR lamp_lit = false");
  line('VAR guide = "Mara"');
  line("VAR steps = 0");
  line("VAR chapter = 0");
  line("-> hub_0");
  line();
  line("=== function bump(ref x, by) ===");
  line("~ x = x + by");
  line("~ return x");
  line();
  line("=== function describe(c) ===");
  line("{");
  line("- c > 20: plenty");
  line("- c > 8: enough");
  line("- else: little");
  line("}");
  line();
  line("=== function weigh(a, b) ===");
  line("~ return MAX(a, b) - MIN(a, b) + a % 3");
  line();

  for (let c = 0; c < chapters; c++) {
    const first = c * 10;
    const last = Math.min(n, first + 10) - 1;
    line(`=== hub_${c} ===`);
    line(`# chapter: ${c}`);
    line(`~ chapter = ${c}`);
    line(`Chapter ${c}. ${cap(phrase())}, and {guide} counts {coins} coins ({describe(coins)}).`);
    for (let k = 0; k < 3; k++) {
      const s = first + pick(last - first + 1);
      line(`+ [Go to the ${w(NOUNS)} (${s})] -> scene_${s}`);
    }
    line(`+ {steps > ${20 + c}} [Move on] -> hub_${(c + 1) % chapters}`);
    line(`* {coins > 30} [Rest for the night] -> ending`);
    line();
  }

  for (let i = 0; i < n; i++) {
    const c = Math.floor(i / 10);
    const nextScene = (i + 1) % n;
    const skip = (i + 3) % n;
    line(`=== scene_${i} ===`);
    line(`# scene: ${i}`);
    line("~ steps += 1");
    line(`${cap(phrase())}. {~Rain taps the glass.|A gull calls.|Somewhere ${w(NOUNS)}s rattle.} # mood`);
    line(`{guide} says the ${w(NOUNS)} is {&near|far|gone} and the ${w(NOUNS)} {!is new|was seen|is old news}.`);
    line(`{coins > ${i % 17}: You can afford the ${w(NOUNS)}.|You cannot afford the ${w(NOUNS)}.} {lamp_lit: The lamp burns.}`);
    line(`~ temp gain = weigh(${i % 11}, coins)`);
    line(`It weighs <>`);
    line(`{gain} measures, {stopping|then more|then enough}.`);
    if (i % 3 === 0) line(`~ mood += tense`);
    if (i % 4 === 1) line(`~ mood -= tense`);
    line(`{mood ? tense: The air is tight.|The air is easy.} {LIST_COUNT(mood)} moods linger.`);
    line(`-> beat_${i} ->`);
    line(`<- aside_${i}`);
    line(`* [Take the ${w(ADJS)} path #path:${i}] You take it.`);
    line(`    ~ bump(coins, ${1 + (i % 4)})`);
    line(`    -> scene_${nextScene}`);
    line(`* {coins > 3} [Pay the ${w(NOUNS)} keeper] You pay.`);
    line("    ~ coins -= 3");
    line("    ~ courage = courage + 0.25");
    line(`    -> scene_${skip}.after`);
    line(`+ [Wait a while]`);
    line(`    ${cap(phrase())}.`);
    line(`    ++ [Light the lamp]`);
    line(`       ~ lamp_lit = true`);
    line(`       The lamp takes.`);
    line(`    ++ [Keep to the dark] You keep still.`);
    line(`    -- (gather_${i}) {gather_${i} > 1: Again you wait.|You wait.}`);
    line(`    -> hub_${c}`);
    line(`= after`);
    line(`${cap(phrase())} as you arrive late. {keys ? brass: The brass key warms.}`);
    if (i % 5 === 2) line("~ keys += brass");
    line(`+ [Carry on] -> scene_${nextScene}`);
    line(`+ [Back to the hub] -> hub_${c}`);
    line();
    line(`=== beat_${i} ===`);
    line(`{${cap(phrase())}.|${cap(phrase())}, again.|Nothing stirs.} # beat`);
    line(`{courage > 1.0: You feel bold ({courage}).}`);
    line("->->");
    line();
    line(`=== aside_${i} ===`);
    line(`* [Ask {guide} about the ${w(NOUNS)}] "It ${w(VERBS)}," {guide} says. -> scene_${(i + 7) % n}`);
    line("-> DONE");
    line();
  }

  line("=== ending ===");
  line("You rest, and the ledger closes. # end");
  line("-> END");
  return out.join("\n") + "\n";
}

try {
  const o = parseArgs(process.argv.slice(2));
  const text = generate(o);
  if (o.out) fs.writeFileSync(o.out, text);
  else process.stdout.write(text);
} catch (e) {
  process.stderr.write(`gen-story: ${e.message}\n`);
  process.exit(2);
}
