"""The later comic panels (the rest of the night in flashback, the reconstruction, the chase, the
runaway's end, the endings), the whiteboard's later drawings, the library's builder's folio of the
thirteen cars, and full-screen pictures (night skies over the line, windows, the tunnel).

Panels are 1200 x 800 in the frame of props.py; drawings 980 x 660 in marker on a transparent
ground; folio sheets 1200 x 800; screens 1920 x 1080.
"""
import math
import random

from props import DWH, DWW, FB, PH, PW, figure, marker, mtext, o, panel_frame
from svg import (BRASS, BRASS_DK, BRASS_LT, CREAM, CREAM_DK, EMBER, EMBER_HOT, GREEN, GREEN_DK, INK,
                 LAMP, LAMP_HOT, MOON, NIGHT, PAPER, PAPER_DK, PLUSH, PLUSH_DK, SOOT, STAR, STEEL, STEEL_DK,
                 STEEL_LT, TEAL, TEAL_DK, WOOD, WOOD_DK, WOOD_LT, Defs, circle, document, ellipse, glow,
                 group, line, night_scenery, path, poly, polyline, rect, text)

# The reconstruction's palette: a sepia told-after-the-fact look beside the flashback's blues.
EX = {"dark": "#2a1610", "mid": "#6a3a24", "light": "#b07a4a", "lamp": "#f2c05c", "hi": "#f5e6c4"}
RED = "#b3332f"


def frame(d, body, caption=None, ground=None):
    """The comic frame of props.py; the ground under the body is the palette's darkest tone."""
    out = panel_frame(d, body, caption)
    if ground:
        out[1] = rect(24, 24, PW - 48, PH - 48, fill=ground)
    return document(PW, PH, d, out)


def sil(x, y, s, col, hat=None, facing=1):
    return figure(x, y, s, col, hat=hat, facing=facing)


# ------------------------------------------------------------------ flashback, the rest of the night

def bowler(x, y, s, col):
    """A bowler hat on a figure's head (figure() puts the head at y - 0.82 * 600 * s)."""
    hy = y - 600 * s * 0.9
    return (path(f"M {x - 50 * s} {hy} Q {x} {hy - 90 * s} {x + 50 * s} {hy} Z", fill=col, stroke=INK, width=5)
            + line(x - 76 * s, hy, x + 76 * s, hy, stroke=INK, width=10 * s + 4))


def fb5():
    """Supper: the hard brake tilts the dining car; a wine bottle in mid-air."""
    d = Defs()
    b = [rect(0, 0, PW, PH, fill=FB["mid"]), glow(d, 600, 140, 420, FB["lamp"], 0.45),
         group([rect(-700, 0, 1400, 500, fill=FB["dark"]),
                rect(-360, -20, 720, 40, fill=FB["hi"], stroke=INK, width=6),
                path("M -360 20 L -380 200 L 380 200 L 360 20 Z", fill=FB["light"], stroke=INK, width=6),
                *[path(f"M {x} -20 l -14 -60 l 28 0 Z", fill=FB["hi"], stroke=INK, width=4) for x in (-240, -80, 200)],
                ellipse(60, -26, 60, 12, fill=FB["hi"], stroke=INK, width=4)], transform="translate(600 560) rotate(-9)"),
         group([o("#0b0f20", "M -30 -150 L 30 -150 L 30 -40 Q 30 0 10 10 L 10 60 L -10 60 L -10 10 Q -30 0 -30 -40 Z"),
                path("M -10 60 c -30 30 -10 60 -40 90", stroke="#7a1a28", width=12)], transform="translate(640 250) rotate(60)"),
         *[path(f"M {x} {y} l 40 -10", stroke=FB["hi"], width=5) for x, y in ((420, 200), (440, 260), (860, 220), (880, 280))],
         text(600, 740, "BRAKES!", 70, fill=FB["hi"], extra={"letter-spacing": "10"})]
    return frame(d, b, "Supper, 00:40")


def fb6():
    """A monocle flying from an old man's eye, glasses falling."""
    d = Defs()
    b = [rect(0, 0, PW, PH, fill=FB["mid"]), glow(d, 300, 200, 400, FB["lamp"], 0.35),
         # the old doctor's head in profile, thrown back
         o(FB["dark"], "M 140 800 L 160 560 Q 170 420 300 380 Q 430 360 470 470 Q 500 520 470 560 L 480 600 Q 440 640 420 700 "
           "L 430 800 Z"),
         path("M 240 400 Q 300 330 420 380", stroke=FB["hi"], width=12),
         path("M 470 520 Q 560 470 640 400 Q 720 330 790 300", stroke=BRASS_LT, width=5, extra={"stroke-dasharray": "10 6"}),
         circle(830, 290, 60, fill="#dfeff8", stroke=INK, width=10, opacity=0.9),
         circle(830, 290, 60, stroke=BRASS, width=6),
         *[path(f"M {cx - 30} {cy} l 8 -60 l 44 0 l 8 60 Z", fill="#cfe7f2", stroke=INK, width=4,
                extra={"transform": f"rotate({a} {cx} {cy})"}) for cx, cy, a in ((700, 600, 30), (960, 520, -50),
                                                                                  (860, 700, 100))],
         *[line(860 + k * 30, 200 - k * 20, 900 + k * 40, 180 - k * 26, stroke=FB["hi"], width=5) for k in range(3)]]
    return frame(d, b, "Dr Fenn")


def fb7():
    """A hand with a watch chain at its cuff closing over something small on the floor."""
    d = Defs()
    b = [rect(0, 0, PW, PH, fill=FB["dark"]), rect(0, 460, PW, 340, fill=FB["mid"]),
         *[line(0, 520 + k * 70, PW, 500 + k * 80, stroke=FB["dark"], width=4) for k in range(4)],
         glow(d, 640, 600, 260, FB["lamp"], 0.5),
         ellipse(640, 620, 28, 18, fill=FB["lamp"], stroke=INK, width=4),
         o("#05070f", "M 1200 300 C 1000 320 880 380 780 470 L 700 520 C 660 560 640 600 660 630 C 700 650 760 620 800 590 "
           "C 840 600 880 620 920 600 L 1200 520 Z"),
         *[path(f"M {700 + k * 30} {540 + k * 20} q -30 40 -10 90", stroke="#05070f", width=30) for k in range(3)],
         path("M 940 420 C 980 480 1040 500 1100 480", stroke=BRASS_LT, width=6, extra={"stroke-dasharray": "12 6"}),
         circle(1110, 476, 22, fill=BRASS, stroke=INK, width=4)]
    return frame(d, b, "A watch chain")


def fb8():
    """Everyone picking themselves up: the chair over, wine on the cloth."""
    d = Defs()
    b = [rect(0, 0, PW, PH, fill=FB["mid"]), glow(d, 600, 100, 500, FB["lamp"], 0.4),
         rect(0, 600, PW, 200, fill=FB["dark"]),
         rect(380, 440, 440, 30, fill=FB["hi"], stroke=INK, width=6),
         path("M 380 470 L 360 600 L 840 600 L 820 470 Z", fill=FB["light"], stroke=INK, width=6),
         path("M 520 440 C 560 470 620 480 640 520 C 600 540 540 520 520 470 Z", fill="#7a1a28", stroke=INK, width=3),
         group([path("M -60 0 L -60 -200 Q 0 -240 60 -200 L 60 0 Z", fill=FB["dark"], stroke=INK, width=6),
                rect(-70, 0, 140, 30, fill=FB["light"], stroke=INK, width=6)], transform="translate(980 720) rotate(-80)"),
         sil(180, 800, 0.8, "#05070f", facing=1), sil(330, 820, 0.55, "#0b0f20", facing=1),
         sil(1060, 800, 0.85, "#05070f", hat="pillbox", facing=-1),
         path("M 120 500 q 30 -40 60 0 M 1000 480 q 30 -40 60 0", stroke=FB["hi"], width=5)]
    return frame(d, b, "After")


def fb9():
    """The water stop at Brindle: the column swung over the tender in the rain."""
    d = Defs()
    b = [rect(0, 0, PW, PH, fill=FB["mid"]), rect(0, 600, PW, 200, fill=FB["dark"]),
         o(FB["dark"], "M 0 600 L 0 380 L 640 380 L 640 600 Z"),
         o(FB["dark"], "M 680 600 L 680 420 L 1100 420 L 1100 600 Z"),
         rect(840, 120, 40, 480, fill=FB["light"], stroke=INK, width=6),
         path("M 860 150 L 620 150 L 620 260", stroke=INK, width=34), path("M 860 150 L 620 150 L 620 260", stroke=FB["light"],
                                                                              width=22),
         path("M 620 270 L 620 380", stroke=FB["hi"], width=14, opacity=0.6),
         glow(d, 1000, 180, 160, FB["lamp"], 0.6), circle(1000, 180, 20, fill=FB["lamp"]),
         text(1000, 110, "BRINDLE", 30, fill=FB["hi"]),
         *[line(rx, ry, rx - 12, ry + 40, stroke=FB["hi"], width=2, opacity=0.4)
           for rx, ry in [(random.Random(k).uniform(30, 1170), random.Random(k + 99).uniform(30, 760)) for k in range(90)]]]
    return frame(d, b, "01:45")


def fb10():
    """Three in the morning: the dining car's lamps die and the red lamp comes on over everyone."""
    d = Defs()
    b = [rect(0, 0, PW, PH, fill="#0b0f20"), glow(d, 600, 90, 640, "#ff3b3b", 0.45),
         ellipse(600, 80, 60, 30, fill="#ff6a5a", stroke=INK, width=6),
         *[sil(180 + k * 170, 820, 0.62 + (k % 2) * 0.06, "#05070f", hat=("cap", None, "pillbox", None, None, "cap", None)[k],
               facing=1 if k < 3 else -1) for k in range(7)],
         text(600, 250, "everyone, in here", 40, fill="#ffb0a0", weight="normal", extra={"font-style": "italic"})]
    return frame(d, b, "03:00")


# ------------------------------------------------------------------ the reconstruction

def ex3():
    """01:50, the water stop at Brindle: a man in a long coat steps up into the baggage car."""
    d = Defs()
    b = [rect(0, 0, PW, PH, fill=EX["mid"]), rect(0, 620, PW, 180, fill=EX["dark"]),
         rect(0, 220, 760, 400, fill=EX["dark"], stroke=INK, width=6),
         rect(420, 300, 200, 320, fill="#0a0604", stroke=INK, width=6),
         glow(d, 520, 420, 200, EX["lamp"], 0.45),
         o("#0a0604", "M 560 620 L 600 380 Q 640 330 690 360 L 720 620 Z"),
         circle(650, 320, 40, fill="#0a0604", stroke=INK, width=5),
         rect(860, 80, 50, 540, fill=EX["light"], stroke=INK, width=6),
         path("M 885 110 L 1100 110 L 1100 200", stroke=INK, width=30), path("M 885 110 L 1100 110 L 1100 200", stroke=EX["light"],
                                                                                width=18),
         circle(1040, 440, 70, fill=EX["hi"], stroke=INK, width=6),
         line(1040, 440, 1040 - 40 * math.sin(math.radians(-55)), 440 - 40 * math.cos(math.radians(-55)), stroke=INK, width=8),
         line(1040, 440, 1040 + 56 * math.sin(math.radians(60)), 440 - 56 * math.cos(math.radians(60)), stroke=INK, width=5),
         text(380, 180, "BAGGAGE", 40, fill=EX["hi"], extra={"letter-spacing": "8"}),
         text(1040, 560, "BRINDLE", 26, fill=EX["hi"])]
    return frame(d, b, "I. The water stop, 01:50", ground=EX["dark"])


def watch_face(cx, cy, r, hour, minute, col=EX["hi"]):
    out = [circle(cx, cy, r + 16, fill=BRASS_LT, stroke=INK, width=6), circle(cx, cy, r, fill=col, stroke=INK, width=4)]
    for t in range(12):
        a = math.radians(t * 30)
        out.append(line(cx + r * 0.82 * math.sin(a), cy - r * 0.82 * math.cos(a), cx + r * 0.94 * math.sin(a),
                        cy - r * 0.94 * math.cos(a), stroke=INK, width=5))
    ha, ma = math.radians((hour % 12 + minute / 60) * 30), math.radians(minute * 6)
    out += [line(cx, cy, cx + r * 0.5 * math.sin(ha), cy - r * 0.5 * math.cos(ha), stroke=INK, width=10),
            line(cx, cy, cx + r * 0.8 * math.sin(ma), cy - r * 0.8 * math.cos(ma), stroke=INK, width=6),
            circle(cx, cy, 8, fill=INK)]
    return "".join(out)


def ex4():
    """A watchmaker's hands pull the crown and turn the hands to 2:17."""
    d = Defs()
    b = [rect(0, 0, PW, PH, fill=EX["mid"]), glow(d, 600, 420, 420, EX["lamp"], 0.4),
         watch_face(600, 440, 190, 2, 17),
         rect(580, 214, 40, 40, fill=BRASS, stroke=INK, width=5), rect(588, 160, 24, 54, fill=BRASS_LT, stroke=INK, width=4),
         o("#0a0604", "M 520 140 C 540 90 600 80 620 120 L 640 170 C 620 190 580 190 560 180 Z"),
         o("#0a0604", "M 620 120 C 700 60 820 40 1000 0 L 1200 0 L 1200 140 C 1000 140 800 160 640 170 Z"),
         o("#0a0604", "M 0 700 C 200 640 340 620 420 600 L 440 660 C 360 700 200 760 0 800 Z"),
         path("M 640 90 l 30 -30 m 10 40 l 40 -10", stroke=EX["hi"], width=5),
         text(600, 760, "back to 2:17", 40, fill=EX["hi"], weight="normal", extra={"font-style": "italic"})]
    return frame(d, b, "II. The crown pulled out", ground=EX["dark"])


def ex5():
    """A monocle set down beside the fallen man; a folded paper drawn from his coat."""
    d = Defs()
    b = [rect(0, 0, PW, PH, fill=EX["mid"]), rect(0, 420, PW, 380, fill=EX["dark"]),
         *[line(0, 470 + k * 70, PW, 460 + k * 76, stroke=EX["mid"], width=4) for k in range(5)],
         # Sallow on the boards: grey check suit, bowler rolled away
         o("#5a5a62", "M 120 700 C 180 620 420 600 640 620 L 700 690 C 480 720 260 740 120 700 Z"),
         *[line(200 + k * 50, 630, 190 + k * 50, 720, stroke="#3a3a42", width=3) for k in range(9)],
         line(150, 670, 690, 650, stroke="#3a3a42", width=3),
         circle(760, 650, 56, fill="#c8a88a", stroke=INK, width=5),
         path("M 230 560 Q 300 500 370 560 Z", fill="#1a1a1e", stroke=INK, width=5), line(210, 560, 390, 560, stroke=INK, width=10),
         circle(900, 720, 34, fill="#dfeff8", stroke=INK, width=8, opacity=0.9),
         path("M 934 720 C 980 700 1000 680 1030 690", stroke=BRASS_LT, width=4),
         o("#0a0604", "M 1200 200 C 1000 240 820 340 620 420 L 600 470 C 800 440 1000 400 1200 380 Z"),
         group([rect(-60, -40, 120, 80, fill=EX["hi"], stroke=INK, width=4), line(-60, 0, 60, 0, stroke=EX["light"], width=3)],
               transform="translate(600 440) rotate(-14)")]
    return frame(d, b, "III. The monocle, left to be found", ground=EX["dark"])


def ex7():
    """The lounge at 2:17: a man holds up his watch for everyone to see."""
    d = Defs()
    b = [rect(0, 0, PW, PH, fill=EX["mid"]), glow(d, 600, 300, 500, EX["lamp"], 0.35),
         rect(0, 600, PW, 200, fill=EX["dark"]),
         sil(600, 820, 1.0, "#0a0604", facing=1),
         o("#0a0604", "M 660 420 C 720 360 760 300 780 240 L 820 250 C 810 320 760 400 690 460 Z"),
         watch_face(820, 200, 56, 2, 17),
         path("M 700 440 C 740 470 760 520 740 560", stroke=BRASS_LT, width=5, extra={"stroke-dasharray": "10 6"}),
         sil(200, 820, 0.7, "#1a0e08", hat="pillbox", facing=1), sil(1000, 820, 0.72, "#1a0e08", facing=-1),
         sil(1120, 820, 0.6, "#1a0e08", hat="cap", facing=-1),
         text(300, 200, "“Seventeen past two,", 34, fill=EX["hi"], weight="normal", extra={"font-style": "italic"}),
         text(300, 246, "gentlemen.”", 34, fill=EX["hi"], weight="normal", extra={"font-style": "italic"})]
    return frame(d, b, "IV. The lounge, 02:17", ground=EX["dark"])


def ex8():
    """The crown pushed home: the stopped watch runs on, and the alibi with it."""
    d = Defs()
    b = [rect(0, 0, PW, PH, fill=EX["mid"]), glow(d, 600, 420, 420, EX["lamp"], 0.4),
         watch_face(420, 430, 170, 2, 40), watch_face(900, 430, 120, 2, 17, col=EX["light"]),
         path("M 620 430 L 740 430", stroke=EX["hi"], width=8), poly([(600, 430), (630, 410), (630, 450)], fill=EX["hi"]),
         text(420, 700, "the real time", 36, fill=EX["hi"], weight="normal", extra={"font-style": "italic"}),
         text(900, 700, "the time he showed", 36, fill=EX["hi"], weight="normal", extra={"font-style": "italic"})]
    return frame(d, b, "V. Two watches", ground=EX["dark"])


# ------------------------------------------------------------------ the chase (colour, night)

def night_panel(d, seed, moon=(0.8, 0.2)):
    return night_scenery(d, 0, 0, PW, PH, seed=seed, moon=moon, stars=80, poles=False)


def wagon(x, y, tilt, scale=1.0):
    """The runaway: a loaded coal wagon, feet of its wheels at (x, y)."""
    rnd = random.Random(int(x + y))
    coal = "".join(circle(rnd.uniform(-200, 200), -200 - rnd.uniform(0, 40), rnd.uniform(14, 26), fill="#121018", stroke=INK,
                          width=2) for _ in range(22))
    return group([
        coal,
        rect(-230, -200, 460, 150, fill="#5a3a2a", stroke=INK, width=6),
        *[line(-230 + k * 92, -200, -230 + k * 92, -50, stroke=INK, width=3) for k in range(1, 5)],
        text(0, -110, "COAL", 40, fill=CREAM_DK, extra={"letter-spacing": "8"}),
        rect(-250, -70, 500, 24, fill=STEEL_DK, stroke=INK, width=4),
        *[circle(cx, -30, 36, fill=STEEL_DK, stroke=INK, width=6) for cx in (-140, 140)],
        *[circle(cx, -30, 10, fill=STEEL_LT) for cx in (-140, 140)],
        rect(-270, -110, 20, 30, fill=STEEL, stroke=INK, width=3), rect(250, -110, 20, 30, fill=STEEL, stroke=INK, width=3),
    ], transform=f"translate({x} {y}) rotate({tilt}) scale({scale})")


def fp1():
    """A loaded coal wagon rolling down the incline toward the junction."""
    d = Defs()
    b = [night_panel(d, 201), path("M 0 330 L 1200 720 L 1200 800 L 0 800 Z", fill="#141a2c", stroke=INK, width=6),
         line(0, 330, 1200, 720, stroke=STEEL_LT, width=8),
         wagon(560, 512, 18, 0.9),
         *[line(200 + k * 30, 300 + k * 40, 60 + k * 30, 250 + k * 40, stroke="#dfe3f0", width=4, opacity=0.4) for k in range(6)],
         rect(980, 520, 14, 120, fill=STEEL_DK), rect(962, 500, 50, 30, fill=STEEL_DK, stroke=INK, width=3),
         text(980, 490, "1 in 60", 24, fill=CREAM),
         text(380, 160, "nobody at the brake", 40, fill=CREAM, weight="normal", extra={"font-style": "italic"})]
    return frame(d, b, "Runaway")


def fp2():
    """A hand throws a set of points lever by the track."""
    d = Defs()
    b = [night_panel(d, 204), rect(0, 520, PW, 280, fill="#141a2c"),
         o(STEEL_DK, "M 400 800 L 400 600 L 800 600 L 800 800 Z"),
         o(RED, "M 560 620 L 700 260 L 740 276 L 610 640 Z"), circle(720, 260, 30, fill=STEEL_LT, stroke=INK, width=6),
         o("#0b0810", "M 760 220 C 820 230 900 240 1000 280 L 990 340 C 900 310 820 300 760 290 Z"),
         o("#0b0810", "M 660 330 C 700 330 760 350 800 380 L 790 430 C 740 400 700 390 650 390 Z"),
         line(100, 760, 1100, 600, stroke=STEEL_LT, width=8), line(100, 760, 1100, 700, stroke=STEEL_LT, width=8),
         text(300, 300, "HEAVE", 70, fill=LAMP_HOT, rotate=-8)]
    return frame(d, b, "The points")


def fp3():
    """The wagon right behind the last coach."""
    d = Defs()
    b = [night_panel(d, 203, moon=(0.15, 0.2)), rect(0, 560, PW, 240, fill="#0b0f1e"),
         rect(0, 360, 520, 260, fill="#10162a", stroke=INK, width=6),
         *[rect(40 + k * 120, 400, 80, 70, rx=8, fill=LAMP) for k in range(4)],
         rect(520, 520, 50, 40, fill=STEEL, stroke=INK, width=4),
         wagon(900, 640, -2, 1.25),
         *[line(80 + k * 70, 680 + (k % 2) * 40, 10 + k * 70, 682 + (k % 2) * 40, stroke="#dfe3f0", width=4, opacity=0.5)
           for k in range(14)],
         text(880, 150, "closer", 50, fill=CREAM, weight="normal", extra={"font-style": "italic"})]
    return frame(d, b, "Gaining")


def fp4():
    """The engine driver throws the regulator open."""
    d = Defs()
    b = [rect(0, 0, PW, PH, fill="#1a1418"), glow(d, 600, 620, 600, EMBER, 0.7),
         rect(440, 520, 320, 220, rx=30, fill=EMBER_HOT, stroke=INK, width=8),
         circle(220, 330, 80, fill="#f7f1e0", stroke=INK, width=8),
         line(220, 330, 270, 270, stroke=RED, width=8),
         o(STEEL_DK, "M 820 800 L 900 300 L 940 300 L 880 800 Z"), circle(920, 290, 34, fill=RED, stroke=INK, width=6),
         sil(980, 800, 1.05, "#0b0810", hat="cap", facing=-1),
         o("#0b0810", "M 930 420 L 940 330 L 980 340 L 990 440 Z"),
         text(640, 230, "FULL STEAM!", 76, fill=LAMP_HOT, extra={"letter-spacing": "8"})]
    return frame(d, b, "The regulator open")


def fp5():
    """Our train swings onto the branch; the wagon runs straight on."""
    d = Defs()
    b = [night_panel(d, 205), rect(0, 480, PW, 320, fill="#141a2c"),
         path("M 0 700 C 400 680 700 600 1200 460", stroke=STEEL_LT, width=8),
         path("M 0 700 L 1200 700", stroke=STEEL_LT, width=8),
         path("M 700 620 L 1150 480 L 1150 420 L 700 560 Z", fill="#10162a", stroke=INK, width=6),
         wagon(330, 700, 0, 0.8),
         *[circle(520 + k * 30, 690 - (k % 3) * 14, 6, fill=EMBER_HOT) for k in range(10)],
         text(820, 300, "it went straight on", 44, fill=CREAM, weight="normal", extra={"font-style": "italic"})]
    return frame(d, b, "Onto the branch")


def fp_door(opened):
    d = Defs()
    if opened:
        b = [night_panel(d, 206, moon=(0.5, 0.3)),
             poly([(500, 560), (700, 560), (1100, 800), (100, 800)], fill="#141a2c"),
             line(560, 560, 260, 800, stroke=STEEL_LT, width=6), line(640, 560, 940, 800, stroke=STEEL_LT, width=6),
             *[line(260 + k * 50, 600 + k * 20, 160 + k * 40, 610 + k * 20, stroke="#dfe3f0", width=3, opacity=0.5)
               for k in range(10)],
             rect(0, 0, 260, PH, fill=WOOD_DK, stroke=INK, width=8), rect(940, 0, 260, PH, fill=WOOD_DK, stroke=INK, width=8),
             rect(0, 0, PW, 90, fill=WOOD_DK, stroke=INK, width=8),
             poly([(940, 90), (1160, 40), (1160, 800), (940, 800)], fill=WOOD, stroke=INK, width=8),
             path("M 240 400 l -60 -30 l 20 60 Z M 960 300 l 60 -40 l -10 70 Z", fill="#d8c09a", stroke=INK, width=3),
             text(600, 240, "BANG!", 110, fill=LAMP_HOT, extra={"letter-spacing": "10"})]
        return frame(d, b, "Out on the rails' end")
    b = [rect(0, 0, PW, PH, fill=WOOD_DK), rect(300, 60, 600, 740, fill=WOOD, stroke=INK, width=8),
         rect(420, 140, 360, 240, rx=20, fill=NIGHT[1], stroke=INK, width=8),
         glow(d, 600, 260, 200, LAMP_HOT, 0.7),
         rect(340, 480, 520, 30, fill=STEEL, stroke=INK, width=6),
         *[ellipse(380 + k * 50, 495, 30, 18, stroke=STEEL_LT, width=8) for k in range(9)],
         rect(570, 500, 60, 80, rx=10, fill=BRASS, stroke=INK, width=6), path("M 580 500 q 20 -50 40 0", stroke=BRASS_DK, width=10),
         circle(820, 560, 26, fill=BRASS, stroke=INK, width=6),
         text(600, 720, "chained from outside", 44, fill=CREAM, weight="normal", extra={"font-style": "italic"})]
    return frame(d, b, "The last door")


def fp_door_shut():
    return fp_door(False)


def fp_door_open():
    return fp_door(True)


# ------------------------------------------------------------------ the runaway's end

def td(seed, tilt, y, caption, dawn=0.0, extra=()):
    d = Defs()
    sky = [(0, NIGHT[0]), (0.6, NIGHT[2]), (1, "#c07a6a" if dawn else NIGHT[3])]
    b = [night_scenery(d, 0, 0, PW, PH, seed=seed, moon=(0.8, 0.2), sky=sky, stars=60, poles=False),
         path("M 0 520 L 700 520 L 1200 800 L 0 800 Z", fill="#141a2c", stroke=INK, width=6),
         line(0, 520, 700, 520, stroke=STEEL_LT, width=8)]
    b += list(extra)
    b.append(wagon(560, y, tilt, 0.9))
    return frame(d, b, caption)


def td3():
    sparks = [line(600 + k * 20, 520, 520 + k * 30, 440 - (k % 4) * 30, stroke=EMBER_HOT, width=4) for k in range(12)]
    return td(301, -6, 520, "Sparks at the points", extra=sparks)


def td4():
    return td(302, 18, 560, "Over the edge")


def td5():
    d = Defs()
    dust = [ellipse(600 + k * 90, 700 - (k % 2) * 30, 140, 60, fill="#8a7a6a", opacity=0.35) for k in range(6)]
    return td(303, 40, 640, "Down the cutting", extra=dust)


def td6():
    """First light on the bent points: the rails torn up, coal strewn down the cutting, nobody hurt."""
    d = Defs()
    rnd = random.Random(304)
    b = [night_scenery(d, 0, 0, PW, PH, seed=304, moon=(0.2, 0.15), stars=20, poles=False,
                       sky=[(0, "#2b2f63"), (0.6, "#a06a7a"), (1, "#f0b880")]),
         path("M 0 440 L 1200 440 L 1200 800 L 0 800 Z", fill="#2a2430", stroke=INK, width=6),
         path("M 0 520 L 500 520 C 600 520 660 480 700 400 L 720 300", stroke=STEEL_LT, width=10),
         path("M 0 600 L 520 600 C 640 600 720 560 760 520 L 900 500", stroke=STEEL_LT, width=10),
         *[rect(60 + k * 90, 500, 20, 120, fill=WOOD_DK, stroke=INK, width=3) for k in range(6)],
         *[circle(rnd.uniform(600, 1180), rnd.uniform(560, 780), rnd.uniform(8, 20), fill="#121018", stroke=INK, width=2)
           for _ in range(40)],
         text(600, 200, "nobody aboard it, nobody hurt", 40, fill=CREAM, weight="normal", extra={"font-style": "italic"})]
    return frame(d, b, "First light")


# ------------------------------------------------------------------ endings (colour, dawn)

DAWN = [(0, "#2b2f63"), (0.5, "#9a6a8a"), (0.8, "#e8a07c"), (1, "#f7d08a")]


def dawn_panel(d, seed):
    return night_scenery(d, 0, 0, PW, PH, seed=seed, moon=None, stars=10, poles=False, sky=DAWN)


def end1():
    """Wendt led away at dawn between two constables, the train behind."""
    d = Defs()
    b = [dawn_panel(d, 401), glow(d, 1000, 620, 500, "#ffd88a", 0.6),
         o(GREEN_DK, "M 0 580 L 0 380 L 1200 380 L 1200 580 Z"),
         *[rect(40 + k * 200, 420, 130, 80, rx=10, fill=LAMP, opacity=0.85) for k in range(6)],
         rect(0, 580, PW, 220, fill="#4a4654"), rect(0, 580, PW, 14, fill="#d6b04a"),
         sil(420, 800, 0.95, "#1a1c2e", hat="cap", facing=1),
         sil(600, 800, 0.9, "#05070f", facing=1),
         circle(636, 300, 16, fill=BRASS_LT, stroke=INK, width=4),  # the loupe still in his eye
         path("M 560 520 C 590 560 630 560 650 520", stroke=BRASS_LT, width=5, extra={"stroke-dasharray": "10 6"}),
         sil(780, 800, 0.95, "#1a1c2e", hat="cap", facing=-1),
         text(600, 140, "the watchmaker, at dawn", 40, fill=CREAM, weight="normal", extra={"font-style": "italic"})]
    return frame(d, b, "04:10")


def end2():
    """The wrong man led away; the real one watches from a window."""
    d = Defs()
    b = [dawn_panel(d, 402),
         o(GREEN_DK, "M 0 580 L 0 300 L 1200 300 L 1200 580 Z"),
         rect(820, 340, 220, 170, rx=16, fill="#f5cf7a", stroke=INK, width=6),
         sil(930, 620, 0.42, "#05070f", facing=-1),
         circle(900, 422, 8, fill=BRASS_LT, stroke=INK, width=2),
         rect(0, 580, PW, 220, fill="#4a4654"), rect(0, 580, PW, 14, fill="#d6b04a"),
         sil(240, 800, 0.95, "#1a1c2e", hat="cap", facing=1),
         sil(420, 800, 0.9, "#2a2230", hat="pillbox", facing=1),
         sil(600, 800, 0.95, "#1a1c2e", hat="cap", facing=-1),
         text(420, 140, "the wrong one", 44, fill=CREAM, weight="normal", extra={"font-style": "italic"})]
    return frame(d, b, "Not him")


def end3():
    d = Defs()
    b = [rect(0, 0, PW, PH, fill="#d9c49a"), rect(0, 520, PW, 280, fill=WOOD),
         rect(80, 100, 420, 300, rx=20, fill="#f7d08a", stroke=INK, width=8), glow(d, 290, 250, 300, "#ffd88a", 0.5),
         rect(100, 500, 1000, 30, fill="#fbf7ee", stroke=INK, width=6)]
    for k, (col, hat) in enumerate((("#3a3050", "pillbox"), ("#2e4646", None), ("#5a2430", None), ("#3a2a22", "cap"))):
        b.append(sil(220 + k * 250, 720, 0.55, col, hat=hat, facing=1 if k % 2 else -1))
    for k in range(4):
        b += [ellipse(220 + k * 250, 496, 50, 12, fill="#ffffff", stroke=INK, width=4),
              path(f"M {200 + k * 250} 494 l 0 -30 l 36 0 l 0 30", fill="#fbf7ee", stroke=INK, width=4)]
    b.append(text(840, 250, "STATION TEA ROOM", 36, fill=WOOD_DK))
    return frame(d, b, "Breakfast")


def end4():
    d = Defs()
    b = [rect(0, 0, PW, PH, fill="#2a1c30"),
         group([o("#e9d7a6", "M -320 -140 L 320 -140 L 320 140 L -320 140 Z"),
                rect(-320, -140, 640, 70, fill="#7a2030"),
                text(0, -90, "NIGHT SLEEPER", 44, fill=CREAM),
                text(-120, 10, "CABIN 9", 40, fill=INK), text(-110, 70, "HARROWGATE → VELLMOOR", 20, fill=INK),
                circle(180, 30, 90, stroke="#2f56a8", width=8, opacity=0.85),
                text(180, 20, "ARRIVED", 30, fill="#2f56a8", opacity=0.85), text(180, 60, "04:10", 34, fill="#2f56a8",
                                                                               opacity=0.85)],
               transform="translate(600 400) rotate(-4)")]
    return frame(d, b, "Stamped")


def end_final():
    d = Defs()
    b = [dawn_panel(d, 405), circle(900, 560, 140, fill="#ffe6a0"), glow(d, 900, 560, 500, "#ffd88a", 0.6),
         rect(0, 600, PW, 200, fill="#2a2430"),
         line(0, 640, 1200, 620, stroke=STEEL_LT, width=6),
         o("#141220", "M 500 620 L 500 560 L 860 560 L 880 620 Z"),
         o("#141220", "M 200 630 L 200 580 L 480 580 L 480 626 Z"),
         path("M 840 560 C 900 480 1000 460 1150 420", stroke="#ffffff", width=40, opacity=0.25),
         text(600, 220, "THE END OF THE LINE", 64, fill=CREAM, extra={"letter-spacing": "8"})]
    return frame(d, b)


# ------------------------------------------------------------------ whiteboard drawings

def box(x, y, w, h, col="blue", width=6):
    return marker(f"M {x} {y} L {x + w} {y} L {x + w} {y + h} L {x} {y + h} Z", col, width)


def arrow(x1, y1, x2, y2, col="black", width=6):
    a = math.atan2(y2 - y1, x2 - x1)
    h1 = (x2 - 22 * math.cos(a - 0.5), y2 - 22 * math.sin(a - 0.5))
    h2 = (x2 - 22 * math.cos(a + 0.5), y2 - 22 * math.sin(a + 0.5))
    return marker(f"M {x1} {y1} L {x2} {y2} M {h1[0]:.1f} {h1[1]:.1f} L {x2} {y2} L {h2[0]:.1f} {h2[1]:.1f}", col, width)


def dw(body):
    return document(DWW, DWH, Defs(), body)


CONSIST = ["ENGINE", "TENDER", "CONDUCTOR", "STRONGROOM", "LOUNGE", "CASINO", "LIBRARY", "SALOON", "DINING",
           "SLEEPER A", "SLEEPER B", "BAGGAGE", "SLIP COACH"]


def dr4():
    out = [mtext(490, 60, "13 CARS, FRONT TO BACK", 40)]
    for i, name in enumerate(CONSIST):
        r, c = divmod(i, 5)
        x, y = 40 + c * 185, 140 + r * 170
        out.append(box(x, y, 160, 80, "red" if name == "STRONGROOM" else "blue"))
        out.append(mtext(x + 80, y + 50, name, 20 if len(name) > 8 else 24))
        out.append(mtext(x + 80, y + 115, str(i + 1), 24, "green"))
    out.append(mtext(700, 620, "cabin 9 is in B", 30, "red"))
    return dw(out)


def dr5():
    out = [mtext(490, 60, "THE KEY BOARD", 42)]
    for r in range(3):
        for c in range(3):
            n = r * 3 + c + 1
            x, y = 180 + c * 170, 150 + r * 150
            out.append(marker(f"M {x} {y} m -8 0 a 8 8 0 1 0 16 0 a 8 8 0 1 0 -16 0", "black", 5))
            if n != 9:
                out.append(marker(f"M {x} {y + 20} m -20 0 a 20 20 0 1 0 40 0 a 20 20 0 1 0 -40 0", "blue", 5))
                out.append(mtext(x, y + 100, str(n), 26))
            else:
                out.append(mtext(x, y + 60, "EMPTY", 26, "red"))
    out += [arrow(720, 480, 620, 480, "red"), mtext(810, 470, "who?", 36, "red"),
            mtext(810, 200, "only O. has", 26, "green"), mtext(810, 236, "the board key", 26, "green")]
    return dw(out)


def dr6():
    out = [mtext(490, 60, "2:17 — REALLY?", 44, "red"),
           marker("M 300 330 m -170 0 a 170 170 0 1 0 340 0 a 170 170 0 1 0 -340 0", "black", 8),
           marker("M 300 330 L 380 290 M 300 330 L 430 380", "black", 10)]
    for t in range(12):
        a = math.radians(t * 30)
        out.append(marker(f"M {300 + 150 * math.sin(a):.0f} {330 - 150 * math.cos(a):.0f} L {300 + 165 * math.sin(a):.0f} "
                          f"{330 - 165 * math.cos(a):.0f}", "black", 5))
    out += [mtext(720, 220, "watch stopped", 30), mtext(720, 260, "when it fell", 30),
            mtext(720, 360, "or was it", 30, "blue"), mtext(720, 400, "SET to 2:17?", 34, "blue"),
            arrow(600, 420, 470, 380, "blue"), mtext(720, 560, "the note said two o'clock", 26, "green")]
    return dw(out)


def dr7():
    out = [mtext(490, 60, "LIBRARY CAR", 42), box(80, 140, 820, 380, "black", 7)]
    for k, lab in enumerate(("I", "II", "III", "IV")):
        out += [box(110 + k * 200, 160, 150, 60, "blue", 5), mtext(185 + k * 200, 204, lab, 34)]
    out += [marker("M 785 160 m -90 30 a 90 50 0 1 0 180 0 a 90 50 0 1 0 -180 0", "red", 6),
            arrow(800, 250, 840, 440, "red"), mtext(800, 480, "stair up!", 32, "red"),
            box(380, 320, 200, 100, "black", 5), mtext(480, 382, "desk", 28), mtext(200, 600, "pamphlet: IV closed", 26, "green")]
    return dw(out)


def dr8():
    out = [mtext(490, 60, "OVER THE CEILINGS", 42)]
    x = 40
    for name in ("LIBRARY", "SALOON", "DINING", "SLEEPER B"):
        out += [box(x, 280, 210, 120, "blue"), mtext(x + 105, 356, name, 24)]
        x += 230
    out += [marker("M 150 280 C 150 200 200 190 300 190 L 760 190 C 800 190 820 220 820 280", "red", 6),
            arrow(820, 200, 820, 290, "red"), mtext(500, 170, "roof space / attic", 28, "red"),
            mtext(820, 450, "vent, cabin 9", 28, "red"), mtext(490, 560, "no one in the corridor saw a thing", 28, "green")]
    return dw(out)


def dr9():
    out = [mtext(490, 60, "THREE CUPS, ONE HAND", 44)]
    for k, (cx, lab) in enumerate(((200, "1"), (490, "2"), (780, "3"))):
        out += [marker(f"M {cx - 80} 170 Q {cx - 80} 300 {cx} 300 Q {cx + 80} 300 {cx + 80} 170 Z", "blue", 7),
                marker(f"M {cx + 80} 200 c 40 0 40 50 0 50", "blue", 6), mtext(cx, 360, lab, 40, "blue")]
    out += [box(330, 420, 60, 90, "red", 5), box(400, 420, 60, 90, "red", 5), box(470, 420, 60, 90, "black", 5),
            box(540, 420, 60, 90, "black", 5), box(610, 420, 60, 90, "black", 5),
            mtext(490, 580, "who sat down at two?", 34, "green"), mtext(850, 480, "lipstick on 2", 26, "red")]
    return dw(out)


def dr10():
    names = ["OTTOLINE", "BRAM", "FENN", "VESNA", "WENDT", "HALLORAN"]
    times = ["01:45", "02:00", "02:17"]
    out = [mtext(490, 50, "ALIBIS", 42)]
    out.append(marker("M 60 90 L 920 90 M 60 90 L 60 620 M 300 70 L 300 620", "black", 5))
    for c, t in enumerate(times):
        out.append(mtext(400 + c * 200, 130, t, 30, "blue"))
    rnd = random.Random(10)
    for r, n in enumerate(names):
        y = 200 + r * 74
        out.append(mtext(180, y, n, 26))
        for c in range(3):
            x = 400 + c * 200
            mark = rnd.choice(("tick", "tick", "cross", "?"))
            if mark == "tick":
                out.append(marker(f"M {x - 20} {y - 10} L {x - 4} {y + 6} L {x + 24} {y - 24}", "green", 6))
            elif mark == "cross":
                out.append(marker(f"M {x - 18} {y - 22} L {x + 18} {y + 8} M {x + 18} {y - 22} L {x - 18} {y + 8}", "red", 6))
            else:
                out.append(mtext(x, y + 4, "?", 34, "red"))
    return dw(out)


def dr11():
    out = [mtext(490, 60, "CANE + DART = ?", 44),
           marker("M 80 300 L 700 300 M 80 300 C 40 300 30 240 70 230", "black", 10),
           marker("M 700 290 L 700 310", "black", 14), mtext(390, 270, "hollow", 30, "blue"),
           arrow(720, 300, 880, 300, "red"),
           marker("M 760 420 L 900 420 M 760 420 L 730 400 M 760 420 L 730 440", "red", 6),
           mtext(830, 480, "dart", 30, "red"), mtext(300, 470, "who carries a cane?", 30, "green"),
           mtext(300, 560, "dartboard in the saloon", 28)]
    return dw(out)


def dr12():
    out = [mtext(490, 60, "WHY A CAKE?", 44)]
    steps = [("CAKE", 120, 300), ("brass in it", 360, 200), ("STRONGROOM KEY?", 640, 300), ("BOX 109", 820, 480)]
    for i, (s, x, y) in enumerate(steps):
        out.append(mtext(x, y, s, 32 if s.isupper() else 28, "blue" if i % 2 == 0 else "black"))
        if i < len(steps) - 1:
            nx, ny = steps[i + 1][1], steps[i + 1][2]
            out.append(arrow(x + 40, y + 10, nx - 40, ny - 30, "red"))
    out += [mtext(250, 560, "last run, G.H.", 28, "green"), mtext(250, 600, "who ordered it?", 28, "green")]
    return dw(out)


def dr13():
    out = [mtext(490, 60, "THE EMPTY HATBOX", 42),
           marker("M 140 300 m -100 0 a 100 36 0 1 0 200 0 a 100 36 0 1 0 -200 0 M 40 300 L 40 400 "
                  "M 240 300 L 240 400 M 40 400 a 100 36 0 0 0 200 0", "black", 6),
           mtext(140, 480, "cabin 9", 30),
           arrow(280, 340, 640, 340, "red"), mtext(460, 310, "moved at 02:40", 28, "red"),
           box(680, 260, 200, 160, "blue", 7), mtext(780, 350, "BOX 109", 32, "blue"),
           mtext(490, 580, "what was in it?", 40, "red")]
    return dw(out)


def dr14():
    clues = [("button", 140, 140), ("monocle", 490, 110), ("watch 2:17", 840, 140), ("glove", 120, 500),
             ("cups", 860, 500), ("cane + dart", 260, 620), ("key 9", 720, 620), ("shelf IV", 140, 320),
             ("cake", 850, 320)]
    out = [marker("M 490 340 m -110 0 a 110 80 0 1 0 220 0 a 110 80 0 1 0 -220 0", "red", 8),
           mtext(490, 362, "WHO?", 56, "red")]
    for s, x, y in clues:
        out.append(mtext(x, y, s, 28, "blue"))
        dx, dy = 490 - x, 340 - y
        n = math.hypot(dx, dy)
        out.append(arrow(x + dx / n * 60, y + dy / n * 30, 490 - dx / n * 120, 340 - dy / n * 90, "black", 4))
    return dw(out)


def suspect_wall(cast):
    """Six suspects' photographs pinned in two rows with red string between the pins."""
    import props
    out = []
    spots = [(40 + (k % 3) * 330, 20 + (k // 3) * 320) for k in range(len(cast))]
    pins = []
    for k, (c, (x, y)) in enumerate(zip(cast, spots)):
        photo = props.pinned_photo(c)
        inner = photo[photo.index(">", photo.index("<svg")) + 1:photo.rindex("</svg>")]
        inner = inner.replace('id="', f'id="w{k}').replace("url(#", f"url(#w{k}")
        out.append(f'<svg x="{x}" y="{y}" width="240" height="304" viewBox="0 0 {props.NW} {props.NH}">{inner}</svg>')
        pins.append((x + 120, y + 22))
    for a_, b_ in ((0, 1), (1, 2), (0, 4), (2, 4), (3, 4), (1, 5), (3, 0)):
        (x1, y1), (x2, y2) = pins[a_], pins[b_]
        out.append(path(f"M {x1} {y1} Q {(x1 + x2) / 2} {(y1 + y2) / 2 + 30} {x2} {y2}", stroke="#c43a3a", width=4))
    return dw(out)


# ------------------------------------------------------------------ the builder's folio

FOLIO_W, FOLIO_H = 1200, 800


def folio_sheet(n, name, note, furnish):
    d = Defs()
    paper = d.linear([(0, "#e9e0c4"), (1, "#d8cca6")], x1=0, y1=0, x2=1, y2=1)
    ink = "#3a2f5a"
    out = [rect(0, 0, FOLIO_W, FOLIO_H, fill=paper), rect(30, 30, FOLIO_W - 60, FOLIO_H - 60, stroke=ink, width=4),
           rect(40, 40, FOLIO_W - 80, FOLIO_H - 80, stroke=ink, width=1.5)]
    for k in range(1, 12):
        out.append(line(40 + k * 100, 40, 40 + k * 100, FOLIO_H - 40, stroke=ink, width=1, opacity=0.12))
    # the car in plan: body, end doors, bogies dotted
    out += [rect(100, 240, 1000, 300, stroke=ink, width=6), rect(86, 350, 14, 80, fill=ink), rect(1100, 350, 14, 80, fill=ink),
            rect(180, 250, 140, 280, stroke=ink, width=2, opacity=0.4, extra={"stroke-dasharray": "10 8"}),
            rect(880, 250, 140, 280, stroke=ink, width=2, opacity=0.4, extra={"stroke-dasharray": "10 8"})]
    out += furnish(ink)
    # dimension line and the title block
    out += [line(100, 590, 1100, 590, stroke=ink, width=2), line(100, 575, 100, 605, stroke=ink, width=2),
            line(1100, 575, 1100, 605, stroke=ink, width=2),
            text(600, 580, "64 ft 6 in over buffers", 20, fill=ink, weight="normal"),
            text(600, 150, name, 54, fill=ink, extra={"letter-spacing": "6"}),
            text(600, 196, note, 24, fill=ink, weight="normal", extra={"font-style": "italic"}),
            rect(760, 640, 360, 110, stroke=ink, width=3), line(760, 690, 1120, 690, stroke=ink, width=2),
            text(940, 676, f"SHEET {n} OF 13", 28, fill=ink),
            text(940, 728, "Harrowgate Carriage Works", 20, fill=ink, weight="normal"),
            text(90, 720, "NIGHT SLEEPER — GENERAL ARRANGEMENT", 22, fill=ink, anchor="start", weight="normal")]
    return document(FOLIO_W, FOLIO_H, d, out)


def seats(ink, x0, x1, y=260, h=60, gap=30, w=90):
    return [rect(x, y, w, h, rx=8, stroke=ink, width=3) for x in range(x0, x1, w + gap)]


def furn_engine(ink):
    return [rect(140, 290, 620, 200, rx=100, stroke=ink, width=4), circle(200, 390, 40, stroke=ink, width=3),
            rect(780, 260, 300, 260, stroke=ink, width=4), text(450, 400, "BOILER", 30, fill=ink, weight="normal"),
            text(930, 400, "CAB", 30, fill=ink, weight="normal"), rect(800, 360, 60, 60, fill=EMBER, opacity=0.6)]


def furn_tender(ink):
    return [rect(130, 260, 640, 260, stroke=ink, width=4), text(450, 400, "COAL", 34, fill=ink, weight="normal"),
            rect(800, 260, 270, 260, stroke=ink, width=4), text(935, 400, "WATER", 30, fill=ink, weight="normal")]


def furn_conductor(ink):
    return [rect(130, 260, 300, 80, stroke=ink, width=3), text(280, 310, "desk", 22, fill=ink, weight="normal"),
            rect(460, 260, 200, 60, stroke=ink, width=3), text(560, 298, "pigeonholes", 18, fill=ink, weight="normal"),
            *[circle(760 + c * 40, 290 + r * 40, 8, stroke=ink, width=3) for r in range(3) for c in range(3)],
            text(800, 430, "key board", 20, fill=ink, weight="normal"), rect(140, 440, 100, 80, stroke=ink, width=3),
            text(190, 490, "safe", 20, fill=ink, weight="normal")]


def furn_strongroom(ink):
    return [*[rect(130 + c * 50, 260 + r * 45, 44, 40, stroke=ink, width=2) for r in range(6) for c in range(6)],
            circle(880, 390, 120, stroke=ink, width=6), circle(880, 390, 40, stroke=ink, width=3),
            text(600, 400, "mail", 24, fill=ink, weight="normal"), rect(560, 440, 120, 70, stroke=ink, width=3)]


def furn_lounge(ink):
    return [path("M 120 260 Q 600 200 1080 260", stroke=ink, width=3, extra={"stroke-dasharray": "14 8"}),
            text(600, 280, "glass dome over", 20, fill=ink, weight="normal"),
            *[rect(160 + k * 140, 440, 90, 80, rx=20, stroke=ink, width=3) for k in range(4)],
            path("M 780 300 L 1060 300 L 1060 420 Q 940 460 780 420 Z", stroke=ink, width=4),
            text(920, 380, "piano", 22, fill=ink, weight="normal")]


def furn_casino(ink):
    return [ellipse(280, 390, 130, 90, stroke=ink, width=4), circle(240, 390, 40, stroke=ink, width=3),
            path("M 500 300 Q 600 260 700 300 L 700 330 Q 600 290 500 330 Z", stroke=ink, width=3),
            text(600, 360, "cards", 20, fill=ink, weight="normal"),
            *[rect(820 + k * 90, 420, 70, 90, stroke=ink, width=3) for k in range(3)],
            text(950, 400, "arcade", 20, fill=ink, weight="normal"), circle(600, 470, 40, stroke=ink, width=3),
            text(600, 476, "dealer", 16, fill=ink, weight="normal")]


def furn_library(ink):
    return [*[rect(120 + k * 250, 250, 200, 50, stroke=ink, width=3) for k in range(4)],
            *[text(220 + k * 250, 284, lab, 26, fill=ink) for k, lab in enumerate(("I", "II", "III", "IV"))],
            rect(480, 380, 240, 90, stroke=ink, width=3), text(600, 432, "desk", 22, fill=ink, weight="normal"),
            line(870, 300, 1060, 300, stroke=ink, width=2, opacity=0.5),
            path("M 880 310 L 880 360 M 910 310 L 910 360 M 940 310 L 940 360 M 970 310 L 970 360 M 1000 310 L 1000 360",
                 stroke=ink, width=2, opacity=0.35)]


def furn_saloon(ink):
    return [rect(700, 260, 380, 60, stroke=ink, width=4), text(890, 298, "bar", 24, fill=ink, weight="normal"),
            *[circle(740 + k * 80, 360, 22, stroke=ink, width=3) for k in range(5)],
            *[circle(220 + k * 200, 430, 60, stroke=ink, width=3) for k in range(3)],
            circle(600, 270, 22, stroke=ink, width=3), text(600, 276, "o", 18, fill=ink)]


def furn_dining(ink):
    return [*[rect(140 + k * 190, 260, 120, 80, stroke=ink, width=3) for k in range(4)],
            *[rect(140 + k * 190, 440, 120, 80, stroke=ink, width=3) for k in range(4)],
            rect(900, 250, 190, 280, stroke=ink, width=4), text(995, 380, "closet", 22, fill=ink, weight="normal"),
            text(995, 410, "& pantry", 18, fill=ink, weight="normal")]


def furn_sleeper(first):
    def f(ink):
        out = []
        for k in range(8):
            x = 120 + k * 120
            out.append(rect(x, 250, 110, 170, stroke=ink, width=3))
            num = (1 if first else 9) + k
            out.append(text(x + 55, 350, str(num), 32, fill=ink))
            if num == 9:
                out.append(ellipse(x + 55, 340, 60, 60, stroke=RED, width=5))
                out.append(rect(x + 20, 256, 70, 24, stroke=ink, width=2, extra={"stroke-dasharray": "4 4"}))
        out.append(text(600, 490, "corridor", 22, fill=ink, weight="normal"))
        return out
    return f


def furn_baggage(ink):
    return [*[rect(140 + k * 110, 270 + (k % 2) * 60, 90, 110, stroke=ink, width=3) for k in range(6)],
            rect(820, 250, 260, 280, stroke=ink, width=3, extra={"stroke-dasharray": "14 8"}),
            text(950, 400, "guard's van", 22, fill=ink, weight="normal")]


def furn_slip(ink):
    return [text(600, 400, "(fittings to follow)", 30, fill=ink, weight="normal", extra={"font-style": "italic"}),
            rect(1040, 330, 50, 120, stroke=ink, width=4), text(1000, 480, "slip coupling", 18, fill=ink, weight="normal")]


FOLIO = [
    ("ENGINE", "the locomotive and its cab", furn_engine),
    ("TENDER", "coal forward, water aft", furn_tender),
    ("CONDUCTOR CAR", "office, pigeonholes, the key board", furn_conductor),
    ("STRONGROOM", "thirty-six deposit boxes and the vault", furn_strongroom),
    ("LOUNGE CAR", "observation dome over armchairs", furn_lounge),
    ("CASINO CAR", "wheel, card table, cabinets, the automaton", furn_casino),
    ("LIBRARY CAR", "four shelves; no access to the roof", furn_library),
    ("SALOON CAR", "bar, stools, three tables", furn_saloon),
    ("DINING CAR", "eight tables, closet and pantry aft", furn_dining),
    ("SLEEPER A", "cabins one to eight", furn_sleeper(True)),
    ("SLEEPER B", "cabins nine to sixteen", furn_sleeper(False)),
    ("BAGGAGE CAR", "racks and the guard's van", furn_baggage),
    ("SLIP COACH", "slipped at Vellmoor, never fitted out", furn_slip),
]


# ------------------------------------------------------------------ full-screen pictures

SW, SH = 1920, 1080


def night_sky(i):
    """Eight skies over the line, one for each stretch of the night (moon, stars, clouds, land)."""
    d = Defs()
    rnd = random.Random(500 + i)
    spec = [
        # moon position, stars, sky stops, land, what
        ((0.7, 0.24), 120, [(0, "#05070f"), (0.6, NIGHT[1]), (1, NIGHT[2])], "moor"),
        ((0.82, 0.2), 160, None, "town"),
        ((0.6, 0.16), 120, None, "viaduct"),
        (None, 300, [(0, "#03040a"), (0.7, "#0b1228"), (1, "#141b36")], "forest"),
        ((0.5, 0.22), 100, None, "lake"),
        ((0.7, 0.3), 30, [(0, "#0a0c14"), (1, "#2a3040")], "storm"),
        ((0.3, 0.14), 200, [(0, "#05070f"), (0.6, "#1f2a52"), (1, "#4f5f9c")], "mountains"),
        ((0.12, 0.3), 20, [(0, "#1f2a52"), (0.6, "#7d5f8f"), (1, "#f0b070")], "dawn"),
    ][i]
    moon, stars, sky, land = spec
    out = [night_scenery(d, 0, 0, SW, SH, seed=600 + i, moon=None, stars=stars, hills=False, sky=sky, poles=False)]
    if moon:
        mx, my = moon[0] * SW, moon[1] * SH
        r = 60
        phase = [0.0, 0.25, 0.5, None, 0.0, 0.3, 0.15, 0.6][i]
        out.append(glow(d, mx, my, r * 4, MOON, 0.35))
        out.append(circle(mx, my, r, fill=MOON))
        if phase:
            out.append(circle(mx + r * (1.2 - phase), my - r * 0.1, r * 0.95, fill=NIGHT[1], opacity=0.85))
    if land == "town":
        for k in range(40):
            x = k * 50 + rnd.uniform(-10, 10)
            h = rnd.uniform(40, 160)
            out.append(rect(x, 900 - h, 44, h + 180, fill="#0b0f20"))
            for _ in range(2):
                if rnd.random() < 0.6:
                    out.append(rect(x + rnd.uniform(6, 30), 900 - h + rnd.uniform(10, h - 10), 8, 10, fill=LAMP, opacity=0.8))
        out.append(text(400, 1030, "", 10))
    elif land == "moor":
        out.append(path("M 0 860 Q 480 800 960 840 T 1920 820 L 1920 1080 L 0 1080 Z", fill="#0f152b"))
        # heather and gorse in low humps, and standing water catching the moon
        for k in range(14):
            x = 60 + k * 140 + rnd.uniform(-30, 30)
            out.append(ellipse(x, 872 + rnd.uniform(-10, 20), rnd.uniform(50, 90), rnd.uniform(16, 28), fill="#0a0f1f"))
        for x, y, w in ((520, 940, 260), (1260, 990, 340), (1660, 920, 160)):
            out.append(ellipse(x, y, w / 2, 12, fill="#3a4a7a", opacity=0.7))
            out.append(ellipse(x + w * 0.1, y, w / 6, 4, fill=MOON, opacity=0.6))
        # the milky way
        for k in range(500):
            t = rnd.random()
            x = t * SW
            y = 700 - t * 600 + rnd.gauss(0, 50)
            out.append(circle(x, y, rnd.choice([0.8, 1.2, 1.6]), fill=STAR, opacity=rnd.uniform(0.2, 0.7)))
    elif land == "viaduct":
        out.append(rect(0, 760, SW, 320, fill="#080b18"))
        out.append(rect(0, 720, SW, 50, fill="#1a2038"))
        for x in range(-40, SW + 40, 220):
            out.append(path(f"M {x} 1080 L {x} 860 Q {x + 110} 770 {x + 220} 860 L {x + 220} 1080", fill="#0b0f20"))
        out.append(path("M 0 1000 Q 960 960 1920 1010", stroke="#4f5f9c", width=6, opacity=0.5))
    elif land == "forest":
        out.append(rect(0, 820, SW, 260, fill="#05070f"))
        for k in range(70):
            x = rnd.uniform(0, SW)
            h = rnd.uniform(160, 420)
            out.append(poly([(x, 900 - h), (x - h * 0.22, 910), (x + h * 0.22, 910)], fill="#04060d"))
        for k in range(30):
            out.append(circle(rnd.uniform(0, SW), rnd.uniform(700, 1000), 3, fill="#d8ff8a", opacity=0.7))  # fireflies
    elif land == "lake":
        out.append(rect(0, 700, SW, 380, fill="#0b1228"))
        out.append(path("M 0 700 Q 300 660 600 700 T 1200 690 T 1920 700 L 1920 720 L 0 720 Z", fill="#080b18"))
        for k in range(14):
            w = 200 - k * 10
            out.append(rect(960 - w / 2, 740 + k * 22, w, 5, fill=MOON, opacity=0.5 - k * 0.03))
    elif land == "storm":
        for k in range(9):
            cx, cy = rnd.uniform(0, SW), rnd.uniform(80, 500)
            out.append(ellipse(cx, cy, rnd.uniform(300, 520), rnd.uniform(70, 140), fill="#1a1e2a", opacity=0.85))
        out.append(polyline([(1300, 300), (1250, 480), (1320, 500), (1220, 760)], stroke="#e8f0ff", width=8))
        out.append(glow(d, 1260, 520, 400, "#cfe0ff", 0.3))
        out.append(rect(0, 840, SW, 240, fill="#070910"))
        for k in range(400):
            x, y = rnd.uniform(0, SW), rnd.uniform(0, SH)
            out.append(line(x, y, x - 10, y + 34, stroke="#9fb2e0", width=1.6, opacity=0.35))
    elif land == "mountains":
        for layer, (col, base, amp) in enumerate((("#2a3560", 560, 260), ("#18203f", 720, 200), ("#0c1126", 860, 120))):
            pts = [(0, SH)]
            for k in range(13):
                pts.append((k * 160, base - amp * (0.5 + 0.5 * math.sin(k * 1.7 + layer * 2)) * rnd.uniform(0.6, 1)))
            pts.append((SW, SH))
            out.append(poly(pts, fill=col))
            if layer == 0:
                for x, y in pts[1:-1]:
                    out.append(poly([(x - 40, y + 50), (x, y), (x + 40, y + 50)], fill="#dfe6f5", opacity=0.8))
    elif land == "dawn":
        out.append(glow(d, 1500, 900, 900, "#ffd88a", 0.6))
        out.append(path("M 0 880 Q 500 840 960 860 T 1920 850 L 1920 1080 L 0 1080 Z", fill="#2a2430"))
        out.append(rect(1640, 760, 140, 100, fill="#1a1420"))
        out.append(poly([(1620, 760), (1710, 710), (1800, 760)], fill="#1a1420"))
        out.append(text(1710, 820, "VELLMOOR", 18, fill="#ffd88a"))
    if i == 0:
        # seen from aboard: rain on the glass and the window's frame
        for _ in range(140):
            x, y, r = rnd.uniform(0, SW), rnd.uniform(0, SH), rnd.uniform(3, 8)
            out.append(ellipse(x, y, r, r * 1.2, fill="#cfe0ff", opacity=0.16))
            if rnd.random() < 0.4:  # a few drops running down the glass
                out.append(path(f"M {x:.0f} {y:.0f} q -6 {r * 4:.0f} 2 {r * 9:.0f}", stroke="#cfe0ff", width=r * 0.6,
                                opacity=0.12))
        out.append(rect(30, 30, SW - 60, SH - 60, rx=60, stroke=INK, width=70))
        out.append(rect(30, 30, SW - 60, SH - 60, rx=60, stroke=BRASS, width=44))
        out.append(rect(0, 0, SW, SH, stroke=WOOD_DK, width=60))
    out.append(rect(0, 1040, SW, 40, fill="#05060d"))
    return document(SW, SH, d, out)


def overlay(svg, extra):
    """Lays more shapes (with their own defs) over a finished document."""
    return svg[:svg.rindex("</svg>")] + extra + "</svg>\n"


def lockdown_conductor_car():
    import rooms
    d = Defs()
    g = d.radial([(0, "#ff3b3b", 0.4), (1, "#ff3b3b", 0)])
    return overlay(rooms.conductor_car(), d.svg() + "".join([
        rect(0, 0, SW, SH, fill="#070918", opacity=0.62),
        circle(960, 110, 700, fill=g),
        ellipse(960, 110, 44, 24, fill="#ff6a5a", stroke=INK, width=4),
        rect(1640, 240, 220, 300, rx=10, fill="#000000", opacity=0.4),
        text(960, 1000, "ALL DOORS SEALED", 40, fill="#ff8a7a", extra={"letter-spacing": "10"}),
    ]))


def saloon_window():
    d = Defs()
    rnd = random.Random(700)
    out = [night_scenery(d, 0, 0, SW, SH, seed=701, moon=(0.7, 0.2), stars=40, rain=True, poles=False)]
    # a station's lamps going by, smeared by speed and rain
    for k in range(5):
        x = 200 + k * 380
        out.append(rect(x - 200, 640, 400, 14, fill=LAMP, opacity=0.35))
        out.append(glow(d, x, 600, 160, LAMP, 0.5))
    out.append(rect(0, 700, SW, 380, fill="#0a0d1a"))
    out.append(text(900, 560, "HOLLINBECK", 60, fill=CREAM, opacity=0.35, extra={"letter-spacing": "30"}))
    # drops on the glass
    for _ in range(160):
        x, y, r = rnd.uniform(0, SW), rnd.uniform(0, SH), rnd.uniform(4, 12)
        out.append(circle(x, y, r, fill="#cfe0ff", opacity=0.18))
        out.append(line(x, y, x - 6, y + rnd.uniform(30, 120), stroke="#cfe0ff", width=r * 0.6, opacity=0.12))
    # the bar's reflection in the glass
    out.append(rect(1300, 300, 600, 200, fill="#8a3b2a", opacity=0.12))
    out.append(rect(0, 0, SW, SH, stroke=INK, width=60))
    out.append(rect(0, 0, SW, SH, stroke="#c9a25c", width=40))
    return document(SW, SH, d, out)


def door_open():
    """The baggage car's side door ajar: rain blowing in, the lamp's light on the wet boards."""
    d = Defs()
    rnd = random.Random(711)
    out = [rect(0, 0, SW, SH, fill=WOOD_DK),
           group(night_scenery(d, 700, 120, 560, 820, seed=711, moon=(0.6, 0.2), rain=True, stars=40, poles=True),
                 clip=d.clip(rect(700, 120, 560, 820))),
           rect(700, 120, 560, 820, stroke=INK, width=10),
           # the sliding door run back part-way on its rail
           rect(600, 90, 900, 24, fill=STEEL_DK, stroke=INK, width=5),
           rect(1060, 110, 560, 840, fill=WOOD, stroke=INK, width=8),
           *[line(1060 + k * 80, 110, 1060 + k * 80, 950, stroke=WOOD_DK, width=4) for k in range(1, 7)],
           rect(1080, 480, 40, 120, rx=10, fill=STEEL_LT, stroke=INK, width=4),
           # the boards, wet, with the swinging lamp's light on them
           rect(0, 940, SW, 140, fill="#3a2418"),
           *[line(0, 960 + k * 30, SW, 960 + k * 30, stroke="#24160f", width=4) for k in range(4)],
           poly([(700, 940), (1060, 940), (1300, 1080), (500, 1080)], fill="#8aa0c8", opacity=0.25),
           glow(d, 360, 300, 420, LAMP, 0.55),
           line(360, 0, 330, 230, stroke=INK, width=4),
           rect(300, 230, 60, 80, rx=10, fill=LAMP_HOT, stroke=INK, width=4),
           ellipse(340, 1000, 300, 40, fill=LAMP, opacity=0.25),
           # trunks and a crate at the left
           rect(60, 700, 340, 240, rx=10, fill=PLUSH_DK, stroke=INK, width=6), rect(120, 700, 20, 240, fill=BRASS),
           rect(420, 760, 240, 180, fill=WOOD_LT, stroke=INK, width=6),
           line(420, 760, 660, 940, stroke=WOOD_DK, width=6), line(660, 760, 420, 940, stroke=WOOD_DK, width=6)]
    for _ in range(80):  # rain blowing in through the gap
        x, y = rnd.uniform(650, 1100), rnd.uniform(150, 1000)
        out.append(line(x, y, x - 60, y + 30, stroke="#cfe0ff", width=2, opacity=0.45))
    return document(SW, SH, d, out)


def train_enter():
    d = Defs()
    out = [night_scenery(d, 0, 0, SW, SH, seed=721, moon=(0.18, 0.2), stars=160, poles=False)]
    # the hillside and the tunnel mouth; the train half swallowed
    out += [path("M 0 500 Q 700 200 1400 360 Q 1700 420 1920 380 L 1920 1080 L 0 1080 Z", fill="#121a30", stroke=INK,
                 width=6),
            path("M 960 900 L 960 560 Q 1200 380 1440 560 L 1440 900 Z", fill="#020308", stroke=INK, width=8),
            path("M 930 900 L 930 550 Q 1200 350 1470 550 L 1470 900", stroke="#3a4260", width=30),
            *[rect(1000 + k * 100, 520 - (k % 2) * 30, 90, 40, fill="#3a4260", stroke=INK, width=3) for k in range(4)],
            text(1200, 520, "BLACKMOOR TUNNEL", 30, fill=CREAM_DK, extra={"letter-spacing": "4"}),
            rect(0, 900, SW, 180, fill="#0b0f1e"),
            line(0, 905, 1920, 905, stroke=STEEL_LT, width=6)]
    for k in range(4):
        x = 60 + k * 240
        out += [rect(x, 740, 220, 150, rx=14, fill="#10162a", stroke=INK, width=4),
                *[rect(x + 16 + w * 50, 770, 36, 40, rx=6, fill=LAMP) for w in range(4)]]
    out.append(path("M 1000 640 C 900 500 700 420 400 430", stroke="#c8cde0", width=80, opacity=0.18))
    return document(SW, SH, d, out)


def train_busted():
    """The coal wagon off the rails on its side in the ballast at dawn, the train safe beyond."""
    d = Defs()
    b = [dawn_panel(d, 731), glow(d, 900, 560, 500, "#ffd88a", 0.5),
         rect(0, 520, PW, 280, fill="#3a3440"), line(0, 540, PW, 540, stroke=STEEL_LT, width=6),
         *[rect(720 + k * 160, 420, 150, 110, rx=10, fill=GREEN_DK, stroke=INK, width=4) for k in range(3)],
         wagon(470, 540, 172, 0.9),
         *[circle(560 + k * 36, 740 - (k % 3) * 12, 16, fill="#121018", stroke=INK, width=2) for k in range(12)],
         path("M 300 500 C 260 420 340 360 300 280", stroke="#ffffff", width=40, opacity=0.2),
         text(760, 160, "in the ballast at dawn", 40, fill=CREAM, weight="normal", extra={"font-style": "italic"})]
    return frame(d, b, "Derailed")


DAWN_SKY_SCREEN = [(0, "#2b2f63"), (0.45, "#7d5f8f"), (0.75, "#e39a7c"), (1, "#f7d08a")]

# key, resource name, subject, painter
COMIC_LATER = [
    ("stageimages/flashback5", "Flashback5", "supper: the hard brake tilts the dining car, a wine bottle in mid-air", fb5),
    ("stageimages/flashback6", "Flashback6", "the lurch throws Dr Fenn's monocle from his eye; glasses fall", fb6),
    ("stageimages/flashback7", "Flashback7", "a hand with a watch chain at the cuff closes over something small on the floor",
     fb7),
    ("stageimages/flashback8", "Flashback8", "everyone picking themselves up: the chair over, wine on the cloth", fb8),
    ("stageimages/flashback9", "Flashback9", "01:45 the water stop at Brindle, the column swung over the tender in the rain",
     fb9),
    ("stageimages/flashback10", "Flashback10", "03:00 the dining car's lamps die and the red lamp comes on over everyone",
     fb10),
]
EXPLANATION = [
    ("stageimages/explanation3", "Explanation3",
     "the solution I: Brindle water tower at 1:50, a man in a long coat stepping into the baggage car", ex3),
    ("stageimages/explanation4", "Explanation4", "the solution II: a watchmaker's hands pull the crown and set the hands to 2:17",
     ex4),
    ("stageimages/explanation5", "Explanation5",
     "the solution III: a monocle set down beside the fallen man, a folded paper taken from his coat", ex5),
    ("stageimages/explanation7", "Explanation7", "the solution IV: the lounge at 2:17, a man holding up his watch for all to see",
     ex7),
    ("stageimages/explanation8", "Explanation8", "the solution V: two watches, the real time and the time he showed", ex8),
]
CHASE = [
    ("stageimages/finalpush1", "Finalpush1", "the chase: a loaded coal wagon rolling down the incline toward the junction",
     fp1),
    ("stageimages/finalpush2", "Finalpush2", "the chase: a hand throwing the points lever by the track", fp2),
    ("stageimages/finalpush3", "Finalpush3", "the chase: the runaway wagon right behind the last coach", fp3),
    ("stageimages/finalpush4", "Finalpush4", "the chase: the engine driver throws the regulator open, FULL STEAM", fp4),
    ("stageimages/finalpush5", "Finalpush5", "the chase: the train swings onto the branch; the wagon runs straight on", fp5),
    ("stageimages/finalpushdoor1", "Finalpushdoor1", "the last coach's end door, chained from outside, a light behind it",
     fp_door_shut),
    ("stageimages/finalpushdoor2", "Finalpushdoor2", "the last door kicked open on the rails running away", fp_door_open),
]
RUNAWAY = [
    ("stageimages/traindeath3", "Traindeath3", "the runaway wagon jumps the points in a spray of sparks", td3),
    ("stageimages/traindeath4", "Traindeath4", "the runaway wagon tips over the embankment's edge", td4),
    ("stageimages/traindeath5", "Traindeath5", "the runaway wagon slides down the cutting in a cloud of dust", td5),
    ("stageimages/traindeath6", "Traindeath6", "first light on the bent points and the coal strewn down the cutting", td6),
    ("stageimages/trainexteriorbusted", "Trainexteriorbusted", "the coal wagon off the rails on its side in the ballast at dawn",
     train_busted),
]
ENDINGS = [
    ("stageimages/ending1", "Ending1", "Wendt led away at dawn by two constables, the train behind", end1),
    ("stageimages/ending2", "Ending2", "the wrong man led away, the real one watching from a window", end2),
    ("stageimages/ending3", "Ending3", "the passengers at breakfast in the station tea room", end3),
    ("stageimages/ending4", "Ending4", "the ticket for cabin nine stamped ARRIVED 04:10", end4),
    ("stageimages/endingfinal", "Endingfinal", "the night train leaving Vellmoor in the sunrise: THE END OF THE LINE", end_final),
]
DRAWINGS_LATER = [
    ("stageimages/drawing4", "Drawing4", "the thirteen cars front to back, the strongroom in red", dr4),
    ("stageimages/drawing5", "Drawing5", "the conductor's key board with hook 9 empty", dr5),
    ("stageimages/drawing6", "Drawing6", "2:17: did the watch stop when it fell, or was it set?", dr6),
    ("stageimages/drawing7", "Drawing7", "the library's plan with shelf IV ringed and a stair going up", dr7),
    ("stageimages/drawing8", "Drawing8", "the way over the ceilings from the library to cabin nine's vent", dr8),
    ("stageimages/drawing9", "Drawing9", "three cups and one dealt hand: who sat down at two?", dr9),
    ("stageimages/drawing10", "Drawing10", "the alibi grid: six names at 01:45, 02:00 and 02:17", dr10),
    ("stageimages/drawing11", "Drawing11", "cane + dart: a hollow cane as a blowpipe?", dr11),
    ("stageimages/drawing12", "Drawing12", "why a cake? cake, brass, strongroom key, box 109", dr12),
    ("stageimages/drawing13", "Drawing13", "the empty hatbox and box 109: what was in it?", dr13),
    ("stageimages/drawing14", "Drawing14", "every clue pointing at one circled WHO?", dr14),
]
FOLIO_SHEETS = [(f"stageimages/librarytrainmap{n}", f"Librarytrainmap{n}",
                 f"the library's builder's folio, sheet {n} of 13: the {name.lower()} in plan ({note})",
                 (lambda n=n, name=name, note=note, fn=fn: folio_sheet(n, name, note, fn)))
                for n, (name, note, fn) in enumerate(FOLIO, start=1)]
SCREENS = [
    *[(f"stageimages/nightsky{i + 1}", f"Nightsky{i + 1}", subject, (lambda i=i: night_sky(i))) for i, subject in enumerate([
        "the moon over wet moorland, seen through a rainy train window",
        "the night sky at midnight over Harrowgate's lit roofs, a waning moon",
        "a half moon over the viaduct at Cold Ashby",
        "no moon at all: stars and fireflies over the pine forest",
        "the full moon laying a path on Lake Wend",
        "storm clouds, rain and lightning over the flats",
        "a thin moon over the snow peaks of the Fells",
        "the first light over Vellmoor, the signal box against the dawn",
    ])],
    ("stageimages/lockdownconductorcar", "Lockdownconductorcar",
     "the conductor car in lockdown: lamps dead, red emergency lamp, ALL DOORS SEALED", lockdown_conductor_car),
    ("stageimages/saloonwindow", "Saloonwindow", "out of the saloon's window: rain and Hollinbeck's lamps going by",
     saloon_window),
    ("stageimages/dooropen", "Dooropen", "the baggage car door ajar, rain blowing in, lamp light on wet boards", door_open),
    ("stageimages/trainenter", "Trainenter", "the night sleeper running into the mouth of Blackmoor tunnel", train_enter),
]
