#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time on its seed corpus,
# as many at once as there are processors.
# usage: scripts/fuzz.sh [SECONDS_PER_TARGET] [PRESET]
#   PRESET: fuzz (default: optimised, fuzz targets only, for long local runs) or asan (the
#   sanitizer build, which carries the fuzz targets beside the tests; CI uses it so the sources
#   compile once).
# Each target's run count is printed as it finishes (a long run: scripts/fuzz.sh 600). A crash
# input lands in build/<preset>/artifacts/; once fixed it is kept under fuzz/corpus/<target>/ as a
# regression seed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
preset="${2:-fuzz}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)" --target nightcar_fuzzers
out="build/$preset"
mkdir -p "$out/artifacts"

run_one() {
  local bin="$1" name seeds work
  name="$(basename "$bin")"
  seeds="fuzz/corpus/${name#fuzz_}"
  work="$out/corpus-work/${name#fuzz_}"
  mkdir -p "$work"
  echo "fuzz: $name for ${seconds}s"
  local args=("$work")
  [ -d "$seeds" ] && args+=("$seeds")
  "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$out/artifacts/" "${args[@]}" 2>"$out/$name.log" \
    || { tail -50 "$out/$name.log"; echo "fuzz: $name found a fault"; return 1; }
  local runs
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/$name.log" | tail -1)"
  echo "fuzz: $name ran ${runs:-?} inputs in ${seconds}s"
}

shopt -s nullglob
slots="$(nproc)"
rm -f "$out/fuzz-failed"
for bin in "$out"/bin/fuzz_*; do
  while [ "$(jobs -rp | wc -l)" -ge "$slots" ]; do wait -n || true; done
  { run_one "$bin" || touch "$out/fuzz-failed"; } &
done
wait
[ ! -e "$out/fuzz-failed" ]
