"""Small SVG-writing helpers and the shared palette of the stage art.

Every picture of the stage (portraits, rooms, close-ups, comics, the whiteboard) is built from
these pieces so the whole set shares one palette and one line weight. Shapes are returned as SVG
text; a document is assembled with `document`.
"""
import math
import random

# One palette for everything: night blues, lamp amber, brass, wood, plush reds, cream linen.
INK = "#1d1727"          # outline colour
NIGHT = ["#0b0f20", "#141b36", "#1f2a52", "#33427a", "#4f5f9c"]
MOON = "#ece6c8"
STAR = "#f4efd8"
LAMP = "#ffcf73"
LAMP_HOT = "#fff1c4"
BRASS = "#c9a25c"
BRASS_DK = "#8a6a34"
BRASS_LT = "#ead08f"
WOOD = "#6e4029"
WOOD_DK = "#472818"
WOOD_LT = "#92593a"
PLUSH = "#7c2836"
PLUSH_DK = "#561a27"
PLUSH_LT = "#a0404c"
TEAL = "#2e6868"
TEAL_DK = "#1d4646"
TEAL_LT = "#4b8c86"
CREAM = "#efe3c4"
CREAM_DK = "#cdbb95"
STEEL = "#5c6470"
STEEL_DK = "#3a404a"
STEEL_LT = "#8a93a0"
SOOT = "#2a2630"
EMBER = "#ff8a3d"
EMBER_HOT = "#ffd27a"
GREEN = "#35573f"
GREEN_DK = "#223a2a"
PAPER = "#f3ead2"
PAPER_DK = "#d8c9a3"

LINE = 4  # outline width of rooms at 1920 x 1080


def f(v):
    """Numbers written short: two decimals at most."""
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append(f'{k}="{f(v)}"')
    return " ".join(out)


def style(fill=None, stroke=None, width=None, opacity=None, extra=None):
    kw = {}
    kw["fill"] = fill if fill is not None else "none"
    if stroke:
        kw["stroke"] = stroke
        kw["stroke_width"] = width if width is not None else LINE
        kw["stroke_linejoin"] = "round"
        kw["stroke_linecap"] = "round"
    if opacity is not None:
        kw["opacity"] = opacity
    if extra:
        kw.update(extra)
    return attrs(**kw)


def rect(x, y, w, h, fill=None, stroke=None, width=None, rx=None, opacity=None, extra=None):
    return f'<rect {attrs(x=x, y=y, width=w, height=h, rx=rx)} {style(fill, stroke, width, opacity, extra)}/>'


def circle(cx, cy, r, fill=None, stroke=None, width=None, opacity=None, extra=None):
    return f'<circle {attrs(cx=cx, cy=cy, r=r)} {style(fill, stroke, width, opacity, extra)}/>'


def ellipse(cx, cy, rx, ry, fill=None, stroke=None, width=None, opacity=None, extra=None):
    return f'<ellipse {attrs(cx=cx, cy=cy, rx=rx, ry=ry)} {style(fill, stroke, width, opacity, extra)}/>'


def line(x1, y1, x2, y2, stroke=INK, width=None, opacity=None, extra=None):
    return f'<line {attrs(x1=x1, y1=y1, x2=x2, y2=y2)} {style(None, stroke, width, opacity, extra)}/>'


def poly(points, fill=None, stroke=None, width=None, opacity=None, extra=None):
    pts = " ".join(f"{f(float(x))},{f(float(y))}" for x, y in points)
    return f'<polygon points="{pts}" {style(fill, stroke, width, opacity, extra)}/>'


def polyline(points, stroke=INK, width=None, opacity=None, extra=None):
    pts = " ".join(f"{f(float(x))},{f(float(y))}" for x, y in points)
    return f'<polyline points="{pts}" {style(None, stroke, width, opacity, extra)}/>'


def path(d, fill=None, stroke=None, width=None, opacity=None, extra=None):
    return f'<path d="{d}" {style(fill, stroke, width, opacity, extra)}/>'


def text(x, y, s, size, fill=INK, anchor="middle", weight="bold", family="DejaVu Serif",
         opacity=None, extra=None, rotate=None):
    kw = dict(x=x, y=y, font_size=size, fill=fill, text_anchor=anchor, font_weight=weight,
              font_family=family, opacity=opacity)
    if rotate is not None:
        kw["transform"] = f"rotate({f(rotate)} {f(x)} {f(y)})"
    if extra:
        kw.update(extra)
    s = s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    return f"<text {attrs(**kw)}>{s}</text>"


def group(body, transform=None, opacity=None, clip=None, extra=None):
    kw = dict(transform=transform, opacity=opacity)
    if clip:
        kw["clip_path"] = f"url(#{clip})"
    if extra:
        kw.update(extra)
    a = attrs(**kw)
    inner = "".join(body) if isinstance(body, (list, tuple)) else body
    return f"<g {a}>{inner}</g>" if a else f"<g>{inner}</g>"


def mirror(body, width):
    return group(body, transform=f"translate({f(width)} 0) scale(-1 1)")


class Defs:
    """Gradients and clip paths of one document, with ids unique inside it."""

    def __init__(self):
        self.items = []
        self.n = 0

    def _id(self, kind):
        self.n += 1
        return f"{kind}{self.n}"

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, units=None):
        gid = self._id("lg")
        s = "".join(f'<stop offset="{f(float(o))}" stop-color="{c}"'
                    + (f' stop-opacity="{f(float(a))}"' if a is not None else "") + "/>"
                    for o, c, a in [(st + (None,))[:3] for st in stops])
        u = f' gradientUnits="{units}"' if units else ""
        self.items.append(f'<linearGradient id="{gid}" {attrs(x1=x1, y1=y1, x2=x2, y2=y2)}{u}>{s}</linearGradient>')
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, units=None, fx=None, fy=None):
        gid = self._id("rg")
        s = "".join(f'<stop offset="{f(float(o))}" stop-color="{c}"'
                    + (f' stop-opacity="{f(float(a))}"' if a is not None else "") + "/>"
                    for o, c, a in [(st + (None,))[:3] for st in stops])
        u = f' gradientUnits="{units}"' if units else ""
        self.items.append(f'<radialGradient id="{gid}" {attrs(cx=cx, cy=cy, r=r, fx=fx, fy=fy)}{u}>{s}</radialGradient>')
        return f"url(#{gid})"

    def clip(self, shapes):
        cid = self._id("cp")
        inner = "".join(shapes) if isinstance(shapes, (list, tuple)) else shapes
        self.items.append(f'<clipPath id="{cid}">{inner}</clipPath>')
        return cid

    def blur(self, amount):
        fid = self._id("bl")
        self.items.append(f'<filter id="{fid}" x="-50%" y="-50%" width="200%" height="200%">'
                          f'<feGaussianBlur stdDeviation="{f(float(amount))}"/></filter>')
        return f"url(#{fid})"

    def svg(self):
        return "<defs>" + "".join(self.items) + "</defs>"


def document(width, height, defs, body, view=None):
    vb = view or (0, 0, width, height)
    inner = "".join(body) if isinstance(body, (list, tuple)) else body
    return ('<svg xmlns="http://www.w3.org/2000/svg" '
            f'width="{width}" height="{height}" viewBox="{" ".join(f(v) for v in vb)}">'
            + defs.svg() + inner + "</svg>\n")


def glow(defs, cx, cy, r, color=LAMP, strength=0.55):
    """A soft round pool of light (additive look through a radial gradient)."""
    g = defs.radial([(0, color, strength), (0.45, color, strength * 0.35), (1, color, 0)])
    return circle(cx, cy, r, fill=g)


def night_scenery(defs, x, y, w, h, seed=1, moon=(0.78, 0.28), rain=False, hills=True,
                  sky=None, stars=60, poles=True):
    """A strip of night landscape filling (x, y, w, h): sky, stars, moon, hills, trees, poles.
    Callers clip it to their window shapes."""
    rnd = random.Random(seed)
    out = []
    sky = sky or [(0, NIGHT[0]), (0.55, NIGHT[2]), (1, NIGHT[3])]
    out.append(rect(x, y, w, h, fill=defs.linear(sky)))
    for _ in range(stars):
        sx, sy = x + rnd.random() * w, y + rnd.random() * h * 0.55
        out.append(circle(sx, sy, rnd.choice([1.2, 1.6, 2.2]), fill=STAR, opacity=rnd.uniform(0.4, 0.95)))
    if moon:
        mx, my = x + moon[0] * w, y + moon[1] * h
        mr = max(18, min(w, h) * 0.07)
        out.append(glow(defs, mx, my, mr * 4, MOON, 0.35))
        out.append(circle(mx, my, mr, fill=MOON))
        out.append(circle(mx + mr * 0.35, my - mr * 0.2, mr * 0.82, fill=NIGHT[1], opacity=0.25))
    if hills:
        for layer, (col, base, amp) in enumerate([(NIGHT[2], 0.62, 0.10), ("#18203f", 0.72, 0.08),
                                                  ("#0f152b", 0.82, 0.05)]):
            pts = [(x, y + h)]
            steps = 14
            phase = rnd.random() * 6
            for i in range(steps + 1):
                px = x + w * i / steps
                py = y + h * (base - amp * (0.6 * math.sin(i * 0.9 + phase) + 0.4 * math.sin(i * 2.3 + phase * 2)))
                pts.append((px, py))
            pts.append((x + w, y + h))
            out.append(poly(pts, fill=col))
            if layer == 2:
                # pines on the nearest ridge
                for i in range(int(w / 70)):
                    tx = x + rnd.random() * w
                    th = rnd.uniform(26, 60)
                    ty = y + h * (base + 0.02)
                    out.append(poly([(tx, ty - th), (tx - th * 0.28, ty + 4), (tx + th * 0.28, ty + 4)],
                                    fill="#0a0f1f"))
    if poles:
        py = y + h * 0.9
        for i in range(int(w / 380) + 1):
            px = x + 120 + i * 380 + rnd.uniform(-30, 30)
            out.append(line(px, py - h * 0.42, px, py + 10, stroke="#090d1a", width=6))
            out.append(line(px - 22, py - h * 0.38, px + 22, py - h * 0.38, stroke="#090d1a", width=5))
        out.append(path(f"M{f(x)} {f(py - h * 0.37)} Q {f(x + w / 2)} {f(py - h * 0.30)} {f(x + w)} {f(py - h * 0.37)}",
                        stroke="#090d1a", width=2))
    if rain:
        for _ in range(int(w * h / 5000)):
            rx, ry = x + rnd.random() * w, y + rnd.random() * h
            ln = rnd.uniform(14, 30)
            out.append(line(rx, ry, rx - ln * 0.35, ry + ln, stroke="#9fb2e0", width=1.6,
                            opacity=rnd.uniform(0.25, 0.6)))
    return "".join(out)


def window_glass(defs, x, y, w, h):
    """Reflections laid over a window once the scenery is drawn."""
    g = defs.linear([(0, "#ffffff", 0.10), (0.5, "#ffffff", 0.0), (1, "#ffffff", 0.05)], x1=0, y1=0, x2=1, y2=1)
    return (rect(x, y, w, h, fill=g)
            + poly([(x + w * 0.18, y), (x + w * 0.34, y), (x + w * 0.16, y + h), (x, y + h)],
                   fill="#ffffff", opacity=0.05))
