#!/usr/bin/env node
// Spell-checks what the player reads in the shipped story: narration, spoken lines (without the
// speaker) and choice labels. Commands (">>>>"), tags, comments and the story's own string values
// are not text. Words are checked by hunspell's en_US dictionary plus the story's word list of
// invented names (content/story/words.txt). Exit 0 clean, 1 with the unknown words and where
// they are, 77 (skipped) when hunspell or its en_US dictionary is not installed.
// usage: node spellcheck.js --story Nightcar.json --words words.txt [--hunspell EXE]
"use strict";

const fs = require("fs");
const { spawnSync } = require("child_process");

const SKIP = 77;

function parseOptions(argv) {
  const o = { hunspell: "hunspell" };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    if (a === "--story") o.story = argv[++i];
    else if (a === "--words") o.words = argv[++i];
    else if (a === "--hunspell") o.hunspell = argv[++i];
    else {
      process.stderr.write(`spellcheck: unknown argument ${a}\n`);
      process.exit(2);
    }
  }
  if (!o.story || !o.words) {
    process.stderr.write("usage: node spellcheck.js --story FILE.json --words FILE [--hunspell EXE]\n");
    process.exit(2);
  }
  return o;
}

// The player-facing text of the compiled story, one entry per output string, with the knot it
// is in. Tags sit between "#" and "/#"; string values sit between "str" and "/str", except
// choice labels, which are string values that a choice point ({"*": ...}) picks up.
function storyText(json) {
  const out = [];
  const visit = (node, where) => {
    if (!Array.isArray(node)) {
      if (node && typeof node === "object")
        for (const [k, v] of Object.entries(node)) if (k !== "#f" && k !== "#n") visit(v, /^[A-Za-z]/.test(k) && !/^[cgb]-\d|^[sb]$/.test(k) ? k : where);
      return;
    }
    let inTag = false;
    let inStr = false;
    let pending = [];
    for (let i = 0; i < node.length; i++) {
      const item = node[i];
      if (item === "#") { inTag = true; continue; }
      if (item === "/#") { inTag = false; continue; }
      if (item === "str") { inStr = true; pending = []; continue; }
      if (item === "/str") { inStr = false; continue; }
      if (item && typeof item === "object" && !Array.isArray(item) && item["*"] !== undefined) {
        pending.forEach((t) => out.push({ text: t, where }));
        pending = [];
        continue;
      }
      if (typeof item === "string" && item.startsWith("^")) {
        if (inTag) continue;
        if (inStr) pending.push(item.slice(1));
        else out.push({ text: item.slice(1), where });
        continue;
      }
      visit(item, where);
    }
  };
  visit(json.root, "");
  return out;
}

function words(entry) {
  let t = entry.text;
  if (t.includes(">>>>")) {
    // A choice label may end in a picture marker; any other text with ">>>>" is a command.
    const m = /^(.*?)\s*>>>>\w+Choice\s*$/.exec(t);
    if (!m) return [];
    t = m[1];
  }
  const parts = t.split("::");
  if (parts.length === 2) t = parts[1];
  // Times (2:17, 04:10), numbers and initials are not words.
  return t.replace(/[0-9][0-9:.,]*/g, " ").split(/[^A-Za-z']+/).map((w) => w.replace(/^'+|'+$/g, ""))
    .filter((w) => w.length > 1 && !/^[A-Z]$/.test(w));
}

function main() {
  const o = parseOptions(process.argv.slice(2));
  const probe = spawnSync(o.hunspell, ["-D"], { encoding: "utf8", input: "" });
  if (probe.error) {
    process.stdout.write(`skipped: ${o.hunspell} is not installed (Debian packages hunspell, hunspell-en-us)\n`);
    process.exit(SKIP);
  }
  if (!/en_US/.test(`${probe.stdout}${probe.stderr}`)) {
    process.stdout.write("skipped: hunspell has no en_US dictionary (Debian package hunspell-en-us)\n");
    process.exit(SKIP);
  }
  const json = JSON.parse(fs.readFileSync(o.story, "utf8").replace(/^\uFEFF/, ""));
  const where = new Map();
  for (const entry of storyText(json))
    for (const w of words(entry)) {
      if (!where.has(w)) where.set(w, new Set());
      where.get(w).add(entry.where || "top");
    }
  const list = [...where.keys()];
  const r = spawnSync(o.hunspell, ["-d", "en_US", "-p", o.words, "-l"], { encoding: "utf8", input: list.join("\n") + "\n" });
  if (r.status !== 0 && r.status !== null && !r.stdout) {
    process.stderr.write(`spellcheck: hunspell failed: ${r.stderr}\n`);
    process.exit(1);
  }
  const unknown = [...new Set(r.stdout.split("\n").map((w) => w.trim()).filter(Boolean))].sort();
  if (unknown.length) {
    for (const w of unknown) process.stdout.write(`unknown word "${w}" in ${[...where.get(w) || []].join(", ")}\n`);
    process.stdout.write(`${unknown.length} unknown words in ${list.length}; fix them or add invented names to ${o.words}\n`);
    process.exit(1);
  }
  process.stdout.write(`ok: ${list.length} distinct words, none unknown\n`);
}

main();
