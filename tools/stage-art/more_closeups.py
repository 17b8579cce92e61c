"""Close-ups of the later clues (casino, library, saloon, dining closet, strongroom) and of the
inventory items that have no stage picture of their own, including the nine states of the
conductor's train map.

Same 960 x 720 brass-framed card as props.py. Every painter returns one SVG document.
"""
import math
import random

from props import CW, CH, LW, card, o, shadow
from svg import (BRASS, BRASS_DK, BRASS_LT, CREAM, CREAM_DK, EMBER, GREEN, GREEN_DK, INK, LAMP,
                 LAMP_HOT, NIGHT, PAPER, PAPER_DK, PLUSH, PLUSH_DK, PLUSH_LT, SOOT, STEEL, STEEL_DK,
                 STEEL_LT, TEAL, TEAL_DK, WOOD, WOOD_DK, WOOD_LT, Defs, circle, document, ellipse, glow,
                 group, line, path, poly, polyline, rect, text)

RED = "#7a2030"
PENCIL = "#c43a3a"
BLUEPRINT = "#1f4f8a"


def doc(d, body, ground=None):
    inner = "".join(body) if isinstance(body, (list, tuple)) else body
    return document(CW, CH, d, card(d, inner, ground=ground) if ground else card(d, inner))


def hand(s, x, y, size=30, col=INK, rotate=None, anchor="middle"):
    return text(x, y, s, size, fill=col, weight="normal", family="DejaVu Sans", rotate=rotate, anchor=anchor,
                extra={"font-style": "italic"})


# ------------------------------------------------------------------------ clues of the stage

def blowdart():
    d = Defs()
    return doc(d, [
        shadow(480, 560, 340, 30),
        group([
            rect(-300, -8, 520, 16, rx=8, fill=CREAM_DK, stroke=INK, width=4),
            line(-290, 0, 210, 0, stroke="#a89470", width=3),
            poly([(220, -8), (330, 0), (220, 8)], fill=STEEL_LT, stroke=INK, width=4),
            poly([(262, -5), (330, 0), (262, 5)], fill="#3a4a2a"),  # something dark on the tip
            *[path(f"M -300 0 C -340 {-50 - k * 8} -400 {-60 - k * 6} -430 {-40 - k * 10}", stroke=PENCIL, width=10 - k)
              for k in range(4)],
            *[path(f"M -300 0 C -340 {50 + k * 8} -400 {60 + k * 6} -430 {40 + k * 10}", stroke="#e05a4a", width=10 - k)
              for k in range(4)],
            rect(-310, -14, 30, 28, rx=4, fill=BRASS, stroke=INK, width=3),
        ], transform="translate(500 370) rotate(-14)"),
        hand("the tip is still tacky", 480, 640, 30, CREAM_DK),
    ])


def blueprint_sheet(d, reveal):
    out = [group([
        o(BLUEPRINT, "M 120 150 L 840 130 L 850 590 L 110 600 Z"),
        path("M 110 600 q 40 -30 80 -6 L 190 600 Z", fill="#173d6c", stroke=INK, width=3),
        *[line(140 + k * 60, 150, 140 + k * 60, 590, stroke="#ffffff", width=1, opacity=0.15) for k in range(12)],
        *[line(120, 170 + k * 60, 840, 170 + k * 60, stroke="#ffffff", width=1, opacity=0.15) for k in range(8)],
        # side elevation of the library car
        path("M 180 460 L 180 300 Q 480 220 780 300 L 780 460 Z", stroke="#e8f0ff", width=5),
        path("M 180 300 Q 480 250 780 300", stroke="#e8f0ff", width=3, extra={"stroke-dasharray": "14 8"}),
        *[rect(220 + k * 110, 340, 70, 60, stroke="#e8f0ff", width=3) for k in range(5)],
        *[circle(x, 480, 22, stroke="#e8f0ff", width=4) for x in (240, 300, 660, 720)],
        line(180, 520, 780, 520, stroke="#e8f0ff", width=2),
        text(480, 556, "LIBRARY CAR — ELEVATION", 26, fill="#e8f0ff", family="DejaVu Sans Mono", weight="normal"),
        text(760, 190, "No. 7", 28, fill="#e8f0ff", family="DejaVu Sans Mono", weight="normal"),
    ], transform="rotate(-2 480 370)")]
    if reveal:
        # the roof space the builders left: a room over the ceiling, reached by a stair behind a shelf
        out.append(rect(380, 262, 220, 40, fill="#e8f0ff", opacity=0.35))
        out.append(path("M 600 300 L 560 440 M 590 330 l -30 0 M 580 360 l -30 0 M 570 390 l -30 0 M 562 420 l -30 0",
                        stroke="#e8f0ff", width=4))
        out.append(ellipse(500, 300, 170, 70, stroke=PENCIL, width=8))
        out.append(path("M 640 270 C 660 250 680 246 700 246", stroke=PENCIL, width=6))
        out.append(hand("attic?!", 740, 236, 40, PENCIL, rotate=-8))
    return out


def blueprints():
    d = Defs()
    return doc(d, [shadow(480, 620, 360, 30)] + blueprint_sheet(d, False))


def blueprints_attic():
    d = Defs()
    return doc(d, [shadow(480, 620, 360, 30)] + blueprint_sheet(d, True))


def arcade_front(d, broken):
    col = "#7aff6a"
    out = [shadow(480, 650, 260, 24),
           o("#1b1530", "M 270 60 L 690 60 L 700 660 L 260 660 Z"),
           rect(290, 80, 380, 70, fill=col, stroke=INK, width=4),
           text(480, 130, "RAILWAY RUN", 40, fill=INK, family="DejaVu Sans"),
           rect(310, 180, 340, 260, rx=16, fill="#05070f", stroke=INK, width=6)]
    if broken:
        out.append(rect(310, 180, 340, 260, rx=16, fill="#101828"))
        cx, cy = 440, 290
        for k in range(11):
            a = math.radians(k * 33 + 8)
            r = 120 + (k % 3) * 50
            out.append(polyline([(cx, cy), (cx + r * 0.5 * math.cos(a) + 8, cy + r * 0.5 * math.sin(a)),
                                 (cx + r * math.cos(a), cy + r * math.sin(a))], stroke="#dfe8f0", width=3))
        for r in (30, 70):
            out.append(circle(cx, cy, r, stroke="#dfe8f0", width=2, opacity=0.7))
        out.append(path("M 620 470 q 30 20 10 60", stroke=INK, width=8))  # the dent in the panel
        for x, y in ((360, 700), (520, 690), (580, 705)):
            out.append(poly([(x, y - 10), (x + 14, y + 4), (x - 10, y + 8)], fill="#dfe8f0", stroke=INK, width=2))
    else:
        out.append(glow(d, 480, 310, 260, col, 0.35))
        out.append(rect(320, 190, 320, 240, rx=12, fill="#0b2a14"))
        out.append(polyline([(330, 380), (420, 360), (520, 380), (630, 340)], stroke=col, width=6))
        out.append(rect(430, 330, 60, 26, fill=col))
        out.append(rect(500, 334, 40, 22, fill=col, opacity=0.7))
        out.append(text(480, 250, "INSERT COIN", 28, fill=col, family="DejaVu Sans Mono"))
        out.append(text(480, 420, "HI 02170", 22, fill=col, family="DejaVu Sans Mono"))
    out += [poly([(270, 470), (690, 470), (720, 560), (240, 560)], fill="#2a2244", stroke=INK, width=4),
            line(360, 500, 360, 460, stroke=INK, width=10), circle(360, 456, 18, fill=PENCIL, stroke=INK, width=3),
            circle(560, 510, 18, fill=LAMP, stroke=INK, width=3), circle(620, 510, 18, fill="#3ac4ff", stroke=INK, width=3),
            rect(440, 590, 80, 40, rx=6, fill=BRASS, stroke=INK, width=3), line(470, 600, 490, 600, stroke=INK, width=4)]
    return out


def broken_arcade():
    d = Defs()
    return doc(d, arcade_front(d, True))


def fixed_arcade():
    d = Defs()
    return doc(d, arcade_front(d, False))


def gear(cx, cy, r, teeth, fill=BRASS, hole=0.35):
    pts = []
    for k in range(teeth * 2):
        a = math.pi * k / teeth
        rr = r if k % 2 == 0 else r * 0.82
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return poly(pts, fill=fill, stroke=INK, width=4) + circle(cx, cy, r * hole, fill="#1a1220", stroke=INK, width=3)


def broken_robot_arm():
    d = Defs()
    return doc(d, [
        shadow(480, 600, 360, 30),
        # upper arm with its shoulder gear
        gear(230, 330, 80, 12),
        o(BRASS, "M 260 290 L 470 330 L 460 400 L 250 370 Z"),
        *[circle(300 + k * 50, 340 + k * 6, 7, fill=BRASS_LT, stroke=INK, width=2) for k in range(3)],
        # the snapped elbow: torn plate, springs, a loose pin
        poly([(470, 330), (500, 350), (488, 372), (505, 392), (460, 400)], fill=BRASS_DK, stroke=INK, width=4),
        path("M 500 360 c 14 -10 28 10 14 20 c -14 10 -28 -10 -14 -20 c 14 -10 28 10 14 20", stroke=STEEL_LT, width=4),
        # the forearm and its jointed fingers lying apart
        group([o(BRASS, "M 0 0 L 220 -20 L 230 40 L 10 60 Z"),
               poly([(0, 0), (-26, 16), (-8, 34), (-30, 50), (10, 60)], fill=BRASS_DK, stroke=INK, width=4),
               *[o(BRASS_LT, f"M 230 {-10 + k * 16} l 60 {-20 + k * 12} l 6 12 l -62 {20 - k * 10} Z", width=3)
                 for k in range(4)],
               gear(120, 20, 26, 8, fill=BRASS_LT)], transform="translate(590 420) rotate(12)"),
        line(540, 520, 600, 540, stroke=STEEL_LT, width=8),
        hand("snapped, not worn out", 480, 650, 30, CREAM_DK),
    ])


def cake(cut):
    d = Defs()
    out = [shadow(480, 590, 320, 40), ellipse(480, 540, 320, 60, fill=STEEL_LT, stroke=INK, width=LW),
           ellipse(480, 530, 300, 50, fill="#f4f4f0", stroke=INK, width=3)]
    if cut:
        out += [path("M 200 520 L 200 330 Q 330 290 480 300 L 480 520 Z", fill="#f3d9e6", stroke=INK, width=LW),
                path("M 760 520 L 760 330 Q 700 300 620 296 L 620 520 Z", fill="#f3d9e6", stroke=INK, width=LW),
                # the gap: sponge and jam layers, and something brass in the crumb
                poly([(480, 300), (620, 296), (620, 520), (480, 520)], fill="#e8c98a", stroke=INK, width=4),
                rect(480, 380, 140, 14, fill="#b3243a"), rect(480, 450, 140, 14, fill="#b3243a"),
                rect(520, 400, 60, 40, rx=6, fill=BRASS, stroke=INK, width=3),
                line(530, 410, 570, 410, stroke=BRASS_LT, width=3),
                path("M 620 520 l 120 20 l 20 -10", stroke=STEEL_LT, width=10),  # the knife, put back wrong
                ]
    else:
        out += [path("M 200 520 L 200 330 Q 480 270 760 330 L 760 520 Q 480 570 200 520 Z", fill="#f3d9e6", stroke=INK,
                     width=LW)]
    out += [path("M 200 330 Q 480 370 760 330", stroke=INK, width=3),
            path("M 210 360 q 30 24 60 0 q 30 24 60 0 q 30 24 60 0 q 30 24 60 0 q 30 24 60 0 q 30 24 60 0 "
                 "q 30 24 60 0 q 30 24 60 0 q 30 24 60 0", stroke="#d45a8a", width=6)]
    if not cut:
        out.append(text(480, 460, "LAST RUN", 54, fill="#d45a8a", extra={"font-style": "italic"}))
        out.append(text(480, 510, "G.H.  ·  40 YEARS", 28, fill="#b3245a", weight="normal"))
    for k in range(5):
        x = 330 + k * 75
        if cut and k == 2:
            continue
        out.append(rect(x - 6, 240, 12, 70, fill=CREAM, stroke=INK, width=2))
        if not cut:
            out.append(glow(d, x, 226, 40, LAMP, 0.6))
            out.append(ellipse(x, 226, 8, 14, fill=LAMP_HOT))
        else:
            out.append(path(f"M {x} 236 c -6 -20 10 -30 0 -50", stroke="#9aa0b0", width=3))
    return document(CW, CH, d, card(d, "".join(out)))


def cake_whole():
    return cake(False)


def cake_cut():
    return cake(True)


def cracked_shelf():
    d = Defs()
    rnd = random.Random(7)
    out = [rect(80, 80, 800, 560, fill=WOOD_DK)]
    x = 90
    while x < 600:
        w = rnd.uniform(40, 70)
        out.append(rect(x, 140 + rnd.uniform(0, 40), w, 420, fill=rnd.choice(["#7c2836", "#35573f", "#2f3d6b", "#8a6a34"]),
                        stroke=INK, width=3))
        x += w + 3
    out += [rect(620, 80, 60, 560, fill=WOOD, stroke=INK, width=LW),  # the upright
            polyline([(650, 90), (640, 230), (660, 330), (642, 470), (656, 630)], stroke="#0a0604", width=7),
            polyline([(650, 92), (640, 232), (660, 332), (642, 472), (656, 632)], stroke="#e0b070", width=2, opacity=0.6),
            rect(680, 80, 200, 560, fill="#0a0808"),
            # a brass hinge glinting in the gap behind
            rect(690, 250, 26, 90, rx=4, fill=BRASS, stroke=INK, width=3),
            circle(703, 270, 5, fill=INK), circle(703, 320, 5, fill=INK),
            rect(80, 560, 800, 30, fill=WOOD_LT, stroke=INK, width=4),
            path("M 600 588 q 40 20 90 4", stroke="#e0d8c0", width=4),  # scrape marks on the floor
            path("M 610 600 q 40 20 90 4", stroke="#e0d8c0", width=3)]
    return doc(d, out)


def crumpled(d, lines_, stamp=None, ticket=False):
    rnd = random.Random(len("".join(lines_)))
    pts = []
    for k in range(24):
        a = math.radians(k * 15)
        rx, ry = (300, 200) if not ticket else (330, 170)
        r = 1 + rnd.uniform(-0.12, 0.08)
        pts.append((480 + rx * r * math.cos(a) * (1.05 if abs(math.cos(a)) > 0.7 else 1), 360 + ry * r * math.sin(a)))
    out = [shadow(480, 580, 320, 30), poly(pts, fill=PAPER if not ticket else "#e9d7a6", stroke=INK, width=LW)]
    for k in range(9):
        a, b = rnd.randrange(24), rnd.randrange(24)
        out.append(line(pts[a][0], pts[a][1], pts[b][0], pts[b][1], stroke=PAPER_DK, width=3, opacity=0.8))
    if ticket:
        out.append(rect(230, 230, 500, 50, fill=RED, opacity=0.85, extra={"transform": "rotate(4 480 255)"}))
        out.append(text(480, 268, "TELEGRAPH RECEIPT", 32, fill=CREAM, rotate=4))
    for i, s in enumerate(lines_):
        out.append(hand(s, 480, (330 if ticket else 290) + i * 56, 34 if not ticket else 36, INK, rotate=-3 + i * 2))
    if stamp:
        out.append(circle(660, 470, 56, stroke=RED, width=5, opacity=0.8))
        out.append(text(660, 480, stamp, 24, fill=RED, opacity=0.8, rotate=-16))
    return out


def crumpled_paper():
    d = Defs()
    return doc(d, crumpled(d, ["…or the letters go", "to the papers. Two o'clock,", "the lounge. — E.S."]))


def crumpled_ticket():
    """The telegraph office's receipt for cabin nine's second booking, crumpled and thrown away."""
    d = Defs()
    return doc(d, crumpled(d, ["HOLD CABIN NINE", "paid in cash, 14s 6d", "no name given"], stamp="PAID",
                           ticket=True))


def torn_page():
    d = Defs()
    poem = ["The lamps go down the carriage one by one,", "and what the dark keeps, it keeps", "until the line runs out",
            "at the grey end of the sun."]
    out = [shadow(480, 620, 300, 30),
           o(PAPER, "M 220 110 L 740 100 L 750 600 L 700 610 L 690 580 L 660 612 L 620 590 L 590 615 L 560 596 "
             "L 520 618 L 480 592 L 440 616 L 400 594 L 360 614 L 320 596 L 230 610 Z"),
           text(480, 170, "XXIV.  NIGHT MAIL", 30, fill=INK)]
    for i, s in enumerate(poem):
        out.append(text(480, 250 + i * 56, s, 20, fill=INK, weight="normal", family="DejaVu Serif",
                        extra={"font-style": "italic"}))
    out += [path("M 270 420 L 700 420", stroke=PENCIL, width=4), text(480, 540, "p. 217", 22, fill=INK, weight="normal"),
            hand("the tunnel!", 640, 500, 30, PENCIL, rotate=-6)]
    return doc(d, out)


def matchbook():
    d = Defs()
    out = [shadow(480, 600, 280, 30),
           group([o(PLUSH_DK, "M -220 -150 L 220 -150 L 220 150 L -220 150 Z"),
                  rect(-220, 90, 440, 60, fill=BRASS, stroke=INK, width=4),
                  text(0, -60, "THE SALOON", 50, fill=BRASS_LT),
                  text(0, 0, "night sleeper · bar car", 24, fill=CREAM, weight="normal"),
                  line(-220, 60, 220, 60, stroke=INK, width=4),
                  text(0, 134, "CLOSE COVER BEFORE STRIKING", 18, fill=INK, family="DejaVu Sans")],
                 transform="translate(480 330) rotate(-6)"),
           # opened at the bottom: two matches torn out of ten
           *[rect(300 + k * 38, 560 - (0 if k in (3, 7) else 60), 20, 60 if k in (3, 7) else 120, fill=CREAM_DK, stroke=INK,
                  width=2) for k in range(10)],
           *[circle(310 + k * 38, 504, 11, fill=PENCIL, stroke=INK, width=2) for k in range(10) if k not in (3, 7)],
           hand("two torn out", 480, 650, 30, CREAM_DK)]
    return doc(d, out)


def medicine_bottle():
    d = Defs()
    glass = d.linear([(0, "#5a2a08"), (0.5, "#8a4a18"), (1, "#4a2006")], x1=0, y1=0, x2=1, y2=0)
    return doc(d, [
        shadow(480, 620, 200, 30),
        path("M 380 600 L 380 300 Q 380 250 430 240 L 430 180 L 530 180 L 530 240 Q 580 250 580 300 L 580 600 Z",
             fill=glass, stroke=INK, width=LW),
        rect(388, 430, 184, 164, fill="#3a1804", opacity=0.8),  # the level of what is left
        o(PAPER, "M 395 320 L 565 320 L 565 420 L 395 420 Z", width=4),
        text(480, 350, "DR I. FENN", 22, fill=INK, family="DejaVu Sans"),
        text(480, 380, "SLEEPING DRAUGHT", 14, fill=RED, family="DejaVu Sans"),
        text(480, 408, "ten drops, no more", 16, fill=INK, weight="normal"),
        ellipse(620, 560, 40, 26, fill=WOOD_LT, stroke=INK, width=4),  # the cork, out
        path("M 420 260 L 420 560", stroke="#ffffff", width=8, opacity=0.2),
        hand("half gone since supper", 480, 670, 28, CREAM_DK),
    ])


def lipstick_glass():
    d = Defs()
    return doc(d, [
        shadow(480, 630, 160, 24),
        path("M 330 160 Q 330 420 470 440 L 470 590 L 380 610 L 580 610 L 490 590 L 490 440 Q 630 420 630 160 Z",
             fill="#dfeff8", stroke=INK, width=LW, opacity=0.9),
        path("M 340 290 Q 350 420 480 430 Q 610 420 620 290 Z", fill="#5a0f1c", opacity=0.85),
        ellipse(480, 290, 140, 16, fill="#7a1a28", stroke=INK, width=2),
        # the mark on the rim, the singer's shade
        path("M 560 168 q 20 -14 40 0 q -20 18 -40 0 Z", fill="#c8205a", stroke=INK, width=2),
        path("M 360 190 L 370 380", stroke="#ffffff", width=10, opacity=0.35),
        hand("“Velvet Plum”", 760, 300, 30, CREAM_DK, rotate=-6),
    ])


def gear_in_loupe():
    d = Defs()
    return doc(d, [
        shadow(480, 620, 260, 30),
        circle(480, 350, 250, fill="#1a1220", stroke=INK, width=LW + 12),
        circle(480, 350, 250, stroke="#2a2a2a", width=20),
        circle(480, 350, 228, fill=d.radial([(0, "#f5ecd0"), (1, "#b8a67a")])),
        gear(420, 330, 110, 18),
        gear(580, 420, 60, 12, fill=BRASS_LT),
        # the hairspring
        path("M 560 230 " + " ".join(f"A {10 + k * 6} {10 + k * 6} 0 0 1 {560 + (10 + k * 6) * (1 if k % 2 else -1)} 230"
                                     for k in range(8)), stroke=STEEL_DK, width=3),
        ellipse(380, 230, 70, 26, fill="#ffffff", opacity=0.3, extra={"transform": "rotate(-30 380 230)"}),
        hand("too big for a pocket watch", 480, 660, 28, CREAM_DK),
    ])


def bootprint():
    d = Defs()
    rnd = random.Random(12)
    out = [rect(60, 60, 840, 600, fill=PLUSH),
           *[path(f"M 60 {90 + k * 60} q 420 20 840 0", stroke=PLUSH_DK, width=8, opacity=0.6) for k in range(10)]]
    for side, dx, dy, rot in ((0, 330, 380, -8), (1, 640, 250, -4)):
        g = [path("M -70 -170 Q 0 -220 70 -170 L 80 20 Q 0 40 -80 20 Z", fill=SOOT, opacity=0.85),
             path("M -60 80 Q 0 60 60 80 L 56 170 Q 0 200 -56 170 Z", fill=SOOT, opacity=0.85)]
        for k in range(6):
            g.append(line(-60, -150 + k * 30, 60, -150 + k * 30, stroke=PLUSH, width=6, opacity=0.6))
        g += [circle(rnd.uniform(-60, 60), rnd.uniform(-170, 170), rnd.uniform(3, 7), fill="#111111") for _ in range(20)]
        out.append(group(g, transform=f"translate({dx} {dy}) rotate({rot})"))
    out += [line(760, 560, 880, 560, stroke=CREAM, width=4), hand("coal dust", 820, 600, 28, CREAM)]
    return doc(d, out)


def library_pamphlet():
    d = Defs()
    out = [shadow(480, 630, 340, 30),
           o("#e6dcc0", "M 150 110 L 480 130 L 480 620 L 150 600 Z"),
           o(PAPER, "M 480 130 L 810 110 L 810 600 L 480 620 Z"),
           rect(180, 150, 270, 120, fill=GREEN_DK, stroke=INK, width=3),
           text(315, 200, "THE LIBRARY", 30, fill=BRASS_LT),
           text(315, 240, "CAR", 30, fill=BRASS_LT),
           text(315, 310, "a guide for", 22, fill=INK, weight="normal"),
           text(315, 340, "passengers", 22, fill=INK, weight="normal")]
    for i, s in enumerate(("Silence after midnight.", "Books return to their shelf.", "The ladder is not a toy.",
                           "Shelf IV is closed.")):
        out.append(text(315, 410 + i * 44, s, 19, fill=INK if i < 3 else RED, weight="normal"))
    # the plan on the right page
    out += [rect(520, 170, 250, 400, stroke=INK, width=4)]
    for k, lab in enumerate(("I", "II", "III", "IV")):
        y = 200 + k * 90
        out.append(rect(530, y, 40, 70, fill=WOOD_LT, stroke=INK, width=2))
        out.append(text(590, y + 44, lab, 22, fill=INK, anchor="start"))
    out += [circle(700, 300, 36, fill=CREAM_DK, stroke=INK, width=3), text(700, 308, "desk", 18, fill=INK, weight="normal"),
            circle(550, 505, 46, stroke=PENCIL, width=5), hand("why closed?", 680, 520, 24, PENCIL)]
    return doc(d, out)


def poker_chip():
    d = Defs()
    out = [shadow(480, 600, 230, 34), circle(480, 360, 220, fill=PLUSH, stroke=INK, width=LW + 2)]
    for k in range(8):
        a = math.radians(k * 45)
        out.append(path(f"M {480 + 220 * math.cos(a - 0.14)} {360 + 220 * math.sin(a - 0.14)} "
                        f"A 220 220 0 0 1 {480 + 220 * math.cos(a + 0.14)} {360 + 220 * math.sin(a + 0.14)} "
                        f"L {480 + 170 * math.cos(a + 0.14)} {360 + 170 * math.sin(a + 0.14)} "
                        f"A 170 170 0 0 0 {480 + 170 * math.cos(a - 0.14)} {360 + 170 * math.sin(a - 0.14)} Z",
                        fill=CREAM, stroke=INK, width=3))
    out += [circle(480, 360, 150, fill=PLUSH_LT, stroke=INK, width=4),
            circle(480, 360, 130, stroke=BRASS, width=4, extra={"stroke-dasharray": "8 6"}),
            text(480, 320, "THE GILDED CAR", 22, fill=BRASS_LT),
            text(480, 400, "100", 80, fill=CREAM),
            # the 9 scratched into the face
            path("M 560 420 c -40 -30 -10 -70 20 -50 c 20 20 0 80 -30 110", stroke="#ffffff", width=5, opacity=0.9),
            hand("someone scratched a 9", 480, 660, 28, CREAM_DK)]
    return doc(d, out)


def strongroom_key():
    d = Defs()
    return doc(d, [
        shadow(480, 600, 330, 30),
        circle(260, 340, 120, fill=STEEL, stroke=INK, width=LW + 2),
        circle(260, 340, 56, fill="#1a1220", stroke=INK, width=LW),
        *[circle(260 + 90 * math.cos(math.radians(a)), 340 + 90 * math.sin(math.radians(a)), 8, fill=STEEL_LT, stroke=INK,
                 width=2) for a in range(0, 360, 45)],
        o(STEEL, "M 370 310 L 800 310 L 800 370 L 370 370 Z"),
        o(STEEL, "M 680 370 L 680 470 L 720 470 L 720 430 L 760 430 L 760 490 L 800 490 L 800 370 Z"),
        path("M 390 326 L 780 326", stroke=STEEL_LT, width=6),
        # its enamel plate
        path("M 300 440 Q 340 500 400 510", stroke=INK, width=4),
        o(RED, "M 380 490 L 620 470 L 630 560 L 390 580 Z", width=4),
        text(505, 540, "STRONGROOM", 30, fill=CREAM, rotate=-5),
    ])


def hollow_cane():
    d = Defs()
    return doc(d, [
        shadow(480, 600, 380, 30),
        group([rect(-320, -16, 560, 32, rx=14, fill=WOOD_DK, stroke=INK, width=LW),
               line(-300, -6, 220, -6, stroke=WOOD_LT, width=4),
               path("M -320 -16 C -380 -20 -420 -70 -400 -110 C -380 -150 -320 -130 -330 -90", stroke=INK, width=34),
               path("M -320 -16 C -380 -20 -420 -70 -400 -110 C -380 -150 -320 -130 -330 -90", stroke="#d8dce4", width=22),
               rect(240, -18, 30, 36, fill="#d8dce4", stroke=INK, width=4),
               # the ferrule unscrewed: the shaft is a tube
               ellipse(270, 0, 8, 16, fill="#0a0608", stroke=INK, width=3)], transform="translate(460 340) rotate(-8)"),
        group([rect(0, -18, 80, 36, rx=6, fill="#d8dce4", stroke=INK, width=4),
               *[line(16 + k * 14, -18, 10 + k * 14, 18, stroke=STEEL_DK, width=3) for k in range(4)]],
              transform="translate(770 330) rotate(20)"),
        hand("hollow, end to end", 480, 640, 30, CREAM_DK),
    ])


def used_cups():
    """The lounge's card table: three coffee cups and a hand of cards dealt and left."""
    d = Defs()
    out = [rect(60, 60, 840, 600, fill="#1f5a3a"),
           rect(60, 60, 840, 600, fill=d.radial([(0, "#ffffff", 0.08), (1, "#000000", 0.35)]))]
    for cx, cy, lip in ((260, 250, False), (700, 230, True), (480, 480, False)):
        out += [ellipse(cx, cy + 40, 110, 34, fill="#fbf7ee", stroke=INK, width=4),
                path(f"M {cx - 70} {cy - 50} Q {cx - 70} {cy + 40} {cx} {cy + 40} Q {cx + 70} {cy + 40} {cx + 70} {cy - 50} Z",
                     fill="#fbf7ee", stroke=INK, width=LW),
                path(f"M {cx + 68} {cy - 30} c 44 -6 44 50 0 50", stroke=INK, width=LW),
                ellipse(cx, cy - 50, 70, 16, fill="#3a2010", stroke=INK, width=4),
                path(f"M {cx - 56} {cy - 20} q 56 16 112 0", stroke=BRASS, width=5)]
        if lip:
            out.append(path(f"M {cx - 40} {cy - 64} q 14 -8 28 0 q -14 10 -28 0 Z", fill="#8a2a5a", stroke=INK, width=2))
    # the dealt hand, three face down and two turned over
    for k in range(5):
        x, a = 170 + k * 70, -20 + k * 10
        face = k in (1, 3)
        out.append(group([rect(-40, -60, 80, 120, rx=8, fill="#fbf7ee" if face else "#7a2030", stroke=INK, width=3),
                          (text(0, 14, ("9", "2")[k // 2] + ("♣" if k == 1 else "♦"), 34,
                                fill="#b3332f" if k == 3 else INK) if face else
                           rect(-30, -50, 60, 100, rx=6, stroke=CREAM, width=2))],
                         transform=f"translate({x + 420} {560}) rotate({a})"))
    out.append(hand("three cups, one hand dealt", 300, 620, 28, CREAM))
    return doc(d, out)


def vent():
    d = Defs()
    out = [rect(60, 60, 840, 600, fill="#cdb48a"),
           rect(200, 140, 560, 420, fill="#0a0a10", stroke=INK, width=LW),
           # the grille, hanging by one screw
           group([rect(0, 0, 560, 420, rx=10, fill=STEEL, stroke=INK, width=LW),
                  *[rect(30, 30 + k * 48, 500, 24, rx=8, fill=STEEL_DK, stroke=INK, width=3) for k in range(8)],
                  circle(20, 20, 10, fill=BRASS, stroke=INK, width=3)], transform="translate(200 140) rotate(10 20 20)"),
           *[circle(x, y, 8, fill="#0a0a10", stroke=BRASS_DK, width=3) for x, y in ((740, 160), (220, 540), (740, 540))],
           circle(820, 600, 12, fill=BRASS, stroke=INK, width=3), line(812, 600, 828, 600, stroke=INK, width=3),
           path("M 730 150 l 30 -20 M 760 170 l 26 -10 M 750 548 l 30 14", stroke="#f0e8d0", width=3),
           hand("screws out; one on the floor", 480, 116, 28, INK)]
    return doc(d, out, ground=("#cdb48a", "#8a7a5a"))


# ------------------------------------------------------------------------ inventory items

def folding_camera():
    d = Defs()
    return doc(d, [
        shadow(480, 600, 300, 30),
        rect(220, 220, 300, 260, rx=16, fill=SOOT, stroke=INK, width=LW),
        *[rect(520 + k * 26, 250 + k * 8, 26, 200 - k * 16, fill="#2a2030" if k % 2 else "#3a3040", stroke=INK, width=3)
          for k in range(5)],
        circle(700, 350, 70, fill=STEEL_DK, stroke=INK, width=LW),
        circle(700, 350, 44, fill=d.radial([(0, "#6a8ab0"), (1, "#0a1020")]), stroke=INK, width=4),
        ellipse(684, 334, 14, 8, fill="#ffffff", opacity=0.5),
        rect(260, 180, 120, 40, rx=6, fill=STEEL, stroke=INK, width=4),
        rect(420, 190, 60, 30, rx=4, fill=STEEL_LT, stroke=INK, width=3),
        # the frame counter
        circle(300, 300, 30, fill=CREAM, stroke=INK, width=4), text(300, 311, "3", 30, fill=RED),
        path("M 240 430 L 500 430", stroke=BRASS, width=6),
        hand("three frames taken tonight", 480, 650, 28, CREAM_DK),
    ])


def hidden_passage():
    d = Defs()
    out = [rect(60, 60, 840, 600, fill="#07060a"),
           glow(d, 480, 120, 360, "#ece6c8", 0.3)]
    for k in range(8):
        y = 620 - k * 64
        out.append(rect(320 + k * 20, y, 320 - k * 40, 22, fill=WOOD_DK, stroke=INK, width=3, opacity=1 - k * 0.09))
        out.append(rect(320 + k * 20, y + 22, 320 - k * 40, 42, fill="#120c0a", opacity=1 - k * 0.09))
    out += [rect(60, 60, 180, 600, fill=WOOD_DK, stroke=INK, width=LW),
            rect(720, 60, 180, 600, fill=WOOD_DK, stroke=INK, width=LW),
            *[rect(80 + k * 26, 120 + (k % 3) * 10, 22, 150, fill=["#7c2836", "#35573f", "#2f3d6b"][k % 3], stroke=INK, width=2)
              for k in range(6)],
            *[rect(740 + k * 26, 380 + (k % 2) * 12, 22, 150, fill=["#8a6a34", "#4a3a5a", "#2e6868"][k % 3], stroke=INK,
                   width=2) for k in range(6)],
            rect(400, 96, 160, 60, fill="#2a2d3a", stroke=INK, width=3),  # the hatch to the roof space
            path("M 420 300 q 20 -8 40 0 M 500 420 q 20 -8 40 0", stroke=CREAM_DK, width=3, opacity=0.6),
            hand("up, into the roof", 480, 206, 28, CREAM_DK)]
    return doc(d, out)


def library_map():
    d = Defs()
    out = [shadow(480, 620, 340, 30), o(PAPER, "M 140 120 L 820 100 L 830 600 L 130 610 Z"),
           text(480, 170, "Library car — as I found it", 30, fill=INK, weight="normal", extra={"font-style": "italic"}),
           rect(190, 210, 580, 340, stroke=INK, width=5)]
    for k, lab in enumerate(("I", "II", "III", "IV")):
        x = 200 + k * 150
        out.append(rect(x, 220, 110, 50, fill=WOOD_LT, stroke=INK, width=3))
        out.append(text(x + 55, 256, lab, 28, fill=INK))
    out += [rect(400, 360, 160, 80, stroke=INK, width=3), text(480, 410, "desk", 24, fill=INK, weight="normal"),
            line(250, 300, 300, 540, stroke=INK, width=4), line(290, 300, 340, 540, stroke=INK, width=4),
            text(320, 580, "ladder", 20, fill=INK, weight="normal"),
            path("M 620 320 l 40 -40 m 0 40 l -40 -40", stroke=PENCIL, width=8),
            path("M 700 300 C 760 360 740 430 700 470", stroke=PENCIL, width=4),
            hand("draught here", 700, 510, 26, PENCIL)]
    return doc(d, out)


def dining_menu():
    d = Defs()
    out = [shadow(480, 630, 260, 30), o(CREAM, "M 250 80 L 710 80 L 710 640 L 250 640 Z"),
           rect(270, 100, 420, 520, stroke=BRASS_DK, width=3),
           text(480, 160, "SUPPER", 44, fill=RED, extra={"letter-spacing": "8"}),
           text(480, 196, "served until midnight", 20, fill=INK, weight="normal", extra={"font-style": "italic"})]
    for i, s in enumerate(("Consommé of the moors", "Trout, brown butter", "Roast fowl, bread sauce", "Cheese and port",
                           "Iced cake (by arrangement)")):
        out.append(text(480, 270 + i * 62, s, 24, fill=INK, weight="normal"))
    out += [line(310, 510, 650, 514, stroke=PENCIL, width=5),
            hand("not for passengers — O.", 480, 580, 24, PENCIL)]
    return doc(d, out)


# The train as the conductor's map draws it, front to back: (label, room or None).
MAP_CARS = [("ENGINE", None), ("CONDUCTOR", "conductorcar"), ("STRONGROOM", None), ("LOUNGE", "lounge"),
            ("CASINO", "casino"), ("LIBRARY", "library"), ("SALOON", "saloon"), ("DINING", "diningcar"),
            ("SLEEPERS", None)]
# The map's states in the order the story hands them out: which car was just added or changed.
MAP_STATES = [
    ("inventoryitems/trainmap1", "Train Map 1", None, "The conductor's sketch of the train: sleepers and dining car filled in, "
     "the rest only outlines."),
    ("inventoryitems/trainmap2diningcloset", "Train Map 2 Dining Closet", "diningcloset",
     "The map again, the closet behind the dining car's pantry door now pencilled in."),
    ("inventoryitems/trainmap3messydiningcar", "Train Map 3 Messy Dining Car", "messydiningcar",
     "The map with the dining car hatched over: the struggle happened here."),
    ("inventoryitems/trainmap4saloon", "Train Map 4 Saloon", "saloon", "The map with the saloon car drawn in."),
    ("inventoryitems/trainmap5library", "Train Map 5 Library", "library", "The map with the library car drawn in."),
    ("inventoryitems/trainmap6casino", "Train Map 6 Casino", "casino", "The map with the casino car drawn in."),
    ("inventoryitems/trainmap7lounge", "Train Map 7 Lounge", "lounge", "The map with the lounge car and its dome drawn in."),
    ("inventoryitems/trainmap8conductorcar", "Train Map 8 Conductor Car", "conductorcar",
     "The map with the conductor's car drawn in; every car known but the strongroom."),
    ("inventoryitems/trainmap9lockdowndiningcar", "Train Map 9 Lockdown Dining Car", "lockdowndiningcar",
     "The last map: the doors marked shut in red, the dining car sealed."),
]


def train_map(state):
    """The folded map with every car the player has reached drawn in; the newest one circled."""
    d = Defs()
    order = [None, "diningcloset", "messydiningcar", "saloon", "library", "casino", "lounge", "conductorcar",
             "lockdowndiningcar"]
    known = {"ENGINE", "SLEEPERS", "DINING"}
    reached = order[:state + 1]
    for r in reached:
        for lab, room in MAP_CARS:
            if room is not None and room == r:
                known.add(lab)
    out = [shadow(480, 620, 380, 30), o(PAPER, "M 80 150 L 880 130 L 890 580 L 70 600 Z"),
           line(480, 140, 480, 590, stroke=PAPER_DK, width=4), line(75, 370, 885, 360, stroke=PAPER_DK, width=3),
           text(480, 200, "THE NIGHT SLEEPER  —  front ←", 26, fill=INK, weight="normal"),
           text(820, 560, f"{state + 1}", 36, fill=RED)]
    x = 110
    new_x = None
    for i, (lab, room) in enumerate(MAP_CARS):
        w = 78
        filled = lab in known
        col = PAPER_DK if filled else None
        if lab == "DINING" and "messydiningcar" in reached:
            col = "#e0a0a0"
        out.append(rect(x, 300, w, 90, fill=col, stroke=INK, width=4 if filled else 2,
                        extra=None if filled else {"stroke-dasharray": "8 6"}))
        if filled:
            out.append(text(x + w / 2, 350, lab, 11, fill=INK, family="DejaVu Sans"))
            out.append(circle(x + 16, 396, 8, stroke=INK, width=3))
            out.append(circle(x + w - 16, 396, 8, stroke=INK, width=3))
        else:
            out.append(text(x + w / 2, 352, "?", 30, fill=PAPER_DK))
        if lab == "DINING" and "diningcloset" in reached:
            out.append(rect(x + 52, 310, 22, 30, fill="#ffffff", stroke=INK, width=2))
            out.append(text(x + 63, 332, "c", 16, fill=INK))
        if lab == "DINING" and "messydiningcar" in reached:
            for k in range(4):
                out.append(line(x + k * 20, 390, x + 20 + k * 20, 300, stroke=RED, width=3))
        latest = reached[-1]
        if room is not None and room == latest or (latest in ("diningcloset", "messydiningcar") and lab == "DINING"):
            new_x = x + w / 2
        x += w + 8
    if state == 8:
        for k in range(len(MAP_CARS) - 1):
            gx = 110 + 78 + 4 + k * 86
            out.append(line(gx - 6, 290, gx + 6, 400, stroke=RED, width=6))
            out.append(line(gx + 6, 290, gx - 6, 400, stroke=RED, width=6))
        out.append(hand("LOCKED DOWN", 480, 480, 44, RED, rotate=-4))
    elif state == 0:
        out.append(hand("you are here → sleepers", 560, 480, 30, INK))
    if new_x is not None and state != 8:
        out.append(ellipse(new_x, 345, 62, 70, stroke=PENCIL, width=6))
        out.append(path(f"M {new_x} 415 C {new_x + 20} 470 {new_x + 80} 490 {new_x + 120} 490", stroke=PENCIL, width=4))
        out.append(hand("new", new_x + 150, 500, 30, PENCIL))
    return document(CW, CH, d, card(d, "".join(out), ground=("#3a3040", "#141018")))


# registry key, resource name, subject, painter
CLOSEUPS = [
    ("stageimages/blowdart", "Blowdart", "a feathered blowdart, its tip still tacky with something dark", blowdart),
    ("stageimages/blueprints", "Blueprints", "the builder's blueprint of the library car's elevation", blueprints),
    ("stageimages/blueprintsatticreveal", "Blueprintsatticreveal",
     "the same blueprint, the sealed roof space over the ceiling ringed in red pencil", blueprints_attic),
    ("stageimages/brokenarcade", "Brokenarcade", "the casino car's Railway Run cabinet, screen smashed, panel dented",
     broken_arcade),
    ("stageimages/fixedarcade", "Fixedarcade", "the Railway Run cabinet mended and lit: INSERT COIN, high score 02170",
     fixed_arcade),
    ("stageimages/brokenrobotarm", "Brokenrobotarm", "the brass arm of the casino's automaton dealer, snapped at the elbow",
     broken_robot_arm),
    ("stageimages/cake1", "Cake1", "the iced cake for the engine driver's last run, candles lit", cake_whole),
    ("stageimages/cake2", "Cake2", "the cake cut: a slice gone, a candle out, something brass in the crumb", cake_cut),
    ("stageimages/crackedshelf", "Crackedshelf", "the library's fourth shelf, cracked down its upright, a hinge behind",
     cracked_shelf),
    ("stageimages/crumpledpaper", "Crumpledpaper", "a crumpled note smoothed out: the letters, two o'clock, the lounge, signed E.S.",
     crumpled_paper),
    ("stageimages/crumpledticket", "Crumpledticket", "a crumpled telegraph receipt: cabin nine booked, paid in cash",
     crumpled_ticket),
    ("stageimages/evidence7", "Evidence7", "a page torn from the library's poetry book, a line underlined", torn_page),
    ("stageimages/evidence8", "Evidence8", "a saloon matchbook with two matches torn out", matchbook),
    ("stageimages/evidence9", "Evidence9", "Dr Fenn's bottle of sleeping draught, half gone since supper",
     medicine_bottle),
    ("stageimages/evidence10", "Evidence10", "a wine glass with a plum lipstick mark on the rim", lipstick_glass),
    ("stageimages/evidence11", "Evidence11", "a clock gear and hairspring under a watchmaker's loupe", gear_in_loupe),
    ("stageimages/evidence12", "Evidence12", "coal-dust bootprints on the corridor carpet", bootprint),
    ("stageimages/librarypamphlet", "Librarypamphlet", "the library car's guide for passengers: Shelf IV is closed",
     library_pamphlet),
    ("stageimages/pokerchip", "Pokerchip", "a hundred chip of the casino car with a 9 scratched into it", poker_chip),
    ("stageimages/saferoomkey", "Saferoomkey", "the heavy steel key of the strongroom on its red enamel plate",
     strongroom_key),
    ("stageimages/stick", "Stick", "a silver-topped walking cane, the ferrule unscrewed: hollow end to end", hollow_cane),
    ("stageimages/usedcups", "Usedcups", "three coffee cups and a dealt hand of cards on the lounge table", used_cups),
    ("stageimages/vent", "Vent", "cabin nine's ceiling vent hanging by one screw", vent),
]

# Inventory items whose close-up is one of the stage pictures above (item key -> stage key).
ITEMS_FROM_STAGE = {
    "inventoryitems/blowdart": ("Blowdart", "stageimages/blowdart",
                                "A dart no longer than a pencil, red thread for feathers. Its tip is tacky."),
    "inventoryitems/blueprints": ("Blueprints", "stageimages/blueprints",
                                  "The builder's drawings of the library car, borrowed from the conductor's office."),
    "inventoryitems/brokenrobotarm": ("Broken Robot Arm", "stageimages/brokenrobotarm",
                                      "The automaton dealer's brass arm. It was snapped, not worn out."),
    "inventoryitems/crackonshelf": ("Crack on Shelf", "stageimages/crackedshelf",
                                    "A sketch of the crack down shelf IV, and the hinge glinting behind it."),
    "inventoryitems/crumpledpaper": ("Crumpled Paper", "stageimages/crumpledpaper",
                                     "Fished from the saloon's ash bin: '...or the letters go to the papers. Two o'clock, the lounge. E.S.'"),
    "inventoryitems/smashedarcade": ("Smashed Arcade", "stageimages/brokenarcade",
                                     "A shard of the Railway Run cabinet's screen, kept as a reminder."),
    "inventoryitems/stick": ("Stick", "stageimages/stick",
                             "A silver-topped walking cane. Unscrew the ferrule and it is a tube from end to end."),
    "inventoryitems/usedcups": ("Used Cups", "stageimages/usedcups",
                                "Three coffee cups from the lounge's card table, and the hand nobody finished."),
}

# Inventory items drawn only for the inventory: item key, name, description, painter.
ITEMS_OWN = [
    ("inventoryitems/camera", "Camera", "A folding camera from the lost-property shelf. Three frames already taken tonight.",
     folding_camera),
    ("inventoryitems/hiddenpassage", "Hidden Passage",
     "Behind shelf IV, a narrow stair climbs into the roof space over the library car.", hidden_passage),
    ("inventoryitems/librarymap", "Library Map", "Your own plan of the library car. A draught comes from shelf IV.",
     library_map),
    ("inventoryitems/menu", "Menu", "The dining car's supper menu. The iced cake is crossed out: not for passengers.",
     dining_menu),
] + [(key, name, desc, (lambda i=i: train_map(i))) for i, (key, name, _room, desc) in enumerate(MAP_STATES)]
