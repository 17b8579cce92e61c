#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time on its seed corpus.
# usage: scripts/fuzz.sh [SECONDS_PER_TARGET]   (CI: 20; a long run: scripts/fuzz.sh 600)
# Each target's run count is printed as it finishes. A crash input lands in build/fuzz/artifacts/;
# once fixed it is kept under fuzz/corpus/<target>/ as a regression seed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target nightcar_fuzzers
shopt -s nullglob
for bin in build/fuzz/bin/fuzz_*; do
  name="$(basename "$bin")"
  seeds="fuzz/corpus/${name#fuzz_}"
  work="build/fuzz/corpus-work/${name#fuzz_}"
  mkdir -p "$work" build/fuzz/artifacts
  echo "fuzz: $name for ${seconds}s"
  args=("$work")
  [ -d "$seeds" ] && args+=("$seeds")
  "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix=build/fuzz/artifacts/ "${args[@]}" 2>"build/fuzz/$name.log" \
    || { tail -50 "build/fuzz/$name.log"; echo "fuzz: $name found a fault"; exit 1; }
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "build/fuzz/$name.log" | tail -1)"
  echo "fuzz: $name ran ${runs:-?} inputs in ${seconds}s"
done
