"""The rest of the train's rooms (casino, saloon, library, dining closet, strongroom, slip coach),
the carriage roof of the chase and Vellmoor engine shed at dawn, plus the two alternate backgrounds
(the library with its hidden passage open, the saloon after closing).

Same 1920 x 1080 stage, shell and helpers as rooms.py; characters stand in the middle band, so
the detail sits at the sides and above head height.
"""
import math
import random

from rooms import (W, H, ceiling_lamp, curtains, luggage_rack, sconce, shell, suitcase, vignette,
                   windows)
from svg import (BRASS, BRASS_DK, BRASS_LT, CREAM, CREAM_DK, EMBER, GREEN, GREEN_DK, INK, LAMP,
                 LAMP_HOT, LINE, MOON, NIGHT, PAPER, PAPER_DK, PLUSH, PLUSH_DK, PLUSH_LT, SOOT,
                 STEEL, STEEL_DK, STEEL_LT, STAR, TEAL, TEAL_DK, TEAL_LT, WOOD, WOOD_DK, WOOD_LT, Defs,
                 circle, document, ellipse, glow, group, line, night_scenery, path, poly, polyline,
                 rect, text)

DAWN_SKY = [(0, "#2b2f63"), (0.45, "#7d5f8f"), (0.75, "#e39a7c"), (1, "#f7d08a")]


def chandelier(d, x, y, color=LAMP, lit=True):
    out = [line(x, 0, x, y, stroke=BRASS_DK, width=6)]
    if lit:
        out.append(glow(d, x, y + 30, 300, color, 0.45))
    out.append(path(f"M {x - 90} {y + 20} Q {x} {y + 80} {x + 90} {y + 20}", stroke=BRASS, width=8))
    for k in range(5):
        cx = x - 80 + k * 40
        cy = y + 20 + (30 if k in (1, 2, 3) else 10)
        out.append(rect(cx - 5, cy - 26, 10, 26, fill=CREAM, stroke=INK, width=2))
        if lit:
            out.append(ellipse(cx, cy - 34, 6, 10, fill=LAMP_HOT))
    for k in range(4):
        out.append(path(f"M {x - 60 + k * 40} {y + 40} l 0 40", stroke="#dfe8f0", width=3, opacity=0.7))
    return "".join(out)


def bookshelf(x, y, w, h, seed, cracked=False):
    rnd = random.Random(seed)
    spines = ["#7c2836", "#35573f", "#2f3d6b", "#8a6a34", "#5a3b2a", "#4a3a5a", "#a0404c", "#2e6868", "#b38a4a"]
    out = [rect(x, y, w, h, fill=WOOD_DK, stroke=INK, width=LINE)]
    shelves = 4
    sh = (h - 20) / shelves
    for s in range(shelves):
        sy = y + 10 + s * sh
        bx = x + 12
        while bx < x + w - 24:
            bw = rnd.uniform(14, 30)
            bh = sh - rnd.uniform(14, 34)
            if rnd.random() < 0.08:  # a book leaning over
                out.append(poly([(bx, sy + sh - 8), (bx + bw, sy + sh - 8), (bx + bw + bh * 0.4, sy + sh - 8 - bh * 0.9),
                                 (bx + bh * 0.4, sy + sh - 8 - bh * 0.9)], fill=rnd.choice(spines), stroke=INK, width=2))
                bx += bw + bh * 0.45
                continue
            out.append(rect(bx, sy + sh - 8 - bh, bw, bh, fill=rnd.choice(spines), stroke=INK, width=2))
            if bw > 20:
                out.append(line(bx + 4, sy + sh - bh + 6, bx + bw - 4, sy + sh - bh + 6, stroke=BRASS_LT, width=2,
                                opacity=0.7))
            bx += bw + 2
        out.append(rect(x, sy + sh - 8, w, 12, fill=WOOD, stroke=INK, width=3))
    if cracked:
        out.append(polyline([(x + w - 30, y + 6), (x + w - 22, y + h * 0.3), (x + w - 34, y + h * 0.55),
                             (x + w - 24, y + h - 6)], stroke="#120a06", width=4))
    return "".join(out)


def library(passage_open=False):
    """Shelves of the library car floor to clerestory, a rolling ladder, green reading lamps."""
    d = Defs()
    out = [shell(d, "#4d3a2c", "#3a2a20", WOOD, WOOD_DK, "#2f3d2f", "#1e281e", ("#3a2a20", "#261a14"))]
    out.append(windows(d, [(820, 250, 280, 260)], seed=121, moon=(0.4, 0.3)))
    out.append(curtains(820, 250, 280, 260, GREEN, GREEN_DK))
    for i, x in enumerate((40, 420, 1160, 1540)):
        if passage_open and i == 3:
            # the shelf swung out on its hinge: a dark stair climbs into the roof
            out.append(rect(x, 180, 340, 640, fill="#07060a", stroke=INK, width=LINE))
            for k in range(7):
                sy = 800 - k * 80
                out.append(rect(x + 60 + k * 18, sy, 220 - k * 18, 16, fill=WOOD_DK, stroke=INK, width=3,
                                opacity=1 - k * 0.11))
            out.append(glow(d, x + 170, 200, 200, MOON, 0.25))
            out.append(group(bookshelf(0, 0, 340, 640, seed=130 + i), transform=f"translate({x - 250} 180) skewY(-8) scale(0.7 1)"))
            out.append(path(f"M {x + 10} 230 l 30 0 m -30 560 l 30 0", stroke=BRASS_LT, width=8))
        else:
            out.append(bookshelf(x, 180, 340, 640, seed=130 + i, cracked=(i == 3)))
    # the ladder on its brass rail
    out.append(line(0, 176, W, 176, stroke=BRASS, width=10))
    out.append(line(520, 176, 600, 900, stroke=INK, width=22))
    out.append(line(520, 176, 600, 900, stroke=WOOD_LT, width=14))
    out.append(line(640, 176, 720, 900, stroke=INK, width=22))
    out.append(line(640, 176, 720, 900, stroke=WOOD_LT, width=14))
    for k in range(9):
        t = (k + 1) / 10
        out.append(line(520 + 80 * t, 176 + 724 * t, 640 + 80 * t, 176 + 724 * t, stroke=WOOD_LT, width=10))
    # reading table with green lamps, a globe
    for cx in (300, 1620):
        out.append(glow(d, cx, 700, 220, "#d8ffb0", 0.3))
        out.append(line(cx, 760, cx, 700, stroke=BRASS, width=8))
        out.append(path(f"M {cx - 70} 710 Q {cx} 640 {cx + 70} 710 Z", fill="#2f7a4a", stroke=INK, width=LINE))
        out.append(rect(cx - 160, 760, 320, 26, fill=WOOD_LT, stroke=INK, width=LINE))
        out.append(line(cx - 140, 786, cx - 140, 900, width=12))
        out.append(line(cx + 140, 786, cx + 140, 900, width=12))
        out.append(rect(cx - 120, 740, 90, 20, fill="#7c2836", stroke=INK, width=2))
    out.append(circle(1820, 880, 60, fill="#3f6e8c", stroke=INK, width=LINE))
    out.append(path("M 1780 850 q 30 -20 50 10 q 10 30 -30 40 Z M 1830 900 q 20 -10 30 10", fill="#7a9a52", stroke=INK, width=2))
    out.append(path("M 1760 880 a 60 60 0 0 0 120 0", stroke=BRASS, width=8))
    out.append(line(1820, 940, 1820, 1000, stroke=BRASS_DK, width=10))
    out.append(ellipse(1820, 1004, 50, 12, fill=BRASS_DK, stroke=INK, width=3))
    out.append(ceiling_lamp(d, 960, 90, 0.8))
    if passage_open:
        out.append(rect(0, 0, W, H, fill="#070918", opacity=0.35))
        out.append(glow(d, 1710, 500, 380, LAMP, 0.35))
    out.append(vignette(d))
    return document(W, H, d, out)


def bar_back(d, x, y, w, rnd):
    out = [rect(x, y, w, 380, fill=WOOD_DK, stroke=INK, width=LINE),
           rect(x + 20, y + 20, w - 40, 200, fill="#8aa0b8", stroke=INK, width=3),
           rect(x + 20, y + 20, w - 40, 200, fill=d.linear([(0, "#ffffff", 0.3), (1, "#ffffff", 0)], x1=0, y1=0, x2=1, y2=1))]
    for shelf in (240, 320):
        out.append(rect(x + 10, y + shelf + 40, w - 20, 12, fill=WOOD_LT, stroke=INK, width=3))
        bx = x + 24
        while bx < x + w - 40:
            col = rnd.choice(["#35573f", "#7a3a1a", "#c9a25c", "#4a2a5a", "#9fc6a8", "#5a0f1c"])
            bh = rnd.uniform(40, 70)
            out.append(path(f"M {bx} {y + shelf + 40} l 0 {-bh * 0.6} q 0 -10 8 -16 l 0 {-bh * 0.3} l 8 0 "
                            f"l 0 {bh * 0.3} q 8 6 8 16 l 0 {bh * 0.6} Z", fill=col, stroke=INK, width=2))
            bx += 34
    return "".join(out)


def saloon(after_hours=False):
    """The saloon car: a bar counter with a mirrored back, stools, a dartboard, rain on the glass."""
    d = Defs()
    rnd = random.Random(140)
    out = [shell(d, "#8a3b2a", "#6a2a1e", WOOD, WOOD_DK, "#3a2418", "#241610", ("#4a2a1e", "#2e1a12"))]
    wins = [(80, 260, 300, 300), (470, 260, 300, 300)]
    out.append(windows(d, wins, seed=141, rain=True, moon=(0.3, 0.25)))
    for x, y, w, h in wins:
        out.append(curtains(x, y, w, h, "#c9a25c", BRASS_DK))
    out.append(bar_back(d, 1240, 210, 620, rnd))
    # the bar counter and its brass foot rail
    out.append(rect(1180, 640, 740, 50, fill=WOOD_LT, stroke=INK, width=LINE))
    out.append(rect(1200, 690, 720, 260, fill=WOOD, stroke=INK, width=LINE))
    for x in range(1220, 1900, 140):
        out.append(rect(x, 710, 110, 220, rx=6, fill=WOOD_DK, stroke=INK, width=3))
    out.append(line(1190, 900, 1920, 900, stroke=BRASS, width=10))
    # dartboard between window and bar
    out.append(circle(980, 360, 96, fill=SOOT, stroke=INK, width=LINE))
    for r, c in ((80, "#c43a3a"), (64, CREAM), (46, "#35573f"), (30, CREAM), (12, "#c43a3a")):
        out.append(circle(980, 360, r, fill=c, stroke=INK, width=2))
    for k in range(10):
        a = math.radians(k * 36)
        out.append(line(980, 360, 980 + 80 * math.cos(a), 360 + 80 * math.sin(a), stroke=INK, width=2))
    if not after_hours:
        for dx, dy in ((20, -30), (-40, 14)):
            out.append(line(980 + dx, 360 + dy, 980 + dx + 30, 360 + dy - 20, stroke=BRASS_DK, width=4))
            out.append(poly([(980 + dx + 30, 360 + dy - 20), (980 + dx + 50, 360 + dy - 40), (980 + dx + 44, 360 + dy - 16)],
                            fill="#c43a3a"))
    # stools; glasses on the bar
    for k, x in enumerate((1280, 1480, 1680)):
        if after_hours:
            out.append(group([circle(0, 0, 46, fill=PLUSH, stroke=INK, width=LINE),
                              line(0, 0, 0, -150, width=10)], transform=f"translate({x} 620)"))
        else:
            out.append(ellipse(x, 820, 56, 18, fill=PLUSH, stroke=INK, width=LINE))
            out.append(line(x, 836, x, 1000, width=12))
            out.append(ellipse(x, 1000, 40, 10, stroke=BRASS, width=6))
            out.append(path(f"M {x - 30} 640 l 8 -50 l 44 0 l 8 50 Z", fill="#cfe7f2", stroke=INK, width=3, opacity=0.85))
    # a small table and chairs on the window side
    out.append(ellipse(300, 760, 170, 30, fill=WOOD_LT, stroke=INK, width=LINE))
    out.append(line(300, 790, 300, 960, width=14))
    if after_hours:
        for x in (210, 390):
            out.append(group([rect(-50, -20, 100, 20, fill=WOOD, stroke=INK, width=3),
                              line(-40, -20, -40, -140, width=8), line(40, -20, 40, -140, width=8)],
                             transform=f"translate({x} 750) scale(1 -1) translate(0 20)"))
    else:
        out.append(path("M 250 740 l 10 -60 l 30 0 l 10 60 Z", fill="#f3d9a0", stroke=INK, width=3))
        out.append(glow(d, 360, 700, 120, LAMP, 0.5))
        out.append(rect(350, 700, 20, 40, fill=LAMP_HOT, stroke=INK, width=2))
    for i, x in enumerate((600, 1400)):
        out.append(ceiling_lamp(d, x, 110, 0.8, color=LAMP if not after_hours or i == 1 else "#000000"))
    out.append(text(1550, 300, "THE SALOON", 44, fill="#5a2430", extra={"letter-spacing": "8"}))
    if after_hours:
        out.append(rect(0, 0, W, H, fill="#070918", opacity=0.45))
        out.append(glow(d, 1400, 160, 420, LAMP, 0.3))
        out.append(path("M 1700 640 q 40 -30 80 0 q -20 30 -80 0 Z", fill=CREAM, stroke=INK, width=3))
    out.append(vignette(d))
    return document(W, H, d, out)


def casino():
    """The casino car: roulette at one end, a card table, a row of arcade cabinets, chandeliers."""
    d = Defs()
    out = [shell(d, GREEN, GREEN_DK, PLUSH_DK, "#3a0f1a", "#3a0f1a", "#240810", ("#2a3a2a", "#1a241a"))]
    # gilded wall panels with diamonds
    for x in range(60, W, 300):
        out.append(rect(x, 220, 220, 360, rx=10, stroke=BRASS, width=5, opacity=0.8))
        out.append(poly([(x + 110, 300), (x + 160, 400), (x + 110, 500), (x + 60, 400)], stroke=BRASS_DK, width=4))
    out.append(text(960, 250, "♦  THE GILDED CAR  ♦", 46, fill=BRASS_LT, extra={"letter-spacing": "6"}))
    for x in (480, 1440):
        out.append(chandelier(d, x, 140))
    # roulette table at the left
    out.append(ellipse(260, 800, 250, 80, fill=WOOD, stroke=INK, width=LINE))
    out.append(ellipse(260, 790, 226, 66, fill="#1f6a3a", stroke=INK, width=3))
    out.append(ellipse(180, 790, 80, 34, fill=WOOD_DK, stroke=INK, width=3))
    for k in range(16):
        a = math.radians(k * 22.5)
        out.append(line(180, 790, 180 + 70 * math.cos(a), 790 + 28 * math.sin(a),
                        stroke="#c43a3a" if k % 2 else "#111111", width=8))
    out.append(ellipse(180, 790, 20, 9, fill=BRASS, stroke=INK, width=2))
    for r in range(2):
        for c in range(4):
            out.append(rect(290 + c * 40, 770 + r * 24, 36, 20, fill="#c43a3a" if (r + c) % 2 else "#111111", stroke=CREAM,
                            width=2))
    out.append(line(260, 880, 260, 1000, width=18))
    # arcade cabinets along the right
    for k, (col, title) in enumerate((("#3ac4ff", "PINBALL"), ("#ff5ac8", "RACER"), ("#7aff6a", "INVADERS"))):
        x = 1380 + k * 170
        out.append(glow(d, x + 70, 460, 160, col, 0.35))
        out.append(path(f"M {x} 900 L {x} 320 L {x + 140} 320 L {x + 140} 900 Z", fill="#1b1530", stroke=INK, width=LINE))
        out.append(rect(x + 10, 330, 120, 40, fill=col, stroke=INK, width=3))
        out.append(text(x + 70, 358, title, 18, fill=INK, family="DejaVu Sans"))
        out.append(rect(x + 18, 400, 104, 120, fill=col, stroke=INK, width=4, opacity=0.85))
        out.append(rect(x + 18, 400, 104, 120, fill="#000000", opacity=0.35))
        for j in range(3):
            out.append(rect(x + 34 + j * 26, 430 + (j % 2) * 30, 16, 12, fill=col))
        out.append(poly([(x, 560), (x + 140, 560), (x + 150, 620), (x - 10, 620)], fill="#2a2244", stroke=INK, width=3))
        out.append(circle(x + 40, 590, 10, fill="#c43a3a", stroke=INK, width=2))
        out.append(circle(x + 100, 590, 10, fill=LAMP, stroke=INK, width=2))
    # the card table in the middle back, chips stacked
    out.append(path("M 760 690 Q 960 630 1160 690 L 1160 720 Q 960 660 760 720 Z", fill="#1f6a3a", stroke=INK, width=LINE))
    for k, col in enumerate(("#c43a3a", "#2f56a8", CREAM, "#111111")):
        for j in range(4 - k % 2):
            out.append(ellipse(820 + k * 40, 684 - j * 8, 16, 6, fill=col, stroke=INK, width=2))
    for k in range(4):
        out.append(rect(980 + k * 34, 660, 28, 40, rx=4, fill=CREAM, stroke=INK, width=2,
                        extra={"transform": f"rotate({-10 + k * 7} {994 + k * 34} 680)"}))
    out.append(vignette(d))
    return document(W, H, d, out)


def dining_closet():
    """The pantry behind the dining car: shelves of tins and jars, a cake under a bare bulb."""
    d = Defs()
    rnd = random.Random(150)
    out = [shell(d, "#d8d4c0", "#b0ab95", "#a9b8a8", "#7f8f80", "#4a4a52", "#2e2e36", ("#6a665a", "#4a463e"),
                 wains_y=600, floor_y=800)]
    # tiles on the back wall
    for y in range(190, 600, 50):
        out.append(line(0, y, W, y, stroke="#9a9682", width=2))
    for x in range(0, W, 50):
        out.append(line(x, 190, x, 600, stroke="#9a9682", width=2, opacity=0.6))
    out.append(windows(d, [(900, 260, 120, 120)], seed=151, rx=60, moon=(0.5, 0.4)))
    for sx in (40, 1480):
        out.append(rect(sx, 180, 400, 640, fill=WOOD_DK, stroke=INK, width=LINE))
        for s in range(4):
            sy = 320 + s * 140
            out.append(rect(sx, sy, 400, 14, fill=WOOD_LT, stroke=INK, width=3))
            x = sx + 16
            while x < sx + 360:
                kind = rnd.choice(("tin", "jar", "box"))
                if kind == "tin":
                    col = rnd.choice(("#c43a3a", "#2f56a8", "#c9a25c", "#35573f"))
                    out.append(rect(x, sy - 70, 46, 70, rx=6, fill=col, stroke=INK, width=3))
                    out.append(rect(x, sy - 50, 46, 24, fill=PAPER, stroke=INK, width=2))
                    x += 54
                elif kind == "jar":
                    out.append(rect(x, sy - 90, 50, 90, rx=14, fill="#cfe7f2", stroke=INK, width=3, opacity=0.8))
                    out.append(rect(x + 6, sy - 60, 38, 56, rx=8, fill=rnd.choice(("#e0913a", "#7a2030", "#e8c07a"))))
                    out.append(rect(x - 2, sy - 100, 54, 14, fill=BRASS, stroke=INK, width=2))
                    x += 60
                else:
                    out.append(rect(x, sy - 100, 80, 100, fill=PAPER_DK, stroke=INK, width=3))
                    out.append(text(x + 40, sy - 44, rnd.choice(("TEA", "FLOUR", "SUGAR", "RICE")), 16, fill=WOOD_DK))
                    x += 88
    # the work counter with the cake, a bare bulb above it
    out.append(line(960, 0, 960, 220, stroke=INK, width=4))
    out.append(glow(d, 960, 260, 520, LAMP_HOT, 0.5))
    out.append(circle(960, 240, 24, fill=LAMP_HOT, stroke=INK, width=3))
    out.append(rect(520, 640, 880, 34, fill="#c8c0a8", stroke=INK, width=LINE))
    out.append(rect(540, 674, 840, 160, fill=WOOD, stroke=INK, width=LINE))
    out.append(ellipse(1240, 636, 120, 16, fill=CREAM, stroke=INK, width=3))
    out.append(rect(1150, 560, 180, 76, fill="#f3d9e6", stroke=INK, width=3))
    out.append(ellipse(1240, 560, 90, 14, fill="#fff4fa", stroke=INK, width=3))
    for k in range(5):
        cx = 1180 + k * 30
        out.append(rect(cx - 3, 520, 6, 34, fill=CREAM, stroke=INK, width=1))
    out.append(path("M 1150 590 q 20 14 45 0 q 22 14 45 0 q 22 14 45 0 q 22 14 45 0", stroke="#d45a8a", width=5))
    # tea tray and cups, a mop and bucket in the corner
    out.append(rect(640, 620, 260, 20, rx=8, fill=STEEL_LT, stroke=INK, width=3))
    for k in range(3):
        out.append(path(f"M {670 + k * 80} 620 l 6 -34 l 44 0 l 6 34 Z", fill="#fbf7ee", stroke=INK, width=3))
    out.append(path("M 470 1000 L 450 820 L 560 820 L 540 1000 Z", fill=STEEL, stroke=INK, width=LINE))
    out.append(line(520, 840, 620, 420, stroke=INK, width=14))
    out.append(line(520, 840, 620, 420, stroke=WOOD_LT, width=8))
    out.append(vignette(d, 0.65))
    return document(W, H, d, out)


def rivets(x, y, w, h, step=60):
    return "".join(circle(px, py, 5, fill=STEEL_LT, stroke=INK, width=2)
                   for px in range(x + 20, x + w, step) for py in (y + 14, y + h - 14))


def saferoom():
    """The strongroom car: a round vault door, deposit boxes, mail sacks under a caged bulb."""
    d = Defs()
    out = [shell(d, STEEL, STEEL_DK, STEEL_DK, "#2a2e36", "#2a2e36", "#1a1c22", ("#3a404a", "#2a2e36"))]
    for x in range(0, W, 320):
        out.append(rect(x, 190, 320, 450, stroke=INK, width=3, opacity=0.7))
        out.append(rivets(x, 190, 320, 450))
    # deposit boxes on the left
    out.append(rect(60, 220, 520, 400, fill=STEEL_DK, stroke=INK, width=LINE))
    for r in range(5):
        for c in range(6):
            x, y = 76 + c * 84, 236 + r * 74
            out.append(rect(x, y, 74, 64, rx=4, fill=STEEL_LT, stroke=INK, width=3))
            out.append(circle(x + 37, y + 32, 7, fill=BRASS, stroke=INK, width=2))
            out.append(text(x + 37, y + 60, str(101 + r * 6 + c), 12, fill=INK, family="DejaVu Sans"))
    # box 109 hangs open
    out.append(rect(76 + 2 * 84, 236 + 74, 74, 64, fill="#101216", stroke=INK, width=3))
    out.append(poly([(76 + 2 * 84, 236 + 74), (76 + 2 * 84 - 50, 236 + 74 + 14), (76 + 2 * 84 - 50, 236 + 74 + 78),
                     (76 + 2 * 84, 236 + 74 + 64)], fill=STEEL_LT, stroke=INK, width=3))
    # the vault door on the right, wheel and bolts
    cx, cy = 1560, 500
    out.append(circle(cx, cy, 280, fill=STEEL_DK, stroke=INK, width=LINE + 4))
    out.append(circle(cx, cy, 240, fill=STEEL, stroke=INK, width=LINE))
    for k in range(12):
        a = math.radians(k * 30)
        out.append(circle(cx + 262 * math.cos(a), cy + 262 * math.sin(a), 10, fill=STEEL_LT, stroke=INK, width=2))
    out.append(circle(cx, cy, 110, stroke=INK, width=26))
    out.append(circle(cx, cy, 110, stroke=BRASS, width=16))
    for k in range(3):
        a = math.radians(k * 60)
        out.append(line(cx - 110 * math.cos(a), cy - 110 * math.sin(a), cx + 110 * math.cos(a), cy + 110 * math.sin(a),
                        stroke=INK, width=22))
        out.append(line(cx - 110 * math.cos(a), cy - 110 * math.sin(a), cx + 110 * math.cos(a), cy + 110 * math.sin(a),
                        stroke=BRASS, width=12))
    out.append(circle(cx, cy, 34, fill=BRASS_DK, stroke=INK, width=LINE))
    out.append(circle(cx - 150, cy - 150, 30, fill="#f7f1e0", stroke=INK, width=4))
    for t in range(0, 360, 30):
        a = math.radians(t)
        out.append(line(cx - 150 + 20 * math.cos(a), cy - 150 + 20 * math.sin(a), cx - 150 + 26 * math.cos(a),
                        cy - 150 + 26 * math.sin(a), stroke=INK, width=2))
    # mail sacks and a strapped trunk
    for x, col in ((640, "#8a7a5a"), (760, "#7a6a4a"), (1120, "#8a7a5a")):
        out.append(path(f"M {x} 960 Q {x - 70} 880 {x - 40} 800 Q {x} 760 {x + 40} 800 Q {x + 70} 880 {x} 960 Z",
                        fill=col, stroke=INK, width=LINE))
        out.append(path(f"M {x - 20} 790 l 40 0", stroke=INK, width=8))
    out.append(text(760, 900, "G.P.O.", 20, fill="#3a2a1a"))
    out.append(suitcase(820, 860, 240, 140, "#4a3a5a"))
    # the caged bulb
    out.append(glow(d, 960, 200, 520, "#fff1c4", 0.5))
    out.append(circle(960, 200, 30, fill=LAMP_HOT, stroke=INK, width=3))
    for k in range(-2, 3):
        out.append(path(f"M {960 + k * 14} 166 Q {960 + k * 22} 200 {960 + k * 14} 236", stroke=INK, width=3))
    out.append(vignette(d, 0.65))
    return document(W, H, d, out)


def slip_coach():
    """The slip coach at the tail: an unfinished car, dust sheets, paint tins, a storm lantern."""
    d = Defs()
    out = [shell(d, "#9a8a70", "#7a6a52", "#7a6a52", "#5a4a36", "#5a4a36", "#3a2e22", ("#5a4a36", "#3a2e22"))]
    wins = [(140 + i * 580, 270, 300, 260) for i in range(3)]
    out.append(windows(d, wins, seed=161, moon=(0.5, 0.3), frame=STEEL_LT))
    # bare battens where the panelling is yet to go on
    for x in range(0, W, 120):
        out.append(rect(x, 190, 20, 450, fill="#b8a27a", stroke=INK, width=2, opacity=0.8))
    # dust sheets over furniture
    for x, w, h in ((160, 380, 240), (760, 300, 180), (1360, 420, 260)):
        out.append(path(f"M {x} 960 L {x + 20} {960 - h} Q {x + w / 2} {960 - h - 60} {x + w - 20} {960 - h} L {x + w} 960 "
                        f"Q {x + w * 0.75} 940 {x + w / 2} 970 Q {x + w * 0.25} 940 {x} 960 Z", fill="#e8e2d0", stroke=INK,
                        width=LINE))
        out.append(path(f"M {x + w * 0.3} {960 - h + 10} Q {x + w * 0.34} {960 - h / 2} {x + w * 0.28} 950", stroke=CREAM_DK,
                        width=4))
        out.append(path(f"M {x + w * 0.66} {960 - h} Q {x + w * 0.6} {960 - h / 2} {x + w * 0.7} 950", stroke=CREAM_DK,
                        width=4))
    # paint tins, a ladder, the lantern hung from a hook
    for k, col in enumerate(("#7c2836", "#2e6868", "#c9a25c")):
        x = 620 + k * 60
        out.append(rect(x, 920, 50, 60, rx=4, fill=STEEL_LT, stroke=INK, width=3))
        out.append(path(f"M {x} 932 q 25 -10 50 0", stroke=col, width=10))
    out.append(line(1200, 980, 1260, 600, stroke=INK, width=14))
    out.append(line(1300, 980, 1340, 600, stroke=INK, width=14))
    for k in range(5):
        t = (k + 1) / 6
        out.append(line(1200 + 60 * t, 980 - 380 * t, 1300 + 40 * t, 980 - 380 * t, stroke=WOOD_LT, width=8))
    out.append(line(960, 140, 960, 220, stroke=INK, width=4))
    out.append(glow(d, 960, 260, 420, LAMP, 0.45))
    out.append(rect(936, 220, 48, 70, rx=8, fill="#ffe3a0", stroke=INK, width=4))
    out.append(path("M 930 220 L 990 220 L 960 196 Z", fill=STEEL_DK, stroke=INK, width=3))
    out.append(text(1760, 610, "SLIP COACH", 24, fill=WOOD_DK, extra={"letter-spacing": "4"}))
    out.append(text(1760, 636, "not in service", 18, fill=WOOD_DK, weight="normal"))
    out.append(vignette(d, 0.6))
    return document(W, H, d, out)


def carriage_roof():
    """On the roof of the train at speed: the cars running ahead to the engine, smoke, wind."""
    d = Defs()
    out = [night_scenery(d, 0, 0, W, 760, seed=171, moon=(0.2, 0.18), stars=140, poles=False)]
    # the train running ahead to the engine, seen along its roofs from the last car
    vx, vy, F = 1060, 520, 520.0

    def P(x, y, z):
        return (vx + F * x / z, vy + F * y / z)

    out.append(rect(0, 560, W, 520, fill="#0b0f1e"))
    out.append(poly([P(-6, 3.2, 0.8), P(6, 3.2, 0.8), P(0.3, 3.2, 60), P(-0.3, 3.2, 60)], fill="#141a2c"))
    for side in (-1, 1):
        out.append(polyline([P(side * 0.9, 3.2, 0.8), P(side * 0.9, 3.2, 60)], stroke=STEEL_LT, width=4, opacity=0.5))
    R = 0.55  # the roofs' height under the eye: low enough to see the cars' flanks
    zs = [(0.3, 2.2), (2.35, 4.0), (4.15, 6.2), (6.35, 9.0), (9.15, 12.6), (12.75, 17.0)]
    for i, (z0, z1) in reversed(list(enumerate(zs))):
        engine = i == len(zs) - 1
        for side in (-1, 1):  # the car's flank with its lit windows
            out.append(poly([P(side * 1.4, R, z0), P(side * 1.4, R, z1), P(side * 1.4, 3, z1), P(side * 1.4, 3, z0)],
                            fill="#10162a" if not engine else "#0e1222", stroke=INK, width=3))
            if not engine:
                for k in range(4):
                    za = z0 + (z1 - z0) * (0.1 + k * 0.22)
                    zb = za + (z1 - z0) * 0.14
                    out.append(poly([P(side * 1.4, R + 0.5, za), P(side * 1.4, R + 0.5, zb), P(side * 1.4, R + 1.1, zb),
                                     P(side * 1.4, R + 1.1, za)], fill=LAMP, opacity=0.85))
        out.append(poly([P(-1.4, R, z0), P(1.4, R, z0), P(1.4, R, z1), P(-1.4, R, z1)],
                        fill="#3a3e50" if not engine else "#1a1d2a", stroke=INK, width=max(2, 8 / z0)))
        out.append(polyline([P(0, R - 0.05, z0), P(0, R - 0.05, z1)], stroke="#4f5566", width=max(2, min(40 / z0, 50))))
        if not engine:
            for k in range(3):
                zc = z0 + (z1 - z0) * (0.2 + k * 0.3)
                x0, y0 = P(-0.35, R, zc)
                x1, y1 = P(0.35, R, zc + 0.25)
                out.append(rect(x0, y1 - (y0 - y1) * 0.3, x1 - x0, (y0 - y1) * 1.3, rx=4, fill=STEEL_DK, stroke=INK,
                                width=2))
        else:
            cx, cy = P(0, R, z0 + 0.6)
            out.append(rect(cx - 14, cy - 50, 28, 50, fill="#0e1222", stroke=INK, width=3))
            sx, sy = cx, cy - 50
    out.append(glow(d, sx, sy, 140, EMBER, 0.45))
    out.append(path(f"M {sx} {sy} C {sx - 60} {sy - 160} {sx - 500} {sy - 200} -100 {sy - 380}",
                    stroke="#c8cde0", width=110, opacity=0.16))
    out.append(path(f"M {sx} {sy} C {sx - 40} {sy - 100} {sx - 360} {sy - 140} 200 {sy - 300}",
                    stroke="#dfe3f0", width=50, opacity=0.22))
    for k in range(18):
        rnd = random.Random(k)
        x, y = rnd.uniform(100, 1700), rnd.uniform(80, 560)
        out.append(circle(x, y, rnd.uniform(2, 4), fill=EMBER, opacity=0.8))
    # wind
    for k in range(18):
        rnd = random.Random(100 + k)
        x, y = rnd.uniform(0, 1920), rnd.uniform(100, 900)
        out.append(line(x, y, x - rnd.uniform(80, 220), y + rnd.uniform(-6, 10), stroke="#dfe3f0", width=3,
                        opacity=rnd.uniform(0.15, 0.4)))
    out.append(vignette(d, 0.6))
    return document(W, H, d, out)


def engine_shed():
    """Vellmoor engine shed at first light: the end of the run, the engine cooling on the turntable."""
    d = Defs()
    out = [night_scenery(d, 0, 0, W, 820, seed=181, moon=(0.12, 0.16), stars=14, poles=False, sky=DAWN_SKY)]
    out.append(glow(d, 1600, 640, 700, "#ffd88a", 0.5))
    # the brick shed with three arched roads, one with its doors open
    out.append(rect(0, 220, 1200, 560, fill="#6a3a2e", stroke=INK, width=LINE))
    for y in range(250, 780, 36):
        out.append(line(0, y, 1200, y, stroke="#4a2a20", width=2))
    out.append(poly([(0, 220), (600, 120), (1200, 220)], fill="#3a2e2a", stroke=INK, width=LINE))
    for k in range(4):
        out.append(rect(120 + k * 260, 150 - (k % 2) * 10, 60, 80, fill="#2a2430", stroke=INK, width=3))
    for k, x in enumerate((80, 460, 840)):
        out.append(path(f"M {x} 780 L {x} 420 Q {x + 140} 300 {x + 280} 420 L {x + 280} 780 Z",
                        fill="#0b0a10" if k == 1 else WOOD_DK, stroke=INK, width=LINE))
        if k != 1:
            out.append(line(x + 140, 340, x + 140, 780, stroke=INK, width=4))
            for j in range(5):
                out.append(line(x + 10, 460 + j * 64, x + 270, 460 + j * 64, stroke=WOOD, width=4))
    out.append(glow(d, 600, 600, 200, LAMP, 0.4))
    out.append(text(600, 260, "VELLMOOR SHED", 40, fill=CREAM, extra={"letter-spacing": "6"}))
    # the turntable in the yard with the engine standing on it, steam lifting off
    out.append(rect(0, 780, W, 300, fill=d.linear([(0, "#4a4654"), (1, "#2e2a36")])))
    out.append(ellipse(1500, 900, 420, 110, fill="#2a2630", stroke=INK, width=LINE))
    out.append(ellipse(1500, 900, 380, 92, stroke=STEEL_LT, width=4))
    out.append(line(1090, 900, 1910, 900, stroke=STEEL_LT, width=8))
    out.append(path("M 1260 880 L 1260 720 L 1380 720 L 1380 680 L 1460 680 L 1460 760 L 1700 770 Q 1750 800 1740 880 Z",
                    fill="#141220", stroke=INK, width=LINE))
    out.append(rect(1560, 690, 34, 80, fill="#141220", stroke=INK, width=3))
    for cx in (1320, 1440, 1560, 1680):
        out.append(circle(cx, 880, 34, fill=STEEL_DK, stroke=INK, width=4))
    out.append(path("M 1577 690 C 1540 560 1640 480 1590 360 C 1560 280 1640 220 1600 140", stroke="#ffffff", width=60,
                    opacity=0.2))
    # a coal stage, a water column and a lamp post along the yard
    out.append(rect(40, 820, 240, 120, fill="#1a1418", stroke=INK, width=LINE))
    for k in range(12):
        out.append(circle(60 + k * 18, 820 - (k % 3) * 8, 14, fill="#121018", stroke=INK, width=2))
    out.append(rect(1900 - 60, 560, 30, 340, fill=STEEL_DK, stroke=INK, width=3))
    out.append(path("M 1855 580 L 1760 580 L 1760 620", stroke=INK, width=18))
    out.append(vignette(d, 0.45))
    return document(W, H, d, out)


# key, title, mood, painter (keys are environment keys of the registry)
ROOMS = [
    ("casino", "Casino Car", "Green baize and chandeliers; a roulette wheel, a card table and three arcade cabinets.", casino),
    ("diningcloset", "Dining Closet", "The pantry behind the dining car: tins, jars, a tea tray, a cake under a bare bulb.",
     dining_closet),
    ("library", "Library Car", "Shelves to the clerestory, a rolling ladder, green reading lamps; one shelf cracked down its edge.",
     library),
    ("saloon", "Saloon Car", "A mirrored bar, stools, a dartboard and rain running down the glass.", saloon),
    ("saferoom", "Strongroom", "The strongroom car: a round vault door, numbered deposit boxes, mail sacks under a caged bulb.",
     saferoom),
    ("final_push", "Carriage Roof", "On the roof at speed: the cars running ahead to the engine, smoke and sparks streaming back.",
     carriage_roof),
    ("playtestend", "Vellmoor Shed", "The end of the run: the engine cooling on the turntable outside Vellmoor shed at first light.",
     engine_shed),
    ("testcar", "Slip Coach", "The slip coach at the tail, never finished: dust sheets, bare battens, one storm lantern.",
     slip_coach),
]

# Alternate backgrounds with registry rows of their own: key, resource path, subject, painter.
BACKGROUNDS = [
    ("backgrounds/library", "PortableAssets/OriginalStageImages/BG_Library",
     "the library car with the cracked shelf swung open on a stair into the roof", lambda: library(passage_open=True)),
    ("backgrounds/saloon", "PortableAssets/StageImages/BG_Saloon2",
     "the saloon after closing: stools up on the bar, one lamp left burning", lambda: saloon(after_hours=True)),
]
