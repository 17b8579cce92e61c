#!/usr/bin/env bash
# Set up, build and run every test. Under CI, warnings are errors.
# usage: scripts/test.sh [PRESET]   (dev by default; CI passes asan, whose one build serves the
#   tests under the sanitizers and the fuzz targets, so the sources compile once per run)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"
bash scripts/setup.sh
extra=()
if [ "${CI:-}" = "true" ]; then extra+=(-DNIGHTCAR_WERROR=ON); fi
cmake --preset "$preset" "${extra[@]}" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset" -j "$(nproc)"
