"""The rooms of the night train, painted as 1920 x 1080 stage backgrounds.

Each room is a function returning an SVG document. Rooms share the car shell (ceiling, back wall,
wainscot, floor), the windows with night scenery behind them, and the lamps; each adds its own
furniture. Characters stand in the middle band (x 300..1620, feet below the dialogue box), so
the busiest detail sits at the sides and above head height.
"""
import math
import random

from svg import (BRASS, BRASS_DK, BRASS_LT, CREAM, CREAM_DK, EMBER, EMBER_HOT, GREEN, GREEN_DK, INK,
                 LAMP, LAMP_HOT, LINE, MOON, NIGHT, PAPER, PAPER_DK, PLUSH, PLUSH_DK, PLUSH_LT, SOOT,
                 STEEL, STEEL_DK, STEEL_LT, TEAL, TEAL_DK, TEAL_LT, WOOD, WOOD_DK, WOOD_LT, Defs,
                 circle, document, ellipse, glow, group, line, night_scenery, path, poly, polyline,
                 rect, text, window_glass)

W, H = 1920, 1080


def o(fill, shape_fn, *a, **kw):
    return shape_fn(*a, fill=fill, stroke=INK, width=kw.pop("width", LINE), **kw)


def vignette(d, strength=0.55):
    g = d.radial([(0, "#000000", 0), (0.62, "#000000", 0), (1, "#05060d", strength)], cx=0.5, cy=0.45, r=0.75)
    return rect(0, 0, W, H, fill=g)


def shell(d, wall, wall_dk, wains, wains_dk, floor, floor_dk, ceiling, top=150, wains_y=640, floor_y=820):
    """Ceiling band, back wall, panelled wainscot and floor of a car seen square-on."""
    out = [
        rect(0, 0, W, top + 40, fill=d.linear([(0, ceiling[1]), (1, ceiling[0])])),
        # the clerestory's curve
        path(f"M 0 {top} Q {W / 2} {top - 90} {W} {top} L {W} {top + 40} L 0 {top + 40} Z", fill=ceiling[0]),
        path(f"M 0 {top} Q {W / 2} {top - 90} {W} {top}", stroke=INK, width=LINE),
        rect(0, top + 20, W, wains_y - top - 20, fill=d.linear([(0, wall_dk), (0.3, wall), (1, wall)])),
        rect(0, top + 20, W, 14, fill=BRASS, stroke=INK, width=LINE),
        rect(0, wains_y, W, floor_y - wains_y, fill=d.linear([(0, wains), (1, wains_dk)])),
        rect(0, wains_y - 10, W, 16, fill=WOOD_LT, stroke=INK, width=LINE),
        rect(0, floor_y, W, H - floor_y, fill=d.linear([(0, floor_dk), (1, floor)])),
        line(0, floor_y, W, floor_y, width=LINE),
    ]
    for x in range(40, W, 240):
        out.append(rect(x, wains_y + 26, 200, floor_y - wains_y - 50, rx=6, fill=wains_dk, stroke=INK,
                        width=3, opacity=0.9))
        out.append(rect(x + 10, wains_y + 36, 180, floor_y - wains_y - 70, rx=4, fill=wains, opacity=0.6))
    return "".join(out)


def windows(d, rects, seed, rain=False, moon=(0.8, 0.25), frame=BRASS, rx=26, scenery=None):
    """Night landscape seen through a row of windows (rects: x, y, w, h)."""
    clip = d.clip([rect(x, y, w, h, rx=rx) for x, y, w, h in rects])
    x0 = min(r[0] for r in rects)
    x1 = max(r[0] + r[2] for r in rects)
    y0 = min(r[1] for r in rects)
    y1 = max(r[1] + r[3] for r in rects)
    scene = scenery or night_scenery(d, x0, y0, x1 - x0, y1 - y0, seed=seed, moon=moon, rain=rain)
    out = [group(scene, clip=clip)]
    for x, y, w, h in rects:
        out.append(group(window_glass(d, x, y, w, h), clip=clip))
        out.append(rect(x - 10, y - 10, w + 20, h + 20, rx=rx + 8, stroke=INK, width=LINE + 14))
        out.append(rect(x - 10, y - 10, w + 20, h + 20, rx=rx + 8, stroke=frame, width=12))
        out.append(rect(x, y, w, h, rx=rx, stroke=INK, width=LINE))
    return "".join(out)


def curtains(x, y, w, h, col, col_dk):
    out = []
    for side in (-1, 1):
        cx = x if side < 0 else x + w
        inner = cx - side * w * 0.2
        out.append(path(f"M {cx - side * 24} {y - 30} L {inner} {y - 30} Q {inner + side * 18} {y + h * 0.4} "
                        f"{inner - side * 30} {y + h * 0.55} Q {inner + side * 10} {y + h * 0.8} {inner} {y + h + 20} "
                        f"L {cx - side * 24} {y + h + 20} Z", fill=col, stroke=INK, width=LINE))
        for k in (0.35, 0.7):
            fx = cx - side * 24 + (inner - (cx - side * 24)) * k
            out.append(line(fx, y - 20, fx + side * 6, y + h + 10, stroke=col_dk, width=5))
        out.append(ellipse(inner - side * 22, y + h * 0.55, 16, 10, fill=BRASS, stroke=INK, width=3))
    out.append(rect(x - 40, y - 44, w + 80, 20, rx=10, fill=BRASS_DK, stroke=INK, width=LINE))
    return "".join(out)


def ceiling_lamp(d, x, y, size=1.0, color=LAMP):
    s = size
    return "".join([
        glow(d, x, y + 40 * s, 260 * s, color, 0.45),
        line(x, y - 60 * s, x, y, stroke=BRASS_DK, width=6),
        path(f"M {x - 60 * s} {y + 40 * s} Q {x} {y - 30 * s} {x + 60 * s} {y + 40 * s} Z", fill=BRASS,
             stroke=INK, width=LINE),
        ellipse(x, y + 44 * s, 42 * s, 14 * s, fill=LAMP_HOT, stroke=INK, width=3),
    ])


def sconce(d, x, y, color=LAMP):
    return "".join([
        glow(d, x, y - 10, 150, color, 0.5),
        rect(x - 10, y, 20, 50, rx=6, fill=BRASS_DK, stroke=INK, width=3),
        path(f"M {x - 30} {y - 40} L {x + 30} {y - 40} L {x + 20} {y + 8} L {x - 20} {y + 8} Z", fill="#f6dca2",
             stroke=INK, width=3),
        ellipse(x, y - 14, 12, 18, fill=LAMP_HOT, opacity=0.8),
    ])


def luggage_rack(x, y, w):
    out = [rect(x, y, w, 12, fill=BRASS, stroke=INK, width=3), rect(x, y + 40, w, 10, fill=BRASS, stroke=INK, width=3)]
    for i in range(int(w / 40) + 1):
        out.append(line(x + i * 40, y + 12, x + i * 40, y + 40, stroke=BRASS_DK, width=3))
    return "".join(out)


def suitcase(x, y, w, h, col, strap=BRASS):
    return "".join([
        rect(x, y, w, h, rx=10, fill=col, stroke=INK, width=LINE),
        rect(x + w * 0.18, y, 12, h, fill=strap, opacity=0.9),
        rect(x + w * 0.78, y, 12, h, fill=strap, opacity=0.9),
        path(f"M {x + w * 0.4} {y} q {w * 0.1} -26 {w * 0.2} 0", stroke=INK, width=LINE),
    ])


# ------------------------------------------------------------------------------------- rooms

def dining_car(lights_low=False, messy=False, emergency=True):
    d = Defs()
    out = [shell(d, "#d9c49a", "#b59f73", WOOD, WOOD_DK, "#5a2430", "#3a1520", ("#5a3b2a", "#3e281c"))]
    wins = [(120 + i * 460, 260, 300, 300) for i in range(4)]
    out.append(windows(d, wins, seed=11, moon=(0.7, 0.22)))
    for x, y, w, h in wins:
        out.append(curtains(x, y, w, h, PLUSH, PLUSH_DK))
    for i in range(3):
        out.append(sconce(d, 500 + i * 460, 330))
    for i in range(4):
        out.append(ceiling_lamp(d, 270 + i * 460, 120, 0.8))
    # tables under the windows: cloths, lamps, place settings
    for i, (x, y, w, h) in enumerate(wins):
        cx = x + w / 2
        for side in (-1, 1):  # chair backs either side of the table
            bx = cx + side * 210
            out.append(path(f"M {bx - 60} 820 L {bx - 60} 600 Q {bx} 560 {bx + 60} 600 L {bx + 60} 820 Z",
                            fill=PLUSH, stroke=INK, width=LINE))
            out.append(path(f"M {bx - 40} 800 L {bx - 40} 618 Q {bx} 590 {bx + 40} 618 L {bx + 40} 800 Z",
                            fill=PLUSH_LT, opacity=0.5))
        out.append(rect(cx - 150, 690, 300, 22, fill="#fbf7ee", stroke=INK, width=LINE))
        out.append(path(f"M {cx - 150} 712 L {cx - 160} 800 L {cx + 160} 800 L {cx + 150} 712 Z",
                        fill="#f1e9d6", stroke=INK, width=LINE))
        out.append(path(f"M {cx - 100} 712 q 20 50 0 88 M {cx + 60} 712 q -16 44 0 88", stroke=CREAM_DK, width=4))
        if not (messy and i == 1):  # that table's lamp lies on the floor
            out.append(glow(d, cx + 60, 640, 140, LAMP, 0.25 if lights_low else 0.55))
            out.append(rect(cx + 52, 640, 16, 50, fill=BRASS, stroke=INK, width=3))
            out.append(path(f"M {cx + 22} 646 L {cx + 98} 646 L {cx + 84} 604 L {cx + 36} 604 Z", fill="#e9b7a0",
                            stroke=INK, width=3))
        out.append(ellipse(cx - 60, 688, 44, 9, fill="#ffffff", stroke=INK, width=3))
        out.append(path(f"M {cx - 20} 688 l 0 -36 l 18 0 l 0 36 Z", fill="#cfe7f2", stroke=INK, width=3,
                        opacity=0.9))
    # aisle runner
    out.append(poly([(0, 1080), (0, 930), (1920, 930), (1920, 1080)], fill="#6e2a36", opacity=0.6))
    out.append(line(0, 944, 1920, 944, stroke=BRASS, width=4, opacity=0.7))
    if messy:
        out.append(dining_car_disorder())
    if lights_low:
        # the lamps have failed: moonlight and one red emergency lamp
        out.append(rect(0, 0, W, H, fill="#070918", opacity=0.62))
        if emergency:
            out.append(glow(d, 960, 90, 700, "#ff3b3b", 0.3))
            out.append(ellipse(960, 96, 40, 22, fill="#ff6a5a", stroke=INK, width=LINE))
        else:
            # the moment the lamps failed: only the moon through the windows
            for x in (270, 730, 1190, 1650):
                out.append(glow(d, x, 420, 260, "#b8c6ff", 0.25))
    out.append(vignette(d))
    return document(W, H, d, out)


def dining_car_disorder():
    """What the struggle left in the dining car: a chair over, the cloth dragged, wine, glass."""
    out = []
    # the second table's cloth dragged half off, its lamp on its side
    cx = 120 + 460 + 150
    out.append(path(f"M {cx - 150} 712 L {cx + 150} 712 L {cx + 240} 900 Q {cx + 60} 940 {cx - 60} 880 Z",
                    fill="#f1e9d6", stroke=INK, width=LINE))
    out.append(path(f"M {cx - 20} 730 q 40 80 120 150 M {cx + 60} 724 q 60 60 130 150", stroke=CREAM_DK, width=4))
    out.append(group([rect(-8, -25, 16, 50, fill=BRASS, stroke=INK, width=3),
                      path("M -38 -25 L 38 -25 L 24 -67 L -24 -67 Z", fill="#e9b7a0", stroke=INK, width=3)],
                     transform=f"translate({cx - 110} 930) rotate(-96)"))
    # a toppled chair in the aisle
    out.append(group([path("M -60 0 L -60 -220 Q 0 -260 60 -220 L 60 0 Z", fill=PLUSH, stroke=INK, width=LINE),
                      path("M -40 -20 L -40 -202 Q 0 -230 40 -202 L 40 -20 Z", fill=PLUSH_LT, opacity=0.5),
                      rect(-70, 0, 140, 30, rx=8, fill=WOOD, stroke=INK, width=LINE),
                      line(-60, 30, -70, 90, width=10), line(60, 30, 70, 90, width=10)],
                     transform="translate(1180 960) rotate(-78)"))
    # spilled wine across the floor and broken glass
    out.append(path("M 780 930 C 840 900 960 910 1000 940 C 1040 970 960 1000 900 990 C 840 1010 760 980 780 930 Z",
                    fill="#5a0f1c", stroke=INK, width=3, opacity=0.9))
    out.append(ellipse(880, 940, 40, 8, fill="#ffffff", opacity=0.15))
    for x, y, a in ((700, 960, 20), (730, 990, -40), (1010, 1010, 60), (640, 1000, 10), (1060, 960, -20)):
        out.append(poly([(0, -14), (10, 8), (-8, 10)], fill="#cfe7f2", stroke=INK, width=2,
                        extra={"transform": f"translate({x} {y}) rotate({a})"}))
    # scattered playing cards and a dropped napkin
    for x, y, a in ((1500, 980, 15), (1560, 1000, -25), (1460, 1020, 40)):
        out.append(rect(-24, -34, 48, 68, rx=6, fill="#fbf7ee", stroke=INK, width=3,
                        extra={"transform": f"translate({x} {y}) rotate({a})"}))
    out.append(path("M 300 980 q 40 -30 90 -10 q 20 30 -20 50 q -50 10 -70 -40 Z", fill="#fbf7ee", stroke=INK, width=3))
    return "".join(out)


def sleeper_corridor():
    """A one-point view down the corridor: windows on the left wall, cabin doors on the right."""
    d = Defs()
    vx, vy, F = 960, 470, 1000.0

    def P(x, y, z):
        return (vx + F * x / z, vy + F * y / z)

    ceil_y, floor_y, half = -1.15, 1.0, 1.0
    zs = [1.0, 1.7, 2.4, 3.2, 4.1, 5.1, 6.3, 7.6, 9.0]
    far = zs[-1]
    out = []
    out.append(poly([P(-half, ceil_y, 0.6), P(half, ceil_y, 0.6), P(half, ceil_y, far), P(-half, ceil_y, far)],
                    fill=d.linear([(0, "#3e2a22"), (1, "#6a4a35")])))
    out.append(poly([P(-half, floor_y, 0.6), P(half, floor_y, 0.6), P(half, floor_y, far), P(-half, floor_y, far)],
                    fill=d.linear([(0, "#2a1519"), (1, "#3e2027")], x1=0, y1=1, x2=0, y2=0)))
    out.append(poly([P(-0.55, floor_y, 0.6), P(0.55, floor_y, 0.6), P(0.55, floor_y, far), P(-0.55, floor_y, far)],
                    fill=PLUSH))
    for s in (-0.5, 0.5):
        out.append(polyline([P(s, floor_y, 0.6), P(s, floor_y, far)], stroke=BRASS, width=4))
    # left wall with windows
    out.append(poly([P(-half, ceil_y, 0.6), P(-half, ceil_y, far), P(-half, floor_y, far), P(-half, floor_y, 0.6)],
                    fill=d.linear([(0, "#cdb48a"), (1, "#a88d63")], x1=0, y1=0, x2=1, y2=0)))
    out.append(poly([P(half, ceil_y, 0.6), P(half, ceil_y, far), P(half, floor_y, far), P(half, floor_y, 0.6)],
                    fill=d.linear([(0, "#8a5a3a"), (1, "#5e3a26")], x1=1, y1=0, x2=0, y2=0)))
    # end wall and the door to the next car
    ex0, ey0 = P(-half, ceil_y, far)
    ex1, ey1 = P(half, floor_y, far)
    out.append(rect(ex0, ey0, ex1 - ex0, ey1 - ey0, fill="#7a5236", stroke=INK, width=3))
    dx0, dy0 = P(-0.4, -0.85, far)
    dx1, dy1 = P(0.4, floor_y, far)
    out.append(rect(dx0, dy0, dx1 - dx0, dy1 - dy0, fill=WOOD_DK, stroke=INK, width=3))
    wx0, wy0 = P(-0.25, -0.7, far)
    wx1, wy1 = P(0.25, -0.2, far)
    out.append(rect(wx0, wy0, wx1 - wx0, wy1 - wy0, fill=NIGHT[2], stroke=INK, width=2))
    out.append(glow(d, (wx0 + wx1) / 2, (wy0 + wy1) / 2, 60, LAMP, 0.4))
    # windows along the left wall
    win_quads = []
    for i in range(len(zs) - 1):
        z0, z1 = zs[i] + 0.12 * (zs[i + 1] - zs[i]), zs[i + 1] - 0.12 * (zs[i + 1] - zs[i])
        win_quads.append([P(-half, -0.62, z0), P(-half, -0.62, z1), P(-half, 0.2, z1), P(-half, 0.2, z0)])
    clip = d.clip([poly(q) for q in win_quads])
    out.append(group(night_scenery(d, 0, 0, 960, 900, seed=5, moon=(0.55, 0.3), rain=True), clip=clip))
    for q in win_quads:
        out.append(poly(q, stroke=INK, width=10))
        out.append(poly(q, stroke=BRASS, width=5))
    # handrail under the windows
    out.append(polyline([P(-half + 0.02, 0.32, 0.6), P(-half + 0.02, 0.32, far)], stroke=BRASS, width=8))
    # cabin doors on the right wall, numbered
    for i in range(len(zs) - 1):
        z0, z1 = zs[i] + 0.18 * (zs[i + 1] - zs[i]), zs[i + 1] - 0.18 * (zs[i + 1] - zs[i])
        q = [P(half, -0.8, z0), P(half, -0.8, z1), P(half, floor_y, z1), P(half, floor_y, z0)]
        out.append(poly(q, fill=WOOD, stroke=INK, width=LINE if i < 3 else 2))
        pq = [P(half, -0.65, z0 + 0.1 * (z1 - z0)), P(half, -0.65, z1 - 0.1 * (z1 - z0)),
              P(half, -0.25, z1 - 0.1 * (z1 - z0)), P(half, -0.25, z0 + 0.1 * (z1 - z0))]
        out.append(poly(pq, fill="#f3d9a0", opacity=0.85, stroke=INK, width=2))
        nx, ny = P(half, -0.1, (z0 + z1) / 2)
        num = 7 + i
        size = 70 / ((z0 + z1) / 2)
        out.append(ellipse(nx, ny, size * 0.7, size * 0.6, fill=BRASS, stroke=INK, width=2))
        out.append(text(nx, ny + size * 0.22, str(num), size * 0.6, fill=INK))
        hx, hy = P(half, 0.15, z0 + 0.15 * (z1 - z0))
        out.append(circle(hx, hy, max(3, 14 / z0), fill=BRASS_LT, stroke=INK, width=2))
        if num == 9:
            # the scratched luggage tag on cabin nine's handle
            out.append(path(f"M {hx} {hy} l {-12 / z0} {60 / z0} l {22 / z0} {6 / z0} Z", fill=BRASS_LT,
                            stroke=INK, width=2))
    # ceiling lamps down the middle
    for z in zs[:-1]:
        lx, ly = P(0, ceil_y + 0.02, z + 0.5)
        r = 60 / (z + 0.5)
        out.append(glow(d, lx, ly + r, r * 7, LAMP, 0.5))
        out.append(ellipse(lx, ly + r * 0.3, r * 1.4, r * 0.6, fill=LAMP_HOT, stroke=INK, width=max(1.5, 4 / z)))
    # edges of the corridor
    for a, b in [((-half, ceil_y), (-half, floor_y)), ((half, ceil_y), (half, floor_y))]:
        for k in (0,):
            out.append(polyline([P(a[0], a[1], 0.6), P(a[0], a[1], far)], stroke=INK, width=3))
            out.append(polyline([P(b[0], b[1], 0.6), P(b[0], b[1], far)], stroke=INK, width=3))
    out.append(vignette(d, 0.65))
    return document(W, H, d, out)


def cabin_nine():
    d = Defs()
    out = [shell(d, "#c9b48d", "#a48e66", WOOD, WOOD_DK, "#4b2b22", "#2f1a14", ("#5a3b2a", "#3e281c"),
                 top=120, wains_y=600, floor_y=860)]
    # the big window, fogged, with a circle drawn in the fog
    win = (620, 220, 680, 380)
    out.append(windows(d, [win], seed=21, rain=True, moon=(0.3, 0.3)))
    fog = d.radial([(0, "#dfe6f5", 0.0), (0.55, "#dfe6f5", 0.05), (1, "#dfe6f5", 0.35)])
    out.append(rect(*win, rx=26, fill=fog))
    out.append(circle(1110, 330, 60, stroke="#ffffff", width=8, opacity=0.55))
    out.append(curtains(*win, "#2f5a6a", "#1f3e4a"))
    # bunk on the left: frame, mattress, blanket, pillow
    out.append(rect(0, 560, 520, 320, fill=WOOD_DK, stroke=INK, width=LINE))
    out.append(rect(0, 540, 500, 70, rx=18, fill="#efe6d2", stroke=INK, width=LINE))
    out.append(path("M 0 600 L 470 600 Q 500 640 480 700 L 0 700 Z", fill=TEAL, stroke=INK, width=LINE))
    out.append(path("M 0 640 L 470 640 M 0 670 L 480 670", stroke=TEAL_DK, width=5))
    out.append(path("M 40 520 Q 120 490 200 520 Q 210 560 190 580 Q 120 590 50 576 Q 30 550 40 520 Z",
                    fill="#fbf7ee", stroke=INK, width=LINE))
    out.append(path("M 260 610 Q 300 590 350 612", stroke="#1d4646", width=6))
    # the rack with the empty hatbox
    out.append(luggage_rack(0, 190, 560))
    out.append(ellipse(340, 160, 110, 30, fill="#c0394b", stroke=INK, width=LINE))
    out.append(rect(230, 100, 220, 60, fill="#c0394b"))
    out.append(line(230, 100, 230, 160, width=LINE))
    out.append(line(450, 100, 450, 160, width=LINE))
    out.append(ellipse(340, 100, 110, 30, fill="#d95666", stroke=INK, width=LINE))
    out.append(path("M 270 100 q 70 30 140 0", stroke="#fbf7ee", width=6, opacity=0.9))
    # little table under the window with the trimmed lamp
    out.append(rect(760, 600, 400, 26, fill=WOOD_LT, stroke=INK, width=LINE))
    out.append(path("M 800 626 L 830 800 M 1120 626 L 1090 800", stroke=INK, width=10))
    out.append(path("M 800 626 L 830 800 M 1120 626 L 1090 800", stroke=WOOD, width=5))
    out.append(glow(d, 1020, 540, 120, LAMP, 0.3))
    out.append(rect(1002, 520, 36, 80, rx=10, fill=BRASS, stroke=INK, width=3))
    out.append(path("M 990 520 Q 1020 440 1050 520 Z", fill="#f7eecf", stroke=INK, width=3, opacity=0.85))
    out.append(rect(1016, 506, 8, 10, fill=EMBER))
    # the washstand cabinet and the door on the right
    out.append(rect(1420, 420, 220, 440, fill=WOOD, stroke=INK, width=LINE))
    out.append(rect(1440, 560, 180, 280, fill=WOOD_DK, stroke=INK, width=3))
    out.append(ellipse(1530, 420, 100, 18, fill=STEEL_LT, stroke=INK, width=LINE))
    out.append(rect(1450, 230, 160, 150, rx=12, fill="#b9cbd6", stroke=INK, width=LINE))
    out.append(path("M 1470 250 L 1520 250 L 1470 310 Z", fill="#ffffff", opacity=0.5))
    out.append(rect(1680, 180, 240, 680, fill=WOOD, stroke=INK, width=LINE))
    out.append(rect(1720, 230, 160, 260, rx=8, fill="#f3d9a0", opacity=0.8, stroke=INK, width=3))
    out.append(circle(1706, 560, 14, fill=BRASS_LT, stroke=INK, width=3))
    out.append(sconce(d, 1560, 160))
    out.append(ceiling_lamp(d, 960, 70, 0.7))
    # rug
    out.append(ellipse(960, 960, 520, 70, fill=PLUSH, stroke=INK, width=LINE))
    out.append(ellipse(960, 960, 460, 52, stroke=BRASS, width=4, opacity=0.8))
    out.append(vignette(d))
    return document(W, H, d, out)


def lounge():
    """The observation lounge: a glass dome over armchairs, a card table, a piano on a little stage."""
    d = Defs()
    out = []
    # the sky through the dome fills the upper half
    out.append(night_scenery(d, 0, 0, W, 700, seed=31, moon=(0.7, 0.2), stars=160, poles=False))
    # dome ribs and glass
    for i in range(9):
        x = 60 + i * 225
        out.append(path(f"M {x} 700 Q {x + (960 - x) * 0.25} 120 {960 + (x - 960) * 0.2} -20", stroke=INK,
                        width=18))
        out.append(path(f"M {x} 700 Q {x + (960 - x) * 0.25} 120 {960 + (x - 960) * 0.2} -20", stroke=BRASS,
                        width=10))
    for y, bend in ((300, 60), (520, 30)):
        out.append(path(f"M 0 {y} Q 960 {y - bend} {W} {y}", stroke=INK, width=14))
        out.append(path(f"M 0 {y} Q 960 {y - bend} {W} {y}", stroke=BRASS_DK, width=7))
    out.append(rect(0, 0, W, 700, fill=d.linear([(0, "#ffffff", 0.04), (1, "#ffffff", 0.0)])))
    # lower wall and floor
    out.append(rect(0, 680, W, 160, fill=d.linear([(0, "#5a1d2a"), (1, "#3f1420")])))
    out.append(rect(0, 670, W, 20, fill=BRASS, stroke=INK, width=LINE))
    out.append(rect(0, 840, W, 240, fill=d.linear([(0, "#2a1a1e"), (1, "#4a2a30")])))
    out.append(line(0, 840, W, 840))
    for x in range(0, W, 120):
        out.append(path(f"M {x} 840 L {x - 140} 1080", stroke="#5a3a40", width=3, opacity=0.6))
    # the little stage the piano stands on, and the singer's microphone
    out.append(rect(1400, 950, 520, 50, fill=WOOD, stroke=INK, width=LINE))
    out.append(rect(1400, 940, 520, 14, fill=WOOD_LT, stroke=INK, width=3))
    # the piano on the right
    out.append(path("M 1480 560 L 1860 520 Q 1920 560 1880 640 L 1500 700 Z", fill="#141018", stroke=INK, width=LINE))
    out.append(rect(1470, 690, 420, 170, fill="#1e1822", stroke=INK, width=LINE))
    out.append(rect(1490, 700, 380, 30, fill="#fbf7ee", stroke=INK, width=3))
    for k in range(19):
        out.append(rect(1500 + k * 20, 700, 10, 18, fill="#141018"))
    out.append(rect(1500, 860, 30, 120, fill="#141018", stroke=INK, width=3))
    out.append(rect(1840, 860, 30, 120, fill="#141018", stroke=INK, width=3))
    out.append(path("M 1560 560 L 1640 430 L 1660 440 L 1600 560 Z", fill="#141018", stroke=INK, width=3))
    # armchairs on the left
    for x, col in ((140, TEAL), (520, PLUSH)):
        out.append(path(f"M {x} 960 L {x} 700 Q {x + 140} 640 {x + 280} 700 L {x + 280} 960 Z", fill=col,
                        stroke=INK, width=LINE))
        out.append(rect(x - 30, 800, 60, 160, rx=26, fill=col, stroke=INK, width=LINE))
        out.append(rect(x + 250, 800, 60, 160, rx=26, fill=col, stroke=INK, width=LINE))
        out.append(rect(x + 20, 850, 240, 60, rx=20, fill=col, stroke=INK, width=3, opacity=0.9))
        out.append(path(f"M {x + 40} 720 Q {x + 140} 690 {x + 240} 720", stroke="#ffffff", width=4, opacity=0.2))
    # round side table with a lamp between the chairs
    out.append(ellipse(460, 860, 60, 16, fill=WOOD_LT, stroke=INK, width=3))
    out.append(line(460, 876, 460, 980, stroke=INK, width=10))
    out.append(glow(d, 460, 780, 160, LAMP, 0.6))
    out.append(rect(452, 790, 16, 70, fill=BRASS, stroke=INK, width=3))
    out.append(path("M 410 800 L 510 800 L 490 740 L 430 740 Z", fill="#f1c48a", stroke=INK, width=3))
    # the microphone on its stand at the stage's edge
    out.append(line(1430, 945, 1430, 700, stroke=STEEL_LT, width=6))
    out.append(ellipse(1430, 948, 36, 8, fill=STEEL_DK, stroke=INK, width=3))
    out.append(rect(1416, 660, 28, 46, rx=12, fill=STEEL_LT, stroke=INK, width=3))
    out.append(line(1418, 676, 1442, 676, stroke=STEEL_DK, width=3))
    # the card table: three coffee cups and a hand dealt
    out.append(ellipse(1010, 830, 130, 26, fill="#1f5a3a", stroke=INK, width=LINE))
    out.append(line(1010, 856, 1010, 980, stroke=INK, width=12))
    out.append(ellipse(1010, 984, 50, 10, fill=INK))
    for cx in (930, 1010, 1090):
        out.append(path(f"M {cx - 16} 826 l 3 -24 l 26 0 l 3 24 Z", fill="#fbf7ee", stroke=INK, width=3))
    for k in range(4):
        out.append(rect(960 + k * 22, 834, 18, 12, fill="#fbf7ee" if k % 2 else "#7a2030", stroke=INK, width=1.5))
    # bar cart in the middle distance
    out.append(rect(1180, 760, 200, 14, fill=BRASS, stroke=INK, width=3))
    out.append(rect(1180, 880, 200, 14, fill=BRASS, stroke=INK, width=3))
    for bx, bh, col in ((1200, 70, "#3d6b3d"), (1240, 90, "#7a3a20"), (1290, 60, "#b0c8d8"), (1330, 80, "#5a2a50")):
        out.append(rect(bx, 760 - bh, 28, bh, rx=8, fill=col, stroke=INK, width=3))
    out.append(circle(1200, 960, 22, stroke=INK, width=8))
    out.append(circle(1360, 960, 22, stroke=INK, width=8))
    out.append(line(1190, 774, 1190, 940, stroke=BRASS_DK, width=6))
    out.append(line(1370, 774, 1370, 940, stroke=BRASS_DK, width=6))
    out.append(vignette(d, 0.5))
    return document(W, H, d, out)


def baggage_car():
    d = Defs()
    out = []
    # slatted walls
    out.append(rect(0, 0, W, 860, fill=d.linear([(0, "#3b2a22"), (1, "#5a3e2c")])))
    for y in range(0, 860, 54):
        out.append(line(0, y, W, y, stroke="#2a1c16", width=4))
    for x in range(0, W, 320):
        out.append(rect(x, 0, 34, 860, fill="#2f2019", stroke=INK, width=3))
    # the sliding door, half open on the night
    out.append(rect(760, 200, 420, 560, fill="#0b0f20"))
    out.append(group(night_scenery(d, 760, 200, 420, 560, seed=41, moon=(0.5, 0.2), rain=False),
                     clip=d.clip(rect(760, 200, 420, 560))))
    for i in range(14):  # streaks of speed
        y = 250 + i * 36
        out.append(line(770, y, 1170, y + 6, stroke="#b8c6f0", width=2, opacity=0.18))
    out.append(rect(1020, 180, 440, 600, fill=WOOD, stroke=INK, width=LINE))
    for x in range(1040, 1460, 60):
        out.append(line(x, 190, x, 770, stroke=WOOD_DK, width=4))
    out.append(line(1020, 480, 1460, 480, stroke=WOOD_DK, width=8))
    out.append(rect(740, 170, 740, 20, fill=STEEL, stroke=INK, width=3))
    out.append(rect(750, 190, 20, 580, fill=STEEL_DK, stroke=INK, width=3))
    # floor
    out.append(rect(0, 860, W, 220, fill=d.linear([(0, "#2b201b"), (1, "#4a362a")])))
    out.append(line(0, 860, W, 860))
    for x in range(-200, W, 160):
        out.append(line(x, 860, x - 120, 1080, stroke="#241a15", width=4))
    # stacks of trunks and crates at both ends
    out.append(rect(40, 560, 300, 300, fill="#8a6a44", stroke=INK, width=LINE))
    out.append(path("M 40 560 L 340 860 M 340 560 L 40 860", stroke="#6a4e30", width=10))
    out.append(rect(40, 560, 300, 300, stroke=INK, width=LINE))
    out.append(text(190, 720, "FRAGILE", 44, fill="#5a1d1d", extra={"letter-spacing": "3"}))
    out.append(suitcase(80, 430, 260, 130, "#3d5a80"))
    out.append(suitcase(360, 660, 320, 200, PLUSH))
    out.append(suitcase(400, 540, 240, 120, TEAL))
    # four seaside arcade cabinets in slatted crates, their marquees showing between the slats
    for k, col in enumerate(("#3ac4ff", "#ff5ac8", "#7aff6a", "#ffd24a")):
        x, top = 1490 + k * 104, 330 + (k % 2) * 30
        out.append(rect(x, top, 96, 860 - top, fill="#1b1530", stroke=INK, width=3))
        out.append(rect(x + 8, top + 20, 80, 40, fill=col, opacity=0.85))
        out.append(rect(x + 14, top + 90, 68, 70, fill=col, opacity=0.35))
        for y in range(top, 860, 70):
            out.append(rect(x - 4, y, 104, 26, fill="#a07a4e", stroke=INK, width=2))
        out.append(line(x, top, x + 96, 860, stroke="#6a4e30", width=6, opacity=0.6))
    out.append(text(1698, 320, "WITH CARE — PIER AMUSEMENTS", 18, fill=CREAM_DK, family="DejaVu Sans"))
    # a steamer trunk with a broken lock front and centre-left
    out.append(rect(360, 880, 340, 150, rx=12, fill=GREEN, stroke=INK, width=LINE))
    out.append(rect(360, 880, 340, 40, rx=12, fill=GREEN_DK, stroke=INK, width=LINE))
    out.append(rect(510, 900, 40, 44, fill=BRASS, stroke=INK, width=3))
    out.append(path("M 522 930 l 16 -18", stroke=INK, width=4))
    # mail sacks
    for x in (1700, 1800):
        out.append(path(f"M {x - 60} 1040 Q {x - 80} 920 {x - 20} 880 L {x + 20} 880 Q {x + 80} 920 {x + 60} 1040 Z",
                        fill=CREAM_DK, stroke=INK, width=LINE))
        out.append(path(f"M {x - 20} 890 L {x + 20} 890", stroke="#7a5a30", width=8))
    # one caged bulb
    out.append(glow(d, 960, 110, 420, LAMP, 0.6))
    out.append(line(960, 0, 960, 80, stroke=INK, width=6))
    out.append(circle(960, 110, 30, fill=LAMP_HOT, stroke=INK, width=3))
    for a in range(-60, 61, 30):
        out.append(path(f"M {960 + a * 0.6} 84 Q {960 + a * 1.1} 110 {960 + a * 0.6} 142", stroke=STEEL_DK, width=4))
    out.append(vignette(d, 0.7))
    return document(W, H, d, out)


def engine_cab():
    d = Defs()
    out = []
    # cab front: two round spectacle windows onto the night line ahead
    out.append(rect(0, 0, W, H, fill=d.linear([(0, "#3a2a24"), (1, "#1e1614")])))
    def rails(x, y, w, h):
        g = []
        g.append(night_scenery(d, x, y, w, h, seed=51, moon=(0.5, 0.22), poles=False))
        g.append(poly([(x + w * 0.47, y + h * 0.7), (x + w * 0.53, y + h * 0.7), (x + w * 0.98, y + h),
                       (x + w * 0.02, y + h)], fill="#2c2f3c"))
        for k in range(1, 9):  # sleepers closing up towards the horizon
            t = (k / 9) ** 2
            yy = y + h * (0.7 + 0.3 * t)
            half = w * (0.03 + 0.45 * t)
            g.append(line(x + w / 2 - half, yy, x + w / 2 + half, yy, stroke="#4a4238", width=2 + 8 * t))
        g.append(line(x + w * 0.49, y + h * 0.7, x + w * 0.22, y + h, stroke="#d5dae6", width=6))
        g.append(line(x + w * 0.51, y + h * 0.7, x + w * 0.78, y + h, stroke="#d5dae6", width=6))
        g.append(glow(d, x + w / 2, y + h * 0.85, w * 0.5, LAMP, 0.35))
        return "".join(g)
    wins = [(300, 120, 420, 420), (1200, 120, 420, 420)]
    for x, y, w, h in wins:
        out.append(group(rails(x, y, w, h), clip=d.clip(circle(x + w / 2, y + h / 2, w / 2))))
        out.append(circle(x + w / 2, y + h / 2, w / 2 + 8, stroke=INK, width=30))
        out.append(circle(x + w / 2, y + h / 2, w / 2 + 8, stroke=BRASS, width=20))
        for a in range(0, 360, 30):
            bx = x + w / 2 + (w / 2 + 8) * math.cos(math.radians(a))
            by = y + h / 2 + (w / 2 + 8) * math.sin(math.radians(a))
            out.append(circle(bx, by, 5, fill=BRASS_DK))
    # boiler backhead in the middle with gauges and the firebox door
    out.append(path("M 760 1080 L 760 300 Q 960 180 1160 300 L 1160 1080 Z", fill=STEEL_DK, stroke=INK, width=LINE))
    out.append(path("M 800 1080 L 800 320 Q 960 230 1120 320 L 1120 1080 Z", fill=STEEL, opacity=0.5))
    for gx, gy, r in ((880, 380, 54), (1040, 380, 54), (960, 300, 40)):
        out.append(circle(gx, gy, r + 8, fill=BRASS, stroke=INK, width=LINE))
        out.append(circle(gx, gy, r, fill="#f7f1e0", stroke=INK, width=3))
        for t in range(0, 300, 30):
            a = math.radians(120 + t)
            out.append(line(gx + r * 0.8 * math.cos(a), gy + r * 0.8 * math.sin(a), gx + r * math.cos(a),
                            gy + r * math.sin(a), stroke=INK, width=2))
        out.append(line(gx, gy, gx + r * 0.7 * math.cos(math.radians(-40)), gy + r * 0.7 * math.sin(math.radians(-40)),
                        stroke="#b3332f", width=5))
    # firebox door, open and glowing
    out.append(glow(d, 960, 760, 640, EMBER, 0.55))
    out.append(rect(840, 640, 240, 200, rx=40, fill=SOOT, stroke=INK, width=LINE))
    out.append(rect(862, 662, 196, 156, rx=30, fill=d.radial([(0, EMBER_HOT), (0.6, EMBER), (1, "#a3321a")])))
    for k in range(6):
        x = 880 + k * 30
        out.append(path(f"M {x} 818 Q {x + 10} 740 {x + 24} 700 Q {x + 20} 770 {x + 30} 818 Z", fill=EMBER_HOT,
                        opacity=0.7))
    out.append(path("M 1080 640 L 1200 600 L 1200 860 L 1080 840 Z", fill=SOOT, stroke=INK, width=LINE))
    # pipes and levers
    out.append(path("M 760 480 L 560 480 L 560 1080", stroke=INK, width=34))
    out.append(path("M 760 480 L 560 480 L 560 1080", stroke=BRASS, width=22))
    out.append(path("M 1160 520 L 1400 520 L 1400 1080", stroke=INK, width=30))
    out.append(path("M 1160 520 L 1400 520 L 1400 1080", stroke=STEEL_LT, width=18))
    out.append(line(1300, 1080, 1500, 700, stroke=INK, width=30))
    out.append(line(1300, 1080, 1500, 700, stroke=STEEL, width=18))
    out.append(circle(1500, 700, 30, fill="#b3332f", stroke=INK, width=LINE))
    out.append(line(620, 1080, 460, 760, stroke=INK, width=26))
    out.append(line(620, 1080, 460, 760, stroke=BRASS_DK, width=14))
    out.append(circle(460, 760, 26, fill=INK))
    # the driver's logbook hung on its hook beside the boiler
    out.append(circle(1262, 586, 8, stroke=BRASS, width=5))
    out.append(line(1262, 594, 1262, 606, stroke=BRASS, width=4))
    out.append(rect(1222, 604, 80, 104, rx=6, fill="#3a4a2a", stroke=INK, width=LINE))
    out.append(rect(1230, 604, 10, 104, fill="#2a361e"))
    out.append(text(1268, 668, "LOG", 24, fill=CREAM_DK))
    # coal on the shovel plate, floor
    out.append(rect(0, 960, W, 120, fill="#19120f"))
    for k in range(40):
        rnd = random.Random(k)
        cx, cy = rnd.uniform(1500, 1920), rnd.uniform(920, 1080)
        out.append(poly([(cx, cy - 18), (cx + 20, cy - 4), (cx + 12, cy + 16), (cx - 14, cy + 12), (cx - 20, cy - 6)],
                        fill="#15131a", stroke=INK, width=2))
        out.append(line(cx - 8, cy - 8, cx + 6, cy - 12, stroke="#6a5a50", width=3, opacity=0.8))
    out.append(vignette(d, 0.6))
    return document(W, H, d, out)


def conductor_car():
    d = Defs()
    out = [shell(d, "#a7b99a", "#7f9476", WOOD, WOOD_DK, "#2c3d3a", "#1c2826", ("#4a3a2a", "#33271d"))]
    out.append(windows(d, [(80, 260, 380, 300)], seed=61, moon=(0.7, 0.3)))
    # the line map on the wall
    out.append(rect(560, 230, 640, 330, fill=PAPER, stroke=INK, width=LINE))
    out.append(rect(560, 230, 640, 330, stroke=WOOD_DK, width=14, opacity=0.9))
    pts = [(600, 480), (700, 430), (800, 450), (900, 360), (1000, 380), (1080, 300), (1160, 320)]
    out.append(polyline(pts, stroke="#3a3a46", width=8))
    out.append(polyline(pts, stroke=PAPER, width=3, extra={"stroke-dasharray": "12 12"}))
    for i, (x, y) in enumerate(pts[::2]):
        out.append(circle(x, y, 12, fill="#b3332f", stroke=INK, width=3))
    out.append(text(610, 520, "HARROWGATE", 22, anchor="start", fill=INK))
    out.append(text(900, 330, "VELLMOOR JCT", 22, fill=INK))
    out.append(text(1160, 290, "SALTMERE", 22, fill=INK))
    # pigeonholes of tickets and forms
    out.append(rect(1290, 220, 300, 340, fill=WOOD, stroke=INK, width=LINE))
    for r in range(4):
        for c in range(3):
            x, y = 1306 + c * 96, 236 + r * 80
            out.append(rect(x, y, 84, 68, fill=WOOD_DK, stroke=INK, width=2))
            if (r + c) % 2 == 0:
                out.append(rect(x + 10, y + 30, 64, 34, fill=PAPER, stroke=INK, width=2))
    # the key board with its hooks (one empty)
    out.append(rect(1640, 240, 220, 300, rx=10, fill="#7a4e30", stroke=INK, width=LINE))
    for r in range(3):
        for c in range(3):
            x, y = 1680 + c * 70, 290 + r * 90
            out.append(circle(x, y, 5, fill=BRASS_LT, stroke=INK, width=2))
            if not (r == 1 and c == 1):
                out.append(circle(x, y + 22, 12, stroke=BRASS, width=5))
                out.append(rect(x - 4, y + 32, 8, 30, fill=BRASS))
    # desk with ledger, telegraph, green lamp
    out.append(rect(440, 700, 1040, 40, fill=WOOD_LT, stroke=INK, width=LINE))
    out.append(rect(470, 740, 980, 200, fill=WOOD, stroke=INK, width=LINE))
    for x in (500, 1110):
        out.append(rect(x, 770, 310, 70, rx=6, fill=WOOD_DK, stroke=INK, width=3))
        out.append(circle(x + 155, 805, 10, fill=BRASS, stroke=INK, width=2))
    out.append(path("M 600 700 L 640 640 L 900 640 L 940 700 Z", fill=PAPER, stroke=INK, width=3))
    out.append(line(770, 640, 770, 700, stroke=PAPER_DK, width=4))
    out.append(text(700, 660, "PASSENGERS", 13, fill="#7a2030", family="DejaVu Sans"))
    for k in range(4):
        out.append(line(660 + k * 6, 656 + k * 11, 750, 656 + k * 11, stroke="#7a7a8a", width=2))
        out.append(line(790, 656 + k * 11, 900 - k * 6, 656 + k * 11, stroke="#7a7a8a", width=2))
    out.append(glow(d, 1250, 640, 220, "#d8ffb0", 0.35))
    out.append(line(1250, 700, 1250, 630, stroke=BRASS, width=8))
    out.append(path("M 1170 640 Q 1250 560 1330 640 Z", fill="#2f7a4a", stroke=INK, width=LINE))
    out.append(rect(1000, 660, 120, 40, rx=6, fill=STEEL_DK, stroke=INK, width=3))
    out.append(circle(1060, 650, 14, fill=STEEL_LT, stroke=INK, width=3))
    # the safe under the window
    out.append(rect(120, 620, 280, 240, rx=10, fill=STEEL_DK, stroke=INK, width=LINE))
    out.append(circle(260, 730, 50, fill=STEEL, stroke=INK, width=LINE))
    out.append(circle(260, 730, 10, fill=BRASS, stroke=INK, width=2))
    out.append(line(300, 700, 350, 700, stroke=BRASS, width=8))
    out.append(ceiling_lamp(d, 960, 110, 0.9))
    out.append(vignette(d))
    return document(W, H, d, out)


# First light over the line: the sky of the platform at dawn.
DAWN_SKY = [(0, "#2b2f63"), (0.45, "#7d5f8f"), (0.75, "#e39a7c"), (1, "#f7d08a")]


def prologue():
    """A country station platform at first light: wet boards, a signal gantry, the night train
    alongside. No name board, so one picture serves both ends of the night (the ending at
    Vellmoor, and Fenn's memory of Harrowgate through a white fade)."""
    d = Defs()
    out = [night_scenery(d, 0, 0, W, 760, seed=181, moon=(0.12, 0.16), stars=14, poles=False, sky=DAWN_SKY)]
    out.append(glow(d, 1500, 700, 700, "#ffd88a", 0.5))
    # the signal box and the signal gantry over the line
    out.append(rect(1500, 380, 300, 200, fill=WOOD_DK, stroke=INK, width=LINE))
    out.append(poly([(1480, 380), (1650, 300), (1820, 380)], fill="#5a2430", stroke=INK, width=LINE))
    for k in range(4):
        out.append(rect(1520 + k * 70, 410, 56, 70, fill="#ffe3a0", stroke=INK, width=3))
    out.append(rect(0, 300, 1400, 40, fill="#2a2d3a", stroke=INK, width=LINE))
    for x in range(40, 1400, 80):
        out.append(line(x, 300, x + 40, 340, stroke=INK, width=3))
        out.append(line(x + 40, 300, x, 340, stroke=INK, width=3))
    for x in (100, 1300):
        out.append(rect(x, 340, 40, 400, fill="#2a2d3a", stroke=INK, width=LINE))
    for x, up in ((380, True), (700, False), (1020, True)):  # the gantry's signal arms and lamps
        out.append(rect(x - 6, 200, 12, 100, fill="#2a2d3a", stroke=INK, width=3))
        arm = f"rotate({-40 if up else 0} {x} 214)"
        out.append(rect(x, 206, 120, 18, fill="#b3332f", stroke=INK, width=3, extra={"transform": arm}))
        out.append(rect(x + 84, 206, 14, 18, fill=CREAM, extra={"transform": arm}))
        out.append(circle(x - 24, 250, 12, fill="#7aff6a" if up else "#ff5a4a", stroke=INK, width=3))
    # the night train alongside, steam curling off it
    out.append(rect(0, 480, 1460, 250, fill=GREEN_DK, stroke=INK, width=LINE))
    out.append(rect(0, 500, 1460, 14, fill=BRASS, opacity=0.8))
    for k in range(6):
        x = 40 + k * 240
        out.append(rect(x, 530, 160, 110, rx=14, fill="#f5cf7a", stroke=INK, width=LINE, opacity=0.9))
    out.append(path("M 200 470 C 260 380 420 400 480 320 C 540 240 700 280 760 200", stroke="#ffffff", width=60,
                    opacity=0.18))
    # the platform's wet boards, steaming in the first sun
    out.append(rect(0, 730, W, 350, fill=d.linear([(0, "#4a4654"), (1, "#5e5868")])))
    out.append(rect(0, 730, W, 22, fill="#d6b04a", stroke=INK, width=3))
    for y in range(770, 1080, 44):
        out.append(line(0, y, W, y, stroke="#3a3644", width=4))
        out.append(line(900, y + 6, 1900, y + 6, stroke="#ffd88a", width=2, opacity=0.25))
    for k in range(7):
        x = 140 + k * 260
        out.append(path(f"M {x} 1000 C {x - 30} 940 {x + 40} 900 {x} 840", stroke="#ffffff", width=26, opacity=0.10))
    # a bench, a milk churn, a lamp post, long dawn shadows
    out.append(rect(120, 840, 300, 28, rx=6, fill=WOOD, stroke=INK, width=LINE))
    out.append(rect(120, 790, 300, 24, rx=6, fill=WOOD, stroke=INK, width=LINE))
    for x in (150, 390):
        out.append(line(x, 814, x, 960, stroke=INK, width=12))
    out.append(path("M 1800 960 l -10 -120 q 0 -20 20 -30 l 0 -20 l 40 0 l 0 20 q 20 10 20 30 l -10 120 Z", fill=STEEL_LT,
                    stroke=INK, width=LINE))
    out.append(rect(1616, 560, 14, 300, fill="#2a2d3a", stroke=INK, width=3))
    out.append(path("M 1596 560 L 1650 560 L 1640 520 L 1606 520 Z", fill=LAMP_HOT, stroke=INK, width=3))
    out.append(poly([(0, 1080), (0, 980), (700, 900), (900, 1080)], fill="#000000", opacity=0.18))
    out.append(vignette(d, 0.45))
    return document(W, H, d, out)


def name_entry():
    """The booking-office counter behind its brass grille: the ledger open for the traveller's name."""
    d = Defs()
    out = [shell(d, "#3e5a5a", "#2e4444", WOOD, WOOD_DK, "#3a2418", "#24160f", ("#2c2a30", "#1e1c22"),
                 top=110, wains_y=560, floor_y=700)]
    out.append(windows(d, [(120, 200, 400, 300)], seed=81, rain=True, moon=(0.6, 0.3)))
    # racks of tickets behind the counter
    out.append(rect(1300, 190, 520, 340, fill=WOOD_DK, stroke=INK, width=LINE))
    for r in range(5):
        for c in range(8):
            x, y = 1320 + c * 62, 206 + r * 62
            out.append(rect(x, y, 50, 50, fill="#2a1a12", stroke=INK, width=2))
            col = ["#e8c07a", "#9fc6a8", "#e89a8a", "#a8b8e0"][(r * 3 + c) % 4]
            out.append(rect(x + 8, y + 14, 34, 34, fill=col, stroke=INK, width=2))
    out.append(text(1560, 170, "NIGHT SLEEPER", 34, fill=BRASS_LT, extra={"letter-spacing": "6"}))
    out.append(sconce(d, 610, 260))
    out.append(sconce(d, 1262, 260))
    # the ticket window: a brass grille with an arched top and the gap the tickets pass through
    out.append(path("M 700 560 L 700 260 Q 960 150 1220 260 L 1220 560", stroke=INK, width=LINE + 14))
    out.append(path("M 700 560 L 700 260 Q 960 150 1220 260 L 1220 560", stroke=BRASS, width=14))
    for k in range(1, 12):
        x = 700 + k * 520 / 12
        top = 260 - 110 * (1 - ((x - 960) / 260) ** 2)
        out.append(line(x, top + 10, x, 500, stroke=INK, width=9))
        out.append(line(x, top + 10, x, 500, stroke=BRASS_LT, width=5))
    out.append(line(700, 400, 1220, 400, stroke=INK, width=10))
    out.append(line(700, 400, 1220, 400, stroke=BRASS, width=6))
    out.append(rect(700, 500, 520, 16, fill=BRASS, stroke=INK, width=3))
    out.append(rect(870, 196, 180, 44, rx=6, fill=WOOD_DK, stroke=INK, width=3))
    out.append(text(960, 228, "TICKETS", 26, fill=BRASS_LT, extra={"letter-spacing": "6"}))
    # the counter fills the lower part
    out.append(rect(0, 640, W, 440, fill=d.linear([(0, WOOD_LT), (0.1, WOOD), (1, WOOD_DK)])))
    out.append(rect(0, 620, W, 40, fill="#a96c46", stroke=INK, width=LINE))
    out.append(rect(0, 656, W, 10, fill=BRASS))
    for x in range(60, W, 300):
        out.append(rect(x, 700, 240, 340, rx=8, fill=WOOD_DK, stroke=INK, width=3, opacity=0.8))
    # the office's brass plate on the counter front
    out.append(rect(660, 760, 600, 90, rx=12, fill=BRASS, stroke=INK, width=LINE))
    out.append(rect(674, 772, 572, 66, rx=8, stroke=BRASS_DK, width=3))
    out.append(text(960, 818, "BOOKING OFFICE", 40, fill=WOOD_DK, extra={"letter-spacing": "6"}))
    for sx in (690, 1230):
        out.append(circle(sx, 805, 7, fill=BRASS_LT, stroke=INK, width=2))
    # the ledger, open, with a pen and inkwell and the brass bell
    out.append(path("M 620 640 L 700 560 L 960 580 L 1220 560 L 1300 640 Z", fill=PAPER, stroke=INK, width=LINE))
    out.append(line(960, 580, 960, 640, stroke=PAPER_DK, width=6))
    for k in range(5):
        y = 590 + k * 10
        out.append(line(720 - k * 12, y, 940, y + 2, stroke="#8a8aa0", width=2))
        out.append(line(980, y + 2, 1200 + k * 12, y, stroke="#8a8aa0", width=2))
    out.append(line(1010, 628, 1180, 624, stroke="#27325e", width=3))
    out.append(rect(1340, 580, 60, 50, rx=12, fill="#1a1a2a", stroke=INK, width=3))
    out.append(line(1380, 590, 1300, 470, stroke=INK, width=8))
    out.append(line(1380, 590, 1300, 470, stroke="#f3ead2", width=4))
    out.append(path("M 440 630 Q 480 560 520 630 Z", fill=BRASS, stroke=INK, width=3))
    out.append(circle(480, 566, 8, fill=BRASS_LT, stroke=INK, width=2))
    out.append(glow(d, 960, 560, 420, LAMP, 0.45))
    out.append(ceiling_lamp(d, 960, 60, 0.9))
    out.append(vignette(d))
    return document(W, H, d, out)


# key, title (as the title card shows it), mood, painter
ROOMS = [
    ("name_entry", "Booking Office", "Rain on the booking-office window; the ledger waits for a name.", name_entry),
    ("prologue", "Dawn at Vellmoor", "A country platform at first light, wet boards steaming, the signal gantry, the night "
     "train alongside; the ending plays here, and Fenn remembers Harrowgate's platform by it.", prologue),
    ("sleeper_corridor", "Sleeper Car", "A long lamplit corridor of numbered doors; rain on the windows.", sleeper_corridor),
    ("cabin_nine", "Cabin Nine", "A cramped compartment, warm blanket, fogged window, an empty hatbox.", cabin_nine),
    ("dining_car", "Dining Car", "White cloths, red curtains and table lamps; cutlery chiming on the bends.", dining_car),
    ("messydiningcar", "Dining Car", "The dining car after the struggle: a chair over, wine on the floor, a curtain torn down.",
     lambda: dining_car(messy=True)),
    ("lockdowndiningcar", "Dining Car", "The dining car in lockdown: lamps dead, one red emergency lamp, moonlight.",
     lambda: dining_car(lights_low=True)),
    ("lounge", "Lounge Car", "A glass dome full of stars over armchairs, a card table with three cups, a piano and a microphone.", lounge),
    ("baggage_car", "Baggage Car", "Trunks, mail sacks and four crated seaside arcade cabinets under one caged bulb; the door open on the dark.", baggage_car),
    ("engine_cab", "Engine Cab", "Firelight, brass gauges and the rails running into the night.", engine_cab),
    ("conductor_car", "Conductor Car", "The conductor's office: line map, pigeonholes, key board with one hook empty.", conductor_car),
]
