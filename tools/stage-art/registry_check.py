#!/usr/bin/env python3
"""Checks that every picture row of the asset registry (stage images, backgrounds, inventory items,
environments) resolves to a shipped file that is what the game expects, and that no two rows
with different paths share the same picture:

    python3 tools/stage-art/registry_check.py [content folder]

stage images and backgrounds: a PNG whose header reads; inventory items: a record whose name
makes the row's key and whose two pictures exist; environments: a room template whose background
exists. Prints the rows that fail and exits 1 if there are any.
"""
import hashlib
import json
import os
import struct
import sys

PICTURE_SECTIONS = ("stageimages", "backgrounds", "inventoryitems", "environments")


def png_size(path):
    with open(path, "rb") as fh:
        head = fh.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def name_safe(name):
    return "".join(c.lower() for c in name if c not in " *'\"\\/")


def main():
    content = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                              os.path.join(os.path.dirname(__file__), "..", "..", "content"))
    with open(os.path.join(content, "Data", "AssetRegistry.json"), encoding="utf-8") as fh:
        rows = json.load(fh)["rows"]
    faults, seen, count = [], {}, 0

    def picture(where, rel):
        path = os.path.join(content, rel + ".png")
        if not os.path.isfile(path):
            faults.append(f"{where}: {rel}.png is missing")
            return None
        if not png_size(path):
            faults.append(f"{where}: {rel}.png is not a PNG")
            return None
        return path

    for key, rel in rows:
        section = key.split("/")[0]
        if "/" not in key or section not in PICTURE_SECTIONS:
            continue
        count += 1
        if section in ("stageimages", "backgrounds"):
            path = picture(key, rel)
        else:
            path = os.path.join(content, rel + ".json")
            if not os.path.isfile(path):
                faults.append(f"{key}: {rel}.json is missing")
                continue
            with open(path, encoding="utf-8") as fh:
                try:
                    data = json.load(fh)
                except ValueError as e:
                    faults.append(f"{key}: {rel}.json does not parse: {e}")
                    continue
            if section == "inventoryitems":
                if name_safe(data.get("Name", "")) != key.split("/", 1)[1]:
                    faults.append(f"{key}: the item's name {data.get('Name')!r} does not make its key")
                for field in ("ThumbnailCloseup", "ZoomCloseupOverride"):
                    if data.get(field):
                        picture(f"{key} {field}", data[field])
            else:
                bg = [c for c in data.get("children", []) if c.get("name") == "Background"]
                sprite = bg[0]["components"][0]["sprite"]["asset"] if bg else None
                if not sprite:
                    faults.append(f"{key}: the template has no background")
                else:
                    path = picture(f"{key} background", sprite)
        if path:
            digest = hashlib.sha256(open(path, "rb").read()).hexdigest()
            other = seen.get(digest)
            if other and other[1] != rel:
                faults.append(f"{key}: the same file as {other[0]}")
            seen.setdefault(digest, (key, rel))
    for f in faults:
        print("registry_check:", f)
    print(f"registry_check: {count} picture rows, {len(faults)} faults")
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
