#!/usr/bin/env bash
# Regenerates every stage picture (portraits, rooms, save thumbnails, close-ups, comic panels,
# whiteboard, title-card parts, the clue screens), content/Data/StageArt.json and the room templates
# (PortableAssets/Environments) and the inventory item records from the Python sources here, then
# checks that every picture row of the asset registry resolves (registry_check.py).
# Needs python3 and rsvg-convert (librsvg2-bin); the build itself never runs this.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
python3 "$here/make_stage_art.py" "${1:-$here/../../content}"
python3 "$here/clue_art.py" "${1:-$here/../../content}"
python3 "$here/room_templates.py" "${1:-$here/../../content}"
python3 "$here/registry_check.py" "${1:-$here/../../content}"
