"""The launch background: a warm landscape at golden hour, the castle on its hill, banners.

The picture is 1120 x 840 units with its registration point at the top-left corner. The display
root lays it 1.05 times as wide as the visible screen, its height in proportion, centred on the
800 x 600 stage: at 16:9 about the middle 600 units of its height show, at 4:3 nearly all of it,
so everything that matters sits between y = 150 and y = 700."""

import random

from . import palette as P
from .svg import Art, el, num, poly, rect_d, star_d, svg_document

W, H = 1120, 840
HORIZON = 470

SKY_TOP = P.mix(P.HONOUR_GOOD, P.BLUE, 0.25)
SKY_LOW = P.tint(P.GOLD_LIGHT, 0.35)
FAR_HILL = P.mix(P.mix(P.FOREST, P.HONOUR_GOOD, 0.45), SKY_LOW, 0.35)
MID_HILL = P.mix(P.FOREST, P.GRASS, 0.35)
NEAR_HILL = P.GRASS
PATH = P.mix(P.PARCHMENT_SHADE, P.WOOD, 0.2)
ROOF = P.BLUE
LEAVES = P.FOREST


def _wave(base, bumps, amp, phase=0.0):
    """A hill across the whole picture as smooth bumps around `base`: its area down to the bottom
    edge, and its crest line alone (only the crest is outlined, so no outline runs along the
    picture's edges)."""
    import math
    n = bumps * 2
    pts = []
    for i in range(n + 1):
        x = W * i / n
        y = base - amp * (0.5 + 0.5 * math.sin(phase + i * math.pi / 2 + (i % 3) * 0.4))
        pts.append((x, y))
    crest = f"M{num(pts[0][0])},{num(pts[0][1])}"
    for (xa, ya), (xb, yb) in zip(pts, pts[1:]):
        mx = (xa + xb) / 2
        crest += f" C{num(mx)},{num(ya)} {num(mx)},{num(yb)} {num(xb)},{num(yb)}"
    area = f"M0,{H} L" + crest[1:] + f" L{W},{H} Z"
    return area, crest


def hill(a, wave, colour, band=18):
    """A hill lit from above: a lighter band along its crest over the base colour."""
    area, crest = wave
    cid = a.uid()
    far = f"M-20000,-20000 H20000 V20000 H-20000 Z {a.tp(area)}"
    lit = (el("clipPath", el("path", d=far, clip_rule="evenodd", transform=f"translate(0 {num(band * a.scale)})"), id=cid)
           + el("path", d=a.tp(area), fill=P.tint(colour, 0.18), clip_path=f"url(#{cid})"))
    return a.fill(area, colour) + lit + a.line(crest, a.outline, a.sw, cap="butt")


def sky():
    return (el("defs", el("linearGradient",
                          el("stop", offset="0", stop_color=SKY_TOP) + el("stop", offset="0.72", stop_color=SKY_LOW),
                          id="skyGlow", x1="0", y1="0", x2="0", y2=str(HORIZON + 40), gradientUnits="userSpaceOnUse"))
            + el("rect", x="0", y="0", width=str(W), height=str(HORIZON + 60), fill="url(#skyGlow)"))


def sun(a, x=840, y=250):
    return "".join([
        a.dot(x, y, 120, P.GOLD_LIGHT, opacity=0.25),
        a.dot(x, y, 86, P.GOLD_LIGHT, opacity=0.35),
        a.circle(x, y, 54, P.tint(P.GOLD, 0.35), rim=7, shade=P.GOLD, sw=P.PROP_STROKE),
    ])


def cloud(a, x, y, s):
    def draw(a):
        d = ("M-60,20 C-84,20 -88,-4 -66,-10 C-66,-34 -36,-42 -20,-26 C-12,-50 30,-52 38,-24 C60,-32 84,-14 72,8 "
             "C88,14 80,20 64,20 Z")
        return a.shape(d, P.WHITE, shade=P.tint(P.HONOUR_GOOD, 0.55), rim=8,
                       gloss="M-58,-6 C-56,-20 -44,-28 -30,-22")
    return a.place(draw, x=x, y=y, s=s)


def birds(a):
    out = []
    for x, y, s in ((300, 200, 1.0), (330, 186, 0.8), (352, 206, 0.7)):
        out.append(a.line(f"M{x - 10 * s},{y - 4 * s} Q{x - 5 * s},{y - 8 * s} {x},{y} Q{x + 5 * s},{y - 8 * s} {x + 10 * s},{y - 4 * s}",
                          P.OUTLINE, 2.5))
    return "".join(out)


def tree(a, x, y, s=1.0, kind="round"):
    def draw(a):
        if kind == "pine":
            return (a.shape(rect_d(-4, -6, 8, 18, 2), P.WOOD)
                    + a.shape(poly([(0, -70), (22, -30), (12, -30), (28, 2), (-28, 2), (-12, -30), (-22, -30)]),
                              P.mix(LEAVES, P.NIGHT, 0.15), mode="half", split=2))
        return (a.shape(rect_d(-5, -14, 10, 26, 2), P.WOOD)
                + a.shape("M-26,-22 C-34,-40 -18,-62 0,-58 C20,-64 36,-42 28,-24 C34,-8 18,0 0,-6 C-16,0 -34,-8 -26,-22 Z",
                          LEAVES, rim=8, shade=P.shade(LEAVES, 0.3), gloss="M-20,-36 C-18,-46 -10,-52 -2,-52"))
    return a.place(draw, x=x, y=y, s=s)


def pennant(a, x, y, colour, length=34, facing=1):
    return (a.line(f"M{x},{y} L{x},{y - 34}", P.OUTLINE, 3)
            + a.shape(poly([(x, y - 34), (x + facing * length, y - 27), (x, y - 20)]), colour, mode="flat"))


def tower(a, x, base, top, w, roof=ROOF, flag=P.CRIMSON, windows=2):
    stone = P.STONE
    out = [a.shape(rect_d(x - w / 2, top, w, base - top), P.tint(stone, 0.2), mode="half", split=x + w * 0.2)]
    # The battlement under the roof and the cone roof with its flag.
    out.append(a.shape(rect_d(x - w / 2 - 5, top - 10, w + 10, 14, 2), stone, mode="half", split=x + w * 0.2))
    out.append(a.shape(poly([(x - w / 2 - 8, top - 10), (x, top - 10 - w * 1.3), (x + w / 2 + 8, top - 10)]), roof,
                       mode="half", split=x))
    out.append(pennant(a, x, top - 10 - w * 1.3, flag))
    for k in range(windows):
        wy = top + 22 + k * 34
        if wy + 16 < base - 10:
            out.append(a.shape(f"M{x - 4},{wy + 16} L{x - 4},{wy + 4} C{x - 4},{wy - 2} {x + 4},{wy - 2} {x + 4},{wy + 4} "
                               f"L{x + 4},{wy + 16} Z", P.OUTLINE, mode="flat", stroke=False))
    return "".join(out)


def castle(a, cx=560, base=420):
    stone = P.STONE
    wall = poly([(cx - 150, base), (cx - 150, base - 70), (cx + 150, base - 70), (cx + 150, base)])
    out = []
    # The keep stands behind the curtain wall.
    out.append(a.shape(rect_d(cx - 60, base - 190, 120, 130), P.tint(stone, 0.1), mode="half", split=cx + 20))
    for i in range(5):
        out.append(a.shape(rect_d(cx - 60 + i * 26, base - 204, 16, 16, 2), P.tint(stone, 0.1), mode="flat"))
    for wx in (cx - 32, cx + 12):
        out.append(a.shape(f"M{wx},{base - 120} L{wx},{base - 146} C{wx},{base - 156} {wx + 20},{base - 156} {wx + 20},{base - 146} "
                           f"L{wx + 20},{base - 120} Z", P.OUTLINE, mode="flat", stroke=False))
    out.append(tower(a, cx - 104, base - 50, base - 170, 46, flag=P.CRIMSON))
    out.append(tower(a, cx + 104, base - 50, base - 170, 46, flag=P.BLUE, roof=P.CRIMSON))
    out.append(tower(a, cx, base - 170, base - 250, 40, flag=P.GOLD))
    out.append(a.shape(wall, P.tint(stone, 0.25), mode="half", split=cx + 60))
    for i in range(12):
        out.append(a.shape(rect_d(cx - 150 + i * 26, base - 84, 16, 16, 2), P.tint(stone, 0.25), mode="flat"))
    out.append(tower(a, cx - 150, base, base - 120, 50, flag=P.BLUE))
    out.append(tower(a, cx + 150, base, base - 120, 50, flag=P.CRIMSON, roof=P.CRIMSON))
    # The gate with its hanging banners.
    out.append(a.shape(f"M{cx - 26},{base} L{cx - 26},{base - 40} C{cx - 26},{base - 66} {cx + 26},{base - 66} {cx + 26},{base - 40} "
                       f"L{cx + 26},{base} Z", P.WOOD_SHADE, mode="flat"))
    out.append(a.line(f"M{cx - 12},{base - 56} L{cx - 12},{base} M{cx},{base - 60} L{cx},{base} M{cx + 12},{base - 56} L{cx + 12},{base}",
                      P.OUTLINE, 2.5))
    for bx, colour in ((cx - 70, P.CRIMSON), (cx + 52, P.BLUE)):
        out.append(a.shape(poly([(bx, base - 64), (bx + 18, base - 64), (bx + 18, base - 20), (bx + 9, base - 28),
                                 (bx, base - 20)]), colour, mode="half", split=bx + 10))
        out.append(a.shape(star_d(bx + 9, base - 46, 6, 2.7), P.GOLD, mode="flat", sw=2))
    return "".join(out)


def tent(a, x, y, s, colour):
    def draw(a):
        body = poly([(-40, 0), (-30, -44), (0, -60), (30, -44), (40, 0)])
        out = [a.shape(body, P.WHITE, shade=P.PARCHMENT_SHADE, mode="half", split=4)]
        for sx in (-22, 6):
            out.append(a.shape(poly([(sx, 0), (sx + 5, -51), (sx + 14, -47), (sx + 16, 0)]), colour, mode="flat",
                               stroke=False))
        out.append(a.line(body, P.OUTLINE, a.sw))
        out.append(a.shape(poly([(-8, 0), (0, -30), (8, 0)]), P.OUTLINE, mode="flat", stroke=False))
        out.append(pennant(a, 0, -60, colour, 26))
        return "".join(out)
    return a.place(draw, x=x, y=y, s=s)


def banner_pole(a, x, y, cloth, device_colour, facing=1):
    h = 300
    out = [a.shape(rect_d(x - 6, y - h, 12, h + 20, 4), P.WOOD, mode="half", split=x + 1),
           a.circle(x, y - h - 6, 11, P.GOLD),
           a.shape(rect_d(x - 8 if facing > 0 else x - 100, y - h + 14, 108, 10, 4), P.WOOD_SHADE)]
    x0 = x + 4 if facing > 0 else x - 96
    cloth_d = (f"M{x0},{y - h + 24} L{x0 + 92},{y - h + 24} L{x0 + 92},{y - h + 170} L{x0 + 46},{y - h + 140} "
               f"L{x0},{y - h + 170} Z")
    out.append(a.shape(cloth_d, cloth, mode="half", split=x0 + 58, gloss=f"M{x0 + 10},{y - h + 34} L{x0 + 10},{y - h + 150}"))
    out.append(a.shape(poly([(x0, y - h + 40), (x0 + 92, y - h + 40), (x0 + 92, y - h + 48), (x0, y - h + 48)]),
                       device_colour, mode="flat"))
    out.append(a.shape(star_d(x0 + 46, y - h + 92, 26, 11), device_colour, rim=3))
    return "".join(out)


def flowers(a, rnd, y0, y1, n):
    out = []
    for _ in range(n):
        x, y = rnd.uniform(20, W - 20), rnd.uniform(y0, y1)
        c = rnd.choice([P.GOLD_LIGHT, P.WHITE, P.CRIMSON, P.GOLD])
        out.append(a.dot(x, y, 4, P.OUTLINE))
        out.append(a.dot(x, y, 2.6, c))
    return "".join(out)


def grass_tufts(a, rnd, y0, y1, n, colour):
    out = []
    for _ in range(n):
        x, y = rnd.uniform(10, W - 10), rnd.uniform(y0, y1)
        out.append(a.line(f"M{num(x - 8)},{num(y)} L{num(x - 4)},{num(y - 10)} L{num(x)},{num(y)} L{num(x + 4)},{num(y - 12)} "
                          f"L{num(x + 8)},{num(y)}", colour, 2.5))
    return "".join(out)


def launch_background():
    a = Art("bg", stroke=P.PROP_STROKE)
    rnd = random.Random(1102)
    layers = [sky(), sun(a), cloud(a, 200, 150, 1.1), cloud(a, 610, 110, 0.8), cloud(a, 1000, 170, 0.95),
              cloud(a, 420, 250, 0.6), birds(a)]
    # Far hills, bluish with distance, with a thinner, softer outline.
    far = Art("bgf", stroke=2.0, outline=P.mix(P.OUTLINE, FAR_HILL, 0.45))
    layers.append(hill(far, _wave(HORIZON + 20, 5, 70, 0.6), FAR_HILL, band=12))
    layers.append(hill(far, _wave(HORIZON + 50, 4, 50, 2.1), P.mix(FAR_HILL, MID_HILL, 0.5), band=12))
    # The castle's hill, the castle on it and the forest at its feet.
    castle_hill = "M230,560 C330,430 430,420 560,418 C700,420 800,440 900,560 Z"
    layers.append(a.shape(castle_hill, MID_HILL, rim=14, shade=P.shade(MID_HILL, 0.2)))
    layers.append(castle(a))
    for x, s in ((250, 0.9), (300, 1.05), (350, 0.85), (780, 0.9), (830, 1.1), (880, 0.85)):
        layers.append(tree(a, x, 560, s))
    # Rolling near hills, the road up to the castle and the tents of a tourney field.
    layers.append(hill(a, _wave(600, 3, 50, 1.0), P.mix(MID_HILL, NEAR_HILL, 0.55)))
    layers.append(tent(a, 170, 612, 0.9, P.CRIMSON))
    layers.append(tent(a, 960, 606, 0.85, P.BLUE))
    layers.append(tent(a, 880, 622, 0.7, P.GOLD))
    layers.append(a.shape("M520,420 C480,480 620,500 560,560 C500,620 660,660 600,760 L700,760 C760,650 600,620 650,560 "
                          "C700,500 560,470 600,420 Z", PATH, rim=-6, shade=P.PARCHMENT_SHADE))
    layers.append(hill(a, _wave(720, 2, 60, 2.6), NEAR_HILL))
    for x, s, kind in ((60, 1.5, "round"), (130, 1.25, "pine"), (1050, 1.4, "pine"), (990, 1.2, "round")):
        layers.append(tree(a, x, 712, s, kind))
    layers.append(grass_tufts(a, rnd, 700, 830, 40, P.shade(NEAR_HILL, 0.25)))
    layers.append(flowers(a, rnd, 720, 830, 50))
    layers.append(banner_pole(a, 300, 800, P.CRIMSON, P.GOLD))
    layers.append(banner_pole(a, 820, 800, P.BLUE, P.GOLD, facing=-1))
    return svg_document((0, 0, W, H), "\n".join(layers),
                        "launch background: 1120 x 840, registration point at the top-left corner")
