#!/usr/bin/env node
// Merges autoplay reports (nightcar --autoplay) into one coverage table (coverage.md) and a
// picture of the story's knots and stitches coloured by visits (coverage.svg): grey never
// visited, then lighter to darker green with more visits.
//
// usage: node scripts/coverage-merge.js OUTDIR REPORT.json...
"use strict";

const fs = require("fs");
const path = require("path");

const [outDir, ...files] = process.argv.slice(2);
if (!outDir || files.length === 0) {
  process.stderr.write("usage: coverage-merge.js OUTDIR REPORT.json...\n");
  process.exit(2);
}

const reports = [];
for (const f of files) {
  try {
    reports.push({ file: f, ...JSON.parse(fs.readFileSync(f, "utf8")) });
  } catch (e) {
    process.stderr.write(`coverage-merge: ${f}: ${e.message}\n`);
  }
}
if (reports.length === 0) process.exit(1);

// Knots in story order, as the reports list them.
const knots = [];
const visits = new Map();
const runsVisiting = new Map();
for (const r of reports) {
  for (const [knot, n] of Object.entries(r.knots.visits)) {
    if (!visits.has(knot)) {
      knots.push(knot);
      visits.set(knot, 0);
      runsVisiting.set(knot, 0);
    }
    visits.set(knot, visits.get(knot) + n);
    if (n > 0) runsVisiting.set(knot, runsVisiting.get(knot) + 1);
  }
}
const visited = knots.filter((k) => visits.get(k) > 0).length;
const ends = reports.filter((r) => r.endReached).length;
const commands = new Map();
for (const r of reports)
  for (const [c, n] of Object.entries(r.commands)) commands.set(c, (commands.get(c) || 0) + n);

const esc = (s) => String(s).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/\|/g, "\\|");
let md = `# Story coverage\n\n${reports.length} runs, ${ends} reached the end; ` +
  `${visited} of ${knots.length} knots and stitches visited.\n\n` +
  "| Knot or stitch | Visits | Runs visiting |\n|---|---:|---:|\n";
for (const k of knots) md += `| ${esc(k)} | ${visits.get(k)} | ${runsVisiting.get(k)} of ${reports.length} |\n`;
md += "\n| Seed | End | Knots | Lines | Errors | Warnings | Stuck |\n|---:|---|---:|---:|---:|---:|---:|\n";
for (const r of reports) {
  md += `| ${r.seed} | ${r.endReached ? "yes" : "no"} | ${r.knots.visited}/${r.knots.total} | ` +
    `${r.linesShown} | ${r.errors.length} | ${r.warnings.length} | ${r.stuck.length} |\n`;
}
md += "\n| Command | Times run |\n|---|---:|\n";
for (const [c, n] of [...commands].sort()) md += `| ${esc(c)} | ${n} |\n`;
const problems = [];
for (const r of reports) {
  for (const e of r.errors) problems.push(`- seed ${r.seed}, error at ${e.path || "(top)"}: ${e.text}`);
  for (const s of r.stuck) problems.push(`- seed ${r.seed}, stuck at ${s.path || "(top)"} (${s.screenshot})`);
}
if (problems.length) md += "\n## Errors and stuck points\n\n" + problems.join("\n") + "\n";

// The picture: one row per knot, its stitches indented beneath it.
const rowH = 26, width = 520, max = Math.max(1, ...visits.values());
const colour = (n) => {
  if (n === 0) return "#bbbbbb";
  const t = Math.log(1 + n) / Math.log(1 + max);  // 0..1
  const g = Math.round(200 - 110 * t), rb = Math.round(200 - 170 * t);
  return `rgb(${rb},${g + 40},${rb})`;
};
let svg = `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${(knots.length + 1) * rowH + 10}" ` +
  `font-family="sans-serif" font-size="13">\n<text x="8" y="18">${visited} of ${knots.length} visited, ` +
  `${reports.length} runs</text>\n`;
knots.forEach((k, i) => {
  const indent = k.includes(".") ? 28 : 8;
  const y = (i + 1) * rowH + 4;
  svg += `<rect x="${indent}" y="${y}" width="${width - indent - 8}" height="${rowH - 4}" rx="4" ` +
    `fill="${colour(visits.get(k))}"/><text x="${indent + 8}" y="${y + 16}">${esc(k)}: ${visits.get(k)}</text>\n`;
});
svg += "</svg>\n";

fs.mkdirSync(outDir, { recursive: true });
fs.writeFileSync(path.join(outDir, "coverage.md"), md);
fs.writeFileSync(path.join(outDir, "coverage.svg"), svg);
process.stdout.write(md);
