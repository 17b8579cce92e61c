#!/usr/bin/env python3
"""Draws the dialogue box's art (content/PortableAssets/Dialogue/) from code, so it is ours and can
be regenerated:

    python3 tools/dialogue-art/make_dialogue_art.py [output folder]

Panels are drawn white-ish and tinted by the templates; the sliced ones get a
"<name>.sprite.json" with their border. Only the standard library is used.
"""
import json
import math
import os
import struct
import sys
import zlib


def write_png(path, width, height, pixel):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw += bytes(max(0, min(255, int(round(c)))) for c in pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def rounded_box_distance(x, y, w, h, r):
    """Signed distance from the pixel centre to a rounded rectangle (negative inside)."""
    px, py = x + 0.5 - w / 2, y + 0.5 - h / 2
    qx, qy = abs(px) - (w / 2 - r), abs(py) - (h / 2 - r)
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - r


def panel(fill, border, border_width, radius, size):
    def pixel(x, y):
        d = rounded_box_distance(x, y, size, size, radius)
        alpha = max(0.0, min(1.0, 0.5 - d))
        if alpha == 0:
            return (*fill, 0)
        t = max(0.0, min(1.0, -d - border_width + 0.5))  # 0 on the border, 1 inside
        rgb = [b + (f - b) * t for f, b in zip(fill, border)]
        return (*rgb, 255 * alpha)
    return pixel


def arrow(size):
    def pixel(x, y):
        cx, cy = x + 0.5 - size / 2, y + 0.5
        half = size * 0.42 * (1 - cy / (size * 0.8))  # a downward triangle
        inside = cy < size * 0.8 and abs(cx) < half
        return (255, 245, 219, 255 if inside else 0)
    return pixel


def luggage_choice(size):
    base = panel((104, 64, 34), (214, 178, 104), 4, 14, size)

    def pixel(x, y):
        r, g, b, a = base(x, y)
        # A tag's punched hole near the left edge.
        if a and math.hypot(x + 0.5 - 16, y + 0.5 - size / 2) < 5:
            return (214, 178, 104, 255)
        return (r, g, b, a)
    return pixel


def portrait(size):
    """A head-and-shoulders silhouette in a cap, on a round plate."""
    def pixel(x, y):
        cx, cy = x + 0.5 - size / 2, y + 0.5
        plate = math.hypot(cx, cy - size / 2) - size / 2 + 2
        if plate > 0.5:
            return (0, 0, 0, 0)
        a = 255 * max(0.0, min(1.0, 0.5 - plate))
        col = (52, 60, 92)
        head = math.hypot(cx, cy - size * 0.42) < size * 0.17
        cap = abs(cx) < size * 0.2 and size * 0.2 < cy < size * 0.3
        brim = abs(cx) < size * 0.26 and size * 0.28 < cy < size * 0.31
        shoulders = cy > size * 0.62 and abs(cx) < size * 0.38 * min(1, (cy - size * 0.55) / (size * 0.2))
        if cap or brim:
            col = (150, 40, 48)
        elif head:
            col = (236, 200, 168)
        elif shoulders:
            col = (40, 34, 30)
        if plate > -3:
            col = (201, 162, 92)
        return (*col, a)
    return pixel


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(__file__), "..", "..", "content", "PortableAssets", "Dialogue")
    os.makedirs(out, exist_ok=True)
    sliced = {
        "panel": (panel((255, 255, 255), (201, 162, 92), 5, 20, 64), 24),
        "nametag": (panel((255, 255, 255), (201, 162, 92), 4, 14, 48), 18),
        "choice": (panel((40, 46, 72), (201, 162, 92), 4, 14, 48), 18),
        "choice_luggage": (luggage_choice(48), 22),
    }
    for name, (pixel, border) in sliced.items():
        write_png(os.path.join(out, name + ".png"), 64 if name == "panel" else 48,
                  64 if name == "panel" else 48, pixel)
        with open(os.path.join(out, name + ".sprite.json"), "w") as f:
            json.dump({"border": [border] * 4}, f)
            f.write("\n")
    write_png(os.path.join(out, "next_arrow.png"), 32, 32, arrow(32))
    write_png(os.path.join(out, "portrait_pellam.png"), 128, 128, portrait(128))


if __name__ == "__main__":
    main()
