#!/usr/bin/env python3
"""Draws the placeholder pixel art of the track minigame (content/PortableAssets/Runner/).

Every image is drawn from code here, so the art is ours and can be regenerated:

    python3 tools/runner-art/make_runner_art.py [output folder]

Each image gets a "<name>.sprite.json" beside it with its pivot and pixels per unit. The track
is isometric: one track unit across the lanes is one screen unit left and half a unit up, one
unit along the track one unit right and half up, so a tile's top face is a 2 x 1 unit diamond,
32 x 16 pixels at 16 pixels per unit. Only the standard library is used (PNG written with zlib).
"""
import json
import math
import os
import struct
import sys
import zlib

PPU = 16

CLEAR = (0, 0, 0, 0)


def write_png(path, pixels):
    """pixels: rows top to bottom of (r, g, b, a) tuples."""
    height, width = len(pixels), len(pixels[0])
    raw = bytearray()
    for row in pixels:
        raw.append(0)  # no filter
        for px in row:
            raw += bytes(px)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def bleed(img, passes=3):
    """Gives fully transparent pixels the colour of their opaque neighbours (alpha stays 0), so
    smooth texture filtering does not darken the edges of shapes."""
    h, w = len(img), len(img[0])
    for _ in range(passes):
        out = [row[:] for row in img]
        for y in range(h):
            for x in range(w):
                if img[y][x][3]:
                    continue
                near = [img[j][i] for j in range(max(0, y - 1), min(h, y + 2))
                        for i in range(max(0, x - 1), min(w, x + 2))
                        if img[j][i][3] or img[j][i][:3] != (0, 0, 0)]
                if near:
                    n = len(near)
                    out[y][x] = (sum(p[0] for p in near) // n, sum(p[1] for p in near) // n,
                                 sum(p[2] for p in near) // n, 0)
        img[:] = out
    return img


def canvas(width, height):
    return [[CLEAR for _ in range(width)] for _ in range(height)]


def put(img, x, y, colour):
    if 0 <= y < len(img) and 0 <= x < len(img[0]):
        img[y][x] = colour


def rect(img, x0, y0, x1, y1, colour):
    for y in range(y0, y1):
        for x in range(x0, x1):
            put(img, x, y, colour)


def disc(img, cx, cy, rx, ry, colour):
    for y in range(len(img)):
        for x in range(len(img[0])):
            if ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1:
                img[y][x] = colour


def diamond(img, cx, cy, half_w, half_h, colour):
    """A flat isometric diamond centred on (cx, cy)."""
    for y in range(len(img)):
        for x in range(len(img[0])):
            if abs(x + 0.5 - cx) / half_w + abs(y + 0.5 - cy) / half_h <= 1:
                img[y][x] = colour


def shade(colour, k):
    r, g, b, a = colour
    return (min(255, int(r * k)), min(255, int(g * k)), min(255, int(b * k)), a)


def tile():
    """32 x 20: a white top face (tinted by the level's colours) over a darker edge."""
    img = canvas(32, 20)
    diamond(img, 16, 12, 16, 8, (150, 150, 150, 255))   # the edge, seen below the face
    diamond(img, 16, 8, 16, 8, (255, 255, 255, 255))
    diamond(img, 16, 8, 13, 6.5, (236, 236, 236, 255))  # a soft inner bevel
    return img, (0.5, 12 / 20)


def spring():
    """12 x 12 coil with a red cap."""
    img = canvas(12, 12)
    for i, y in enumerate(range(4, 12, 2)):
        rect(img, 2, y, 10, y + 1, (200, 200, 210, 255))
        rect(img, 3, y + 1, 9, y + 2, (120, 120, 130, 255))
    disc(img, 6, 3, 5, 2.5, (220, 50, 50, 255))
    return img, (0.5, 0)


def ring():
    """12 x 12 gold ring."""
    img = canvas(12, 12)
    disc(img, 6, 6, 6, 6, (250, 200, 40, 255))
    disc(img, 6, 6, 3.5, 3.5, CLEAR)
    put(img, 3, 3, (255, 245, 180, 255))
    return img, (0.5, 0.5)


def spikes():
    """28 x 14: rows of grey spikes standing on the tile."""
    img = canvas(28, 14)
    for base_y, xs in ((13, (4, 12, 20)), (9, (8, 16)), (11, (0, 24))):
        for x0 in xs:
            for h in range(7):
                rect(img, x0 + h // 2, base_y - h, x0 + 4 - h // 2, base_y - h + 1,
                     shade((190, 190, 200, 255), 1 - h * 0.05))
    return img, (0.5, 0.25)


def star(colour):
    """12 x 12 five-pointed star."""
    img = canvas(12, 12)
    pts = []
    for i in range(10):
        r = 6 if i % 2 == 0 else 2.6
        a = math.pi / 2 + i * math.pi / 5
        pts.append((6 + r * math.cos(a), 6 - r * math.sin(a)))
    for y in range(12):
        for x in range(12):
            px, py = x + 0.5, y + 0.5
            inside = False
            j = len(pts) - 1
            for i in range(len(pts)):
                xi, yi = pts[i]
                xj, yj = pts[j]
                if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
                    inside = not inside
                j = i
            if inside:
                img[y][x] = colour
    return img, (0.5, 0.5)


def vorlance():
    """12 x 14 falling rock with a hot core."""
    img = canvas(12, 14)
    disc(img, 6, 8, 6, 6, (90, 70, 80, 255))
    disc(img, 5, 7, 3, 3, (240, 120, 60, 255))
    rect(img, 5, 0, 7, 3, (255, 180, 90, 180))
    return img, (0.5, 0.5)


def shadow():
    """16 x 8 soft dark ellipse."""
    img = canvas(16, 8)
    disc(img, 8, 4, 8, 4, (0, 0, 0, 90))
    disc(img, 8, 4, 5, 2.5, (0, 0, 0, 140))
    return img, (0.5, 0.5)


def explosion():
    """16 x 16 burst."""
    img = canvas(16, 16)
    disc(img, 8, 8, 8, 8, (255, 140, 40, 200))
    disc(img, 8, 8, 5, 5, (255, 220, 90, 255))
    disc(img, 8, 8, 2, 2, (255, 255, 230, 255))
    return img, (0.5, 0.5)


def cracks():
    """32 x 16: dark cracks over a tile face."""
    img = canvas(32, 16)
    for x0, y0, dx, dy, n in ((16, 8, 1, -1, 7), (16, 8, -1, 1, 8), (16, 8, 2, 1, 6),
                              (16, 8, -2, -1, 6)):
        x, y = x0, y0
        for _ in range(n):
            put(img, x, y, (40, 30, 20, 255))
            put(img, x + 1, y, (40, 30, 20, 255))
            x, y = x + dx, y + (dy if _ % 2 == 0 else 0)
    return img, (0.5, 0.5)


def hand():
    """12 x 16 fist punching up out of the floor."""
    img = canvas(12, 16)
    rect(img, 3, 6, 9, 16, (70, 80, 100, 255))       # arm
    rect(img, 1, 0, 11, 7, (110, 120, 140, 255))     # fist
    for x in (3, 6, 9):
        put(img, x, 2, (60, 60, 70, 255))
    return img, (0.5, 0)


def capsule():
    """12 x 16 glass capsule holding rings."""
    img = canvas(12, 16)
    disc(img, 6, 8, 6, 8, (170, 220, 255, 200))
    disc(img, 6, 8, 3, 3, (250, 200, 40, 255))
    disc(img, 6, 8, 1.5, 1.5, (170, 220, 255, 200))
    rect(img, 0, 7, 12, 9, (90, 110, 140, 255))
    return img, (0.5, 0.5)


def ball():
    """12 x 12 heavy bouncing ball."""
    img = canvas(12, 12)
    disc(img, 6, 6, 6, 6, (60, 60, 70, 255))
    disc(img, 4.5, 4.5, 2, 2, (140, 140, 160, 255))
    return img, (0.5, 0)


def runner():
    """12 x 20 runner: hair, face, coat, legs."""
    img = canvas(12, 20)
    rect(img, 3, 0, 9, 3, (60, 40, 30, 255))         # hair
    rect(img, 3, 3, 9, 7, (240, 200, 170, 255))      # face
    put(img, 4, 4, (30, 30, 30, 255))
    put(img, 7, 4, (30, 30, 30, 255))
    rect(img, 2, 7, 10, 14, (60, 110, 170, 255))     # coat
    rect(img, 1, 8, 2, 12, (240, 200, 170, 255))     # hands
    rect(img, 10, 8, 11, 12, (240, 200, 170, 255))
    rect(img, 3, 14, 5, 19, (40, 40, 50, 255))       # legs
    rect(img, 7, 14, 9, 19, (40, 40, 50, 255))
    rect(img, 2, 19, 5, 20, (20, 20, 20, 255))       # shoes
    rect(img, 7, 19, 10, 20, (20, 20, 20, 255))
    return img, (0.5, 0)


def train_car():
    """40 x 28 rear car of the train, seen from behind and above."""
    img = canvas(40, 28)
    rect(img, 2, 4, 38, 26, (120, 34, 40, 255))
    rect(img, 0, 0, 40, 5, (70, 20, 26, 255))
    rect(img, 8, 8, 16, 16, (250, 210, 110, 255))
    rect(img, 24, 8, 32, 16, (250, 210, 110, 255))
    rect(img, 17, 12, 23, 26, (60, 18, 22, 255))
    return img, (0.5, 0)


def train_front():
    """40 x 32 locomotive with a lamp and a grim grille."""
    img = canvas(40, 32)
    rect(img, 2, 6, 38, 30, (50, 50, 64, 255))
    rect(img, 0, 2, 40, 7, (30, 30, 40, 255))
    disc(img, 20, 12, 4, 4, (255, 240, 160, 255))
    for x in range(6, 34, 4):
        rect(img, x, 20, x + 2, 28, (20, 20, 26, 255))
    rect(img, 16, 0, 24, 3, (80, 80, 90, 255))
    return img, (0.5, 0)


def prize():
    """14 x 14 green gem."""
    img = canvas(14, 14)
    diamond(img, 7, 7, 7, 7, (40, 200, 110, 255))
    diamond(img, 6, 5, 3, 3, (170, 255, 200, 255))
    return img, (0.5, 0.5)


FONT = {  # 3 x 5 letters, rows top to bottom
    "T": ("###", ".#.", ".#.", ".#.", ".#."),
    "R": ("##.", "#.#", "##.", "#.#", "#.#"),
    "Y": ("#.#", "#.#", ".#.", ".#.", ".#."),
    "A": (".#.", "#.#", "###", "#.#", "#.#"),
    "G": (".##", "#..", "#.#", "#.#", ".##"),
    "I": ("###", ".#.", ".#.", ".#.", "###"),
    "N": ("#.#", "###", "###", "#.#", "#.#"),
    " ": ("...", "...", "...", "...", "..."),
}


def lose_text():
    """A red banner reading TRY AGAIN."""
    text = "TRY AGAIN"
    scale = 2
    w = len(text) * 4 * scale + 6
    img = canvas(w, 5 * scale + 8)
    rect(img, 0, 0, w, 5 * scale + 8, (150, 20, 30, 230))
    for i, ch in enumerate(text):
        for row, bits in enumerate(FONT[ch]):
            for col, bit in enumerate(bits):
                if bit == "#":
                    x = 4 + i * 4 * scale + col * scale
                    y = 4 + row * scale
                    rect(img, x, y, x + scale, y + scale, (255, 240, 230, 255))
    return img, (0.5, 0.5)


def white():
    """4 x 4 white square, for full-screen fades and blackouts (scaled up)."""
    img = canvas(4, 4)
    rect(img, 0, 0, 4, 4, (255, 255, 255, 255))
    return img, (0.5, 0.5)


def gradient(top, bottom, width=64, height=36):
    img = canvas(width, height)
    for y in range(height):
        t = y / (height - 1)
        c = tuple(int(a + (b - a) * t) for a, b in zip(top, bottom)) + (255,)
        rect(img, 0, y, width, y + 1, c)
    return img


def scatter(img, count, seed, colour):
    """Deterministic specks (a small linear congruential sequence, no randomness)."""
    x = seed
    h, w = len(img), len(img[0])
    for _ in range(count):
        x = (x * 1103515245 + 12345) % (1 << 31)
        px = x % w
        x = (x * 1103515245 + 12345) % (1 << 31)
        py = x % h
        put(img, px, py, colour)
    return img


def bg_night():
    """64 x 36 night sky, the far background layer."""
    return scatter(gradient((8, 10, 30), (40, 44, 90)), 40, 7, (230, 230, 255, 255)), (0.5, 0.5)


def bg_dusk():
    """64 x 36 red dusk over the final stretch."""
    return scatter(gradient((40, 12, 30), (200, 90, 60)), 12, 3, (255, 220, 200, 255)), (0.5, 0.5)


def bg_haze(colour):
    """64 x 36 near layer: faint bands of haze over a transparent sky."""
    img = canvas(64, 36)
    for y in range(36):
        a = int(70 * max(0.0, math.sin(y / 36 * math.pi * 3)) ** 2)
        if a:
            rect(img, 0, y, 64, y + 1, colour + (a,))
    return img, (0.5, 0.5)


# Background materials: (name, texture, tint, tiling [x, y, offset x, offset y]).
MATERIALS = (
    ("bg_night_material", "bg_night", "#FFFFFF", [1, 1, 0, 0]),
    ("bg_dusk_material", "bg_dusk", "#FFFFFF", [1, 1, 0, 0]),
    ("bg_haze_cool_material", "bg_haze_cool", "#FFFFFF", [2, 1, 0, 0]),
    ("bg_haze_warm_material", "bg_haze_warm", "#FFFFFF", [2, 1, 0.5, 0]),
)


IMAGES = {
    "bg_night": bg_night,
    "bg_dusk": bg_dusk,
    "bg_haze_cool": lambda: bg_haze((150, 170, 230)),
    "bg_haze_warm": lambda: bg_haze((255, 170, 120)),
    "tile": tile,
    "spring": spring,
    "ring": ring,
    "spikes": spikes,
    "falling_star": lambda: star((255, 230, 90, 255)),
    "ninja_star": lambda: star((180, 190, 210, 255)),
    "shooting_star": lambda: star((120, 220, 255, 255)),
    "vorlance": vorlance,
    "shadow": shadow,
    "explosion": explosion,
    "cracks": cracks,
    "hand": hand,
    "capsule": capsule,
    "ball": ball,
    "runner": runner,
    "train_car": train_car,
    "train_front": train_front,
    "prize": prize,
    "lose_text": lose_text,
    "white": white,
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(__file__), "..", "..", "content", "PortableAssets", "Runner")
    os.makedirs(out, exist_ok=True)
    for name, draw in IMAGES.items():
        pixels, pivot = draw()
        bleed(pixels)
        write_png(os.path.join(out, name + ".png"), pixels)
        with open(os.path.join(out, name + ".sprite.json"), "w") as f:
            json.dump({"pivot": [round(pivot[0], 4), round(pivot[1], 4)], "pixelsPerUnit": PPU}, f)
            f.write("\n")
    for name, texture, tint, tiling in MATERIALS:
        with open(os.path.join(out, name + ".json"), "w") as f:
            json.dump({"shader": "Sprites/Default", "properties": {
                "_MainTex": {"texture": "PortableAssets/Runner/" + texture},
                "_MainTex_ST": {"vector": tiling},
                "_Color": tint}}, f)
            f.write("\n")


if __name__ == "__main__":
    main()
