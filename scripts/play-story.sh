#!/usr/bin/env bash
# Compiles an ink story with the pinned inkjs compiler and plays it in the game.
#   scripts/play-story.sh FILE.ink [game options]      e.g. --knot Cabin --watch
# The compiled JSON is written beside the source (FILE.json). With --watch the source is
# recompiled whenever it changes and the game reloads it; compiler errors are printed with their
# line numbers and the game plays on with the last story that compiled.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
if [[ $# -lt 1 || "$1" == -h || "$1" == --help ]]; then
    echo "usage: scripts/play-story.sh FILE.ink [game options]" >&2
    exit 2
fi
source_file="$1"
shift
if [[ ! -f "$source_file" ]]; then
    echo "play-story: $source_file: no such file" >&2
    exit 1
fi
compiler="$repo/node_modules/inkjs/bin/inkjs-compiler.js"
if [[ ! -f "$compiler" ]]; then
    echo "play-story: the inkjs compiler is missing ($compiler): run scripts/setup.sh" >&2
    exit 1
fi
game="${NIGHTCAR_BIN:-$repo/build/dev/bin/nightcar}"
if [[ ! -x "$game" ]]; then
    echo "play-story: $game not built: cmake --preset dev && cmake --build --preset dev" >&2
    exit 1
fi
out="${source_file%.ink}.json"

compile() {
    # The compiler names the file and line of each error ("ERROR: 'x.ink' line 3: ...").
    node "$compiler" "$source_file" -o "$out.tmp" && mv "$out.tmp" "$out"
}
compile || exit 1

watch=0
for arg in "$@"; do [[ "$arg" == --watch ]] && watch=1; done
if [[ $watch == 0 ]]; then
    exec "$game" --story "$out" "$@"
fi

"$game" --story "$out" "$@" &
game_pid=$!
trap 'kill "$game_pid" 2>/dev/null || true' EXIT
stamp="$(stat -c %Y.%s "$source_file")"
while kill -0 "$game_pid" 2>/dev/null; do
    sleep 0.5
    now="$(stat -c %Y.%s "$source_file" 2>/dev/null || echo "$stamp")"
    if [[ "$now" != "$stamp" ]]; then
        stamp="$now"
        compile && echo "play-story: recompiled $source_file" >&2 || true
    fi
done
wait "$game_pid"
