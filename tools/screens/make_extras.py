#!/usr/bin/env python3
"""Writes the extras (content/): the Extras screen (menu, gallery, music room) and the runner's
attract screen as object templates, the gallery's and the music room's data files, and the
gallery's card for a picture whose file is missing.

Gallery captions come from the stage art's manifest (content/Data/StageArt.json, the "subject"
of each picture) where it describes the key, else from CAPTIONS below; every stage image, room
and background row of the asset registry gets one. Run it again after the stage art changes.

Run from the repository root: python3 tools/screens/make_extras.py
Needs python3 and rsvg-convert (librsvg2-bin). The outputs are committed; the build does not
run this.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(__file__))
from make_screens import (BRASS, CREAM, FULL, NAVY, PANEL, button, panel, text,  # noqa: E402
                          vertical, write)

REGISTRY = "content/Data/AssetRegistry.json"
STAGE_ART = "content/Data/StageArt.json"
MISSING = "PortableAssets/UI/gallery_missing"

# Our own captions, for keys the stage art's manifest does not describe.
CAPTIONS = {
    "backgrounds/library": "The library car by lamplight, shelves climbing to the clerestory.",
    "backgrounds/saloon": "The saloon car after hours: the bar wiped down, one lamp still lit.",
    "environments/casino": "The Casino Car: green baize, a roulette wheel and a dealer who never blinks.",
    "environments/diningcloset": "The Dining Closet: linen shelves and a mop bucket behind the pantry door.",
    "environments/final_push": "The last car: the train runs flat out for the junction.",
    "environments/library": "The Library Car: ladders, reading lamps and a shelf that does not sit flush.",
    "environments/playtestend": "The end of the line, for now: the train stands in the early light.",
    "environments/saferoom": "The Safe Room: a steel door, a wall of deposit boxes and one bare bulb.",
    "environments/saloon": "The Saloon Car: a long brass bar, stools and a piano nobody plays.",
    "environments/testcar": "The Test Car: an empty car of bare boards where the train is tried out.",
    "stageimages/blowdart": "A feathered blowdart pulled from the lounge's panelling.",
    "stageimages/blueprints": "The train's blueprints, rolled tight in a cardboard tube.",
    "stageimages/blueprintsatticreveal": "The blueprints again: a crawlspace drawn above the cars that nobody mentioned.",
    "stageimages/brokenarcade": "The casino's arcade cabinet, its glass smashed in.",
    "stageimages/brokenrobotarm": "A bent mechanical arm torn from the card dealer.",
    "stageimages/cake1": "The dining car's celebration cake, untouched.",
    "stageimages/cake2": "The celebration cake again: one slice gone.",
    "stageimages/crackedshelf": "A crack along the library shelf, wide enough for a finger.",
    "stageimages/crumpledpaper": "A crumpled page torn from a notebook.",
    "stageimages/crumpledticket": "A second ticket, balled up and thrown under a seat.",
    "stageimages/dooropen": "A door left ajar onto the dark corridor.",
    "stageimages/fixedarcade": "The arcade cabinet, glass replaced, lights on again.",
    "stageimages/librarypamphlet": "The library car's pamphlet: borrowing rules and quiet hours.",
    "stageimages/lockdownconductorcar": "The conductor's office in lockdown, shutters down.",
    "stageimages/pokerchip": "A casino chip stamped with a number that is not on the table.",
    "stageimages/saferoomkey": "A heavy key on a red cord: the safe room's.",
    "stageimages/saloonwindow": "The view from the saloon's window: the moors under rain.",
    "stageimages/stick": "A walking stick with a loose silver ferrule.",
    "stageimages/trainenter": "The night sleeper pulls into the station.",
    "stageimages/trainexteriorbusted": "The night sleeper after the blast: smoke from the last car.",
    "stageimages/usedcups": "Two used teacups, one with lipstick on the rim.",
    "stageimages/vent": "A vent cover with its screws missing.",
}
# Numbered series: key pattern -> caption with {n}.
SERIES = [
    (r"stageimages/drawing(\d+)", "The whiteboard, sketch {n}: the case as it stood."),
    (r"stageimages/ending(\d+)", "Ending, panel {n}."),
    (r"stageimages/endingfinal", "The last panel of the ending."),
    (r"stageimages/evidence(\d+)", "Evidence {n}, taken from the scene."),
    (r"stageimages/explanation(\d+)", "The explanation, panel {n}: how it was done."),
    (r"stageimages/finalpush(\d+)", "The final push, panel {n}: the train races for the junction."),
    (r"stageimages/finalpushdoor(\d+)", "The final push: the door between the cars, shot {n}."),
    (r"stageimages/flashback(\d+)", "Flashback, panel {n}: the night retold."),
    (r"stageimages/librarytrainmap(\d+)", "The library's map of the train, sheet {n}."),
    (r"stageimages/nightsky(\d+)", "The night sky over the moors, view {n}."),
    (r"stageimages/traindeath(\d+)", "The runaway car, panel {n}."),
]

# The music room's titles, in the order it lists them.
MUSIC = [
    ("music/title", "Night Sleeper (Title)"),
    ("music/nightcarmain", "Nightcar Main Theme"),
    ("music/diningcar1", "Supper Swing (Dining Car)"),
    ("music/diningcar2", "Second Sitting (Dining Car)"),
    ("music/diningcar3", "Last Orders (Dining Car)"),
    ("music/diningcarspeedsup", "Gathering Speed"),
    ("music/diningcarlockdown", "Lockdown (Dining Car)"),
    ("music/messydiningcar1", "After the Struggle"),
    ("music/diningcloset1", "Behind the Pantry Door"),
    ("music/conductorcar1", "The Conductor's Office"),
    ("music/conductorcar2", "Timetables and Keys"),
    ("music/conductorcarlockdown", "Lockdown (Conductor Car)"),
    ("music/returntoconductorcar", "Back to the Office"),
    ("music/library1", "Quiet Hours (Library Car)"),
    ("music/lounge1", "Under the Dome (Lounge)"),
    ("music/saloon1", "Stride at Midnight (Saloon)"),
    ("music/saloonreprise", "Stride at Midnight, Reprise"),
    ("music/casino", "Green Baize (Casino)"),
    ("music/saferoom1", "The Safe Room"),
    ("music/saferoom2", "Deposit Boxes"),
    ("music/rainwindow", "Rain on the Window"),
    ("music/interrogationcloset", "Questions in the Closet"),
    ("music/interrogationlibrary", "Questions in the Library"),
    ("music/interrogationlounge", "Questions in the Lounge"),
    ("music/interrogationsaloon", "Questions at the Bar"),
    ("music/interrogationfinal", "The Last Question"),
    ("music/whiteboardheist", "Marker and Whiteboard"),
    ("music/ditty", "A Little Ditty"),
    ("music/jam", "Dining Car Jam"),
    ("music/minigame", "Night Run (Runner)"),
    ("music/lockdownchase", "Lockdown Chase"),
    ("music/finalboss", "Head of the Train"),
    ("music/postexplosionresolution", "After the Blast"),
    ("music/midnightwaltz", "Midnight Waltz (Credits)"),
]


def sentence(s):
    s = s.strip()
    s = s[0].upper() + s[1:]
    return s if s.endswith((".", "!", "?")) else s + "."


def manifest_subjects():
    subjects = {}
    if not os.path.exists(STAGE_ART):
        return subjects
    art = json.load(open(STAGE_ART))

    def walk(o):
        if isinstance(o, dict):
            if isinstance(o.get("key"), str) and isinstance(o.get("subject"), str):
                subjects[o["key"]] = sentence(o["subject"])
            for v in o.values():
                walk(v)
        elif isinstance(o, list):
            for v in o:
                walk(v)
    walk(art)
    for room in art.get("rooms", []):
        if room.get("registryRow"):
            subjects[room["registryRow"]] = f"{room['title']}: {sentence(room['mood'])}"
    return subjects


def caption(key, subjects):
    if key in subjects:
        return subjects[key]
    if key in CAPTIONS:
        return CAPTIONS[key]
    for pattern, words in SERIES:
        m = re.fullmatch(pattern, key)
        if m:
            return words.format(n=m.group(1) if m.groups() else "")
    sys.exit(f"make_extras: no caption for {key}: add one to CAPTIONS")


def gallery():
    rows = [k for k, _ in json.load(open(REGISTRY))["rows"]]
    subjects = manifest_subjects()
    rooms = [k for k in rows if k.startswith(("environments/", "backgrounds/"))]
    pictures = [k for k in rows if k.startswith("stageimages/")]
    return {"comment": "The gallery: every room and stage picture of the asset registry with its "
                       "caption (tools/screens/make_extras.py).",
            "version": 1,
            "entries": [{"key": k, "caption": caption(k, subjects)} for k in rooms + pictures]}


def music_room():
    rows = [k for k, _ in json.load(open(REGISTRY))["rows"] if k.startswith("music/")]
    listed = [k for k, _ in MUSIC]
    missing = sorted(set(rows) - set(listed))
    if missing:
        sys.exit(f"make_extras: music keys without a title: {missing}")
    return {"comment": "The music room: every music key of the asset registry with its title "
                       "(tools/screens/make_extras.py).",
            "version": 1,
            "pieces": [{"key": k, "title": t} for k, t in MUSIC if k in rows]}


# ---------------------------------------------------------------------------- templates

def rect(pos, size, anchor=(0.5, 0.5)):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "anchoredPosition": list(pos),
            "sizeDelta": list(size)}


def placed(obj, pos, size, anchor=(0.5, 0.5)):
    obj["rect"] = rect(pos, size, anchor)
    return obj


def heading(name, value, y=470, size=56):
    return text(name, value, size=size, font="Display", color=BRASS, rect=rect((0, y), (1400, 90)))


def gallery_page():
    cells = []
    for i in range(12):
        col, row = i % 4, i // 4
        cell = button("", 400, 236, name=f"Cell{i}")
        cell["components"][0]["color"] = [1, 1, 1, 1]
        cell["children"] = [
            {"name": "Picture", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-28, -28]},
             "components": [{"type": "Image", "preserveAspect": True, "raycastTarget": False}]},
            text("Label", "", size=30, color=CREAM),
        ]
        cells.append(placed(cell, ((col - 1.5) * 430, (1 - row) * 262 + 40), (400, 236)))
    viewer = {"name": "Viewer", "active": False, "rect": FULL,
              "components": [{"type": "Image", "color": [0.02, 0.02, 0.05, 0.96]}],
              "children": [
                  {"name": "Picture", "rect": rect((0, 70), (1560, 800)),
                   "components": [{"type": "Image", "preserveAspect": True, "raycastTarget": False}]},
                  text("Caption", "", size=34, rect=rect((0, -400), (1500, 110)), enableWordWrapping=True),
                  placed(button("<", 120, 120, name="Previous"), (-870, 70), (120, 120)),
                  placed(button(">", 120, 120, name="Next"), (870, 70), (120, 120)),
                  placed(button("Close", 260, 84), (790, -470), (260, 84)),
              ]}
    return {"name": "Gallery", "active": False, "rect": FULL,
            "components": [
                {"type": "GalleryScreen", "catalogPath": "Data/Gallery",
                 "cells": [{"ref": f"~Grid/Cell{i}"} for i in range(12)],
                 "pageLabel": {"ref": "~Page"}, "countLabel": {"ref": "~Count"},
                 "previousPage": {"ref": "~Previous"}, "nextPage": {"ref": "~Next"},
                 "backButton": {"ref": "~Back"},
                 "viewer": {"ref": "~Viewer"}, "viewerPicture": {"ref": "~Viewer/Picture"},
                 "viewerCaption": {"ref": "~Viewer/Caption"},
                 "viewerPrevious": {"ref": "~Viewer/Previous"}, "viewerNext": {"ref": "~Viewer/Next"},
                 "viewerClose": {"ref": "~Viewer/Close"},
                 "fallbackPicture": {"asset": MISSING}}],
            "children": [
                heading("Title", "Gallery"),
                text("Count", "", size=30, rect=rect((-690, 470), (420, 60)), align="MiddleLeft"),
                {"name": "Grid", "rect": FULL, "children": cells},
                placed(button("Back", 260, 84), (-790, -470), (260, 84)),
                placed(button("Previous", 300, 84), (-360, -470), (300, 84)),
                text("Page", "", size=32, rect=rect((0, -470), (360, 84))),
                placed(button("Next", 300, 84), (360, -470), (300, 84)),
                viewer,
            ]}


def music_page():
    rows = [placed(button("", 900, 84, name=f"Row{i}", size=32), (-430, 330 - i * 96), (900, 84))
            for i in range(8)]
    for r in rows:
        r["children"][0]["components"][0]["alignment"] = "MiddleLeft"
        r["children"][0]["rect"] = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-60, 0]}
    player = panel("Player", (760, 520), [
        text("NowPlaying", "", size=36, rect=rect((0, 170), (680, 120)), enableWordWrapping=True),
        {"name": "Bar", "rect": rect((0, 60), (660, 28)),
         "components": [{"type": "Image", "color": [0.2, 0.2, 0.3, 1], "raycastTarget": False}],
         "children": [{"name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0],
                                                "pivot": [0, 0.5]},
                       "components": [{"type": "Image", "color": BRASS, "raycastTarget": False}]}]},
        text("Time", "", size=30, rect=rect((0, 10), (660, 50))),
        placed(button("Loop: on", 300, 84, name="Loop"), (-170, -110), (300, 84)),
        placed(button("Stop", 300, 84), (170, -110), (300, 84)),
        text("Hint", "Arrows choose, Return plays, L loops", size=24, rect=rect((0, -210), (680, 50)),
             color=[0.8, 0.78, 0.7, 1]),
    ], pos=(520, 60))
    return {"name": "MusicRoom", "active": False, "rect": FULL,
            "components": [
                {"type": "MusicRoomScreen", "catalogPath": "Data/MusicRoom",
                 "rows": [{"ref": f"~List/Row{i}"} for i in range(8)],
                 "pageLabel": {"ref": "~Page"}, "countLabel": {"ref": "~Count"},
                 "previousPage": {"ref": "~Previous"}, "nextPage": {"ref": "~Next"},
                 "backButton": {"ref": "~Back"},
                 "nowPlaying": {"ref": "~Player/NowPlaying"}, "timeLabel": {"ref": "~Player/Time"},
                 "progressFill": {"ref": "~Player/Bar/Fill"}, "loopButton": {"ref": "~Player/Loop"},
                 "stopButton": {"ref": "~Player/Stop"}}],
            "children": [
                heading("Title", "Music Room"),
                text("Count", "", size=30, rect=rect((-690, 470), (420, 60)), align="MiddleLeft"),
                {"name": "List", "rect": FULL, "children": rows},
                player,
                placed(button("Back", 260, 84), (-790, -470), (260, 84)),
                placed(button("Previous", 300, 84), (-360, -470), (300, 84)),
                text("Page", "", size=32, rect=rect((0, -470), (360, 84))),
                placed(button("Next", 300, 84), (360, -470), (300, 84)),
            ]}


def backdrop():
    return {"name": "Backdrop", "rect": FULL, "components": [
        {"type": "Image", "sprite": {"asset": "PortableAssets/OriginalStageImages/Trainexterior"},
         "color": [0.35, 0.35, 0.45, 1], "raycastTarget": False}]}


def extras_screen():
    menu = panel("Menu", (620, 700), [
        text("Title", "Extras", size=60, font="Display", color=BRASS,
             rect={"sizeDelta": [520, 100]}),
        button("Gallery", 460), button("Music Room", 460), button("Night Run", 460),
        button("Back", 460),
    ], layout=vertical(spacing=26))
    return {"name": "ExtrasScreen", "rect": FULL,
            "components": [{"type": "Image", "color": [0.03, 0.035, 0.06, 1]},
                           {"type": "ExtrasScreen", "menu": {"ref": "Menu"},
                            "galleryButton": {"ref": "Menu/Gallery"},
                            "musicRoomButton": {"ref": "Menu/Music Room"},
                            "runnerButton": {"ref": "Menu/Night Run"},
                            "backButton": {"ref": "Menu/Back"},
                            "gallery": {"ref": "Gallery"}, "musicRoom": {"ref": "MusicRoom"}}],
            "children": [backdrop(), menu, gallery_page(), music_page()]}


def runner_game_screen():
    device = "PortableAssets/UI/device_body"
    return {"name": "RunnerGameScreen", "rect": FULL,
            "components": [{"type": "Image", "color": [0.05, 0.04, 0.1, 1]},
                           {"type": "RunnerGameScreen", "musicKey": "Minigame",
                            "backButton": {"ref": "Back"}, "backScreen": "ExtrasScreen"}],
            "children": [
                {"name": "Sky", "rect": FULL, "components": [
                    {"type": "Image", "sprite": {"asset": "PortableAssets/Runner/bg_night"},
                     "raycastTarget": False}]},
                {"name": "Device", "rect": rect((0, 30), (900, 760)), "components": [
                    {"type": "Image", "sprite": {"asset": device}, "preserveAspect": True,
                     "raycastTarget": False}],
                 "children": [
                     text("Name", "POCKETRAIL", size=84, font="Display", color=BRASS,
                          rect=rect((0, 150), (700, 110))),
                     {"name": "Runner", "rect": rect((0, -10), (200, 200)), "components": [
                         {"type": "Image", "sprite": {"asset": "PortableAssets/Runner/runner"},
                          "preserveAspect": True, "raycastTarget": False},
                         {"type": "OscillateLocalPosition", "range": [0, 14], "speed": [0, 1.2]}]},
                     text("Attract", "NIGHT RUN  -  INSERT TICKET", size=36, font="Display",
                          rect=rect((0, -170), (700, 60))),
                 ]},
                text("Hint", "The runs wait on the train: play on to unlock their music.",
                     size=30, rect=rect((0, -400), (1400, 60))),
                placed(button("Back", 260, 84), (-790, -470), (260, 84)),
            ]}


# ---------------------------------------------------------------------------- the missing card

MISSING_SVG = """<svg xmlns="http://www.w3.org/2000/svg" width="640" height="360" viewBox="0 0 640 360">
<rect width="640" height="360" rx="18" fill="#141b36"/>
<rect x="14" y="14" width="612" height="332" rx="12" fill="none" stroke="#c9a25c" stroke-width="6"
 stroke-dasharray="22 14"/>
<g fill="none" stroke="#4f5f9c" stroke-width="10" stroke-linejoin="round">
<rect x="230" y="92" width="180" height="130" rx="10"/>
<path d="M 244 206 L 300 150 L 336 186 L 360 164 L 396 206"/>
<circle cx="368" cy="126" r="14"/>
</g>
<text x="320" y="290" font-family="DejaVu Serif" font-weight="bold" font-size="34" fill="#efe3c4"
 text-anchor="middle">picture not painted yet</text>
</svg>
"""


def write_missing_card():
    tool = shutil.which("rsvg-convert")
    if not tool:
        sys.exit("make_extras: rsvg-convert not found (Debian package librsvg2-bin)")
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "missing.svg")
        open(src, "w").write(MISSING_SVG)
        subprocess.run([tool, "-w", "640", "-h", "360", src, "-o", f"content/{MISSING}.png"], check=True)


def write_data(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    write("content/PortableAssets/Screens/ExtrasScreen.json", extras_screen())
    write("content/PortableAssets/Screens/RunnerGameScreen.json", runner_game_screen())
    write_data("content/Data/Gallery.json", gallery())
    write_data("content/Data/MusicRoom.json", music_room())
    write_missing_card()


if __name__ == "__main__":
    main()
