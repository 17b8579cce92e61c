#!/usr/bin/env node
// Plays the intended solution in the real game, headless, through `nightcar --control`: from the
// title's New Game, the name on the ticket, every choice pressed by its label, the line-up and
// the other picture screens by their pictures, the inventory picks, the map between the cars,
// and the runs on the track (won: the data folder's settings make the runner invincible and ask
// for no rings), to the credits. It fails when the game gets stuck, a wanted label never shows,
// or the best ending's line is never shown.
// usage: node play_solution.js NIGHTCAR WORKDIR
"use strict";

const fs = require("fs");
const path = require("path");
const readline = require("readline");
const { spawn } = require("child_process");

const [exe, work] = process.argv.slice(2);
if (!exe || !work) {
  process.stderr.write("usage: node play_solution.js NIGHTCAR WORKDIR\n");
  process.exit(2);
}
fs.mkdirSync(work, { recursive: true });
for (const f of ["prefs.json", "SaveData.data"]) fs.rmSync(path.join(work, f), { force: true });
fs.writeFileSync(path.join(work, "prefs.json"), JSON.stringify({
  int: { TextAnimation: 0, MinigameInvincibility: 1 }, float: { MinigameRingsRequired: 0 }, string: {},
}));

// The intended solution, step by step: a choice label (pressed when it shows), a picture on a
// special screen ({pick}), an inventory item ({show}), or a car on the map ({car}).
const PLAN = [
  "The bunk", "Look under the bunk", { car: "dining_car" }, "Sit with the watchmaker.", "Watch the room.",
  "Applaud.", "Climb up to the roof.", "His waistcoat", "His hand", "Behind the trunks", "His coat pockets",
  "The side door", "Step back", "Agree.", { tutorial: true },
  { car: "conductor_car" }, { car: "dining_car" }, "Show him something from your case", { show: "Amber Button" },
  { car: "cabin_nine" }, { car: "lounge" }, { show: "Velvet Glove" }, { pick: "Atlases" }, "Look at another shelf.",
  { pick: "ReadingNook" }, "Leave the bookcase.", { car: "sleeper_corridor" }, { show: "Pocket Watch" },
  "Look closely at the crown.", "Let him think you believe him.", { car: "baggage_car" },
  "Show him something from your case", { show: "Keyring" }, "Promise to keep it quiet.", { pick: "Pinball" },
  { car: "engine_cab" }, "Ask him to keep her gentle.", "While the train stood at Brindle, before two.",
  "Someone set the hands and broke the glass.", "Whoever had borrowed it.", { pick: "wendt" },
];
const BEST_ENDING = "The constable leads Cassius Wendt away with the docket";

const game = spawn(exe, ["--headless", "--control", "--fixed-dt", "0.04", "--data-dir", work],
                   { stdio: ["pipe", "pipe", "pipe"] });
let log = "";
game.stderr.on("data", (d) => { log += d; if (log.length > 2e6) log = log.slice(-1e6); });
const replies = readline.createInterface({ input: game.stdout });
const waiting = [];
replies.on("line", (line) => { const w = waiting.shift(); if (w) w(JSON.parse(line)); });
const send = (cmd) => new Promise((resolve) => { waiting.push(resolve); game.stdin.write(JSON.stringify(cmd) + "\n"); });

let lastUi = null;
async function failWithShot(message) {
  await send({ cmd: "screenshot", file: path.join(work, "stuck.png") });
  fail(message);
}
function fail(message) {
  process.stdout.write(`FAIL ${message}\n`);
  if (lastUi) fs.writeFileSync(path.join(work, "ui.json"), JSON.stringify(lastUi, null, 1));
  fs.writeFileSync(path.join(work, "game.log"), log);
  game.kill();
  process.exit(1);
}

const centre = (e) => ({ x: Math.round(e.rect[0] + e.rect[2] / 2), y: Math.round(e.rect[1] + e.rect[3] / 2) });
async function click(e) { const c = centre(e); return send({ cmd: "click", ...c }); }
async function key(name) {
  await send({ cmd: "key", name, state: "down" });
  await send({ cmd: "step", frames: 2 });
  await send({ cmd: "key", name, state: "up" });
}

async function main() {
  const seen = new Set();
  let step = 0;
  let idle = 0;
  let lastText = "";
  while (step < PLAN.length || !seen.has("credits")) {
    if (++idle > 600) await failWithShot(`stuck waiting for ${JSON.stringify(PLAN[step] || "the credits")}; last line: ${lastText}`);
    await send({ cmd: "step", seconds: 0.25 });
    const ui = await send({ cmd: "ui" });
    if (!ui.ok) fail(`ui: ${ui.error}`);
    lastUi = ui;
    const all = ui.elements.filter((e) => e.visible);
    const live = all.filter((e) => e.interactable);
    const at = (re) => live.find((e) => re.test(e.path));
    const text = all.find((e) => /DialogBox\/.*Text$/.test(e.path) && e.text);
    if (text && text.text !== lastText) { lastText = text.text; seen.add(lastText); idle = 0; }
    if (all.some((e) => /Screens\/Credits/i.test(e.path))) { seen.add("credits"); break; }
    const want = PLAN[step];

    const newGame = live.find((e) => e.text === "New Game" && e.type === "Button");
    if (newGame) { await click(newGame); continue; }
    const nameField = live.find((e) => /NameEntryInput/.test(e.path) && /Input/.test(e.type));
    if (nameField) {
      await click(nameField);
      await send({ cmd: "text", text: "Wren" });
      await send({ cmd: "step", frames: 2 });
      const ok = (await send({ cmd: "ui" })).elements.find((e) => e.visible && e.interactable && e.text === "OK");
      if (ok) await click(ok);
      continue;
    }
    // The controls check before the first run: an arrow held, then the space bar.
    if (all.some((e) => /InputCheck/.test(e.path))) {
      await send({ cmd: "key", name: "Right", state: "down" });
      await send({ cmd: "step", seconds: 1.5 });
      await send({ cmd: "key", name: "Right", state: "up" });
      await key("Space");
      continue;
    }
    if (want && typeof want === "object") {
      if (want.show) {
        const show = live.find((e) => e.text === "Show this");
        if (show) {
          const thumbs = live.filter((e) => /InventoryScreen\/Items\/InventoryThumbnail$/.test(e.path));
          const name = () => all.find((e) => /InventoryScreen\/Detail\/Name$/.test(e.path) && e.text);
          for (let i = 0; i < thumbs.length && (name() || {}).text !== want.show; i++) {
            await click(thumbs[i]);
            await send({ cmd: "step", frames: 2 });
            const again = await send({ cmd: "ui" });
            all.splice(0, all.length, ...again.elements.filter((e) => e.visible));
          }
          if ((name() || {}).text !== want.show) fail(`the inventory holds no ${want.show}`);
          await click(show); step++; idle = 0; continue;
        }
      } else if (want.pick) {
        const pic = at(new RegExp(`(WhoDunnit|Arcade|LibraryMap)Screen.*/Items/${want.pick}$`));
        if (pic) { await click(pic); step++; idle = 0; continue; }
      } else if (want.car) {
        const car = at(new RegExp(`MapScreen/${want.car}$`));
        if (car) { await click(car); step++; idle = 0; continue; }
        const mapButton = at(/HUD\/MapButton$/);
        if (mapButton && !text) { await click(mapButton); continue; }
      } else if (want.tutorial) {
        const zoom = at(/InventoryScreen\/Zoom$/);
        if (zoom) { await click(zoom); continue; }
        const close = at(/InventoryScreen\/Close$/);
        if (close) { await click(close); step++; idle = 0; continue; }
        const bag = all.find((e) => /HUD\/InventoryButton$/.test(e.path));
        if (bag && lastText.startsWith("Open your case")) { await click(bag); continue; }
      }
    } else if (want) {
      const choice = live.find((e) => e.text && e.text.startsWith(want) && e.type === "Button");
      if (choice) {
        const r = await send({ cmd: "press", label: choice.text });
        if (!r.ok) fail(`press "${choice.text}": ${r.error}`);
        step++; idle = 0; continue;
      }
    }
    // A choice the plan does not care about: the first one.
    const anyChoice = live.find((e) => /ChoiceButton$/.test(e.path) && e.type === "Button" && e.text);
    if (anyChoice && !(typeof want === "string" && live.some((e) => e.text && e.text.startsWith(want)))) {
      await send({ cmd: "press", label: anyChoice.text });
      idle = 0;
      continue;
    }
    // Otherwise on with the dialogue.
    await key("Space");
  }
  await send({ cmd: "quit" }).catch(() => {});
  // The best ending is the one branch that shows the "ending1" picture before its line; the
  // line itself may go by between two samples of the screen.
  const best = log.includes(">>>>StageShowImage(ending1)") || [...seen].some((t) => t.includes(BEST_ENDING));
  if (!best) fail("the credits came without the best ending");
  process.stdout.write(`ok   the intended solution reaches the best ending and the credits (${seen.size} lines)\n`);
  game.kill();
}

main().catch((e) => fail(e.stack));
