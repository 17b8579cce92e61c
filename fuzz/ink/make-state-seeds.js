#!/usr/bin/env node
// Writes the seed corpus of fuzz_ink_state: states saved by inkjs (run as a black box) from
// state_story.json at different points of a few playthroughs.
// usage: node fuzz/ink/make-state-seeds.js [OUT_DIR]   (default fuzz/corpus/ink_state)
"use strict";
const fs = require("fs");
const path = require("path");
const repo = path.resolve(__dirname, "..", "..");
const { Story } = require(path.join(repo, "node_modules", "inkjs"));
const out = process.argv[2] || path.join(repo, "fuzz", "corpus", "ink_state");
fs.mkdirSync(out, { recursive: true });
const text = fs.readFileSync(path.join(__dirname, "state_story.json"), "utf8").replace(/^\uFEFF/, "");

const plays = [
  [3, [1, 1, 0]],
  [5, [2, 2, 1]],
  [9, [0]],
  [11, [2, 1, 2]],
];
let n = 0;
for (const [seed, choices] of plays) {
  const story = new Story(text);
  story.state.storySeed = seed;
  story.state.previousRandom = 0;
  const save = () => fs.writeFileSync(path.join(out, `seed${seed}-${String(n++).padStart(2, "0")}.json`), story.state.ToJson());
  save();
  for (const c of choices) {
    let lines = 0;
    while (story.canContinue) {
      story.Continue();
      if (++lines === 1) save();
    }
    if (story.currentChoices.length === 0) break;
    save();
    story.ChooseChoiceIndex(Math.min(c, story.currentChoices.length - 1));
  }
  while (story.canContinue) story.Continue();
  save();
}
console.log(`wrote ${n} states to ${out}`);
