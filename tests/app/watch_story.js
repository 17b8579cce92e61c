#!/usr/bin/env node
// nightcar --story FILE --watch, driven through --control: the player reads the second line,
// the writer saves a new version of the story with that line edited, and within a second of
// game time the game shows the edited line; a broken save is logged and the story plays on.
//
// usage: node watch_story.js NIGHTCAR STORIES_DIR WORK_DIR
"use strict";

const fs = require("fs");
const path = require("path");
const readline = require("readline");
const { spawn } = require("child_process");

const [tool, stories, work] = process.argv.slice(2);
fs.mkdirSync(work, { recursive: true });
const story = path.join(work, "watched.json");
fs.copyFileSync(path.join(stories, "Reload1.json"), story);

const game = spawn(tool, ["--headless", "--story", story, "--watch", "--control"], {
  stdio: ["pipe", "pipe", "pipe"],
});
let stderr = "";
game.stderr.on("data", (d) => (stderr += d));
const replies = readline.createInterface({ input: game.stdout });
const waiting = [];
replies.on("line", (line) => waiting.shift()(JSON.parse(line)));
const send = (command) =>
  new Promise((resolve) => {
    waiting.push(resolve);
    game.stdin.write(JSON.stringify(command) + "\n");
  });
const fail = (why) => {
  process.stderr.write(`watch_story: ${why}\n--- game stderr ---\n${stderr}`);
  game.kill();
  process.exit(1);
};
const shown = async () => {
  const ui = await send({ cmd: "ui" });
  const text = ui.elements.find((e) => e.path === "Canvas/GameViewport/DialogBox/Panel/Text");
  return text ? text.text : "";
};
const advance = async () => {
  await send({ cmd: "key", name: "Space", state: "down" });
  await send({ cmd: "step", frames: 2 });
  await send({ cmd: "key", name: "Space", state: "up" });
  await send({ cmd: "step", seconds: 2 });
};

(async () => {
  await send({ cmd: "step", seconds: 2 });
  if ((await shown()) !== "Hall one.") fail(`first line: ${await shown()}`);
  await advance();
  if ((await shown()) !== "Hall two.") fail(`second line: ${await shown()}`);

  fs.writeFileSync(story, "{\"inkVersion\":21,\"root\":");  // saved half-way
  await send({ cmd: "step", seconds: 1 });
  if (!stderr.includes("the previous version plays on")) fail("a broken save was not reported");
  if ((await shown()) !== "Hall two.") fail(`after a broken save: ${await shown()}`);

  fs.copyFileSync(path.join(stories, "Reload2.json"), story);
  await send({ cmd: "step", seconds: 3 });
  if ((await shown()) !== "Hall two, edited.") fail(`after the edit: ${await shown()}`);
  await send({ cmd: "quit" });
  game.on("close", (code) => {
    if (code !== 0) fail(`exit ${code}`);
    process.stdout.write("watch_story: ok\n");
  });
})();
