"""Close-ups of clues, the flashback comic, the whiteboard and its pictures, the title card's
parts and a few full-screen stage pictures.

Close-ups are 960 x 720 cards (a velvet ground in a brass frame with the object in the middle);
comic panels are 1200 x 800 in a two-tone flashback palette; whiteboard pictures are marker
drawings on a transparent ground, sized to sit on the 1100 x 820 board.
"""
import math
import random

import characters
from svg import (BRASS, BRASS_DK, BRASS_LT, CREAM, CREAM_DK, EMBER, GREEN, GREEN_DK, INK, LAMP,
                 LAMP_HOT, MOON, NIGHT, PAPER, PAPER_DK, PLUSH, PLUSH_DK, PLUSH_LT, STEEL, STEEL_DK,
                 STEEL_LT, TEAL, TEAL_DK, WOOD, WOOD_DK, WOOD_LT, Defs, circle, document, ellipse,
                 glow, group, line, night_scenery, path, poly, polyline, rect, text)

LW = 6


def o(fill, d, width=LW, extra=None):
    return path(d, fill=fill, stroke=INK, width=width, extra=extra)


# ------------------------------------------------------------------------------ close-ups

CW, CH = 960, 720


def card(d, body, ground=("#2a1c30", "#120c18")):
    g = d.radial([(0, ground[0]), (1, ground[1])], cx=0.5, cy=0.45, r=0.7)
    return [
        rect(8, 8, CW - 16, CH - 16, rx=36, fill=g),
        glow(d, CW / 2, CH / 2, 380, LAMP, 0.22),
        body,
        rect(8, 8, CW - 16, CH - 16, rx=36, stroke=INK, width=16),
        rect(8, 8, CW - 16, CH - 16, rx=36, stroke=BRASS, width=9),
        rect(30, 30, CW - 60, CH - 60, rx=24, stroke=BRASS_DK, width=2, opacity=0.8),
    ]


def shadow(cx, cy, rx, ry):
    return ellipse(cx, cy, rx, ry, fill="#000000", opacity=0.35)


def luggage_tag():
    d = Defs()
    body = "".join([
        shadow(500, 590, 300, 40),
        path("M 300 250 C 220 180 240 110 300 100 C 360 96 380 170 330 230", stroke="#8a6a34", width=10),
        o(BRASS_LT, "M 250 260 L 700 200 L 760 260 L 790 500 L 740 560 L 300 600 Z"),
        path("M 262 276 L 690 220 L 744 270 L 770 490 L 728 540 L 310 580 Z", stroke=BRASS_DK, width=4),
        circle(320, 300, 26, fill="#2a1c30", stroke=INK, width=LW),
        text(520, 340, "CABIN", 60, fill=BRASS_DK, extra={"transform": "rotate(-7 520 340)"}),
        text(700, 360, "9", 90, fill=BRASS_DK, extra={"transform": "rotate(-7 700 360)"}),
        # the name, scratched away
        rect(360, 400, 360, 80, fill="#b89a5e", extra={"transform": "rotate(-7 540 440)"}),
        *[line(360 + k * 28, 480 - (k % 3) * 10, 420 + k * 26, 390 + (k % 2) * 14, stroke="#6e5428", width=5)
          for k in range(12)],
        *[line(370 + k * 30, 420 + (k % 2) * 30, 400 + k * 30, 470, stroke="#efe0b4", width=3) for k in range(11)],
    ])
    return document(CW, CH, d, card(d, body))


def ticket_stub():
    d = Defs()
    body = "".join([
        shadow(480, 560, 330, 40),
        group([
            o("#e9d7a6", "M 170 250 L 790 250 L 790 520 L 170 520 Z"),
            rect(170, 250, 620, 70, fill="#7a2030"),
            text(480, 300, "NIGHT SLEEPER", 44, fill=CREAM, extra={"letter-spacing": "6"}),
            text(330, 390, "HARROWGATE", 34, fill=INK),
            text(330, 460, "→ VELLMOOR JCT", 34, fill=INK),
            text(680, 410, "CABIN", 28, fill="#7a2030"),
            text(680, 470, "9", 60, fill="#7a2030"),
            line(560, 340, 560, 500, stroke="#7a2030", width=3, extra={"stroke-dasharray": "10 8"}),
            # punched twice
            circle(240, 480, 16, fill="#2a1c30", stroke=INK, width=3),
            circle(284, 480, 16, fill="#2a1c30", stroke=INK, width=3),
        ], transform="rotate(-6 480 385)"),
    ])
    return document(CW, CH, d, card(d, body))


def amber_button():
    d = Defs()
    amber = d.radial([(0, "#ffd27a"), (0.6, "#e0913a"), (1, "#9a4e12")], cx=0.4, cy=0.35)
    blanket = "".join(line(40, 60 + k * 28, 920, 40 + k * 28, stroke="#5a5a64", width=6, opacity=0.5) for k in range(23))
    blanket += "".join(line(60 + k * 40, 40, 40 + k * 40, 690, stroke="#7a7a84", width=3, opacity=0.35) for k in range(22))
    body = "".join([
        blanket,
        shadow(490, 560, 200, 36),
        circle(480, 360, 200, fill=amber, stroke=INK, width=LW + 2),
        circle(480, 360, 150, stroke="#9a4e12", width=6, opacity=0.7),
        *[circle(480 + dx, 360 + dy, 22, fill="#5a2a08", stroke=INK, width=4) for dx, dy in
          ((-40, -40), (40, -40), (-40, 40), (40, 40))],
        # a torn thread of tweed still knotted through one hole
        path("M 520 400 C 600 460 640 520 700 540 M 520 400 C 580 480 660 500 720 500", stroke="#6d5c3b", width=6),
        ellipse(420, 280, 60, 30, fill="#ffffff", opacity=0.35, extra={"transform": "rotate(-30 420 280)"}),
    ])
    return document(CW, CH, d, card(d, body, ground=("#8e8e98", "#4a4a54")))


def monocle():
    d = Defs()
    glass = d.radial([(0, "#eaf6ff", 0.5), (1, "#9fc0d8", 0.35)])
    boards = "".join(rect(20, 20 + k * 96, 920, 92, fill=("#5a3e2c", "#4a3424")[k % 2], stroke="#2a1c16", width=4)
                     for k in range(7))
    boards += "".join(circle(120 + (k * 337) % 720, 66 + (k % 7) * 96, 5, fill="#2a1c16") for k in range(12))
    body = "".join([
        boards,
        shadow(470, 590, 220, 34),
        path("M 640 380 C 760 420 780 520 720 600 C 680 650 600 640 560 660", stroke="#e2b64a", width=8),
        circle(440, 360, 190, fill=glass, stroke=INK, width=LW + 14),
        circle(440, 360, 190, stroke="#e2b64a", width=16),
        circle(440, 360, 172, stroke="#f6dc8a", width=3),
        # the crack across the lens
        polyline([(300, 250), (380, 330), (360, 380), (450, 420), (470, 500), (560, 540)], stroke="#ffffff", width=5),
        polyline([(380, 330), (430, 300)], stroke="#ffffff", width=3),
        ellipse(370, 270, 60, 26, fill="#ffffff", opacity=0.35, extra={"transform": "rotate(-35 370 270)"}),
    ])
    return document(CW, CH, d, card(d, body))


def pocket_watch(hour=2, minute=17):
    d = Defs()
    silver, silver_dk = "#d8dce4", "#9aa2ae"
    body = [
        shadow(480, 610, 230, 34),
        path("M 480 110 C 520 40 620 40 700 80", stroke=silver, width=10, extra={"stroke-dasharray": "16 6"}),
        # the crown pulled out to its setting position: a bare stem shows under the knurled knob
        rect(470, 150, 20, 36, fill=silver_dk, stroke=INK, width=3),
        rect(446, 112, 68, 40, rx=8, fill=silver, stroke=INK, width=4),
        *[line(456 + k * 12, 116, 456 + k * 12, 148, stroke=silver_dk, width=3) for k in range(5)],
        circle(480, 96, 26, stroke=silver, width=12),
        rect(456, 176, 48, 30, rx=8, fill=silver_dk, stroke=INK, width=4),
        circle(480, 390, 210, fill=silver, stroke=INK, width=LW + 2),
        circle(480, 390, 194, stroke=silver_dk, width=6),
        circle(480, 390, 176, fill="#f7f1e0", stroke=INK, width=4),
    ]
    for t in range(60):
        a = math.radians(t * 6)
        r0 = 150 if t % 5 else 136
        body.append(line(480 + r0 * math.sin(a), 390 - r0 * math.cos(a), 480 + 164 * math.sin(a),
                         390 - 164 * math.cos(a), stroke=INK, width=5 if t % 5 == 0 else 2))
    for n in range(1, 13):
        a = math.radians(n * 30)
        body.append(text(480 + 114 * math.sin(a), 390 - 114 * math.cos(a) + 11, str(n), 30, fill=INK,
                         family="DejaVu Serif"))
    ha = math.radians((hour % 12 + minute / 60) * 30)
    ma = math.radians(minute * 6)
    body.append(line(480, 390, 480 + 80 * math.sin(ha), 390 - 80 * math.cos(ha), stroke=INK, width=12))
    body.append(line(480, 390, 480 + 140 * math.sin(ma), 390 - 140 * math.cos(ma), stroke=INK, width=7))
    body.append(circle(480, 390, 12, fill="#5c6470", stroke=INK, width=3))
    # smashed glass: stopped
    cracks = [polyline([(410, 320), (410 + 60 * math.cos(t) + 6, 320 + 60 * math.sin(t)),
                        (410 + (110 + k % 3 * 30) * math.cos(t), 320 + (110 + k % 3 * 30) * math.sin(t))],
                       stroke="#ffffff", width=3, opacity=0.85)
              for k, t in enumerate(math.radians(20 + j * 51) for j in range(7))]
    cracks.append(circle(410, 320, 26, stroke="#ffffff", width=2, opacity=0.7))
    body.append(group(cracks, clip=d.clip(circle(480, 390, 176))))
    body.append(polyline([(360, 260), (430, 330), (420, 380), (520, 420), (600, 520)], stroke="#ffffff", width=4,
                         opacity=0.9))
    body.append(ellipse(400, 300, 60, 24, fill="#ffffff", opacity=0.3, extra={"transform": "rotate(-35 400 300)"}))
    return document(CW, CH, d, card(d, "".join(body)))


def velvet_glove():
    d = Defs()
    body = "".join([
        # the corner of a steamer trunk it was dropped beside
        rect(600, 40, 340, 300, rx=14, fill=GREEN, stroke=INK, width=LW),
        rect(600, 40, 340, 60, rx=14, fill=GREEN_DK, stroke=INK, width=LW),
        rect(640, 40, 24, 300, fill=BRASS, opacity=0.9), rect(860, 40, 24, 300, fill=BRASS, opacity=0.9),
        shadow(480, 600, 330, 40),
        o("#5a1a4a", "M 160 520 C 200 440 300 420 380 430 L 560 420 C 600 380 640 330 700 300 C 730 290 740 320 720 340 "
          "L 660 400 L 780 360 C 810 352 820 380 800 396 L 680 450 L 790 440 C 820 440 820 470 796 478 L 680 492 "
          "L 770 500 C 796 504 794 530 770 534 L 600 540 C 520 560 400 560 300 560 C 230 562 180 560 160 520 Z"),
        path("M 200 470 C 300 450 420 452 520 470", stroke="#8a3a72", width=5),
        path("M 240 520 C 340 504 440 506 540 520", stroke="#8a3a72", width=4, opacity=0.7),
        # a smear of soot on the fingertips
        ellipse(760, 400, 40, 20, fill="#141018", opacity=0.8),
        ellipse(740, 470, 36, 14, fill="#141018", opacity=0.7),
        ellipse(300, 470, 120, 18, fill="#ffffff", opacity=0.08),
    ])
    return document(CW, CH, d, card(d, body, ground=("#efe3c4", "#a8916a")))


def hotel_note():
    """A note on hotel paper, in a hand that signs itself V."""
    d = Defs()
    body = [shadow(480, 620, 300, 36)]
    inner = [
        o(PAPER, "M 230 120 L 730 110 L 745 600 L 240 612 Z"),
        text(487, 176, "THE GRAND, HARROWGATE", 24, fill=BRASS_DK, extra={"letter-spacing": "4"}),
        line(280, 196, 694, 192, stroke=BRASS_DK, width=2),
    ]
    for i, s_ in enumerate(("Lounge car,", "two o'clock.", "Bring the letters.")):
        inner.append(text(300, 300 + i * 80, s_, 46, fill="#27325e", anchor="start", weight="normal",
                          extra={"font-style": "italic"}))
    inner.append(text(640, 540, "— V.", 52, fill="#27325e", weight="normal", extra={"font-style": "italic"}))
    body.append(group(inner, transform="rotate(-3 480 370)"))
    return document(CW, CH, d, card(d, "".join(body)))


def keyring():
    d = Defs()
    body = [shadow(480, 610, 260, 34), circle(480, 250, 110, stroke=INK, width=22), circle(480, 250, 110, stroke=BRASS, width=12)]
    for i, (ang, tag) in enumerate(((-50, "1"), (-20, "4"), (15, "7"), (45, None))):
        a = math.radians(ang + 90)
        x0, y0 = 480 + 110 * math.cos(a), 250 + 110 * math.sin(a)
        x1, y1 = 480 + 380 * math.cos(a), 250 + 380 * math.sin(a)
        if tag is None:
            # a split ring where a key was taken
            body.append(circle(x0 + 30 * math.cos(a), y0 + 30 * math.sin(a), 24, stroke=STEEL_LT, width=8))
            continue
        body.append(line(x0, y0, x1, y1, stroke=INK, width=30))
        body.append(line(x0, y0, x1, y1, stroke=BRASS_LT, width=20))
        body.append(circle(x0 + 40 * math.cos(a), y0 + 40 * math.sin(a), 34, fill=BRASS, stroke=INK, width=LW))
        for k in range(3):
            t = 0.7 + k * 0.1
            bx, by = 480 + 380 * t * math.cos(a), 250 + 380 * t * math.sin(a)
            body.append(line(bx, by, bx + 30 * math.cos(a + 1.57), by + 30 * math.sin(a + 1.57), stroke=INK, width=14))
        body.append(text(x0 + 40 * math.cos(a), y0 + 40 * math.sin(a) + 12, tag, 32, fill=INK))
    body.append(text(480, 660, "one ring empty", 30, fill=BRASS_LT, weight="normal",
                     extra={"font-style": "italic"}))
    return document(CW, CH, d, card(d, "".join(body)))


def train_key():
    """The long key of the baggage car, its paper label marked B."""
    d = Defs()
    body = "".join([
        shadow(480, 580, 340, 34),
        circle(190, 360, 90, fill=BRASS, stroke=INK, width=LW + 2),
        circle(190, 360, 40, fill="#2a1c30", stroke=INK, width=LW),
        o(BRASS, "M 270 340 L 830 340 L 830 380 L 270 380 Z"),
        o(BRASS, "M 760 380 L 760 460 L 790 460 L 790 420 L 810 420 L 810 470 L 830 470 L 830 380 Z"),
        path("M 290 352 L 810 352", stroke=BRASS_LT, width=5),
        # its paper label on a loop of string
        path("M 230 430 Q 280 520 330 540", stroke=INK, width=4),
        o(PAPER, "M 300 520 L 440 500 L 460 610 L 320 630 Z", width=4),
        text(380, 590, "B", 64, fill="#7a2030", extra={"transform": "rotate(-7 380 590)"}),
    ])
    return document(CW, CH, d, card(d, body))


CLOSEUPS = [
    # registry key, resource name, subject, painter
    ("stageimages/evidence1", "Evidence1", "the brass luggage tag of cabin nine, its name scratched away", luggage_tag),
    ("stageimages/trainticket", "Trainticket", "a ticket stub to Vellmoor Junction, punched twice", ticket_stub),
    ("stageimages/evidence2", "Evidence2", "an amber coat button with a torn thread, on a grey blanket", amber_button),
    ("stageimages/evidence3", "Evidence3", "a gold-rimmed monocle with a cracked lens, on the baggage car's floorboards", monocle),
    ("stageimages/evidence4", "Evidence4", "a silver pocket watch, glass smashed, hands at 2:17, its crown pulled out", pocket_watch),
    ("stageimages/evidence5", "Evidence5", "a plum velvet evening glove, dropped by a trunk", velvet_glove),
    ("stageimages/evidence6", "Evidence6", "a note on hotel paper: Lounge car, two o'clock. Bring the letters. V.", hotel_note),
    ("stageimages/keyring", "Keyring", "the porter's brass keyring with one ring empty", keyring),
    ("stageimages/trainkey", "Trainkey", "the long baggage car key with a paper label marked B", train_key),
]

# Close-ups that picture an inventory item of the registry.
CLOSEUP_ITEMS = {
    "stageimages/evidence2": "inventoryitems/amberbutton",
    "stageimages/evidence3": "inventoryitems/monocle",
    "stageimages/evidence4": "inventoryitems/pocketwatch",
    "stageimages/evidence5": "inventoryitems/velvetglove",
    "stageimages/keyring": "inventoryitems/keyring",
}


# ------------------------------------------------------------------------------ comic

PW, PH = 1200, 800
# The flashback palette: deep blue shadow, dusk blue, lamp amber, cream highlight.
FB = {"dark": "#141a33", "mid": "#2f3d6b", "light": "#6f7fb0", "lamp": "#f2b25c", "hi": "#f5e6c4"}


def panel_frame(d, body, caption=None):
    out = [rect(0, 0, PW, PH, fill="#fbf7ee"), rect(24, 24, PW - 48, PH - 48, fill=FB["dark"])]
    clip = d.clip(rect(24, 24, PW - 48, PH - 48))
    out.append(group(body, clip=clip))
    # halftone-ish grain of the flashback
    rnd = random.Random(len(body))
    dots = "".join(circle(rnd.uniform(24, PW - 24), rnd.uniform(24, PH - 24), 2, fill=FB["hi"], opacity=0.06)
                   for _ in range(300))
    out.append(group(dots, clip=clip))
    out.append(rect(24, 24, PW - 48, PH - 48, stroke=INK, width=10))
    if caption:
        out.append(rect(48, 48, 30 + 22 * len(caption), 70, fill="#f5e6c4", stroke=INK, width=5))
        out.append(text(63, 96, caption, 36, anchor="start", fill=INK, family="DejaVu Sans"))
    return out


def figure(x, y, s, col, hat=None, facing=1):
    """A simple silhouette of a person, feet at (x, y), height 600 * s."""
    h = 600 * s
    out = [
        o(col, f"M {x - 90 * s} {y} L {x - 100 * s} {y - h * 0.55} Q {x} {y - h * 0.72} {x + 100 * s} {y - h * 0.55} "
          f"L {x + 90 * s} {y} Z", width=5),
        circle(x + facing * 6 * s, y - h * 0.82, 62 * s, fill=col, stroke=INK, width=5),
    ]
    if hat == "cap":
        out.append(o(col, f"M {x - 60 * s} {y - h * 0.9} L {x - 50 * s} {y - h * 1.0} L {x + 60 * s} {y - h * 1.0} "
                     f"L {x + 66 * s} {y - h * 0.9} Z", width=5))
        out.append(line(x + facing * 30 * s, y - h * 0.9, x + facing * 100 * s, y - h * 0.9, stroke=INK, width=8))
    if hat == "pillbox":
        out.append(o(col, f"M {x - 46 * s} {y - h * 0.9} L {x - 40 * s} {y - h * 0.99} L {x + 40 * s} {y - h * 0.99} "
                     f"L {x + 46 * s} {y - h * 0.9} Z", width=5))
    return "".join(out)


def comic1():
    """Ten o'clock: the porter turns down the bed in cabin nine."""
    d = Defs()
    b = [rect(0, 0, PW, PH, fill=FB["mid"]),
         glow(d, 860, 200, 420, FB["lamp"], 0.5),
         rect(0, 560, PW, 240, fill=FB["dark"]),
         # the bunk
         o(FB["light"], "M 60 520 L 700 520 L 700 600 L 60 600 Z"),
         o(FB["hi"], "M 60 470 L 660 470 Q 700 500 680 540 L 60 540 Z"),
         # a clock on the wall at ten
         circle(1000, 200, 80, fill=FB["hi"], stroke=INK, width=6),
         line(1000, 200, 1000, 140, stroke=INK, width=8),
         line(1000, 200, 1000 - 50 * math.sin(math.radians(60)), 200 - 50 * math.cos(math.radians(60)), stroke=INK,
              width=10),
         figure(820, 800, 0.95, FB["dark"], hat="pillbox", facing=-1),
         # the folded towel over his arm
         o(FB["hi"], "M 700 470 L 780 470 L 790 560 L 710 560 Z", width=5)]
    return document(PW, PH, d, panel_frame(d, b, "22:00"))


def comic2():
    """A gloved hand slides a note under cabin nine's door."""
    d = Defs()
    b = [rect(0, 0, PW, PH, fill=FB["mid"]),
         o(FB["light"], "M 200 0 L 1000 0 L 1000 640 L 200 640 Z"),
         rect(560, 200, 120, 100, rx=14, fill=FB["lamp"], stroke=INK, width=6),
         text(620, 270, "9", 70, fill=INK),
         rect(0, 640, PW, 160, fill=FB["dark"]),
         line(200, 640, 1000, 640, stroke=INK, width=8),
         # the note half under the door
         o(FB["hi"], "M 520 628 L 760 620 L 770 660 L 520 670 Z", width=5),
         # the glove, long and dark
         o("#0b0f20", "M 1200 560 C 1050 560 900 590 800 620 L 740 630 C 720 640 720 660 740 664 L 800 660 "
           "C 900 680 1060 700 1200 700 Z", width=6),
         path("M 1000 600 C 1060 596 1120 600 1200 610", stroke=FB["light"], width=4)]
    return document(PW, PH, d, panel_frame(d, b, "23:40"))


def comic3():
    """The corridor lamp goes out; a shadow waits at cabin nine."""
    d = Defs()
    b = [rect(0, 0, PW, PH, fill=FB["dark"]),
         poly([(0, 0), (1200, 0), (760, 330), (440, 330)], fill="#1d2446"),
         poly([(0, 800), (1200, 800), (760, 470), (440, 470)], fill="#10152a"),
         poly([(0, 0), (440, 330), (440, 470), (0, 800)], fill="#222b52"),
         poly([(1200, 0), (760, 330), (760, 470), (1200, 800)], fill="#1a2142"),
         rect(440, 330, 320, 140, fill="#0b0f20", stroke=INK, width=4),
         # doors on the right, the first one ajar with light
         poly([(1000, 150), (1120, 60), (1120, 860), (1000, 620)], fill=FB["lamp"], opacity=0.85),
         poly([(1000, 150), (1120, 60), (1120, 860), (1000, 620)], stroke=INK, width=6),
         # the lamp overhead, dark, with a last wisp of smoke
         ellipse(600, 70, 90, 30, fill=FB["mid"], stroke=INK, width=6),
         path("M 600 90 C 620 140 580 170 610 220", stroke=FB["light"], width=5),
         # a figure in a long coat, its amber buttons catching the light from the door
         o("#05070f", "M 770 800 L 790 470 Q 880 420 970 470 L 1000 800 Z", width=5),
         figure(880, 800, 1.0, "#05070f", facing=1),
         *[circle(905, 520 + k * 60, 11, fill=FB["lamp"], stroke=INK, width=3) for k in range(4)]]
    return document(PW, PH, d, panel_frame(d, b, "01:55"))


def comic4():
    """The hatbox is lifted down from the rack: empty."""
    d = Defs()
    b = [rect(0, 0, PW, PH, fill=FB["mid"]),
         glow(d, 600, 400, 600, FB["lamp"], 0.35),
         rect(0, 120, PW, 16, fill=FB["light"], stroke=INK, width=4),
         rect(0, 170, PW, 12, fill=FB["light"], stroke=INK, width=4),
         ellipse(600, 520, 260, 70, fill="#5a2030", stroke=INK, width=6),
         rect(340, 360, 520, 160, fill="#7a2a3a"),
         line(340, 360, 340, 520, stroke=INK, width=6),
         line(860, 360, 860, 520, stroke=INK, width=6),
         ellipse(600, 360, 260, 70, fill="#0b0f20", stroke=INK, width=6),
         # two hands holding it open
         o("#0b0f20", "M 120 420 C 220 400 300 400 350 420 L 360 470 C 300 480 220 480 120 480 Z"),
         o("#0b0f20", "M 1080 420 C 980 400 900 400 850 420 L 840 470 C 900 480 980 480 1080 480 Z"),
         text(600, 700, "EMPTY.", 80, fill=FB["hi"], extra={"letter-spacing": "12"})]
    return document(PW, PH, d, panel_frame(d, b, "02:10"))


COMIC = [
    ("stageimages/flashback1", "Flashback1", "22:00 the porter turns down the bed in cabin nine", comic1),
    ("stageimages/flashback2", "Flashback2", "23:40 a gloved hand slides a note under the door", comic2),
    ("stageimages/flashback3", "Flashback3", "01:55 the corridor lamp goes out; a figure in a long coat with amber buttons waits at cabin nine", comic3),
    ("stageimages/flashback4", "Flashback4", "02:10 the hatbox is lifted down: empty", comic4),
]


# ------------------------------------------------------------------------------ whiteboard

BW, BH = 1100, 820
MARKER = {"black": "#22222e", "red": "#c43a3a", "blue": "#2f56a8", "green": "#2f7a4a"}


def whiteboard():
    d = Defs()
    surface = d.linear([(0, "#fdfdfb"), (1, "#e9ecef")], x1=0, y1=0, x2=1, y2=1)
    out = [
        rect(14, 14, BW - 28, BH - 60, rx=14, fill="#000000", opacity=0.25, extra={"transform": "translate(8 10)"}),
        rect(14, 14, BW - 28, BH - 60, rx=14, fill=STEEL_LT, stroke=INK, width=LW),
        rect(40, 40, BW - 80, BH - 112, rx=6, fill=surface, stroke=INK, width=3),
        # ghosts of old writing
        path("M 120 140 Q 220 110 320 150 M 700 620 Q 820 600 920 640", stroke="#c9d0d8", width=10, opacity=0.5),
        rect(120, BH - 64, BW - 240, 28, rx=10, fill=STEEL, stroke=INK, width=4),
        rect(200, BH - 80, 90, 20, rx=8, fill=MARKER["red"], stroke=INK, width=3),
        rect(310, BH - 80, 90, 20, rx=8, fill=MARKER["blue"], stroke=INK, width=3),
        rect(760, BH - 84, 120, 30, rx=6, fill="#3a3a46", stroke=INK, width=3),
        glow(d, 300, 200, 400, "#ffffff", 0.25),
    ]
    return document(BW, BH, d, out)


def marker(d_, col="black", width=8, opacity=None):
    return path(d_, stroke=MARKER[col], width=width, opacity=opacity)


def mtext(x, y, s, size=34, col="black", anchor="middle", rotate=None):
    return text(x, y, s, size, fill=MARKER[col], anchor=anchor, weight="bold", family="DejaVu Sans",
                rotate=rotate)


DWW, DWH = 980, 660


def drawing_train_plan():
    """The train drawn as a row of cars, cabin nine circled."""
    d = Defs()
    cars = ["ENGINE", "CONDUCTOR", "LOUNGE", "DINING", "SLEEPER", "BAGGAGE"]
    out = [mtext(490, 70, "THE NIGHT SLEEPER", 44)]
    x = 30
    for i, name in enumerate(cars):
        w = 140 if i else 130
        out.append(marker(f"M {x} 200 L {x + w} 200 L {x + w} 300 L {x} 300 Z", width=7))
        out.append(marker(f"M {x + 20} 300 m -12 0 a 12 12 0 1 0 24 0 a 12 12 0 1 0 -24 0 "
                          f"M {x + w - 20} 300 m -12 0 a 12 12 0 1 0 24 0 a 12 12 0 1 0 -24 0", width=5))
        out.append(mtext(x + w / 2, 262, name, 22 if len(name) <= 7 else 17))
        if i < len(cars) - 1:
            out.append(marker(f"M {x + w} 260 L {x + w + 18} 260", width=6))
        x += w + 18
    sleeper_x = 30 + (130 + 18) + 3 * (140 + 18)
    out.append(marker(f"M {sleeper_x + 70} 330 m -70 0 a 70 34 0 1 0 140 0 a 70 34 0 1 0 -140 0", "red", 6))
    out.append(marker(f"M {sleeper_x + 60} 370 C {sleeper_x + 40} 440 {sleeper_x - 60} 470 {sleeper_x - 140} 480", "red", 6))
    out.append(mtext(sleeper_x - 150, 500, "CABIN 9 — booked twice!", 30, "red", anchor="end"))
    out.append(marker("M 40 580 L 940 580", "blue", 6))
    for k, (t, label) in enumerate((("22:00", "bed turned"), ("23:40", "note"), ("01:55", "lamp out"),
                                    ("02:17", "watch stops"))):
        tx = 90 + k * 270
        out.append(marker(f"M {tx} 560 L {tx} 600", "blue", 6))
        out.append(mtext(tx, 545, t, 26, "blue"))
        out.append(mtext(tx, 640, label, 24, "black"))
    return document(DWW, DWH, d, out)


def drawing_timeline():
    """The night from 22:00 to 03:00 with the water stop at Brindle boxed."""
    d = Defs()
    out = [mtext(490, 70, "TONIGHT", 46)]
    out.append(marker("M 60 330 L 920 330", "black", 8))
    out.append(marker("M 900 310 L 930 330 L 900 350", "black", 8))
    hours = ["22:00", "23:00", "00:00", "01:00", "02:00", "03:00"]
    x_of = lambda h, m=0: 90 + (h - 22 if h >= 22 else h + 2) * 160 + m * 160 / 60
    for i, t in enumerate(hours):
        x = 90 + i * 160
        out.append(marker(f"M {x} 315 L {x} 345", "black", 6))
        out.append(mtext(x, 385, t, 24))
    # the water stop, boxed
    x0, x1 = x_of(1, 45), x_of(2, 0)
    out.append(marker(f"M {x0 - 10} 270 L {x1 + 10} 270 L {x1 + 10} 400 L {x0 - 10} 400 Z", "red", 7))
    out.append(mtext((x0 + x1) / 2, 250, "WATER STOP", 26, "red"))
    out.append(mtext((x0 + x1) / 2, 440, "Brindle 1:45–2:00", 24, "red"))
    for (h, m), what, up in (((22, 0), "beds turned", True), ((23, 40), "note under door", False),
                             ((0, 40), "supper: the lurch", True), ((2, 17), "watch: 2:17?", False),
                             ((3, 0), "lamps out", True)):
        x = x_of(h, m)
        out.append(marker(f"M {x} 330 L {x} {200 if up else 480}", "blue", 5))
        out.append(mtext(x, 185 if up else 510, what, 22, "blue"))
    out.append(mtext(490, 610, "who was off the train at Brindle?", 30, "green"))
    return document(DWW, DWH, d, out)


def drawing_watch():
    """How a pocket watch is set: the crown pulled out frees the hands."""
    d = Defs()
    w = [marker("M 330 360 m -190 0 a 190 190 0 1 0 380 0 a 190 190 0 1 0 -380 0", "black", 8),
           marker("M 310 150 L 350 150 L 350 170 L 310 170 Z", "black", 6),
           # the crown drawn pushed in (dashed) and pulled out
           marker("M 312 150 L 312 120 L 348 120 L 348 150", "black", 4, opacity=0.4),
           marker("M 308 110 L 352 110 L 352 70 L 308 70 Z", "red", 7),
           marker("M 330 60 L 330 20", "red", 6), marker("M 316 34 L 330 18 L 344 34", "red", 6)]
    for t in range(12):
        a = math.radians(t * 30)
        w.append(marker(f"M {330 + 165 * math.sin(a):.0f} {360 - 165 * math.cos(a):.0f} L {330 + 180 * math.sin(a):.0f} "
                          f"{360 - 180 * math.cos(a):.0f}", "black", 5))
    ha, ma = math.radians((2 + 17 / 60) * 30), math.radians(17 * 6)
    w += [marker(f"M 330 360 L {330 + 90 * math.sin(ha):.0f} {360 - 90 * math.cos(ha):.0f}", "black", 10),
            marker(f"M 330 360 L {330 + 150 * math.sin(ma):.0f} {360 - 150 * math.cos(ma):.0f}", "black", 6)]
    out = [mtext(490, 50, "HOW TO SET A WATCH", 42), group(w, transform="translate(40 110) scale(0.85)"),
            marker("M 400 230 C 460 180 520 170 580 190", "blue", 5),
            mtext(760, 150, "1. pull the crown OUT", 28, "red"),
            mtext(760, 250, "2. hands turn freely", 28, "blue"),
            mtext(760, 350, "3. set any time", 28, "blue"),
            mtext(760, 450, "4. push it back in", 28, "blue"),
            mtext(700, 580, "smashed at 2:17? proves nothing", 26, "green")]
    return document(DWW, DWH, d, out)


DRAWINGS = [
    ("stageimages/drawing1", "Drawing1", "marker plan of the train: engine, conductor car, lounge, dining, sleeper, baggage; cabin nine circled", drawing_train_plan),
    ("stageimages/drawing2", "Drawing2", "the night's timeline from 22:00 to 03:00, the water stop at Brindle boxed", drawing_timeline),
    ("stageimages/drawing3", "Drawing3", "how a pocket watch is set: the crown pulled out frees the hands", drawing_watch),
]


NW, NH = 300, 380


def pinned_photo(char):
    """A photograph of one of the cast, pinned to the board with a red pin."""
    d = Defs()
    rnd = random.Random(char["key"])
    tilt = rnd.uniform(-5, 5)
    portrait = characters.portrait_svg(char, "default")
    inner = portrait[portrait.index(">", portrait.index("<svg")) + 1:portrait.rindex("</svg>")]
    clip = d.clip(rect(30, 30, 240, 250))
    body = [
        rect(14, 18, 272, 346, fill="#000000", opacity=0.25),
        rect(10, 10, 272, 346, fill="#fbf7ee", stroke=INK, width=4),
        rect(30, 30, 232, 250, fill="#6a7088"),
        group(f'<svg x="14" y="30" width="264" height="322" viewBox="0 0 720 880">{inner}</svg>', clip=clip),
        rect(30, 30, 232, 250, stroke=INK, width=3),
        text(146, 326, char["speaker"].upper(), 30, fill="#22222e", family="DejaVu Sans"),
        circle(146, 26, 16, fill="#c43a3a", stroke=INK, width=3),
        circle(141, 21, 5, fill="#ffffff", opacity=0.7),
    ]
    return document(NW, NH, d, group(body, transform=f"rotate({tilt:.1f} 150 190)"))


def sticky_note(lines_, col="#ffe680"):
    d = Defs()
    body = [path("M 22 24 L 278 24 L 278 260 Q 228 280 22 280 Z", fill="#000000", opacity=0.2),
            path("M 14 14 L 270 14 L 270 250 Q 220 270 14 270 Z", fill=col, stroke=INK, width=3),
            rect(14, 14, 256, 40, fill="#000000", opacity=0.06)]
    for i, s in enumerate(lines_):
        body.append(text(142, 110 + i * 48, s, 34, fill="#22222e", family="DejaVu Sans"))
    return document(290, 290, d, body)


# ------------------------------------------------------------------------------ title card

def title_part(kind, w, h):
    d = Defs()
    if kind == "backing_dark":
        body = [path(f"M 30 20 L {w - 30} 20 L {w - 70} {h / 2} L {w - 30} {h - 20} L 30 {h - 20} L 70 {h / 2} Z",
                     fill="#ffffff", stroke="#9a9a9a", width=6)]
    elif kind == "backing_light":
        body = [rect(20, 20, w - 40, h - 40, rx=(h - 40) / 2, fill="#ffffff"),
                rect(34, 34, w - 68, h - 68, rx=(h - 68) / 2, stroke="#c8c8c8", width=4)]
    elif kind == "star":
        pts = []
        for i in range(10):
            r = w * 0.46 if i % 2 == 0 else w * 0.2
            a = math.radians(-90 + i * 36)
            pts.append((w / 2 + r * math.cos(a), h / 2 + r * math.sin(a)))
        body = [poly(pts, fill="#ffffff", stroke="#b0b0b0", width=3)]
    elif kind == "circle":
        body = [circle(w / 2, h / 2, w / 2 - 4, fill="#ffffff"), circle(w / 2, h / 2, w / 2 - 12, stroke="#c8c8c8", width=3)]
    else:
        raise ValueError(kind)
    return document(w, h, d, body)


TITLE_PARTS = [("titlecard_backing_dark", "backing_dark", 1000, 200), ("titlecard_backing_light", "backing_light", 900, 140),
               ("titlecard_star", "star", 96, 96), ("titlecard_circle", "circle", 40, 40)]


# ------------------------------------------------------------------------------ full screen

def black_screen():
    return document(64, 64, Defs(), rect(0, 0, 64, 64, fill="#000000"))


def nothing():
    return document(8, 8, Defs(), "")


def red_fade():
    d = Defs()
    g = d.radial([(0, "#c0392b", 0.15), (0.7, "#8a1a1a", 0.55), (1, "#3a0808", 0.9)], cx=0.5, cy=0.5, r=0.75)
    return document(1920, 1080, d, rect(0, 0, 1920, 1080, fill=g))


def train_exterior():
    """The night sleeper crossing a viaduct under the moon."""
    d = Defs()
    out = [night_scenery(d, 0, 0, 1920, 1080, seed=91, moon=(0.78, 0.2), stars=180, poles=False)]
    out.append(rect(0, 860, 1920, 220, fill="#070a16"))
    # viaduct arches
    out.append(rect(0, 700, 1920, 60, fill="#1a2038", stroke=INK, width=4))
    for x in range(-40, 1960, 240):
        out.append(path(f"M {x} 1080 L {x} 840 Q {x + 120} 740 {x + 240} 840 L {x + 240} 1080", fill="#070a16"))
        out.append(rect(x + 200, 760, 80, 320, fill="#1a2038", stroke=INK, width=3))
    out.append(rect(0, 760, 1920, 40, fill="#141a30"))
    # the train: engine at the right, cars with lit windows
    out.append(path("M 1500 700 L 1500 560 L 1620 560 L 1620 520 L 1700 520 L 1700 600 L 1820 610 Q 1860 650 1850 700 Z",
                    fill="#0e1222", stroke=INK, width=4))
    out.append(rect(1740, 540, 30, 70, fill="#0e1222", stroke=INK, width=3))
    out.append(glow(d, 1860, 660, 180, LAMP, 0.6))
    out.append(path("M 1755 540 C 1700 420 1500 380 1200 360 C 900 340 700 300 500 310", stroke="#c8cde0", width=70,
                    opacity=0.18))
    out.append(path("M 1755 540 C 1720 470 1620 440 1480 420", stroke="#dfe3f0", width=40, opacity=0.25))
    for k in range(6):
        x = 120 + k * 230
        out.append(rect(x, 580, 210, 120, rx=14, fill="#10162a", stroke=INK, width=4))
        for w in range(4):
            out.append(rect(x + 16 + w * 48, 606, 34, 34, rx=6, fill=LAMP))
        out.append(glow(d, x + 105, 624, 140, LAMP, 0.25))
    return document(1920, 1080, d, out)


def game_title_card():
    d = Defs()
    out = [night_scenery(d, 0, 0, 1920, 1080, seed=101, moon=(0.5, 0.26), stars=200, poles=False),
           rect(0, 0, 1920, 1080, fill="#05060d", opacity=0.35),
           rect(360, 600, 1200, 200, rx=24, fill="#1b2344", stroke=BRASS, width=8),
           text(960, 740, "NIGHTCAR", 150, fill=BRASS_LT, extra={"letter-spacing": "24"}),
           text(960, 860, "a murder on the night sleeper", 48, fill=CREAM, weight="normal",
                extra={"font-style": "italic"})]
    return document(1920, 1080, d, out)


def lounge_window():
    """Out through the lounge's dome: hills, the moon, the line curving away behind the train."""
    d = Defs()
    out = [night_scenery(d, 0, 0, 1920, 1080, seed=111, moon=(0.3, 0.22), stars=120, poles=False, rain=True)]
    out.append(path("M 1920 1080 C 1500 900 1200 820 700 800 C 500 795 300 800 0 820 L 0 1080 Z", fill="#080b18"))
    out.append(path("M 1920 1000 C 1500 860 1200 800 700 786", stroke="#6f7fb0", width=5, opacity=0.6))
    out.append(path("M 1920 1040 C 1500 890 1200 818 700 796", stroke="#6f7fb0", width=5, opacity=0.6))
    for x, y in ((1300, 840), (900, 800), (600, 798)):
        out.append(glow(d, x, y, 30, LAMP, 0.5))
    for i in range(5):
        x = -200 + i * 560
        out.append(path(f"M {x} 1080 Q {x + 200} 500 {x + 500} -40", stroke=INK, width=30))
        out.append(path(f"M {x} 1080 Q {x + 200} 500 {x + 500} -40", stroke=BRASS, width=18))
    out.append(rect(0, 0, 1920, 1080, fill=d.linear([(0, "#ffffff", 0.06), (1, "#ffffff", 0)], x1=0, y1=0, x2=1, y2=1)))
    return document(1920, 1080, d, out)


SCREENS = [
    ("stageimages/loungewindow", "Loungewindow", "out through the lounge car's dome: rain and dark fields, the line curving away", lounge_window),
    ("stageimages/blackscreen", "Blackscreen", "plain black (fills the slot when scaled)", black_screen),
    ("stageimages/nothing", "StageImageNothing", "fully transparent: clears a slot without hiding it", nothing),
    ("stageimages/redfade", "Redfade", "a red vignette for the moment of the crime", red_fade),
    ("stageimages/trainexterior", "Trainexterior", "the night sleeper crossing a viaduct under the moon", train_exterior),
    ("stageimages/titlecard", "Titlecard", "the game's title over the night sky", game_title_card),
]
