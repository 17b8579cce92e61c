#!/usr/bin/env bash
# Runs ink_bench beside inkjs-bench.js on the benchmark stories gen-story.js writes, checks that
# both runtimes play the same transcript, and prints the ratios the runtime's speed goals are
# stated in (the load's floor is ink_bench's bare simdjson parse of the same bytes). Everything it
# reads is in the repository (inkjs from node_modules).
# usage: bench/ink/compare.sh [BUILD_DIR [SIZE...]]   (defaults: build/release, small medium large)
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build/release}"
[ $# -gt 0 ] && shift
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(small medium large)
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNIGHTCAR_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target ink_bench ink_bench_stories -j 4
stories="$build/bench/ink/stories"
out="$build/bench/ink/compare"
mkdir -p "$out"

for size in "${sizes[@]}"; do
  story="$stories/$size.json"
  echo "compare: $size: ink_bench"
  # Five repetitions of each, reported by their medians: on a shared machine one pass can land in
  # a slow or a fast stretch, which skews the ratios between benchmarks. (Repetitions of one
  # benchmark run back to back: the load is measured warm, as repeated loads.) The memory
  # figures run once, in a process of their own (they include what the first load leaves).
  "$build/bin/ink_bench" --story="$story" --benchmark_out="$out/$size.ours.json" \
    --benchmark_out_format=json --benchmark_filter=-ink_memory --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true >/dev/null
  "$build/bin/ink_bench" --story="$story" --benchmark_out="$out/$size.memory.json" \
    --benchmark_out_format=json --benchmark_filter=ink_memory >/dev/null
  "$build/bin/ink_bench" --story="$story" --transcript-hash=20000 >"$out/$size.hash.ours.json"
  echo "compare: $size: inkjs-bench.js"
  node --expose-gc bench/ink/inkjs-bench.js --story "$story" >"$out/$size.inkjs.json"
  node bench/ink/inkjs-bench.js --story "$story" --hash --lines 20000 --max-seconds 600 \
    >"$out/$size.hash.inkjs.json"
done
node bench/ink/ratios.js "$out" "${sizes[@]}"
