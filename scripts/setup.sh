#!/usr/bin/env bash
# One-time machine set-up: Debian packages and the pinned npm dev dependencies.
# Idempotent: installs only what is missing; safe to run before every build.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
  libfreetype-dev libharfbuzz-dev
  libsimdjson-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-dejavu-extra fonts-opendyslexic
  mono-mcs mono-runtime libmono-corlib4.5-cil
  nodejs python3
  hunspell hunspell-en-us
)
# Only for regenerating the committed music and sound effects (tools/audio/build.sh):
# scripts/setup.sh --audio-tools
AUDIO_TOOL_PACKAGES=(fluidsynth fluid-soundfont-gm sox vorbis-tools)
# Only for regenerating the committed stage art (tools/stage-art/build.sh):
# scripts/setup.sh --art-tools
ART_TOOL_PACKAGES=(librsvg2-bin)
for arg in "$@"; do
  case "$arg" in
    --audio-tools) PACKAGES+=("${AUDIO_TOOL_PACKAGES[@]}") ;;
    --art-tools) PACKAGES+=("${ART_TOOL_PACKAGES[@]}") ;;
  esac
done

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if ! command -v npm >/dev/null 2>&1; then missing+=(npm); fi

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# npm dev dependencies (inkjs: story compiler and reference runtime for tests)
if [ ! -d node_modules/inkjs ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  echo "setup: installing npm dev dependencies"
  npm ci --no-audit --no-fund --loglevel=error
fi
