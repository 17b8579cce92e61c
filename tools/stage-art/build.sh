#!/usr/bin/env bash
# Regenerates every stage picture (portraits, rooms, save thumbnails, close-ups, comic panels,
# whiteboard, title-card parts), content/Data/StageArt.json and the room templates
# (PortableAssets/Environments) from the Python sources here.
# Needs python3 and rsvg-convert (librsvg2-bin); the build itself never runs this.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
python3 "$here/make_stage_art.py" "${1:-$here/../../content}"
python3 "$here/room_templates.py" "${1:-$here/../../content}"
