#!/usr/bin/env python3
"""Draws the stage art of the night train and writes its manifest:

    python3 tools/stage-art/make_stage_art.py [content folder]

Every picture is an SVG written by the modules beside this script (characters, rooms, props) and
rasterised with rsvg-convert (Debian's librsvg2-bin). The PNGs and the manifest
(Data/StageArt.json, the list of every key made here) land in the content folder; the SVGs are
only intermediate. Nothing but the standard library and rsvg-convert is needed.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import characters  # noqa: E402
import more_closeups  # noqa: E402
import more_panels  # noqa: E402
import more_rooms  # noqa: E402
import props  # noqa: E402
import rooms  # noqa: E402

ROOT = "PortableAssets/"
THUMB_W, THUMB_H = 320, 180

# Title-card colours of the establishing shot: the titles it knows, then the default.
TITLE_COLOURS = {
    "Lounge Car": ([0.6415094, 0.0905197, 0.0], [0.8773585, 0.7532311, 0.7076807]),
    "Conductor Car": ([0.0627451, 0.1450980, 0.1647059], [0.8032296, 0.9150943, 0.7294856]),
}
DEFAULT_TITLE_COLOURS = ([0.6078432, 0.5411765, 0.3529412], [0.8666667, 0.8352942, 0.6862745])

# Rooms whose names are environment keys of the shipped registry (their templates live at the
# registry's paths); the others are found by the loader's folder search under their own name.
REGISTRY_ROOMS = {"name_entry", "prologue", "lounge", "conductor_car", "messydiningcar",
                  "lockdowndiningcar"} | {key for key, *_ in more_rooms.ROOMS}


class Job:
    def __init__(self, svg, out, width, height):
        self.svg, self.out, self.width, self.height = svg, out, width, height


def registry_rows(content):
    with open(os.path.join(content, "Data", "AssetRegistry.json"), encoding="utf-8") as fh:
        return dict(json.load(fh)["rows"])


def name_safe(name):
    """The inventory's key for an item name: lower case, without spaces, quotes or slashes."""
    return "".join(c.lower() for c in name if c not in " *'\"\\/")


def build(content):
    rows = registry_rows(content)
    jobs = []
    items_out = []
    manifest = {
        "comment": "Every stage picture made by tools/stage-art (regenerate with tools/stage-art/build.sh). "
                   "Paths are resource paths under the content folder, without extension; keys are asset keys "
                   "as the story or the stage requests them.",
        "characters": [], "rooms": [], "closeups": [], "comics": [], "whiteboard": {}, "titleCard": {},
        "screens": [], "registryKeys": [],
    }

    def add(svg, path, width, height):
        jobs.append(Job(svg, os.path.join(content, path + ".png"), width, height))

    # the cast
    for c in characters.CAST:
        files = []
        for e in characters.EXPRESSIONS:
            p = f"{ROOT}Portraits/portrait_{c['key']}_{e}"
            add(characters.portrait_svg(c, e), p, characters.W, characters.H)
            files.append(p)
        manifest["characters"].append({
            "key": c["key"], "speaker": c["speaker"], "name": c["name"], "role": c["role"],
            "expressions": characters.EXPRESSIONS, "artFaces": "left", "facing": ["left", "right"],
            "size": [characters.W, characters.H], "portraits": files,
        })

    # the rooms, their save thumbnails and title-card data
    for key, title, mood, paint in rooms.ROOMS + more_rooms.ROOMS:
        svg = paint()
        bg = f"{ROOT}StageImages/bg_{key}"
        thumb = f"{ROOT}Thumbs/save_thumb_{key}"
        add(svg, bg, rooms.W, rooms.H)
        add(svg, thumb, THUMB_W, THUMB_H)
        dark, light = TITLE_COLOURS.get(title, DEFAULT_TITLE_COLOURS)
        manifest["rooms"].append({
            "key": key, "title": title, "mood": mood,
            "environmentKey": "Environments/" + key,
            "registryRow": ("environments/" + key) if key in REGISTRY_ROOMS else None,
            # where the room's template is looked for: the registry's path, else the folder search
            "templatePath": rows.get("environments/" + key, f"{ROOT}Environments/{key}"),
            "background": bg, "backgroundKey": "backgrounds/bg_" + key, "size": [rooms.W, rooms.H],
            "thumbnail": thumb, "thumbnailSize": [THUMB_W, THUMB_H],
            "titleColours": {"dark": dark, "light": light},
        })
    dim = rooms.dining_car(lights_low=True, emergency=False)
    backgrounds = [("backgrounds/diningcar", f"{ROOT}OriginalStageImages/BG_DiningCar",
                    "the dining car the moment its lamps failed, before the emergency lamp came on", lambda: dim)]
    for key, p, subject, paint in backgrounds + more_rooms.BACKGROUNDS:
        if rows.get(key) != p:
            sys.exit(f"make_stage_art: background {key} is not the registry's row for {p}")
        add(paint(), p, rooms.W, rooms.H)
        manifest["screens"].append({"key": key, "path": p, "subject": subject, "size": [rooms.W, rooms.H]})
        manifest["registryKeys"].append(key)
    for key in sorted(REGISTRY_ROOMS):
        if "environments/" + key not in rows:
            sys.exit(f"make_stage_art: room {key} is not an environment row of the registry")
        manifest["registryKeys"].append("environments/" + key)

    def registry_picture(section, key, name, subject, svg, w, h):
        p = f"{ROOT}OriginalStageImages/{name}"
        add(svg, p, w, h)
        entry = {"key": key, "path": p, "subject": subject, "size": [w, h]}
        manifest["registryKeys"].append(key)
        if section is not None:
            manifest[section].append(entry)
        return entry

    manifest["itemIcons"] = []
    manifest["inventoryItems"] = []

    def item_icon(item, svg, closeup):
        # the close-up's drawing cropped square for the inventory's thumbnails
        icon = f"{ROOT}Stage/Items/icon_{item.split('/')[-1]}"
        side = props.CH - 80  # inside the card's frame
        square = svg.replace(f'width="{props.CW}" height="{props.CH}" viewBox="0 0 {props.CW} {props.CH}"',
                             f'width="{side}" height="{side}" viewBox="{(props.CW - side) // 2} 40 {side} {side}"', 1)
        add(square, icon, 256, 256)
        manifest["itemIcons"].append({"item": item, "path": icon, "size": [256, 256], "closeup": closeup})
        return icon

    def item_record(item, name, description, icon, zoom):
        # the record the inventory loads: its key is the name lower-cased without spaces
        if name_safe(name) != item.split("/")[-1]:
            sys.exit(f"make_stage_art: item name {name!r} does not make the key {item}")
        record = rows.get(item)
        if not record:
            sys.exit(f"make_stage_art: {item} is not a row of the registry")
        items_out.append((record, {"Name": name, "Description": description, "ThumbnailCloseup": icon,
                                   "ZoomCloseupOverride": zoom}))
        manifest["inventoryItems"].append({"item": item, "record": record, "name": name, "description": description,
                                           "thumbnail": icon, "closeup": zoom})
        manifest["registryKeys"].append(item)

    stage_svgs = {}
    for key, name, subject, paint in props.CLOSEUPS + more_closeups.CLOSEUPS:
        svg = paint()
        stage_svgs[key] = (svg, f"{ROOT}OriginalStageImages/{name}")
        entry = registry_picture("closeups", key, name, subject, svg, props.CW, props.CH)
        item = props.CLOSEUP_ITEMS.get(key)
        if item:
            entry["inventoryItem"] = item
            item_icon(item, svg, key)
    for item, (name, stage_key, description) in more_closeups.ITEMS_FROM_STAGE.items():
        svg, zoom = stage_svgs[stage_key]
        icon = item_icon(item, svg, stage_key)
        item_record(item, name, description, icon, zoom)
    for item, name, description, paint in more_closeups.ITEMS_OWN:
        svg = paint()
        zoom = f"{ROOT}Stage/Items/closeup_{item.split('/')[-1]}"
        add(svg, zoom, props.CW, props.CH)
        icon = item_icon(item, svg, None)
        item_record(item, name, description, icon, zoom)

    panels = [registry_picture(None, key, name, subject, paint(), props.PW, props.PH)
              for key, name, subject, paint in props.COMIC]
    manifest["comics"].append({"name": "flashback", "title": "What happened in cabin nine",
                               "panels": panels})
    for name, title, family in (("flashback_night", "The rest of the night", more_panels.COMIC_LATER),
                                ("explanation", "How it was done", more_panels.EXPLANATION),
                                ("finalpush", "The chase to the branch", more_panels.CHASE),
                                ("runaway", "The runaway's end", more_panels.RUNAWAY),
                                ("ending", "Vellmoor at dawn", more_panels.ENDINGS),
                                ("folio", "The builder's folio of the thirteen cars", more_panels.FOLIO_SHEETS)):
        manifest["comics"].append({"name": name, "title": title, "panels": [
            registry_picture(None, key, file, subject, paint(), props.PW, props.PH)
            for key, file, subject, paint in family]})

    board = f"{ROOT}Stage/whiteboard"
    add(props.whiteboard(), board, props.BW, props.BH)
    pictures = [registry_picture(None, key, name, subject, paint(), props.DWW, props.DWH)
                for key, name, subject, paint in props.DRAWINGS + more_panels.DRAWINGS_LATER]
    suspects = [c for c in characters.CAST if c["key"] != "namelessmc"]
    pictures.append(registry_picture(None, "stageimages/portraitwall1", "Portraitwall1",
                                     "the six suspects' photographs pinned up with red string between them",
                                     more_panels.suspect_wall(suspects), props.DWW, props.DWH))
    notes = []
    for i, c in enumerate(suspects, start=2):
        notes.append(registry_picture(None, f"stageimages/portraitwall{i}", f"Portraitwall{i}",
                                      f"pinned photograph of {c['name']}", props.pinned_photo(c),
                                      props.NW, props.NH))
    notes.append(registry_picture(None, "stageimages/portraitwall8", "Portraitwall8",
                                  "sticky note: WHO HAS KEY 9?", props.sticky_note(["WHO HAS", "KEY 9?"]),
                                  290, 290))
    for name, lines_, col in (("note_217", ["2:17", "watch", "stopped"], "#ffe680"),
                              ("note_button", ["amber", "button —", "whose coat?"], "#ffc2c2")):
        p = f"{ROOT}StageImages/{name}"
        add(props.sticky_note(lines_, col), p, 290, 290)
        notes.append({"key": "stageimages/" + name, "path": p, "subject": "sticky note: " + " ".join(lines_),
                      "size": [290, 290]})
    manifest["whiteboard"] = {"board": board, "boardSize": [props.BW, props.BH],
                              "slideX": {"hidden": 530, "shown": 202},
                              "pictures": pictures, "notes": notes}

    parts = {}
    for name, kind, w, h in props.TITLE_PARTS:
        p = f"{ROOT}Stage/TitleCard/{name}"
        add(props.title_part(kind, w, h), p, w, h)
        parts[name] = {"path": p, "size": [w, h]}
    manifest["titleCard"] = {
        "comment": "White parts tinted by the establishing shot: children named with 'dark' or 'light' take the "
                   "room's title colours; 'star'/'circle' children pop in one by one, 'backing' ones together.",
        "parts": parts,
    }

    for key, name, subject, paint in props.SCREENS + more_panels.SCREENS:
        svg = paint()
        w = int(svg.split('width="')[1].split('"')[0])
        h = int(svg.split('height="')[1].split('"')[0])
        registry_picture("screens", key, name, subject, svg, w, h)

    return jobs, manifest, items_out


def rasterise(jobs, workers=4):
    tool = shutil.which("rsvg-convert")
    if not tool:
        sys.exit("make_stage_art: rsvg-convert not found (Debian package librsvg2-bin)")
    tmp = tempfile.mkdtemp(prefix="stage-art-")

    def one(item):
        i, job = item
        src = os.path.join(tmp, f"{i}.svg")
        with open(src, "w", encoding="utf-8") as fh:
            fh.write(job.svg)
        os.makedirs(os.path.dirname(job.out), exist_ok=True)
        subprocess.run([tool, "-w", str(job.width), "-h", str(job.height), src, "-o", job.out], check=True)

    try:
        with ThreadPoolExecutor(workers) as pool:
            list(pool.map(one, enumerate(jobs)))
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "content")
    content = os.path.abspath(content)
    jobs, manifest, items = build(content)
    rasterise(jobs)
    for record, item in items:
        with open(os.path.join(content, record + ".json"), "w", encoding="utf-8") as fh:
            json.dump(item, fh, indent=1, ensure_ascii=False)
            fh.write("\n")
    manifest["registryKeys"].sort()
    data = os.path.join(content, "Data")
    os.makedirs(data, exist_ok=True)
    with open(os.path.join(data, "StageArt.json"), "w", encoding="utf-8") as fh:
        json.dump(manifest, fh, indent=1, ensure_ascii=False)
        fh.write("\n")
    total = sum(os.path.getsize(j.out) for j in jobs)
    print(f"make_stage_art: {len(jobs)} images, {total / 1e6:.1f} MB, manifest Data/StageArt.json")


if __name__ == "__main__":
    main()
