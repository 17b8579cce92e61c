#!/usr/bin/env bash
# Set up, build (dev preset) and run the game; extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)" --target nightcar nightcar_content
exec build/dev/bin/nightcar "$@"
