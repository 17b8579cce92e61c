#!/usr/bin/env python3
"""The temporary room backgrounds the story swaps in behind the characters ("backgrounds/..."
keys of the asset registry) that are not a room's own backdrop: the library car by lamplight
(OriginalStageImages/BG_Library) and the saloon car after hours (StageImages/BG_Saloon2).
Painted with the stage art's palette and car shell (rooms.py, svg.py), rasterised with
rsvg-convert (librsvg2-bin).

Run from the repository root: python3 tools/stage-art/backgrounds.py
The PNGs are committed; the build does not run this.
"""
import os
import random
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(__file__))
from rooms import H, W, ceiling_lamp, sconce, shell, vignette, windows  # noqa: E402
from svg import (BRASS, BRASS_DK, CREAM, GREEN, GREEN_DK, INK, LAMP, LINE, PAPER,  # noqa: E402
                 PLUSH, PLUSH_DK, PLUSH_LT, TEAL, WOOD, WOOD_DK, WOOD_LT, Defs, circle, document,
                 ellipse, glow, line, path, rect)

ROOT = "content/PortableAssets/"
SPINES = [PLUSH, PLUSH_DK, TEAL, GREEN, GREEN_DK, "#2d3a66", "#6a4a2a", BRASS_DK, "#4a2f4f", CREAM]


def shelf_wall(x, y, w, h, seed, rows=4):
    """A bookcase: a wooden frame, shelves and rows of spines of varied height and lean."""
    rnd = random.Random(seed)
    out = [rect(x, y, w, h, fill=WOOD_DK, stroke=INK, width=LINE)]
    step = h / rows
    for r in range(rows):
        top = y + r * step
        bx = x + 14
        while bx < x + w - 30:
            bw = rnd.randint(16, 30)
            bh = rnd.randint(int(step * 0.55), int(step * 0.85))
            col = rnd.choice(SPINES)
            if rnd.random() < 0.08 and bx + bh < x + w - 20:  # a book lying flat
                out.append(rect(bx, top + step - 14 - bw, bh, bw, fill=col, stroke=INK, width=2))
                bx += bh + 4
                continue
            out.append(rect(bx, top + step - 14 - bh, bw, bh, fill=col, stroke=INK, width=2))
            out.append(line(bx + 3, top + step - 14 - bh * 0.8, bx + bw - 3, top + step - 14 - bh * 0.8,
                            stroke=BRASS, width=2, opacity=0.7))
            bx += bw + rnd.randint(0, 3)
        out.append(rect(x, top + step - 14, w, 14, fill=WOOD_LT, stroke=INK, width=3))
    return "".join(out)


def library():
    """The library car at night: shelves to the clerestory, a rolling ladder, a reading table."""
    d = Defs()
    out = [shell(d, "#3b4a3a", "#2a3529", WOOD, WOOD_DK, "#3a2418", "#24160e", ("#4a3424", "#2e2016"))]
    wins = [(760, 250, 400, 300)]
    out.append(windows(d, wins, seed=47, moon=(0.5, 0.3)))
    out.append(shelf_wall(40, 200, 640, 600, seed=3))
    out.append(shelf_wall(1240, 200, 640, 600, seed=9))
    # the rolling ladder on its brass rail
    out.append(line(40, 214, 1880, 214, stroke=BRASS, width=8))
    out.append(line(1380, 220, 1320, 900, stroke=WOOD_LT, width=16))
    out.append(line(1500, 220, 1440, 900, stroke=WOOD_LT, width=16))
    for k in range(1, 10):
        y = 220 + k * 68
        dx = (y - 220) / 680 * 60
        out.append(line(1380 - dx, y, 1500 - dx, y, stroke=WOOD_LT, width=10))
    # one shelf that does not sit flush: a dark seam down its side
    out.append(path("M 684 210 L 690 800", stroke="#0a0d08", width=8))
    # the reading table with a green lamp and an open book
    out.append(glow(d, 960, 660, 260, LAMP, 0.55))
    out.append(rect(760, 700, 400, 26, fill=WOOD_LT, stroke=INK, width=LINE))
    out.append(rect(780, 726, 24, 170, fill=WOOD, stroke=INK, width=3))
    out.append(rect(1116, 726, 24, 170, fill=WOOD, stroke=INK, width=3))
    out.append(rect(1000, 640, 12, 60, fill=BRASS, stroke=INK, width=3))
    out.append(path("M 950 650 L 1062 650 L 1040 610 L 972 610 Z", fill=GREEN, stroke=INK, width=3))
    out.append(path("M 830 698 Q 880 680 930 698 Q 880 690 830 698 Z", fill=PAPER, stroke=INK, width=3))
    out.append(path("M 830 698 L 830 690 Q 880 672 930 690 L 930 698", fill=PAPER, stroke=INK, width=3))
    # armchair in the corner
    out.append(path("M 560 960 L 560 760 Q 660 700 760 760 L 760 960 Z", fill=PLUSH, stroke=INK, width=LINE))
    out.append(rect(530, 840, 50, 120, rx=20, fill=PLUSH_LT, stroke=INK, width=3))
    out.append(ceiling_lamp(d, 960, 110, 0.9))
    out.append(sconce(d, 720, 330))
    out.append(sconce(d, 1200, 330))
    out.append(vignette(d, 0.6))
    return document(W, H, d, out)


def saloon():
    """The saloon car after hours: the long bar, stools, bottles before a mirror, one lamp lit."""
    d = Defs()
    out = [shell(d, "#5a2a2a", "#3e1c1e", WOOD, WOOD_DK, "#2e1a14", "#1c100c", ("#4a2a1c", "#2e1a12"))]
    # the mirror behind the bar, with the dim car reflected as a haze
    out.append(rect(300, 230, 1320, 300, rx=20, fill="#2a3040", stroke=INK, width=LINE))
    out.append(rect(300, 230, 1320, 300, rx=20, stroke=BRASS, width=10))
    out.append(path("M 340 500 L 520 260 M 700 500 L 860 260 M 1280 500 L 1440 260", stroke="#ffffff",
                    width=12, opacity=0.05))
    # shelves of bottles before it
    rnd = random.Random(21)
    for shelf_y in (380, 520):
        out.append(rect(320, shelf_y, 1280, 14, fill=BRASS_DK, stroke=INK, width=3))
        x = 340
        while x < 1570:
            bh = rnd.randint(60, 110)
            col = rnd.choice(["#3d6b3d", "#7a3a20", "#b0c8d8", "#5a2a50", "#c9a25c", "#2d3a66"])
            out.append(rect(x, shelf_y - bh, 26, bh, rx=8, fill=col, stroke=INK, width=2))
            out.append(rect(x + 8, shelf_y - bh - 18, 10, 20, fill=col, stroke=INK, width=2))
            x += rnd.randint(36, 60)
    # the bar counter
    out.append(rect(120, 640, 1680, 40, rx=10, fill=WOOD_LT, stroke=INK, width=LINE))
    out.append(rect(140, 680, 1640, 200, fill=WOOD, stroke=INK, width=LINE))
    for x in range(180, 1760, 200):
        out.append(rect(x, 700, 160, 160, rx=8, fill=WOOD_DK, stroke=INK, width=3, opacity=0.9))
    out.append(line(140, 860, 1780, 860, stroke=BRASS, width=8))
    # a wiped glass and a cloth left on the counter
    out.append(path("M 1180 600 L 1190 640 L 1220 640 L 1230 600 Z", fill="#cfe7f2", stroke=INK, width=3,
                    opacity=0.9))
    out.append(path("M 1260 636 Q 1300 620 1340 636 Q 1300 646 1260 636 Z", fill=CREAM, stroke=INK, width=3))
    # stools in front
    for x in (300, 620, 940, 1260, 1580):
        out.append(ellipse(x, 900, 70, 18, fill=PLUSH, stroke=INK, width=LINE))
        out.append(line(x, 918, x, 1060, stroke=BRASS_DK, width=12))
        out.append(ellipse(x, 1060, 50, 10, fill=BRASS_DK, stroke=INK, width=3))
    # the one lamp still lit, and the rest dark
    out.append(rect(0, 0, W, H, fill="#070918", opacity=0.45))
    out.append(ceiling_lamp(d, 1220, 120, 0.9))
    out.append(glow(d, 1220, 600, 360, LAMP, 0.4))
    out.append(circle(560, 140, 30, fill="#3a3020", stroke=INK, width=3))
    out.append(vignette(d, 0.65))
    return document(W, H, d, out)


def main():
    tool = shutil.which("rsvg-convert")
    if not tool:
        sys.exit("backgrounds: rsvg-convert not found (Debian package librsvg2-bin)")
    jobs = [(library(), ROOT + "OriginalStageImages/BG_Library.png"),
            (saloon(), ROOT + "StageImages/BG_Saloon2.png")]
    with tempfile.TemporaryDirectory() as tmp:
        for i, (svg, out) in enumerate(jobs):
            src = os.path.join(tmp, f"{i}.svg")
            with open(src, "w", encoding="utf-8") as fh:
                fh.write(svg)
            subprocess.run([tool, "-w", str(W), "-h", str(H), src, "-o", out], check=True)


if __name__ == "__main__":
    main()
