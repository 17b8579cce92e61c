#!/usr/bin/env bash
# Story coverage: N autoplay runs (seeds 1..N) in parallel, merged into one table and a picture
# of the story's knots coloured by visits.
#   scripts/coverage.sh N [game options]     e.g. --story my.json --autoplay-minutes 10
# Writes build/coverage/: one report per seed (with screenshots of stuck points), coverage.md and
# coverage.svg. Set JOBS to bound the parallel runs (default: the number of processors).
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
if [[ $# -lt 1 || ! "$1" =~ ^[0-9]+$ || "$1" -lt 1 ]]; then
    echo "usage: scripts/coverage.sh N [game options]" >&2
    exit 2
fi
runs="$1"
shift
game="${NIGHTCAR_BIN:-$repo/build/dev/bin/nightcar}"
if [[ ! -x "$game" ]]; then
    echo "coverage: $game not built: cmake --preset dev && cmake --build --preset dev" >&2
    exit 1
fi
out="${COVERAGE_DIR:-$repo/build/coverage}"
rm -rf "$out"
mkdir -p "$out"
export game out
seq 1 "$runs" | xargs -P "${JOBS:-$(nproc)}" -I{} sh -c \
    '"$game" --headless --autoplay {} --autoplay-report "$out/seed-{}.json" "$@" \
         > "$out/seed-{}.log" 2>&1 || echo "coverage: seed {} failed (see $out/seed-{}.log)" >&2' \
    sh "$@"
reports=("$out"/seed-*.json)
if [[ ! -e "${reports[0]}" ]]; then
    echo "coverage: no run wrote a report (see $out/*.log)" >&2
    exit 1
fi
node "$repo/scripts/coverage-merge.js" "$out" "${reports[@]}"
echo "coverage: $out/coverage.md and $out/coverage.svg" >&2
