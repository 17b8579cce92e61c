#!/usr/bin/env node
// Walks the shipped story the way the game drives it, without the game: room changes go to the
// room's knot, runs on the track come back to their knot with "True" or "False", the map picks a
// car after a conversation ends, inventory picks write INVENTORY_SELECTED_ITEM, and the credits
// end the walk. It fails on a story error, a stranded player (a conversation ending with no map),
// a special screen shown with the wrong number of choices, or a line too long for the dialogue
// box. Modes:
//   --seeds N         N random walks; every knot and stitch must be visited by one of them
//   --shortest        the brisk walk to the credits; prints its line count, which must reach 500
//   --solution        the intended solution; must reach the best ending
// usage: node walk.js --inkjs DIR --story Nightcar.json (--seeds N | --shortest | --solution)
"use strict";

const fs = require("fs");
const path = require("path");

const MAX_LINE = 140;  // three lines of the dialogue box on a phone at the default size
const SCREEN_CHOICES = { whodunnit: 6, arcade: 4, library: 4 };
const ROOMS = ["engine_cab", "conductor_car", "lounge", "dining_car", "sleeper_corridor", "cabin_nine", "baggage_car"];

function parseOptions(argv) {
  const o = { seeds: 0, shortest: false, solution: false };
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    if (a === "--inkjs") o.inkjs = argv[++i];
    else if (a === "--story") o.story = argv[++i];
    else if (a === "--seeds") o.seeds = Number(argv[++i]);
    else if (a === "--shortest") o.shortest = true;
    else if (a === "--solution") o.solution = true;
    else {
      process.stderr.write(`walk: unknown argument ${a}\n`);
      process.exit(2);
    }
  }
  if (!o.inkjs || !o.story || !(o.seeds || o.shortest || o.solution)) {
    process.stderr.write("usage: node walk.js --inkjs DIR --story FILE (--seeds N | --shortest | --solution)\n");
    process.exit(2);
  }
  return o;
}

// A small seeded generator, so a failing seed can be replayed.
function rng(seed) {
  let s = seed >>> 0 || 1;
  return (n) => {
    s ^= s << 13; s >>>= 0; s ^= s >>> 17; s ^= s << 5; s >>>= 0;
    return s % n;
  };
}

// The functions of the story's sources (the main file and its INCLUDEs): knots in the compiled
// story, but called, never visited.
function functionNames(storyJson) {
  const names = new Set();
  const read = (file) => {
    if (!fs.existsSync(file)) return;
    for (const line of fs.readFileSync(file, "utf8").split("\n")) {
      const f = /^\s*={2,}\s*function\s+(\w+)/.exec(line);
      if (f) names.add(f[1]);
      const inc = /^\s*INCLUDE\s+(.+?)\s*$/.exec(line);
      if (inc) read(path.join(path.dirname(file), inc[1]));
    }
  };
  read(storyJson.replace(/\.json$/, ".ink"));
  return names;
}

// Every knot and stitch of the compiled story.
function allContainers(json) {
  const names = [];
  const root = json.root;
  const named = root[root.length - 1] || {};
  for (const [knot, body] of Object.entries(named)) {
    if (knot === "global decl" || knot.startsWith("#") || !Array.isArray(body)) continue;
    const inner = body[body.length - 1];
    names.push(knot);
    if (inner && typeof inner === "object" && !Array.isArray(inner))
      for (const [stitch, sb] of Object.entries(inner))
        if (Array.isArray(sb) && !stitch.startsWith("#") && /^[A-Za-z]/.test(stitch)) names.push(`${knot}.${stitch}`);
  }
  return names;
}

// The text segments each knot and stitch holds, to say where an output line was written (as the
// game's autoplay counts visits: a knot is visited when one of its lines is shown or run).
function segmentIndex(json) {
  const index = [];
  const collect = (node, where, into) => {
    if (Array.isArray(node)) {
      for (const item of node) {
        if (typeof item === "string" && item.startsWith("^") && item.slice(1).trim()) into.push(item.slice(1).trim());
        else collect(item, where, into);
      }
    } else if (node && typeof node === "object") {
      for (const [k, v] of Object.entries(node)) if (Array.isArray(v)) collect(v, where, into);
    }
  };
  const root = json.root;
  const named = root[root.length - 1] || {};
  for (const [knot, body] of Object.entries(named)) {
    if (!Array.isArray(body) || knot === "global decl") continue;
    const own = [];
    const inner = body[body.length - 1];
    const stitches = inner && typeof inner === "object" && !Array.isArray(inner) ? inner : {};
    collect(body.slice(0, -1), knot, own);
    for (const [k, v] of Object.entries(stitches)) {
      if (!Array.isArray(v)) continue;
      if (/^[A-Za-z]/.test(k) && !/^[cgb]-\d/.test(k)) {
        const list = [];
        collect(v, `${knot}.${k}`, list);
        index.push({ path: `${knot}.${k}`, segments: list });
      } else collect(v, knot, own);
    }
    index.push({ path: knot, segments: own });
  }
  return index;
}

function whereWritten(index, line, currentKnot) {
  let best = null;
  for (const entry of index)
    if (entry.segments.some((seg) => line.startsWith(seg))) {
      if (entry.path.split(".")[0] === currentKnot) return entry.path;
      if (!best) best = entry.path;
    }
  return best;
}

function inventoryItems(story) {
  const list = story.variablesState.$("Inventory");
  return list ? Array.from(list.orderedItems || [], (kv) => kv.Key.itemName) : [];
}

// One walk. `pick(kind, options)` decides: kind "choice" (texts), "room", "item", "run".
function walk(Story, json, pick, label) {
  const story = new Story(json);
  const visited = new Set();
  const written = new Set();  // knots and stitches with a line shown or run
  const index = walk.index || (walk.index = segmentIndex(json));
  const problems = [];
  let lines = 0;
  let ended = false;
  let screen = null;  // the special screen waiting for the next choice point
  let steps = 0;
  const note = () => {
    const p = story.state.currentPathString;
    if (!p) return;
    const parts = p.split(".");
    visited.add(parts[0]);
    if (parts[1] && /^[A-Za-z]/.test(parts[1])) visited.add(`${parts[0]}.${parts[1]}`);
  };
  story.onError = (message) => problems.push(`ink: ${message}`);
  // The title screen's new game: the name entry, with a good name.
  story.variablesState.$("PLAYER_NAME", "Wren");
  story.ChoosePathString("Name_Entry");
  let jump = null;
  while (!ended && problems.length === 0 && steps++ < 20000) {
    if (jump) {
      const [target, args] = jump;
      jump = null;
      story.ChoosePathString(target, true, args);
    }
    while (story.canContinue && !jump && !ended) {
      note();
      const before = (story.state.currentPathString || "").split(".")[0];
      const text = story.Continue().trim();
      note();
      if (!text) continue;
      const at = whereWritten(index, text, before);
      if (at) {
        written.add(at);
        written.add(at.split(".")[0]);
      }
      if (text.includes(">>>>")) {
        const m = /^>>>>(\w+)(?:\((.*)\))?$/.exec(text);
        if (!m) { problems.push(`malformed command: ${text}`); break; }
        const [, name, argText] = m;
        const args = (argText || "").split(",").map((a) => a.trim());
        if (name === "ChangeEnvironment") jump = [args[0], []];
        else if (name === "StartMinigame") jump = [args[1], [pick("run", ["True", "False"]) === 0 ? "True" : "False"]];
        else if (name === "StartFinalPushMinigame") jump = [args[1], ["True"]];
        else if (name === "MoveToScreen") { if (args[0] === "Credits") ended = true; }
        else if (name === "InventoryChoice") {
          const items = inventoryItems(story);
          if (!items.length) problems.push(`an inventory pick with nothing in the case at ${story.state.currentPathString}`);
          else story.variablesState.$("INVENTORY_SELECTED_ITEM", items[pick("item", items)]);
        } else if (name === "EndConversation") {
          if (!story.variablesState.$("MAP_AVAILABLE")) problems.push(`stranded: the conversation ends with no map, after line ${lines}`);
          else jump = [ROOMS[pick("room", ROOMS)], []];
        } else if (name === "ShowWhoDunnitScreenChoices") screen = "whodunnit";
        else if (name === "ShowArcadeScreenChoices") screen = "arcade";
        else if (name === "ShowLibraryMapScreenChoices") screen = "library";
        continue;
      }
      const parts = text.split("::");
      const shown = parts.length === 2 ? parts[1].trim() : text;
      if (shown.length > MAX_LINE) problems.push(`too long (${shown.length}): ${shown}`);
      lines++;
    }
    if (jump || ended || problems.length) continue;
    const choices = story.currentChoices;
    if (!choices.length) {
      problems.push(`the story stops with no choices and no way on at ${story.state.previousPathString || "?"} after line ${lines}`);
      break;
    }
    if (screen && choices.length !== SCREEN_CHOICES[screen])
      problems.push(`the ${screen} screen shows ${choices.length} choices, its pictures are ${SCREEN_CHOICES[screen]}`);
    screen = null;
    const texts = choices.map((c) => c.text);
    const i = pick("choice", texts);
    if (texts[i].includes(">>>>InventoryChoice")) {
      const items = inventoryItems(story);
      if (!items.length) problems.push("an inventory choice with nothing in the case");
      else story.variablesState.$("INVENTORY_SELECTED_ITEM", items[pick("item", items)]);
    }
    story.ChooseChoiceIndex(i);
  }
  if (!ended && !problems.length) problems.push(`no end after ${steps} steps`);
  return { label, visited, written, problems, lines, ended, story };
}

// Scripted walks: wanted labels per kind. At a choice point the first wanted label on offer is
// taken (and used up); with none on offer, the first option. Rooms, items and runs go in order.
function scripted(plan) {
  const queues = {};
  for (const k of Object.keys(plan)) queues[k] = plan[k].slice();
  return (kind, options) => {
    const q = queues[kind] || [];
    if (kind === "choice") {
      for (let n = 0; n < q.length; n++) {
        const at = options.findIndex((t) => t.startsWith(q[n]));
        if (at >= 0) { q.splice(n, 1); return at; }
      }
      return 0;
    }
    if (q.length) {
      const at = options.indexOf(q[0]);
      if (at >= 0) { q.shift(); return at; }
    }
    return 0;
  };
}

// The intended solution: every clue found, the right man named first time.
const SOLUTION = {
  choice: ["The bunk", "Look under the bunk", "Sit with the watchmaker", "Watch the room", "Applaud",
           "Climb up", "His waistcoat", "His hand", "Behind the trunks", "His coat pockets", "The side door",
           "Step back", "Agree", "Show him something", "Ask about his coat", "Show her", "Atlases",
           "Look at another", "Reading nook", "Leave the bookcase", "Look closely at the crown",
           "Let him think", "Show him something", "Promise", "Pinball", "Ask him to keep her gentle",
           "Put it away", "While the train stood", "Someone set the hands", "Whoever had borrowed it",
           "Cassius Wendt"],
  room: ["dining_car", "conductor_car", "cabin_nine", "dining_car", "lounge", "sleeper_corridor", "baggage_car", "engine_cab"],
  item: ["amberbutton", "velvetglove", "pocketwatch", "keyring"],
  run: ["True", "True", "True"],
};
// The shortest walk: the choices with the fewest lines, straight to each talk, no optional car.
const SHORTEST = {
  choice: ["The window", "Leave it", "Sit with the doctor", "Catch the wine", "Applaud", "Climb up",
           "His waistcoat", "His hand", "Behind the trunks", "Step back", "Agree", "Ask about his coat",
           "Atlases", "Leave the bookcase", "Take his word", "Ask about the keys", "Promise", "Pinball",
           "Ask him to keep her gentle", "While the train stood", "Someone set the hands",
           "Whoever had borrowed it", "Cassius Wendt"],
  room: ["dining_car", "dining_car", "lounge", "sleeper_corridor", "baggage_car", "engine_cab"],
  item: ["velvetglove", "pocketwatch"],
  run: ["True", "True", "True"],
};

function main() {
  const o = parseOptions(process.argv.slice(2));
  const { Story } = require(path.resolve(o.inkjs));
  const json = JSON.parse(fs.readFileSync(o.story, "utf8").replace(/^\uFEFF/, ""));
  let failed = false;
  const fail = (msg) => { failed = true; process.stdout.write(`FAIL ${msg}\n`); };
  if (o.seeds) {
    const seen = new Set();
    for (let seed = 1; seed <= o.seeds; seed++) {
      const r = rng(seed * 7919);
      const w = walk(Story, json, (kind, options) => r(options.length), `seed ${seed}`);
      w.written.forEach((v) => seen.add(v));
      if (w.problems.length) fail(`seed ${seed}: ${w.problems.join("; ")}`);
      else process.stdout.write(`ok   seed ${seed}: ${w.lines} lines\n`);
    }
    const functions = functionNames(o.story);
    const missing = allContainers(json).filter((n) => !seen.has(n) && !functions.has(n));
    if (missing.length) fail(`never shown a line of in ${o.seeds} walks: ${missing.join(", ")}`);
    else process.stdout.write(`ok   every knot and stitch showed a line or ran a command\n`);
  }
  if (o.shortest) {
    const w = walk(Story, json, scripted(SHORTEST), "shortest");
    if (w.problems.length) fail(`shortest: ${w.problems.join("; ")}`);
    else if (w.lines < 500) fail(`shortest: only ${w.lines} lines to the credits`);
    else process.stdout.write(`ok   shortest: ${w.lines} lines to the credits\n`);
  }
  if (o.solution) {
    const w = walk(Story, json, scripted(SOLUTION), "solution");
    const v = (n) => w.story.variablesState.$(n);
    if (w.problems.length) fail(`solution: ${w.problems.join("; ")}`);
    else if (!v("docket_found") || v("wrong_accusations") !== 0) fail("solution: not the best ending");
    else process.stdout.write(`ok   solution: the best ending in ${w.lines} lines\n`);
  }
  process.exit(failed ? 1 : 0);
}

main();
