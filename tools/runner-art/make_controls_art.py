#!/usr/bin/env python3
"""Draws the on-screen touch controls' and the runner HUD's art (content/PortableAssets/UI/):

    circle_button  a soft white disc with a darker rim (tinted by the controls' colours)
    chevron        a left-pointing chevron (the pad rotates it for the other directions)
    pause          two bars on a disc, the pause button
    device_body    the handheld device's rounded body (9-sliced), plum with a brass trim
    hud_ring       the ring counter's icon
    hud_runner     the progress bar's runner icon (hud_runner_outfit: in the final push's coat)
    tick           the controls check's tick (its key pictures: make_check_art.py)

    python3 tools/runner-art/make_controls_art.py [output folder]

Shapes are anti-aliased by 4 x 4 supersampling; only the standard library is used.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_runner_art import write_png  # noqa: E402

SS = 4


def render(size, coverage):
    """coverage(x, y) -> (r, g, b, a) at a point in [0, size) pixel space."""
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for j in range(SS):
                for i in range(SS):
                    r, g, b, a = coverage(x + (i + 0.5) / SS, y + (j + 0.5) / SS)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = SS * SS
            a = acc[3] / n
            if a <= 0:
                row.append((255, 255, 255, 0))
            else:
                row.append(tuple(int(round(c / acc[3] * 255)) for c in acc[:3]) +
                           (int(round(a * 255)),))
        rows.append(row)
    return rows


def circle(size):
    c = size / 2

    def f(x, y):
        d = math.hypot(x - c, y - c)
        if d > c - 1:
            return (1, 1, 1, 0)
        if d > c - 7:
            return (0.82, 0.8, 0.76, 1)  # rim
        return (1, 1, 1, 0.85 + 0.15 * (1 - d / c))
    return render(size, f)


def chevron(w, h):
    # A "<" of two thick strokes meeting at the left middle.
    def seg_dist(px, py, ax, ay, bx, by):
        vx, vy = bx - ax, by - ay
        t = max(0, min(1, ((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - ax - t * vx, py - ay - t * vy)

    size = max(w, h)

    def f(x, y):
        if x >= w or y >= h:
            return (1, 1, 1, 0)
        d = min(seg_dist(x, y, w * 0.2, h * 0.5, w * 0.8, h * 0.12),
                seg_dist(x, y, w * 0.2, h * 0.5, w * 0.8, h * 0.88))
        return (1, 1, 1, 1 if d < w * 0.14 else 0)
    img = render(size, f)
    return [row[:w] for row in img[:h]]


def pause(size):
    c = size / 2

    def f(x, y):
        d = math.hypot(x - c, y - c)
        if d > c - 1:
            return (1, 1, 1, 0)
        bar = (abs(x - (c - size * 0.13)) < size * 0.07 or abs(x - (c + size * 0.13)) < size * 0.07)
        if bar and abs(y - c) < size * 0.22:
            return (1, 0.96, 0.86, 1)
        return (0.1, 0.08, 0.12, 0.55)
    return render(size, f)


def rounded_rect(w, h, radius, fill, rim, rim_width):
    def f(x, y):
        dx = max(radius - x, 0, x - (w - radius))
        dy = max(radius - y, 0, y - (h - radius))
        d = math.hypot(dx, dy)
        if d > radius:
            return (0, 0, 0, 0)
        inner = radius - d
        edge = min(x, y, w - x, h - y) if d == 0 else inner
        if edge < rim_width:
            return rim + (1,)
        return fill + (1,)
    size = max(w, h)
    img = render(size, f)
    return [row[:w] for row in img[:h]]


def ring_icon(size):
    c = size / 2

    def f(x, y):
        d = math.hypot(x - c, y - c)
        if size * 0.3 < d < size * 0.46:
            shine = 0.15 if (x - c) + (y - c) < -size * 0.2 else 0
            return (1, 0.82 + shine, 0.3 + shine, 1)
        return (0, 0, 0, 0)
    return render(size, f)


def runner_icon(size, coat):
    c = size / 2

    def f(x, y):
        if math.hypot(x - c, y - size * 0.3) < size * 0.16:
            return (0.96, 0.8, 0.66, 1)  # head
        if abs(x - c) < size * 0.2 and size * 0.44 < y < size * 0.8:
            return coat + (1,)
        if abs(x - c) < size * 0.24 and size * 0.14 < y < size * 0.2:
            return (0.55, 0.16, 0.2, 1)  # cap brim
        return (0, 0, 0, 0)
    return render(size, f)


def tick(size):
    def seg(px, py, ax, ay, bx, by):
        vx, vy = bx - ax, by - ay
        t = max(0, min(1, ((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - ax - t * vx, py - ay - t * vy)

    def f(x, y):
        d = min(seg(x, y, size * 0.18, size * 0.52, size * 0.42, size * 0.76),
                seg(x, y, size * 0.42, size * 0.76, size * 0.84, size * 0.24))
        return (0.45, 0.9, 0.45, 1) if d < size * 0.09 else (0, 0, 0, 0)
    return render(size, f)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(__file__), "..", "..", "content", "PortableAssets", "UI")
    os.makedirs(out, exist_ok=True)
    images = (("circle_button", circle(128), None), ("chevron", chevron(64, 96), None),
              ("pause", pause(96), None),
              ("device_body", rounded_rect(96, 96, 40, (0.22, 0.15, 0.3), (0.72, 0.56, 0.3), 5),
               [44, 44, 44, 44]),
              ("hud_ring", ring_icon(64), None),
              ("hud_runner", runner_icon(64, (0.2, 0.3, 0.55)), None),
              ("hud_runner_outfit", runner_icon(64, (0.55, 0.16, 0.2)), None),
              ("tick", tick(64), None))
    for name, img, border in images:
        write_png(os.path.join(out, name + ".png"), img)
        with open(os.path.join(out, name + ".sprite.json"), "w") as f:
            extra = '"border": %s, ' % json.dumps(border) if border else ""
            f.write('{' + extra + '"pivot": [0.5, 0.5], "pixelsPerUnit": 100}\n')


if __name__ == "__main__":
    main()
