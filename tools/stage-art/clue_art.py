#!/usr/bin/env python3
"""Draws the art of the clue screens:

    python3 tools/stage-art/clue_art.py [content folder]

the inventory's slot frame and the fallback icon of an item with no art, the train map (one
picture per car and the player's marker), and the three picture choice screens' pieces (the
who-did-it line-up cards, the arcade cabinets and their pointer, the library's floor plan and
its shelves). SVG from the helpers beside this script, rasterised with rsvg-convert like the
rest of the stage art; the PNGs land under PortableAssets/ClueScreens and Stage/Items.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import characters  # noqa: E402
from make_stage_art import Job, rasterise  # noqa: E402
from svg import (BRASS, BRASS_DK, BRASS_LT, CREAM, INK, LAMP, NIGHT, PAPER, PAPER_DK, PLUSH,  # noqa: E402
                 PLUSH_DK, STEEL, STEEL_DK, STEEL_LT, TEAL, TEAL_DK, WOOD, WOOD_DK, WOOD_LT,
                 Defs, circle, document, glow, line, path, poly, rect, text)

ROOT = "PortableAssets/"

# The cars of the night train, front to back: (file name, label, body colour, window glow).
CARS = [
    ("car_engine_cab", "ENGINE", STEEL_DK, "#ff8a3d"),
    ("car_conductor_car", "CONDUCTOR", TEAL_DK, LAMP),
    ("car_lounge", "LOUNGE", PLUSH_DK, LAMP),
    ("car_dining_car", "DINING", WOOD_DK, LAMP),
    ("car_sleeper_corridor", "SLEEPERS", NIGHT[2], "#b8c6ff"),
    ("car_cabin_nine", "CABIN 9", NIGHT[3], "#b8c6ff"),
    ("car_baggage_car", "BAGGAGE", WOOD, "#e0b070"),
]
CAR_W, CAR_H = 260, 150


def slot_frame():
    d = Defs()
    return document(160, 160, d, [
        rect(6, 6, 148, 148, rx=18, fill="#ffffff", opacity=0.08),
        rect(6, 6, 148, 148, rx=18, stroke="#ffffff", width=8),
    ])


def unknown_icon():
    d = Defs()
    g = d.radial([(0, "#3a2c44"), (1, "#140e1c")])
    return document(256, 256, d, [
        rect(8, 8, 240, 240, rx=28, fill=g),
        rect(8, 8, 240, 240, rx=28, stroke=BRASS, width=8),
        rect(60, 96, 136, 100, rx=10, fill=PAPER_DK, stroke=INK, width=6),
        path("M60 120 L128 150 L196 120", stroke=INK, width=6),
        text(128, 88, "?", 72, fill=LAMP),
    ])


def car(label, body, glow_col, front=False):
    d = Defs()
    parts = [rect(10, 30, CAR_W - 20, 96, rx=16, fill=body, stroke=INK, width=6),
             rect(10, 30, CAR_W - 20, 14, rx=7, fill=BRASS_DK)]
    for i in range(4):
        parts.append(rect(30 + i * 52, 56, 36, 30, rx=6, fill=glow_col, stroke=INK, width=4))
    if front:
        parts.append(poly([(CAR_W - 10, 40), (CAR_W - 2, 126), (CAR_W - 40, 126)], fill=STEEL, stroke=INK, width=5))
    for x in (50, CAR_W - 50):
        parts.append(circle(x, 130, 14, fill=STEEL_LT, stroke=INK, width=5))
    parts.append(text(CAR_W / 2, 116, label, 20, fill=CREAM, family="DejaVu Sans"))
    return document(CAR_W, CAR_H, d, parts)


def marker():
    d = Defs()
    return document(64, 80, d, [
        glow(d, 32, 30, 30, LAMP, 0.6),
        path("M32 76 C10 44 8 34 8 28 A24 24 0 1 1 56 28 C56 34 54 44 32 76 Z",
             fill=LAMP, stroke=INK, width=5),
        circle(32, 28, 9, fill=INK),
    ])


def map_backing():
    d = Defs()
    g = d.linear([(0, NIGHT[1]), (1, NIGHT[0])], x2=0, y2=1)
    body = [rect(0, 0, 1920, 1080, fill=g)]
    body.append(rect(60, 560, 1800, 12, fill=STEEL_DK))
    for x in range(60, 1860, 60):
        body.append(rect(x, 574, 30, 10, fill=WOOD_DK))
    body.append(text(960, 130, "THE NIGHT TRAIN", 64, fill=BRASS_LT))
    body.append(text(960, 190, "choose a car to walk to", 30, fill=CREAM, weight="normal"))
    return document(1920, 1080, d, body)


def suspect_card(c):
    d = Defs()
    g = d.radial([(0, "#3a2c44"), (1, "#140e1c")], cx=0.5, cy=0.4, r=0.8)
    return document(300, 420, d, [
        rect(6, 6, 288, 408, rx=20, fill=g),
        rect(40, 330, 220, 60, rx=10, fill=PAPER, stroke=INK, width=4),
        text(150, 372, c["speaker"].upper(), 28, fill=INK, family="DejaVu Sans"),
        rect(6, 6, 288, 408, rx=20, stroke=BRASS, width=8),
    ])


def arcade_cabinet(title, screen_col):
    d = Defs()
    return document(320, 480, d, [
        poly([(40, 20), (280, 20), (300, 470), (20, 470)], fill=PLUSH_DK, stroke=INK, width=6),
        rect(60, 60, 200, 150, rx=12, fill=screen_col, stroke=INK, width=6),
        text(160, 150, title, 30, fill=INK, family="DejaVu Sans"),
        rect(50, 250, 220, 70, rx=10, fill=STEEL_DK, stroke=INK, width=5),
        circle(110, 285, 16, fill="#e04040", stroke=INK, width=4),
        circle(200, 285, 16, fill="#40a0e0", stroke=INK, width=4),
        rect(60, 360, 200, 80, rx=8, fill=WOOD_DK, stroke=INK, width=4),
    ])


def arcade_arrow():
    d = Defs()
    return document(80, 80, d, [poly([(40, 76), (8, 20), (72, 20)], fill=LAMP, stroke=INK, width=5)])


def library_room(title):
    d = Defs()
    shelves = [rect(20, 40 + i * 50, 240, 14, fill=WOOD_DK) for i in range(3)]
    books = []
    for i in range(3):
        for j in range(9):
            col = [PLUSH, TEAL, BRASS_DK, WOOD_LT][(i + j) % 4]
            books.append(rect(26 + j * 26, 12 + i * 50 + 14, 20, 26, fill=col, stroke=INK, width=2))
    return document(280, 260, d, [
        rect(4, 4, 272, 252, rx=14, fill=PAPER, stroke=INK, width=6),
        *shelves, *books,
        text(140, 230, title, 24, fill=INK, family="DejaVu Sans"),
    ])


def library_backing():
    d = Defs()
    body = [rect(0, 0, 1920, 1080, fill=PAPER_DK),
            rect(120, 160, 1680, 800, rx=20, fill=PAPER, stroke=INK, width=8)]
    for x in range(160, 1780, 80):
        body.append(line(x, 180, x, 940, stroke=PAPER_DK, width=2))
    body.append(text(960, 120, "LIBRARY CAR — FLOOR PLAN", 56, fill=INK))
    return document(1920, 1080, d, body)


ARCADE = [("arcade_pinball", "PINBALL", "#7fd6a0"), ("arcade_racer", "RACER", "#ffd27a"),
          ("arcade_invaders", "STAR RAID", "#b8c6ff")]
LIBRARY = [("library_history", "HISTORY"), ("library_poetry", "POETRY"),
           ("library_atlases", "ATLASES"), ("library_reading", "READING NOOK")]


def jobs(content):
    out = []

    def add(svg, rel, w, h):
        out.append(Job(svg, os.path.join(content, rel + ".png"), w, h))

    add(slot_frame(), ROOT + "ClueScreens/slot_frame", 160, 160)
    add(unknown_icon(), ROOT + "Stage/Items/icon_unknown", 256, 256)
    for i, (name, label, body, glow_col) in enumerate(CARS):
        add(car(label, body, glow_col, front=(i == 0)), ROOT + "ClueScreens/" + name, CAR_W, CAR_H)
    add(marker(), ROOT + "ClueScreens/map_marker", 64, 80)
    add(map_backing(), ROOT + "ClueScreens/map_backing", 1920, 1080)
    for c in characters.CAST:
        add(suspect_card(c), ROOT + "ClueScreens/suspect_" + c["key"], 300, 420)
    for name, title, col in ARCADE:
        add(arcade_cabinet(title, col), ROOT + "ClueScreens/" + name, 320, 480)
    add(arcade_arrow(), ROOT + "ClueScreens/arcade_arrow", 80, 80)
    for name, title in LIBRARY:
        add(library_room(title), ROOT + "ClueScreens/" + name, 280, 260)
    add(library_backing(), ROOT + "ClueScreens/library_backing", 1920, 1080)
    return out


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "content")
    todo = jobs(os.path.abspath(content))
    rasterise(todo)
    print(f"clue_art: {len(todo)} images")


if __name__ == "__main__":
    main()
