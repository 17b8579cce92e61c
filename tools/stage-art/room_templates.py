#!/usr/bin/env python3
"""Writes the room templates (content/PortableAssets/Environments/<room>.json) from the rooms in
content/Data/StageArt.json: each room is a panorama the size of its painted background, with the
"Characters" layer the environment view fades when a conversation starts.

usage: room_templates.py [CONTENT_DIR]
"""
import json
import os
import sys


def room_template(room):
    width, height = room["size"]
    stretch = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    return {
        "name": room["key"],
        "rect": {"sizeDelta": [width, height]},
        "children": [
            {"name": "Background", "rect": stretch,
             "components": [{"type": "Image", "sprite": {"asset": room["background"]},
                             "raycastTarget": False}]},
            {"name": "Characters", "rect": stretch,
             "components": [{"type": "FadeGroup"}]},
        ],
    }


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(__file__), "..", "..", "content")
    with open(os.path.join(content, "Data", "StageArt.json")) as f:
        manifest = json.load(f)
    for room in manifest["rooms"]:
        path = os.path.join(content, room["templatePath"] + ".json")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            json.dump(room_template(room), f, indent=2)
            f.write("\n")


if __name__ == "__main__":
    main()
