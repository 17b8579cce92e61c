#!/usr/bin/env bash
# Runs ink_bench beside inkjs-bench.js (and json-parse-floor when rapidjson is installed) on the
# generated benchmark stories, checks that both runtimes play the same transcript, and prints
# the ratios the runtime's speed goals are stated in.
# usage: bench/ink/compare.sh [BUILD_DIR [SIZE...]]   (defaults: build/release, small medium large)
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build/release}"
[ $# -gt 0 ] && shift
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(small medium large)
shared=../shared
if [ ! -f "$shared/bench/inkjs-bench.js" ]; then
  echo "compare: $shared/bench/inkjs-bench.js not found (shared/ must sit beside the repository)" >&2
  exit 1
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNIGHTCAR_TESTS=OFF >/dev/null
fi
cmake --build "$build" --target ink_bench ink_bench_stories -j 4
stories="$build/bench/ink/stories"
out="$build/bench/ink/compare"
mkdir -p "$out"

floor=""
if [ -f /usr/include/rapidjson/document.h ]; then
  g++ -std=c++17 -O3 -march=native "$shared/bench/json-parse-floor.cpp" -o "$out/json-parse-floor" -lsimdjson
  floor="$out/json-parse-floor"
else
  echo "compare: rapidjson-dev is not installed, json-parse-floor skipped (ink_bench's own simdjson parse is the floor)"
fi

for size in "${sizes[@]}"; do
  story="$stories/$size.json"
  echo "compare: $size: ink_bench"
  "$build/bin/ink_bench" --story="$story" --benchmark_out="$out/$size.ours.json" \
    --benchmark_out_format=json >/dev/null
  "$build/bin/ink_bench" --story="$story" --transcript-hash=20000 >"$out/$size.hash.ours.json"
  echo "compare: $size: inkjs-bench.js"
  node --expose-gc "$shared/bench/inkjs-bench.js" --story "$story" --inkjs node_modules/inkjs \
    >"$out/$size.inkjs.json"
  node "$shared/bench/inkjs-bench.js" --story "$story" --inkjs node_modules/inkjs --hash \
    --lines 20000 --max-seconds 600 --load-reps 1 --state-reps 3 --state-choices 10 \
    >"$out/$size.hash.inkjs.json"
  if [ -n "$floor" ]; then
    echo "compare: $size: json-parse-floor"
    "$floor" "$story" >"$out/$size.floor.json"
  fi
done
node bench/ink/ratios.js "$out" "${sizes[@]}"
