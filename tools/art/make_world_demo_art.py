#!/usr/bin/env python3
"""Draws the small pixel-art images of the world demo scene (content/world-demo/*.png).

Everything is drawn from code here, so the art is ours and can be regenerated:

    python3 tools/art/make_world_demo_art.py [output folder]

Only the standard library is used (PNG written with zlib).
"""
import os
import struct
import sys
import zlib


def write_png(path, width, height, pixels):
    """pixels: rows top to bottom of (r, g, b, a) tuples."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)  # no filter
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def canvas(width, height, fill=(0, 0, 0, 0)):
    return [[fill for _ in range(width)] for _ in range(height)]


def rect(img, x0, y0, x1, y1, colour):
    for y in range(max(0, y0), min(len(img), y1)):
        for x in range(max(0, x0), min(len(img[0]), x1)):
            img[y][x] = colour


def disc(img, cx, cy, radius, colour):
    for y in range(len(img)):
        for x in range(len(img[0])):
            if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= radius * radius:
                img[y][x] = colour


def sky():
    """32 x 180 night sky that tiles sideways: darker at the top, with a few fixed stars."""
    img = canvas(32, 180)
    for y in range(180):
        t = y / 179
        colour = (int(10 + 34 * t), int(12 + 40 * t), int(36 + 60 * t), 255)
        rect(img, 0, y, 32, y + 1, colour)
    stars = ((3, 4, 255), (17, 19, 200), (27, 32, 230), (9, 50, 180), (22, 65, 240),
             (30, 81, 160), (6, 97, 150), (14, 112, 120), (25, 8, 190))
    for x, y, bright in stars:
        img[y][x] = (bright, bright, int(bright * 0.9), 255)
    return img


def moon():
    """16 x 16 crescent."""
    img = canvas(16, 16)
    disc(img, 8, 8, 7, (238, 232, 196, 255))
    disc(img, 11, 6, 6, (0, 0, 0, 0))
    return img


def car():
    """48 x 24 passenger car seen from the side: body, lit windows, wheels."""
    img = canvas(48, 24)
    rect(img, 1, 4, 47, 19, (120, 34, 40, 255))      # body
    rect(img, 0, 2, 48, 5, (70, 20, 26, 255))        # roof
    rect(img, 1, 17, 47, 19, (60, 18, 22, 255))      # skirt
    for x in range(4, 44, 9):
        rect(img, x, 7, x + 6, 13, (250, 210, 110, 255))  # windows
    for x in (8, 38):
        disc(img, x, 20, 3.2, (30, 30, 34, 255))          # wheels
        img[20][x] = (150, 150, 160, 255)
    return img


def lantern_frames():
    """64 x 16: four 16 x 16 frames of a hanging lantern whose flame flickers."""
    img = canvas(64, 16)
    flames = ((255, 200, 80), (255, 170, 60), (255, 220, 120), (255, 185, 70))
    heights = (5, 4, 6, 5)
    for i in range(4):
        ox = i * 16
        rect(img, ox + 7, 0, ox + 9, 3, (90, 90, 96, 255))        # hook
        rect(img, ox + 4, 3, ox + 12, 14, (60, 60, 66, 255))      # frame
        rect(img, ox + 5, 4, ox + 11, 13, (40, 30, 20, 255))      # glass
        r, g, b = flames[i]
        h = heights[i]
        rect(img, ox + 7, 12 - h, ox + 9, 12, (r, g, b, 255))     # flame
        rect(img, ox + 6, 11 - h // 2, ox + 10, 12, (r, g // 2 + 60, b // 2, 255))
        rect(img, ox + 3, 14, ox + 13, 16, (90, 90, 96, 255))     # base
    return img


def spark():
    """4 x 4 soft dot for particles."""
    img = canvas(4, 4)
    rect(img, 1, 0, 3, 4, (255, 255, 255, 200))
    rect(img, 0, 1, 4, 3, (255, 255, 255, 200))
    rect(img, 1, 1, 3, 3, (255, 255, 255, 255))
    return img


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(__file__), "..", "..", "content", "world-demo")
    os.makedirs(out, exist_ok=True)
    for name, img in (("sky", sky()), ("moon", moon()), ("car", car()),
                      ("lantern", lantern_frames()), ("spark", spark())):
        write_png(os.path.join(out, name + ".png"), len(img[0]), len(img), img)


if __name__ == "__main__":
    main()
