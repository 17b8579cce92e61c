#!/usr/bin/env node
// Prints the ink runtime's speed ratios from the files compare.sh wrote: ink_bench's Google
// Benchmark JSON and inkjs-bench.js's JSON per story.
// usage: node ratios.js DIR SIZE...
"use strict";

const fs = require("fs");
const path = require("path");

const [dir, ...sizes] = process.argv.slice(2);
// Google Benchmark writes NaN for the spread of a counter that never varies (not JSON).
const read = (f) =>
  fs.existsSync(path.join(dir, f))
    ? JSON.parse(fs.readFileSync(path.join(dir, f), "utf8").replace(/:\s*-?(NaN|inf)\b/g, ": null"))
    : null;
const toMs = { ns: 1e-6, us: 1e-3, ms: 1, s: 1e3 };

function ours(size) {
  const runs = [read(`${size}.ours.json`), read(`${size}.memory.json`)];
  const by = {};
  for (const b of runs.flatMap((j) => (j && j.benchmarks) || [])) {
    // Repeated runs report aggregates: the median stands for the benchmark.
    if (b.run_type === "aggregate" && b.aggregate_name !== "median") continue;
    const [kind] = b.name.split("/");
    if (b.error_occurred) by[kind] = { error: b.error_message };
    else by[kind] = { ...b, ms: b.real_time * toMs[b.time_unit] };
  }
  return by;
}

const fmt = (x, d = 2) => (x === undefined || x === null || Number.isNaN(x) ? "-" : Number(x).toFixed(d));
const rows = [];
const row = (...c) => rows.push(c);
const verdict = (ok) => (ok === null ? "" : ok ? "ok" : "MISSED");

const play = {};
for (const size of sizes) {
  const o = ours(size);
  const js = read(`${size}.inkjs.json`) || {};
  const hashOurs = read(`${size}.hash.ours.json`);
  const hashJs = read(`${size}.hash.inkjs.json`);
  const err = Object.entries(o).filter(([, v]) => v.error).map(([k, v]) => `${k}: ${v.error}`);
  console.log(`\n== ${size} (${js.json_bytes || (o.ink_load && o.ink_load.json_bytes) || "?"} bytes of JSON)`);
  if (err.length) console.log(`   errors: ${err.join("; ")}`);
  const load = o.ink_load && o.ink_load.ms;
  const simd = o.simdjson_parse && o.simdjson_parse.ms;
  const jsLoad = js.load && js.load.warm_median_ms;
  console.log(`   load: ours ${fmt(load, 3)} ms, simdjson ${fmt(simd, 3)} ms` +
    `, inkjs ${fmt(jsLoad, 1)} ms`);
  console.log(`         ours / simdjson = ${fmt(load / simd)} (goal <= 2.5) ${verdict(load && simd ? load / simd <= 2.5 : null)};` +
    ` inkjs / ours = ${fmt(jsLoad / load, 1)} (about 20 wanted)`);
  const p = o.ink_play || {};
  const jp = js.play || {};
  play[size] = p.lines_per_s;
  console.log(`   play: ours ${fmt(p.lines_per_s, 0)} lines/s, ${fmt(p.choices_per_s, 0)} choices/s;` +
    ` inkjs ${fmt(jp.lines_per_s, 0)} lines/s, ${fmt(jp.choices_per_s, 0)} choices/s`);
  console.log(`         ours / inkjs = ${fmt(p.lines_per_s / jp.lines_per_s, 1)} (lines), ${fmt(p.choices_per_s / jp.choices_per_s, 1)} (choices)` +
    ` (goal >= 20) ${verdict(jp.lines_per_s ? p.lines_per_s / jp.lines_per_s >= 20 && p.choices_per_s / jp.choices_per_s >= 20 : null)}` +
    (size === "large" ? `; goals 300000 lines/s ${verdict(p.lines_per_s >= 300000)}, 50000 choices/s ${verdict(p.choices_per_s >= 50000)}` : ""));
  if (p.errors || jp.errors) console.log(`         errors while playing: ours ${p.errors || 0}, inkjs ${jp.errors || 0}`);
  const s = o.ink_state_save || {};
  const l = o.ink_state_load || {};
  const js_s = js.state || {};
  console.log(`   state (${s.choices_into_game} choices into a game; inkjs ${js_s.choices_into_game}): save ${fmt(s.ms, 4)} ms, load ${fmt(l.ms, 4)} ms` +
    ` (goal <= 0.2 each) ${verdict(s.ms !== undefined ? s.ms <= 0.2 && l.ms <= 0.2 : null)}; inkjs save ${fmt(js_s.save_median_ms, 4)} ms, load ${fmt(js_s.load_median_ms, 4)} ms`);
  console.log(`         size ours ${s.state_bytes} bytes, inkjs ${js_s.json_bytes} bytes, ours / inkjs = ${fmt(s.state_bytes / js_s.json_bytes)} (goal <= 1) ${verdict(s.state_bytes ? s.state_bytes <= js_s.json_bytes : null)}`);
  const m = o.ink_memory || {};
  m.json_bytes_hint = m.held_bytes / m.bytes_per_json_byte;
  console.log(`   memory: ${fmt(m.held_bytes / 1e6)} MB held, ${fmt(m.bytes_per_json_byte)} bytes per JSON byte (goal <= 3) ${verdict(m.bytes_per_json_byte !== undefined ? m.bytes_per_json_byte <= 3 : null)};` +
    ` inkjs heap ${js.memory ? js.memory.story_heap_mb : "-"} MB`);
  if (m.resident_bytes_per_json_byte !== undefined) {
    console.log(`           resident after the load with the loader's buffers released: ${fmt(m.resident_bytes / 1e6)} MB, ${fmt(m.resident_bytes_per_json_byte)} bytes per JSON byte (goal <= 3) ${verdict(m.resident_bytes_per_json_byte <= 3)}`);
  }
  if (m.kept_between_loads_bytes !== undefined) {
    console.log(`           and ${fmt(m.kept_between_loads_bytes / 1e6)} MB (${fmt(m.kept_between_loads_bytes / m.json_bytes_hint)} bytes per JSON byte) still held after the first story was destroyed (kept by the runtime between loads)`);
  }
  if (hashOurs && hashJs && hashJs.play) {
    const same = hashOurs.transcript_fnv1a === hashJs.play.transcript_fnv1a && hashOurs.lines === hashJs.play.lines;
    console.log(`   transcript of the first ${hashOurs.lines} lines: ${same ? "same as inkjs" : `DIFFERENT (ours ${hashOurs.transcript_fnv1a}/${hashOurs.lines} lines, inkjs ${hashJs.play.transcript_fnv1a}/${hashJs.play.lines} lines)`}`);
  }
}
if (play.small && play.large) {
  const r = play.small / play.large;
  console.log(`\nplay on large vs small: ${fmt(r)} times slower (goal <= 1.5) ${verdict(r <= 1.5)}`);
}
