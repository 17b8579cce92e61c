#!/usr/bin/env python3
"""Draws the controls check's key pictures (content/PortableAssets/UI/check_*.png), one per state
the check shows:

    check_arrows_idle, _down, _left, _right, _up    the arrow keys, the held one lit
    check_letters_idle, _s, _a, _d, _w              the W A S D keys, the held one lit
    check_space_idle, check_space_pressed           the space bar with its jump mark
    check_pad_idle, _down, _left, _right, _up       on touch screens: the on-screen pad
    check_jump_idle, check_jump_pressed             on touch screens: the JUMP button

The check's picture lists are in that order (arrows, then letters; idle then pressed; the pad's
idle then down, left, right, up). Keys are
drawn as SVG (letters and arrows as paths, so no font is needed) and rasterised with rsvg-convert
like the stage art.

    python3 tools/runner-art/make_check_art.py [content folder]
"""
import os
import shutil
import subprocess
import sys
import tempfile

W, H = 240, 160
KEY = 56
GAP = 8

# The device's palette: plum body, brass trim, cream lettering, lamp amber for a lit key.
PLUM = "#2a2140"
PLUM_DK = "#17122a"
CREAM = "#fff5db"
CREAM_DK = "#cdbb95"
AMBER = "#ffcf73"
AMBER_DK = "#b9852f"
INK = "#1d1727"


def arrow_glyph(cx, cy, direction, colour):
    """A bold arrow pointing up, turned for the other directions."""
    turn = {"up": 0, "right": 90, "down": 180, "left": 270}[direction]
    path = "M0,-15 L12,-2 L5,-2 L5,14 L-5,14 L-5,-2 L-12,-2 Z"
    return (f'<path d="{path}" fill="{colour}" '
            f'transform="translate({cx},{cy}) rotate({turn})"/>')


# Letters as strokes in a 24 x 28 box centred on the key.
LETTERS = {
    "w": "M-12,-13 L-6,13 L0,-3 L6,13 L12,-13",
    "a": "M-11,13 L0,-13 L11,13 M-6.5,4 L6.5,4",
    "s": "M10,-9 C6,-15 -10,-15 -10,-6 C-10,3 10,-2 10,7 C10,16 -7,16 -11,8",
    "d": "M-9,-13 L-9,13 L-1,13 C14,13 14,-13 -1,-13 Z",
}


def letter_glyph(cx, cy, letter, colour):
    return (f'<path d="{LETTERS[letter]}" fill="none" stroke="{colour}" stroke-width="5" '
            f'stroke-linecap="round" stroke-linejoin="round" transform="translate({cx},{cy})"/>')


def keycap(x, y, w, h, lit):
    """A key seen from the front: a rim, a top face and a shadow edge; a lit key is pressed in
    (its top sits lower) and glows amber."""
    drop = 4 if lit else 0
    top = AMBER if lit else PLUM
    edge = AMBER_DK if lit else PLUM_DK
    rim = CREAM
    parts = [
        f'<rect x="{x}" y="{y + 6}" width="{w}" height="{h - 6}" rx="9" fill="{INK}" opacity="0.55"/>',
        f'<rect x="{x}" y="{y + drop}" width="{w}" height="{h - 6}" rx="9" fill="{rim}"/>',
        f'<rect x="{x + 4}" y="{y + 4 + drop}" width="{w - 8}" height="{h - 14}" rx="6" fill="{edge}"/>',
        f'<rect x="{x + 4}" y="{y + 4 + drop}" width="{w - 8}" height="{h - 19}" rx="6" fill="{top}"/>',
    ]
    if lit:
        parts.insert(0, f'<rect x="{x - 5}" y="{y - 5}" width="{w + 10}" height="{h + 10}" rx="13" '
                        f'fill="{AMBER}" opacity="0.35"/>')
    return "".join(parts), (x + w / 2, y + (h - 6) / 2 + drop - 2)


def document(body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" '
            f'viewBox="0 0 {W} {H}">{body}</svg>')


def cluster(kind, lit):
    """Four keys in the inverted T: up above, left / down / right below."""
    left = W / 2 - KEY / 2 - KEY - GAP
    places = {"up": (W / 2 - KEY / 2, 14), "left": (left, 14 + KEY + GAP),
              "down": (W / 2 - KEY / 2, 14 + KEY + GAP), "right": (W / 2 + KEY / 2 + GAP, 14 + KEY + GAP)}
    letter_of = {"up": "w", "left": "a", "down": "s", "right": "d"}
    body = []
    for direction, (x, y) in places.items():
        lit_here = lit == direction
        cap, (cx, cy) = keycap(x, y, KEY, KEY + 6, lit_here)
        colour = INK if lit_here else CREAM
        glyph = (arrow_glyph(cx, cy, direction, colour) if kind == "arrows"
                 else letter_glyph(cx, cy, letter_of[direction], colour))
        body.append(cap + glyph)
    return document("".join(body))


def space(pressed):
    cap, (cx, cy) = keycap(14, H / 2 - 34, W - 28, 68, pressed)
    colour = INK if pressed else CREAM
    # The jump mark: a hop arc over a short ground line, with the arc's arrowhead.
    mark = (f'<g transform="translate({cx},{cy})" fill="none" stroke="{colour}" stroke-width="5" '
            f'stroke-linecap="round" stroke-linejoin="round">'
            f'<path d="M-34,10 L34,10"/><path d="M-24,4 C-16,-22 12,-22 20,-2"/>'
            f'<path d="M11,-6 L20,-2 L23,-12"/></g>')
    return document(cap + mark)


def chevron(cx, cy, direction, colour):
    """A chevron pointing out of the pad in its direction."""
    turn = {"up": 0, "right": 90, "down": 180, "left": 270}[direction]
    return (f'<path d="M-13,6 L0,-7 L13,6" fill="none" stroke="{colour}" stroke-width="7" '
            f'stroke-linecap="round" stroke-linejoin="round" '
            f'transform="translate({cx},{cy}) rotate({turn})"/>')


def pad(lit):
    """The on-screen pad as the phone shows it: a disc with four chevrons, the held one lit."""
    cx, cy, r = W / 2, H / 2, 70
    body = [f'<circle cx="{cx}" cy="{cy + 4}" r="{r}" fill="{INK}" opacity="0.5"/>',
            f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{PLUM}" stroke="{CREAM}" stroke-width="4"/>']
    offsets = {"up": (0, -42), "right": (42, 0), "down": (0, 42), "left": (-42, 0)}
    for direction, (dx, dy) in offsets.items():
        if direction == lit:
            body.append(f'<circle cx="{cx + dx}" cy="{cy + dy}" r="24" fill="{AMBER}"/>')
        body.append(chevron(cx + dx, cy + dy, direction, INK if direction == lit else CREAM))
    return document("".join(body))


def jump_button(pressed):
    cx, cy, r = W / 2, H / 2, 62
    top = AMBER if pressed else PLUM
    colour = INK if pressed else CREAM
    body = [f'<circle cx="{cx}" cy="{cy + 5}" r="{r}" fill="{INK}" opacity="0.5"/>',
            f'<circle cx="{cx}" cy="{cy + (3 if pressed else 0)}" r="{r * (0.94 if pressed else 1)}" '
            f'fill="{top}" stroke="{CREAM}" stroke-width="4"/>',
            f'<g transform="translate({cx},{cy + 4})" fill="none" stroke="{colour}" stroke-width="6" '
            f'stroke-linecap="round" stroke-linejoin="round">'
            f'<path d="M-30,14 L30,14"/><path d="M-21,7 C-14,-20 11,-20 18,0"/>'
            f'<path d="M9,-4 L18,0 L21,-10"/></g>']
    return document("".join(body))


def jobs():
    out = []
    # Index order of the check: 0 arrows idle, 1 down, 2 left, 3 right, 4 up; letters likewise.
    for kind in ("arrows", "letters"):
        out.append((f"check_{kind}_idle", cluster(kind, None)))
        for direction in ("down", "left", "right", "up"):
            name = direction if kind == "arrows" else {"down": "s", "left": "a", "right": "d", "up": "w"}[direction]
            out.append((f"check_{kind}_{name}", cluster(kind, direction)))
    out.append(("check_space_idle", space(False)))
    out.append(("check_space_pressed", space(True)))
    out.append(("check_pad_idle", pad(None)))
    for direction in ("down", "left", "right", "up"):
        out.append((f"check_pad_{direction}", pad(direction)))
    out.append(("check_jump_idle", jump_button(False)))
    out.append(("check_jump_pressed", jump_button(True)))
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    content = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "content"))
    out = os.path.join(content, "PortableAssets", "UI")
    tool = shutil.which("rsvg-convert")
    if not tool:
        sys.exit("make_check_art: rsvg-convert not found (Debian package librsvg2-bin)")
    os.makedirs(out, exist_ok=True)
    tmp = tempfile.mkdtemp(prefix="check-art-")
    try:
        for name, svg in jobs():
            src = os.path.join(tmp, name + ".svg")
            with open(src, "w", encoding="utf-8") as fh:
                fh.write(svg)
            subprocess.run([tool, "-w", str(W), "-h", str(H), src, "-o", os.path.join(out, name + ".png")],
                           check=True)
            with open(os.path.join(out, name + ".sprite.json"), "w", encoding="utf-8") as fh:
                fh.write('{"pivot": [0.5, 0.5], "pixelsPerUnit": 100}\n')
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
