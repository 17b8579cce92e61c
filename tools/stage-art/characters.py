"""The cast of the night train as stage portraits: one bust per character and expression.

Every bust is drawn in three-quarter view facing left (the stage flips the image for "right"),
on a 720 x 880 transparent canvas, with the head and features shared by all and costume, hair
and props per character. Costumes and hair are asymmetric so a flipped portrait still reads.
"""
from svg import (INK, BRASS, BRASS_DK, BRASS_LT, CREAM, CREAM_DK, GREEN, GREEN_DK, PLUSH,
                 PLUSH_DK, PLUSH_LT, TEAL, TEAL_DK, Defs, circle, document, ellipse, group, line,
                 path, poly, rect)

W, H = 720, 880
LW = 5  # portrait outline width

EXPRESSIONS = ["default", "happy", "worried", "angry", "surprised"]

HEAD = ("M 352 148 C 425 148 472 205 470 292 C 468 360 448 405 405 438 C 375 460 340 466 318 458 "
        "C 282 446 262 410 256 372 C 252 345 246 330 243 312 C 238 230 280 148 352 148 Z")
TORSO = "M 62 880 C 66 720 116 624 228 590 L 312 558 L 430 558 L 552 594 C 654 626 702 722 708 880 Z"
NECK = "M 306 400 L 298 566 Q 372 604 446 566 L 438 398 Z"

FAR_EYE = (292, 318, 17, 13)
NEAR_EYE = (382, 312, 21, 15)


def o(fill, d, width=LW, extra=None):
    return path(d, fill=fill, stroke=INK, width=width, extra=extra)


# ---------------------------------------------------------------- face features by expression

BROWS = {  # (raise of the whole brow, extra raise of the inner end, arch)
    "default": (0, 0, 4),
    "happy": (8, -2, 8),
    "worried": (6, 14, 0),
    "angry": (-4, -14, -2),
    "surprised": (18, 2, 10),
}


def eye(cx, cy, rx, ry, inner_dir, expr, c):
    """inner_dir: +1 when the nose is to the right of this eye, -1 when to the left."""
    out = []
    if expr == "happy":
        out.append(path(f"M {cx - rx} {cy + 4} Q {cx} {cy - ry - 6} {cx + rx} {cy + 4}",
                        stroke=INK, width=6))
        return "".join(out)
    if expr == "surprised":
        ry, rx = ry + 5, rx + 2
    out.append(ellipse(cx, cy, rx, ry, fill="#fbf7ee", stroke=INK, width=4))
    ir = 7 if expr == "surprised" else ry * 0.72
    ix = cx - 4
    out.append(circle(ix, cy + 1, ir, fill=c["iris"]))
    out.append(circle(ix, cy + 1, ir * 0.5, fill=INK))
    out.append(circle(ix - ir * 0.35, cy - ir * 0.35, max(2.2, ir * 0.28), fill="#ffffff"))
    skin = c["skin"]
    if expr == "angry":
        # a heavy lid, lower at the inner corner
        hi, lo = cy - ry - 2, cy - ry * 0.15
        inner_x, outer_x = cx + inner_dir * (rx + 3), cx - inner_dir * (rx + 3)
        out.append(poly([(outer_x, cy - ry - 8), (inner_x, cy - ry - 8), (inner_x, lo), (outer_x, hi)],
                        fill=skin))
        out.append(line(outer_x, hi, inner_x, lo, stroke=INK, width=6))
    elif expr == "worried":
        hi, lo = cy - ry * 0.35, cy - ry - 2
        inner_x, outer_x = cx + inner_dir * (rx + 3), cx - inner_dir * (rx + 3)
        out.append(poly([(outer_x, cy - ry - 8), (inner_x, cy - ry - 8), (inner_x, lo), (outer_x, hi)],
                        fill=skin))
        out.append(line(outer_x, hi, inner_x, lo, stroke=INK, width=5))
    else:
        out.append(path(f"M {cx - rx - 2} {cy - 2} Q {cx} {cy - ry - 7} {cx + rx + 2} {cy - 3}",
                        stroke=INK, width=6))
    return "".join(out)


def brow(cx, cy, rx, inner_dir, expr, c):
    up, inner_up, arch = BROWS[expr]
    y = cy - 34 - up
    inner_x, outer_x = cx + inner_dir * (rx + 2), cx - inner_dir * (rx + 6)
    iy, oy = y - inner_up, y + (inner_up * 0.3 if expr in ("worried", "angry") else 2)
    mx = (inner_x + outer_x) / 2
    my = min(iy, oy) - arch
    return path(f"M {outer_x} {oy} Q {mx} {my} {inner_x} {iy}", stroke=c["brow"],
                width=c.get("brow_w", 10))


def mouth(expr, c):
    lip = c.get("lip", "#8c3a3a")
    if expr == "default":
        return path("M 298 410 Q 320 416 344 407", stroke=INK, width=5)
    if expr == "happy":
        return (path("M 290 400 Q 320 446 352 397 Q 320 410 290 400 Z", fill="#5a1f26", stroke=INK, width=5)
                + path("M 296 403 Q 320 412 346 401 L 343 409 Q 320 418 299 410 Z", fill="#fbf7ee"))
    if expr == "worried":
        return path("M 298 418 Q 308 408 319 414 Q 330 420 342 411", stroke=INK, width=5)
    if expr == "angry":
        return (path("M 294 422 Q 320 396 348 420 L 340 424 Q 320 412 302 426 Z", fill="#5a1f26",
                     stroke=INK, width=5)
                + path("M 304 418 Q 320 408 338 417", stroke="#fbf7ee", width=4))
    if expr == "surprised":
        return ellipse(321, 420, 13, 18, fill="#5a1f26", stroke=INK, width=5)
    raise ValueError(expr)


def nose(c):
    return (path("M 306 318 C 300 340 288 362 282 374 C 290 384 304 384 312 378", stroke=INK, width=5)
            + path("M 300 380 Q 306 384 312 378", fill=c["shade"], opacity=0.0))


def extras(expr, c):
    out = []
    if expr == "worried":
        out.append(path("M 456 236 Q 446 256 452 266 Q 462 272 466 260 Q 466 250 456 236 Z",
                        fill="#bfe3ff", stroke=INK, width=3))
    if expr == "surprised":
        for a, b, cc, d in [(476, 178, 492, 160), (494, 206, 516, 198), (452, 160, 458, 138)]:
            out.append(line(a, b, cc, d, stroke=INK, width=5))
    if expr == "angry":
        out.append(path("M 440 206 l 14 -6 m -7 -7 l 0 14 m 10 4 l 10 6", stroke="#c0392b", width=5))
    if expr in ("happy",) or c.get("blush"):
        op = 0.45 if expr == "happy" else 0.22
        out.append(ellipse(282, 372, 18, 9, fill="#e57373", opacity=op))
        out.append(ellipse(388, 366, 24, 11, fill="#e57373", opacity=op))
    return "".join(out)


def face(expr, c):
    parts = [nose(c)]
    fx, fy, frx, fry = FAR_EYE
    nx, ny, nrx, nry = NEAR_EYE
    parts.append(eye(fx, fy, frx, fry, +1, expr, c))
    parts.append(eye(nx, ny, nrx, nry, -1, expr, c))
    parts.append(brow(fx, fy, frx, +1, expr, c))
    parts.append(brow(nx, ny, nrx, -1, expr, c))
    parts.append(mouth(expr, c))
    parts.append(extras(expr, c))
    return "".join(parts)


# ---------------------------------------------------------------- the cast

def pellam_costume(c):
    coat, coat_dk = GREEN, GREEN_DK
    return "".join([
        o(coat, TORSO),
        path("M 430 560 L 560 600 C 640 630 690 720 700 880 L 560 880 Z", fill=coat_dk, opacity=0.6),
        o("#2c4a36", "M 300 560 L 250 880 L 330 880 L 372 640 Z"),
        o("#2c4a36", "M 440 560 L 500 880 L 420 880 L 380 640 Z"),
        o(CREAM, "M 340 600 L 372 640 L 410 600 L 400 880 L 346 880 Z", width=4),
        # scarf wrapped twice, one tail hanging over the near shoulder
        o("#d9a63a", "M 292 540 Q 370 600 448 540 L 458 590 Q 372 650 284 594 Z"),
        path("M 300 570 Q 372 618 450 568", stroke="#a87a22", width=5),
        o("#d9a63a", "M 420 588 L 470 600 L 500 770 L 446 780 Z"),
        path("M 448 780 l 4 24 m 12 -26 l 4 24 m 12 -28 l 4 24", stroke="#a87a22", width=4),
        circle(270, 700, 9, fill=BRASS, stroke=INK, width=3),
        circle(262, 790, 9, fill=BRASS, stroke=INK, width=3),
    ])


def pellam_hair_back(c):
    return o(c["hair"], "M 440 250 C 480 280 486 350 462 390 L 430 380 Z")


def pellam_hair_front(c):
    return "".join([
        # tufts under the cap
        o(c["hair"], "M 246 268 C 262 230 300 218 330 226 L 300 262 L 286 246 L 276 278 Z", width=4),
        o(c["hair"], "M 430 236 C 468 240 480 290 466 330 L 446 300 Z", width=4),
        # flat cap, brim to the front (left)
        o("#7a5a3c", "M 232 240 C 226 160 320 112 420 124 C 480 132 500 190 486 246 C 420 226 320 222 232 240 Z"),
        path("M 262 200 C 320 168 400 160 470 176", stroke="#5e432b", width=4),
        o("#5e432b", "M 232 240 C 270 224 330 222 360 228 C 320 246 250 262 196 262 C 200 252 214 244 232 240 Z"),
        circle(372, 132, 8, fill="#5e432b", stroke=INK, width=3),
    ])


def ottoline_costume(c):
    navy, navy_dk = "#27325e", "#1a2244"
    return "".join([
        o(navy, TORSO),
        path("M 430 560 L 560 600 C 640 630 690 720 700 880 L 560 880 Z", fill=navy_dk, opacity=0.7),
        o("#fbf7ee", "M 318 556 L 372 640 L 428 556 L 420 600 L 372 690 L 326 600 Z", width=4),
        o(navy, "M 300 560 L 372 700 L 300 880 L 220 880 L 262 650 Z"),
        o(navy, "M 440 560 L 372 700 L 450 880 L 530 880 L 486 650 Z"),
        path("M 300 566 L 372 700 L 440 566", stroke="#b33a3a", width=6),
        *[circle(x, y, 11, fill=BRASS, stroke=INK, width=3)
          for x, y in [(320, 740), (326, 820), (430, 740), (424, 820)]],
        # ticket punch on its chain
        path("M 470 640 Q 500 700 520 740", stroke=BRASS_DK, width=4),
        o(STEEL_OF(), "M 506 736 L 546 730 L 560 790 L 524 800 Z", width=4),
        circle(540, 764, 6, fill=INK),
        # shoulder epaulette on the near side
        o(BRASS, "M 520 600 L 620 640 L 612 662 L 508 626 Z", width=4),
    ])


def STEEL_OF():
    return "#8a93a0"


def ottoline_hair_back(c):
    return "".join([
        o(c["hair"], "M 430 190 C 490 220 500 320 470 380 L 440 300 Z"),
        o(c["hair"], "M 470 330 m -38 0 a 38 34 0 1 0 76 0 a 38 34 0 1 0 -76 0 Z"),
        path("M 452 312 Q 472 332 496 318", stroke="#8d8d99", width=4),
    ])


def ottoline_hair_front(c):
    return "".join([
        o(c["hair"], "M 246 262 C 250 216 300 196 350 198 C 410 200 452 228 464 282 C 420 248 350 240 300 262 "
          "C 280 250 262 256 246 262 Z", width=4),
        # conductor's cap with a brass badge, peak to the front
        o("#27325e", "M 240 218 L 250 132 C 320 104 420 106 472 134 L 472 220 C 400 204 310 204 240 218 Z"),
        rect(246, 196, 228, 20, fill="#b33a3a", extra={"transform": "skewY(-2)"}),
        o("#12162c", "M 240 218 C 300 206 372 206 420 214 C 370 238 290 248 206 244 C 212 232 224 222 240 218 Z"),
        o(BRASS, "M 318 150 L 348 140 L 372 152 L 364 184 L 330 188 Z", width=4),
        # round spectacles
        circle(292, 318, 27, stroke=BRASS_DK, width=5),
        circle(384, 312, 31, stroke=BRASS_DK, width=5),
        line(319, 316, 353, 312, stroke=BRASS_DK, width=5),
        line(415, 310, 458, 300, stroke=BRASS_DK, width=5),
    ])


def bram_costume(c):
    shirt, vest, vest_dk = "#f1ead8", PLUSH, PLUSH_DK
    return "".join([
        o(shirt, TORSO),
        path("M 60 880 C 66 760 100 680 160 640 L 220 880 Z", fill=CREAM_DK, opacity=0.5),
        o(vest, "M 200 600 L 318 566 L 372 690 L 430 566 L 560 600 L 590 880 L 170 880 Z"),
        path("M 430 566 L 560 600 L 590 880 L 460 880 Z", fill=vest_dk, opacity=0.6),
        path("M 372 690 L 372 880", stroke=INK, width=4),
        *[circle(392, y, 8, fill=BRASS, stroke=INK, width=3) for y in (720, 780, 840)],
        # bow tie
        o("#1f1a22", "M 372 586 L 330 566 L 334 612 Z M 372 586 L 414 566 L 412 612 Z", width=4),
        circle(372, 588, 9, fill="#1f1a22", stroke=INK, width=3),
        # a folded towel over the near shoulder
        o("#ffffff", "M 470 598 L 590 630 L 620 760 L 560 770 L 536 650 L 470 630 Z", width=4),
        path("M 520 640 L 560 700 M 540 636 L 590 720", stroke="#c6c0b0", width=4),
    ])


def bram_hair_back(c):
    return ""


def bram_hair_front(c):
    return "".join([
        o(c["hair"], "M 250 250 C 250 190 300 160 356 160 C 420 160 466 200 470 280 C 440 250 400 236 360 236 "
          "C 320 236 280 244 250 250 Z", width=4),
        # beard along the jaw
        o(c["hair"], "M 262 392 C 270 430 300 462 322 466 C 356 470 410 446 444 398 C 430 392 420 400 412 408 "
          "C 380 440 350 446 330 440 C 318 428 300 424 282 424 C 274 414 268 402 262 392 Z", width=4),
        # pillbox cap, tilted, with a brass band
        o(PLUSH, "M 300 186 L 292 128 C 340 104 410 110 446 132 L 440 194 C 400 178 340 178 300 186 Z",
          extra={"transform": "rotate(-8 370 160)"}),
        o(BRASS, "M 298 176 C 340 166 402 166 442 182 L 440 196 C 400 182 340 182 300 190 Z", width=3,
          extra={"transform": "rotate(-8 370 160)"}),
    ])


def fenn_costume(c):
    tweed, tweed_dk = "#6d5c3b", "#4e4128"
    return "".join([
        o(tweed, TORSO),
        path("M 430 560 L 560 600 C 640 630 690 720 700 880 L 560 880 Z", fill=tweed_dk, opacity=0.7),
        *[line(x, 620, x - 30, 880, stroke=tweed_dk, width=2, opacity=0.6) for x in range(140, 700, 36)],
        o("#fbf7ee", "M 318 556 L 372 630 L 428 556 L 430 620 L 372 700 L 318 620 Z", width=4),
        o("#c08f2e", "M 330 620 L 372 700 L 416 620 L 440 880 L 306 880 Z"),
        *[circle(372, y, 7, fill=BRASS_LT, stroke=INK, width=3) for y in (730, 790, 850)],
        o(tweed, "M 300 560 L 372 720 L 296 880 L 210 880 L 256 650 Z"),
        o(tweed, "M 440 560 L 372 720 L 452 880 L 540 880 L 490 650 Z"),
        # red bow tie
        o("#b3332f", "M 372 598 L 326 574 L 330 626 Z M 372 598 L 418 574 L 414 626 Z", width=4),
        circle(372, 600, 10, fill="#b3332f", stroke=INK, width=3),
        # an amber-buttoned pocket flap, one button missing its twin
        o(tweed_dk, "M 470 720 L 560 716 L 562 748 L 472 752 Z", width=4),
        circle(516, 736, 8, fill="#e0913a", stroke=INK, width=3),
    ])


def fenn_hair_back(c):
    return o(c["hair"], "M 440 250 C 484 270 490 340 470 380 C 450 360 446 320 430 300 Z")


def fenn_hair_front(c):
    return "".join([
        o(c["hair"], "M 246 300 C 236 270 246 246 262 236 C 262 262 268 278 278 290 Z", width=4),
        o(c["hair"], "M 430 226 C 470 230 494 280 478 332 C 462 312 452 288 440 272 Z", width=4),
        # bald crown highlight
        ellipse(330, 190, 46, 18, fill="#ffffff", opacity=0.35),
        # bushy white moustache
        o(c["hair"], "M 262 392 C 280 372 306 370 322 384 C 340 370 370 372 388 394 C 360 404 340 398 322 392 "
          "C 304 402 282 404 262 392 Z", width=4),
        # monocle on the near eye, chain down to the collar
        circle(382, 312, 30, stroke=BRASS, width=6),
        circle(382, 312, 30, fill="#dff3ff", opacity=0.18),
        path("M 410 326 Q 450 420 420 560", stroke=BRASS, width=3),
    ])


def vesna_costume(c):
    dress, dress_dk = "#1f6a55", "#134436"
    return "".join([
        o(c["skin"], "M 150 880 C 150 720 180 640 260 612 L 318 560 L 430 560 L 500 612 C 590 640 620 720 620 880 Z"),
        o(dress, "M 120 880 C 140 760 170 720 220 700 Q 372 770 520 700 C 580 720 620 770 640 880 Z"),
        path("M 440 720 Q 560 700 640 880 L 520 880 Z", fill=dress_dk, opacity=0.7),
        # long evening gloves on both arms
        o("#2a1b3a", "M 62 880 C 70 760 96 700 150 680 L 196 720 C 160 760 150 820 150 880 Z"),
        o("#2a1b3a", "M 708 880 C 700 760 680 700 630 680 L 590 720 C 620 760 630 820 628 880 Z"),
        # pearls
        *[circle(300 + i * 18, 612 + 24 * ((i - 4) / 4) ** 2 * -1 + 24, 7, fill="#f6f1e6", stroke=INK, width=2)
          for i in range(9)],
        # a silk flower on the near strap
        o("#c0394b", "M 520 690 m -26 0 a 26 26 0 1 0 52 0 a 26 26 0 1 0 -52 0 Z", width=4),
        path("M 506 690 Q 520 672 534 690 Q 520 708 506 690", stroke="#8a2233", width=3),
    ])


def vesna_hair_back(c):
    return o(c["hair"], "M 240 300 C 230 180 300 120 372 124 C 452 130 500 190 498 300 C 500 380 490 440 470 470 "
             "L 420 440 L 440 320 L 260 330 Z")


def vesna_hair_front(c):
    return "".join([
        # a sleek bob with a long sweep across the far brow
        o(c["hair"], "M 236 300 C 226 200 290 140 370 140 C 440 140 480 190 486 250 C 440 220 400 214 360 230 "
          "C 330 270 290 292 236 300 Z", width=4),
        path("M 300 170 C 340 160 400 170 440 200", stroke="#4d4866", width=4),
        # pearl drop earring on the near ear
        line(458, 356, 458, 380, stroke=BRASS, width=3),
        circle(458, 388, 9, fill="#f6f1e6", stroke=INK, width=3),
    ])


def wendt_costume(c):
    vest = "#5b5f6e"
    return "".join([
        o("#f3efe6", TORSO),
        path("M 60 880 C 66 760 100 680 160 640 L 220 880 Z", fill="#d9d3c6", opacity=0.5),
        o(vest, "M 196 604 L 318 566 L 372 700 L 430 566 L 560 604 L 596 880 L 160 880 Z"),
        *[line(x, 620, x + 10, 880, stroke="#8c91a0", width=2) for x in range(190, 600, 26)],
        # tie
        o("#4a2c5e", "M 356 580 L 388 580 L 396 760 L 372 800 L 348 760 Z", width=4),
        o("#4a2c5e", "M 352 570 L 392 570 L 386 596 L 358 596 Z", width=4),
        *[circle(x, y, 7, fill="#cfd3dc", stroke=INK, width=3) for x, y in [(300, 760), (296, 830), (446, 760), (450, 830)]],
        # the watch chain from a button to the waistcoat pocket
        path("M 300 760 Q 380 820 470 780", stroke=BRASS_LT, width=5),
        o(BRASS, "M 470 770 m -16 0 a 16 12 0 1 0 32 0 a 16 12 0 1 0 -32 0 Z", width=3),
    ])


def wendt_hair_back(c):
    return o(c["hair"], "M 436 220 C 484 250 486 330 464 370 L 436 300 Z")


def wendt_hair_front(c):
    return "".join([
        # slicked, parted on the far side
        o(c["hair"], "M 244 280 C 236 200 300 150 372 152 C 436 154 474 196 474 270 C 450 230 420 206 360 200 "
          "C 320 206 290 220 270 240 C 262 252 252 264 244 280 Z", width=4),
        path("M 290 196 C 330 176 400 176 450 210", stroke="#5d6a85", width=4),
        # thin moustache
        o(c["hair"], "M 286 392 C 300 382 316 382 322 390 C 332 380 352 380 366 392 C 350 392 336 396 322 396 "
          "C 308 396 296 394 286 392 Z", width=3),
        # a jeweller's loupe pushed up on the forehead
        line(300, 214, 470, 218, stroke="#2b2b33", width=8),
        o("#2b2b33", "M 326 196 L 376 196 L 380 236 L 322 236 Z", width=4),
        circle(351, 216, 16, fill="#9fd0e8", stroke=INK, width=4),
    ])


def halloran_costume(c):
    denim, denim_dk = "#3d5a80", "#2b4060"
    return "".join([
        o("#8a7f74", TORSO),
        path("M 430 560 L 560 600 C 640 630 690 720 700 880 L 560 880 Z", fill="#6b6259", opacity=0.7),
        o(denim, "M 200 700 L 560 700 L 590 880 L 170 880 Z"),
        path("M 440 700 L 560 700 L 590 880 L 470 880 Z", fill=denim_dk, opacity=0.6),
        o(denim, "M 220 610 L 262 600 L 280 706 L 236 710 Z", width=4),
        o(denim, "M 480 600 L 524 610 L 508 710 L 464 706 Z", width=4),
        circle(258, 700, 9, fill=BRASS, stroke=INK, width=3),
        circle(488, 700, 9, fill=BRASS, stroke=INK, width=3),
        o(denim_dk, "M 330 740 L 420 740 L 420 800 L 330 800 Z", width=4),
        # orange neckerchief knotted at the side
        o("#e0702a", "M 296 552 Q 372 610 450 552 L 456 592 Q 372 640 292 590 Z"),
        o("#e0702a", "M 430 590 L 480 640 L 446 660 Z M 430 590 L 470 600 L 480 626 Z", width=4),
        # soot on the shirt
        ellipse(160, 760, 30, 16, fill="#2a2630", opacity=0.25),
    ])


def halloran_hair_back(c):
    return o(c["hair"], "M 436 240 C 480 270 486 340 468 380 L 436 300 Z")


def halloran_hair_front(c):
    return "".join([
        # full grey beard
        o(c["hair"], "M 256 360 C 250 420 280 500 330 510 C 390 520 444 470 454 380 C 430 400 410 410 390 404 "
          "C 360 398 330 398 300 404 C 280 398 266 380 256 360 Z", width=4),
        path("M 300 440 Q 320 470 330 500 M 380 440 Q 390 470 386 500", stroke="#8e8e97", width=3),
        # the mouth shows through the beard
        # greasy peaked cap with goggles on the band
        o("#39404d", "M 240 236 C 236 160 310 124 380 126 C 450 128 490 170 488 246 C 420 226 320 222 240 236 Z"),
        o("#22262e", "M 240 236 C 290 224 350 224 380 230 C 340 252 260 262 204 258 C 210 248 222 240 240 236 Z"),
        line(246, 206, 484, 208, stroke="#5b4634", width=10),
        circle(322, 196, 26, fill="#86b4c8", stroke=INK, width=5),
        circle(394, 196, 26, fill="#86b4c8", stroke=INK, width=5),
        circle(314, 188, 7, fill="#ffffff", opacity=0.8),
        circle(386, 188, 7, fill="#ffffff", opacity=0.8),
        # soot smudges
        ellipse(268, 350, 16, 8, fill="#2a2630", opacity=0.35),
        ellipse(420, 262, 14, 7, fill="#2a2630", opacity=0.3),
    ])


CAST = [
    {"key": "namelessmc", "speaker": "Pellam", "name": "Pellam (the player)",
     "role": "the traveller booked into cabin nine",
     "skin": "#efc7a1", "shade": "#c79877", "hair": "#3b2a22", "brow": "#3b2a22", "iris": "#4f7a5a",
     "costume": pellam_costume, "hair_back": pellam_hair_back, "hair_front": pellam_hair_front},
    {"key": "ottoline", "speaker": "Ottoline", "name": "Ottoline Marsh",
     "role": "conductor of the night train",
     "skin": "#f2cfae", "shade": "#cfa17f", "hair": "#b7b7c2", "brow": "#8d8d99", "iris": "#4a6a9c",
     "blush": True,
     "costume": ottoline_costume, "hair_back": ottoline_hair_back, "hair_front": ottoline_hair_front},
    {"key": "bram", "speaker": "Bram", "name": "Bram Okafor",
     "role": "sleeping-car porter",
     "skin": "#8a5a3c", "shade": "#6a4129", "hair": "#1b1416", "brow": "#1b1416", "iris": "#3a2418",
     "costume": bram_costume, "hair_back": bram_hair_back, "hair_front": bram_hair_front},
    {"key": "fenn", "speaker": "Fenn", "name": "Dr Isidore Fenn",
     "role": "retired physician travelling to the coast",
     "skin": "#f0d2bd", "shade": "#cfa78e", "hair": "#ecebe6", "brow": "#d8d6cf", "iris": "#6a7f8c",
     "brow_w": 12,
     "costume": fenn_costume, "hair_back": fenn_hair_back, "hair_front": fenn_hair_front},
    {"key": "vesna", "speaker": "Vesna", "name": "Vesna Calloway",
     "role": "singer of the lounge car",
     "skin": "#d7a77f", "shade": "#b0805c", "hair": "#1e1a2c", "brow": "#1e1a2c", "iris": "#6b4a2a",
     "lip": "#b3243a",
     "costume": vesna_costume, "hair_back": vesna_hair_back, "hair_front": vesna_hair_front},
    {"key": "wendt", "speaker": "Wendt", "name": "Cassius Wendt",
     "role": "watchmaker with a locked case",
     "skin": "#e6c9a8", "shade": "#c2a080", "hair": "#27293a", "brow": "#27293a", "iris": "#5a6b3a",
     "costume": wendt_costume, "hair_back": wendt_hair_back, "hair_front": wendt_hair_front},
    {"key": "halloran", "speaker": "Halloran", "name": "Gus Halloran",
     "role": "engine driver",
     "skin": "#e3a98a", "shade": "#bd8264", "hair": "#a9a9b0", "brow": "#8e8e97", "iris": "#3d5a80",
     "blush": True, "mouth_on_top": True,
     "costume": halloran_costume, "hair_back": halloran_hair_back, "hair_front": halloran_hair_front},
]


def portrait_svg(c, expr):
    d = Defs()
    head_clip = d.clip(path(HEAD))
    shade = d.linear([(0, c["shade"], 0), (0.55, c["shade"], 0), (0.8, c["shade"], 0.85),
                      (1, c["shade"], 1)], x1=0, y1=0, x2=1, y2=0)
    head = [
        c["hair_back"](c),
        o(c["skin"], "M 440 300 C 470 286 488 320 478 350 C 472 372 458 380 446 376 Z"),
        path("M 452 318 C 466 320 470 342 458 356", stroke=c["shade"], width=4),
        o(c["skin"], HEAD),
        group(rect(230, 140, 260, 340, fill=shade), clip=head_clip),
        face(expr, c),
        c["hair_front"](c),
    ]
    if c.get("mouth_on_top"):
        # a full beard: the mouth shows through it
        head.append(mouth(expr, c))
        head.append(path("M 280 396 C 300 384 346 384 366 396", stroke=c["hair"], width=12))
    body = [
        # a soft drop shadow keeps the figure off busy backgrounds
        path(TORSO, fill="#000000", opacity=0.25, extra={"transform": "translate(10 10)"}),
        o(c["skin"], NECK),
        path("M 304 470 Q 372 524 440 470 L 444 540 Q 372 562 300 540 Z", fill=c["shade"], opacity=0.7),
        group(c["costume"](c), transform="translate(0 -40) scale(1 1.046)"),
        group(head, transform="translate(356 470) scale(1.12) translate(-356 -470)"),
    ]
    return document(W, H, d, body)
