#!/usr/bin/env bash
# Set up, build (dev preset) and run every test. Under CI, warnings are errors.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
extra=()
if [ "${CI:-}" = "true" ]; then extra+=(-DNIGHTCAR_WERROR=ON); fi
cmake --preset dev "${extra[@]}" >/dev/null
cmake --build --preset dev -j "$(nproc)"
ctest --preset dev -j "$(nproc)"
