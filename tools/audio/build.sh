#!/usr/bin/env bash
# Rebuilds every music track and sound effect of the game from its source in this folder:
#   music: compose.py (scores) -> MIDI -> fluidsynth with the General MIDI bank -> a seamless
#          loop (the reverb tail past the loop end is mixed back onto the start) -> mono ->
#          loudness-matched (RMS target, peak-limited) -> Ogg Vorbis
#   sound effects: sfx.sh (sox synthesis) -> peak-normalised -> Ogg Vorbis
# The results land in content/PortableAssets/Music and content/PortableAssets/SFX and are
# committed: building the game needs none of these tools. Debian packages: fluidsynth,
# fluid-soundfont-gm, sox, vorbis-tools, python3 (`scripts/setup.sh --audio-tools`).
#
# usage: tools/audio/build.sh [music|sfx|all] [NAME ...]
set -euo pipefail
export PYTHONDONTWRITEBYTECODE=1
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
what="${1:-all}"
shift || true

SOUNDFONT="${SOUNDFONT:-/usr/share/sounds/sf2/FluidR3_GM.sf2}"
MUSIC_OUT="$repo/content/PortableAssets/Music"
SFX_OUT="$repo/content/PortableAssets/SFX"
RATE=44100
MUSIC_RMS_DB=-20   # every track's average level
MUSIC_PEAK_DB=-1   # and no peak above this
MUSIC_QUALITY=0    # oggenc -q: mono music near 45 kbit/s
SFX_QUALITY=2

for tool in fluidsynth sox oggenc python3; do
  command -v "$tool" >/dev/null || { echo "build.sh: $tool is missing" >&2; exit 1; }
done
[ -f "$SOUNDFONT" ] || { echo "build.sh: no soundfont at $SOUNDFONT" >&2; exit 1; }

# Repeatable: sox seeds its noise and dither the same on every run, so a rebuild from unchanged
# sources gives the same files.
sox() { command sox -R "$@"; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# "RMS lev dB" and "Pk lev dB" of a mono file.
level() { sox "$1" -n stats 2>&1 | awk -v k="$2" '$0 ~ k {print $(NF)}'; }

# Gain that brings RMS to the target without pushing the peak over the ceiling.
matching_gain() {
  local rms pk
  rms="$(level "$1" "RMS lev dB")"
  pk="$(level "$1" "Pk lev dB")"
  python3 -c "print(round(min($2 - ($rms), $3 - ($pk)), 2))"
}

build_music() {
  mkdir -p "$MUSIC_OUT"
  python3 "$here/compose.py" "$work/mid" "$@"
  for mid in "$work"/mid/*.mid; do
    name="$(basename "$mid" .mid)"
    loop="$(cat "$work/mid/$name.loop")"
    samples="$(python3 -c "print(round($loop * $RATE))")"
    fluidsynth -ni -q -g 0.5 -r "$RATE" -F "$work/$name.full.wav" "$SOUNDFONT" "$mid" >/dev/null
    sox "$work/$name.full.wav" -c 1 "$work/$name.mono.wav" remix -
    # The loop: whole bars; what rings on past the end is added onto the start, so the last
    # sample runs straight into the first.
    sox "$work/$name.mono.wav" "$work/$name.head.wav" trim 0 "${samples}s"
    sox "$work/$name.mono.wav" "$work/$name.tail.wav" trim "${samples}s"
    sox -m -v 1 "$work/$name.head.wav" -v 1 "$work/$name.tail.wav" "$work/$name.loop.wav"
    gain="$(matching_gain "$work/$name.loop.wav" "$MUSIC_RMS_DB" "$MUSIC_PEAK_DB")"
    sox "$work/$name.loop.wav" -b 16 "$work/$name.wav" gain "$gain"
    oggenc -Q --serial 1 -q "$MUSIC_QUALITY" -o "$MUSIC_OUT/$name.ogg" "$work/$name.wav"
    printf '%-26s %6.1f s  gain %6s dB  RMS %6s dB  %s\n' "$name" "$loop" "$gain" \
      "$(level "$work/$name.wav" "RMS lev dB")" "$(du -h "$MUSIC_OUT/$name.ogg" | cut -f1)"
  done
}

build_sfx() {
  mkdir -p "$SFX_OUT" "$work/sfx"
  # shellcheck source=sfx.sh
  source "$here/sfx.sh"
  local names=("$@")
  [ ${#names[@]} -gt 0 ] || names=("${SFX_NAMES[@]}")
  for name in "${names[@]}"; do
    (cd "$work/sfx" && "sfx_$name" "$work/sfx/$name.raw.wav")
    peak="${SFX_PEAK[$name]:--3}"
    # No click at either end: a millisecond in, ten out.
    sox "$work/sfx/$name.raw.wav" -r "$RATE" -c 1 -b 16 "$work/sfx/$name.wav" norm "$peak" fade 0.001 -0 0.01
    oggenc -Q --serial 1 -q "$SFX_QUALITY" -o "$SFX_OUT/$name.ogg" "$work/sfx/$name.wav"
    printf '%-26s %5.2f s  peak %4s dB  %s\n' "$name" "$(soxi -D "$work/sfx/$name.wav")" "$peak" \
      "$(du -h "$SFX_OUT/$name.ogg" | cut -f1)"
  done
}

case "$what" in
  music) build_music "$@" ;;
  sfx) build_sfx "$@" ;;
  all) build_music; build_sfx ;;
  *) echo "usage: $0 [music|sfx|all] [NAME ...]" >&2; exit 2 ;;
esac
