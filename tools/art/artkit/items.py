"""The item pictures of the inventories, one table of per-item parameters per family.

An item's number is the frame of its picture, so each set is a clip whose frame n shows item n
(frames for numbers without an item stay empty). Every picture sits on the 64-unit icon grid
with its registration point in the middle."""

from . import busts, gear, things
from . import palette as P
from .svg import circle_d, ellipse_d, num, poly, rect_d, star_d, star_points

GLASS = P.tint(P.HONOUR_GOOD, 0.72)


# ----------------------------------------------------------------------------- potions

BOTTLES = {
    # body path, neck top y
    "round": ("M-6,-14 L-6,-6 C-18,-2 -22,8 -20,16 C-17,26 17,26 20,16 C22,8 18,-2 6,-6 L6,-14 Z", -14),
    "tall": ("M-5,-20 L-5,-10 C-12,-8 -13,-2 -13,4 L-13,20 C-13,26 13,26 13,20 L13,4 C13,-2 12,-8 5,-10 L5,-20 Z", -20),
    "square": ("M-6,-14 L-6,-8 L-18,-4 L-18,22 C-18,25 18,25 18,22 L18,-4 L6,-8 L6,-14 Z", -14),
    "flask": ("M-5,-18 L-5,-6 L-20,20 C-22,25 22,25 20,20 L5,-6 L5,-18 Z", -18),
    "heart": ("M-5,-16 L-5,-8 C-14,-12 -24,-4 -20,8 C-16,18 -4,22 0,26 C4,22 16,18 20,8 C24,-4 14,-12 5,-8 L5,-16 Z",
              -16),
}


def potion(a, liquid, bottle="round", size=1.0, mark=None, cork=P.WOOD):
    body, neck = BOTTLES[bottle]
    return a.place(_bottle, y=4 * (1 - size), s=size, body=body, neck=neck, liquid=liquid, mark=mark, cork=cork)


def _bottle(a, body, neck, liquid, mark, cork):
    inner = []
    inner.append(a.shape(body, GLASS, mode="flat", stroke=False))
    cid, clip = a.clip(body)
    low, low_clip = a.clip(rect_d(-40, 2, 80, 60))
    inner.append(clip + low_clip)
    inner.append(f'<g clip-path="url(#{low})">' + a.shape(body, liquid, mode="half", split=5, stroke=False) + "</g>")
    inner.append(a.line("M-19,2 Q-10,-1 0,2 Q10,5 19,2", P.tint(liquid, 0.4), a.sw * 1.2, clip=cid))
    if mark:
        inner.append(_potion_mark(a, mark))
    inner.append(a.line("M-13,6 C-15,10 -15,14 -13,18", P.WHITE, a.sw * 1.4, opacity=0.75))
    inner.append(a.line(body, P.OUTLINE, a.sw))
    inner.append(a.shape(rect_d(-7, neck - 8, 14, 9, 2.5), cork, rim=2))
    inner.append(a.shape(rect_d(-8.5, neck - 1, 17, 4, 1.5), P.PARCHMENT_SHADE, mode="flat"))
    return "".join(inner)


def _potion_mark(a, mark):
    if mark == "heart":
        return a.shape("M0,20 C-4,16 -9,12 -9,8 C-9,4 -4,3 0,6 C4,3 9,4 9,8 C9,12 4,16 0,20 Z", P.WHITE, mode="flat")
    if mark == "clover":
        out = []
        for x, y in ((-3.5, 9), (3.5, 9), (0, 5.5), (0, 12.5)):
            out.append(a.circle(x, y, 3.6, P.tint(P.GRASS, 0.5), mode="flat", sw=a.sw * 0.7))
        return "".join(out)
    if mark == "star":
        return a.shape(star_d(0, 12, 8, 3.6), P.GOLD_LIGHT, mode="flat")
    if mark == "bolt":
        return a.shape(poly([(2, 2), (-5, 13), (0, 13), (-3, 22), (6, 9), (1, 9), (4, 2)]), P.GOLD_LIGHT, mode="flat")
    if mark == "fist":
        return a.shape(rect_d(-6, 6, 12, 11, 3), P.WHITE, mode="flat") + a.line("M-2,6 L-2,11 M2,6 L2,11", P.OUTLINE, a.sw * 0.7)
    if mark == "feather":
        return a.shape("M6,4 C0,6 -6,14 -6,20 C0,18 6,10 6,4 Z", P.WHITE, mode="flat")
    if mark == "eye":
        return (a.shape("M-9,12 Q0,4 9,12 Q0,20 -9,12 Z", P.WHITE, mode="flat")
                + a.dot(0, 12, 3, P.OUTLINE))
    if mark == "plus":
        return a.shape(poly([(-2.5, 5), (2.5, 5), (2.5, 10), (7.5, 10), (7.5, 15), (2.5, 15), (2.5, 20), (-2.5, 20),
                             (-2.5, 15), (-7.5, 15), (-7.5, 10), (-2.5, 10)]), P.WHITE, mode="flat")
    raise ValueError(mark)


# ----------------------------------------------------------------------------- amulets and trinkets

def chain(a, metal=P.GOLD, y_bottom=-4, spread=16):
    d = f"M{-spread},-26 C{-spread},{y_bottom - 6} -6,{y_bottom} 0,{y_bottom} C6,{y_bottom} {spread},{y_bottom - 6} {spread},-26"
    return a.line(d, P.OUTLINE, a.sw * 2.6) + a.line(d, metal, a.sw * 1.1)


def pendant(a, gem=P.CRIMSON, metal=P.GOLD, shape="round", glow=None):
    out = [chain(a, metal, y_bottom=-2)]
    if glow:
        out.append(a.dot(0, 10, 22, glow, opacity=0.25))
        out.append(a.dot(0, 10, 16, glow, opacity=0.3))
    if shape == "round":
        out.append(a.circle(0, 10, 14, metal, rim=2.5))
        out.append(a.circle(0, 10, 9, gem, rim=2.5, gloss="M-5,6 C-4,4 -2,3 0,3"))
    elif shape == "drop":
        out.append(a.shape("M0,-4 C10,6 14,14 10,20 C6,26 -6,26 -10,20 C-14,14 -10,6 0,-4 Z", metal, rim=2.5))
        out.append(a.shape("M0,3 C6,9 8,14 6,18 C3,22 -3,22 -6,18 C-8,14 -6,9 0,3 Z", gem, rim=2))
    elif shape == "star":
        out.append(a.shape(star_d(0, 11, 16, 8), metal, rim=2.5))
        out.append(a.circle(0, 11, 5.5, gem, rim=1.5))
    elif shape == "ankh":
        d = ("M-3,2 C-10,-2 -10,-14 0,-14 C10,-14 10,-2 3,2 L14,2 L14,8 L4,8 L4,26 L-4,26 L-4,8 L-14,8 L-14,2 Z "
             "M0,-9 C-4,-9 -4,-2 0,0 C4,-2 4,-9 0,-9 Z")
        out = [chain(a, metal, y_bottom=-14, spread=12)]
        out.append(a.shape(d, metal, rim=2.5))
    return "".join(out)


def orb(a, colour=P.HONOUR_EVIL, metal=P.GOLD):
    return "".join([
        a.dot(0, 2, 27, colour, opacity=0.18),
        a.shape(rect_d(-10, 16, 20, 8, 3), metal, mode="half", split=2),
        a.circle(0, 0, 19, P.tint(colour, 0.15), rim=4, gloss="M-11,-6 C-10,-11 -6,-14 -2,-15"),
        a.shape(star_d(2, 2, 6, 2), P.tint(colour, 0.7), mode="flat", stroke=False),
        things.sparkle(a, 14, -14, 5),
        things.sparkle(a, -16, 12, 3.5),
    ])


def horn(a, colour=P.PARCHMENT, bands=P.GOLD):
    d = "M-26,16 C-14,10 4,6 12,-16 C14,-22 22,-26 26,-22 C26,-10 18,12 -20,24 Z"
    return "".join([
        a.shape(d, colour, rim=3.5, shade=P.PARCHMENT_SHADE),
        a.shape(ellipse_d(22, -22, 6, 4), P.shade(colour, 0.3), mode="flat"),
        a.line("M4,-2 C8,2 12,4 16,2 M-8,10 C-5,14 -2,16 2,15", bands, a.sw * 2),
        a.line("M-18,14 C-14,16 -12,18 -12,22", P.OUTLINE, a.sw),
        a.line("M6,-18 C10,-24 14,-28 18,-26 M10,-10 C16,-14 22,-12 24,-8", P.HONOUR_GOOD, a.sw * 1.3, opacity=0.8),
    ])


def hourglass_pouch(a, cloth=P.CRIMSON, sand=P.GOLD):
    d = "M-6,-14 C-24,-6 -24,24 0,24 C24,24 24,-6 6,-14 Z"
    return "".join([
        a.shape(d, cloth, rim=3.5, gloss="M-14,-2 C-17,4 -17,12 -14,16"),
        a.shape("M-6,-14 L-12,-22 L-2,-19 L0,-24 L2,-19 L12,-22 L6,-14 Z", cloth, mode="flat"),
        a.line("M-7,-14 L7,-14", P.GOLD, a.sw * 2),
        a.shape("M8,-10 C14,-18 18,-22 24,-20", sand, mode="flat", stroke=False),
        "".join(a.dot(x, y, 1.6, sand) for x, y in ((12, -16), (16, -22), (20, -18), (24, -24), (18, -27))),
        a.shape(star_d(0, 6, 7, 3), sand, mode="flat"),
    ])


def horseshoe(a, colour=P.CRIMSON):
    d = ("M-18,22 C-28,6 -24,-22 0,-22 C24,-22 28,6 18,22 L10,22 C16,8 16,-12 0,-12 C-16,-12 -16,8 -10,22 Z")
    out = [a.shape(d, colour, rim=3.5, gloss="M-19,6 C-20,-6 -14,-16 -4,-18")]
    for x, y in ((-16, 12), (-17, 0), (-12, -12), (16, 12), (17, 0), (12, -12)):
        out.append(a.dot(x, y, 1.7, P.OUTLINE))
    out.append(a.shape("M-14,-22 L-18,-30 L-9,-24 Z", colour, mode="flat"))
    out.append(a.shape("M14,-22 L18,-30 L9,-24 Z", colour, mode="flat"))
    return "".join(out)


def shackles(a, metal=P.STONE):
    out = []
    for x in (-12, 12):
        out.append(a.shape(circle_d(x, 8, 12) + " " + circle_d(x, 8, 6.5), metal, rim=2.5))
    links = [(0, -6), (-4, -14), (4, -22)]
    for i, (x, y) in enumerate(links):
        out.append(a.shape(ellipse_d(x, y, 4.5, 6.5) + " " + ellipse_d(x, y, 1.8, 3.5), P.tint(metal, 0.2), mode="flat"))
    return "".join(out)


def summoning_symbol(a, colour=P.BLUE, metal=P.GOLD):
    tri = poly(star_points(0, 4, 16, 16, 3, -90)[::2])
    return "".join([
        chain(a, metal, y_bottom=-12, spread=12),
        a.circle(0, 6, 20, P.tint(colour, 0.1), rim=3.5),
        a.line(tri, P.GOLD_LIGHT, a.sw * 1.4),
        a.line(circle_d(0, 6, 14), P.tint(colour, 0.55), a.sw),
        a.dot(0, 6, 3.5, P.GOLD_LIGHT),
    ])


def ring(a, metal=P.GOLD, gem=P.CRIMSON, sparkles=False, band_shade=None):
    out = [a.shape(ellipse_d(0, 8, 20, 17) + " " + ellipse_d(0, 9, 13, 10), metal, rim=3, shade=band_shade)]
    out.append(a.shape(poly([(-8, -8), (8, -8), (12, -14), (0, -26), (-12, -14)]), gem, mode="half", split=1))
    out.append(a.line("M-12,-14 L12,-14 M0,-26 L-4,-14 L0,-8 M0,-26 L4,-14 L0,-8", P.tint(gem, 0.45), a.sw * 0.7))
    out.append(a.shape(rect_d(-9, -10, 18, 5, 2), P.shade(metal, 0.1), mode="flat"))
    if sparkles:
        out.append(things.sparkle(a, 18, -20, 5))
        out.append(things.sparkle(a, -20, -10, 3.5))
    return "".join(out)


def belt(a, leather=P.WOOD, buckle=P.GOLD):
    return "".join([
        a.shape("M-28,-6 Q0,2 28,-6 L28,8 Q0,16 -28,8 Z", leather, rim=3),
        a.line("M-24,1 Q0,8 24,1", P.shade(leather, 0.45), a.sw * 0.8, opacity=0.8),
        a.shape(rect_d(-11, -10, 22, 24, 4) + " " + rect_d(-5, -4, 10, 12, 1.5), buckle, rim=2.5),
        a.line("M0,-4 L0,8", P.STONE, a.sw * 1.6),
    ])


def wings(a, colour=P.WHITE):
    out = []
    for sx in (-1, 1):
        d = (f"M{sx * 2},4 C{sx * 10},-14 {sx * 22},-22 {sx * 28},-20 C{sx * 26},-12 {sx * 24},-8 {sx * 20},-6 "
             f"C{sx * 24},-4 {sx * 24},0 {sx * 18},2 C{sx * 22},6 {sx * 18},10 {sx * 12},10 C{sx * 14},16 {sx * 8},18 {sx * 2},12 Z")
        out.append(a.shape(d, colour, shade=P.tint(P.HONOUR_GOOD, 0.45), rim=3))
        out.append(a.line(f"M{sx * 6},2 C{sx * 12},-6 {sx * 18},-12 {sx * 24},-16", P.tint(P.HONOUR_GOOD, 0.3), a.sw * 0.8))
    return "".join(out)


def ivory_horse(a, ivory=P.tint(P.PARCHMENT, 0.4)):
    body = ("M-12,18 L-10,6 C-14,-4 -12,-16 -2,-22 L0,-28 L4,-22 C14,-20 20,-10 18,-4 C16,0 10,0 6,-4 "
            "C4,2 8,10 12,18 Z")
    return "".join([
        a.shape(rect_d(-18, 18, 36, 8, 3), ivory, shade=P.PARCHMENT_SHADE),
        a.shape(body, ivory, shade=P.PARCHMENT_SHADE, rim=3.5),
        a.dot(6, -12, 2, P.OUTLINE),
        a.line("M-2,-20 C-8,-14 -10,-4 -6,6", P.PARCHMENT_SHADE, a.sw),
    ])


def rainbow_comb(a):
    colours = [P.CRIMSON, "#e8782a", P.GOLD, P.GRASS, P.HONOUR_GOOD, P.HONOUR_EVIL]
    cid, clip = a.clip(rect_d(-24, -12, 48, 14, 5))
    out = [clip]
    for i, c in enumerate(colours):
        out.append(a.fill(rect_d(-24 + i * 8, -12, 8, 14), c, clip=cid))
    out.append(a.line(rect_d(-24, -12, 48, 14, 5), P.OUTLINE, a.sw))
    teeth = "".join(f"M{x},2 L{x},18 " for x in range(-20, 21, 5))
    out.append(a.line(teeth, P.OUTLINE, a.sw * 2.6))
    out.append(a.line(teeth, P.tint(P.GOLD, 0.2), a.sw))
    return "".join(out)


def antlers(a, colour=P.tint(P.WOOD, 0.5)):
    out = []
    for sx in (-1, 1):
        d = (f"M{sx * 4},24 C{sx * 6},10 {sx * 10},0 {sx * 16},-10 C{sx * 20},-16 {sx * 22},-22 {sx * 24},-28 "
             f"M{sx * 11},-2 L{sx * 24},-4 M{sx * 15},-9 L{sx * 10},-22 M{sx * 19},-17 L{sx * 28},-16")
        out.append(a.line(d, P.OUTLINE, a.sw * 3.6))
        out.append(a.line(d, colour, a.sw * 1.6))
    out.append(a.shape(rect_d(-10, 18, 20, 8, 3), P.WOOD_SHADE))
    return "".join(out)


def banner(a, cloth=P.CRIMSON, device=P.GOLD, pole=P.WOOD):
    d = "M-12,-22 L18,-22 L18,18 L3,10 L-12,18 Z"
    return "".join([
        a.shape(rect_d(-18, -28, 5, 56, 2), pole, mode="half", split=-16),
        a.shape(rect_d(-16, -24, 38, 4, 2), pole, mode="flat"),
        a.circle(-15.5, -28, 3.5, P.GOLD, mode="flat"),
        a.shape(d, cloth, mode="half", split=6),
        a.shape(star_d(3, -5, 9, 4), device, rim=1.5),
    ])


def cross_symbol(a, metal=P.tint(P.STONE, 0.72), chain_metal=P.tint(P.STONE, 0.72)):
    d = poly([(-4, -18), (4, -18), (4, -8), (14, -8), (14, 0), (4, 0), (4, 26), (-4, 26), (-4, 0), (-14, 0),
              (-14, -8), (-4, -8)])
    return chain(a, chain_metal, y_bottom=-18, spread=12) + a.shape(d, metal, rim=3, gloss="M-1,-15 L-1,-10")


def xp_doubler(a):
    return "".join([
        things.star(a, P.GOLD, r=17),
        a.place(things.star, x=13, y=12, s=0.55, colour=P.GOLD_LIGHT),
        a.place(things.star, x=-12, y=-10, s=0.62, colour=P.GOLD),
        a.shape(poly([(18, -26), (27, -14), (21, -14), (21, -4), (15, -4), (15, -14), (9, -14)]), P.GRASS, rim=2),
    ])


def bracelet(a, metal=P.GOLD, beads=(P.GRASS, P.CRIMSON, P.GOLD_LIGHT)):
    out = [a.shape(ellipse_d(0, 4, 24, 14) + " " + ellipse_d(0, 2, 17, 8), metal, rim=3)]
    wrap = "M-10,-6 C-6,-14 8,-14 12,-8 C14,-2 10,4 2,4 C-6,4 -12,0 -10,-6 Z"
    out.append(a.shape(wrap, P.mix(P.GOLD, P.PARCHMENT, 0.5), rim=2.5, shade=P.PARCHMENT_SHADE))
    out.append(a.line("M-6,-10 C-2,-6 4,-6 8,-11", P.GRASS, a.sw * 1.8))
    out.append(a.line("M-9,-3 C-4,0 4,0 10,-4", P.CRIMSON, a.sw * 1.4))
    for (x, y), c in zip(((-18, 12), (0, 18), (18, 12)), beads):
        out.append(a.circle(x, y, 3.5, c, mode="flat"))
    return "".join(out)


def kings_scroll(a):
    return things.scroll(a, P.PARCHMENT, P.CRIMSON) + a.place(things.crown, x=-8, y=-4, s=0.4, colour=P.GOLD)


# ----------------------------------------------------------------------------- fireworks

def firework(a, style, body, band=P.GOLD, spark=P.GOLD_LIGHT):
    out = []
    fuse_from = (0, -18)
    if style == "cracker":
        out.append(a.shape(rect_d(-8, -16, 16, 40, 3), body, mode="half", split=2))
        out.append(a.shape(rect_d(-9, -6, 18, 5, 1), band, mode="flat"))
        out.append(a.shape(rect_d(-9, 12, 18, 5, 1), band, mode="flat"))
    elif style == "candle":
        out.append(a.shape(rect_d(-7, -20, 14, 46, 2), body, mode="half", split=2))
        for y in (-12, -2, 8, 18):
            out.append(a.shape(poly([(-7, y), (7, y - 4), (7, y), (-7, y + 4)]), band, mode="flat", stroke=False))
        out.append(a.line(rect_d(-7, -20, 14, 46, 2), P.OUTLINE, a.sw))
        fuse_from = (0, -20)
    elif style == "saturn":
        out.append(a.shape(ellipse_d(0, 6, 27, 7) + " " + ellipse_d(0, 6, 20, 4), band, mode="flat"))
        out.append(a.circle(0, 4, 15, body, rim=3.5, gloss="M-9,-2 C-8,-7 -5,-9 -1,-10"))
        out.append(a.shape(f"M-20,7 A20,4 0 0 0 20,7 L27,6 A27,7 0 0 1 -27,6 Z", band, mode="flat"))
        fuse_from = (0, -11)
    elif style == "jack":
        out.append(a.outlined_line("M-14,22 C-24,14 -20,2 -8,4 C4,6 6,-6 -4,-8 C-14,-10 -12,-20 0,-18", body, 7))
        out.append(a.shape(rect_d(-18, 18, 10, 8, 2), band, mode="flat"))
        fuse_from = (0, -18)
    elif style == "egg":
        out.append(a.shape("M0,-20 C14,-20 20,2 18,12 C16,22 8,26 0,26 C-8,26 -16,22 -18,12 C-20,2 -14,-20 0,-20 Z",
                           body, rim=4, gloss="M-10,-6 C-9,-12 -6,-16 -2,-17"))
        for x, y, r in ((-6, 2, 3), (6, -6, 2.4), (8, 10, 3.2), (-8, 16, 2.4), (2, 18, 2)):
            out.append(a.dot(x, y, r, band))
        fuse_from = (0, -20)
    elif style == "pot":
        out.append(a.place(things.flame, y=-16, s=0.5))
        out.append(a.shape("M-10,-8 L10,-8 L12,-4 C22,2 22,20 12,24 L-12,24 C-22,20 -22,2 -12,-4 Z", body, rim=3.5))
        out.append(a.shape(rect_d(-12, -10, 24, 5, 2), P.shade(body, 0.15), mode="flat"))
        out.append(a.line("M-14,8 Q0,12 14,8", band, a.sw * 1.5))
        return "".join(out)
    elif style == "lantern":
        out.append(a.shape(rect_d(-6, -24, 12, 5, 1.5), band, mode="flat"))
        out.append(a.shape("M-6,-19 C-24,-16 -24,16 -6,19 L6,19 C24,16 24,-16 6,-19 Z", body, rim=4))
        out.append(a.line("M-12,-16 C-18,-6 -18,6 -12,16 M0,-19 L0,19 M12,-16 C18,-6 18,6 12,16",
                          P.shade(body, 0.4), a.sw * 0.8))
        out.append(a.shape(rect_d(-6, 19, 12, 5, 1.5), band, mode="flat"))
        out.append(a.line("M0,24 L0,29", band, a.sw * 1.5))
        fuse_from = (0, -24)
    elif style == "flash":
        out.append(a.shape(rect_d(-13, -14, 26, 38, 5), body, mode="half", split=3))
        out.append(a.place(things.bolt, y=6, s=0.55, colour=band))
        fuse_from = (0, -14)
    elif style == "prism":
        cols = [P.CRIMSON, "#e8782a", P.GOLD, P.GRASS, P.HONOUR_GOOD, P.HONOUR_EVIL]
        ball = circle_d(0, 6, 18)
        cid, clip = a.clip(ball)
        out.append(clip)
        for i, c in enumerate(cols):
            out.append(a.fill(rect_d(-18, -12 + i * 6, 36, 6.2), c, clip=cid))
        out.append(a.line(ball, P.OUTLINE, a.sw))
        out.append(a.line("M-11,-2 C-10,-6 -7,-8 -3,-9", P.WHITE, a.sw * 1.3, opacity=0.8))
        fuse_from = (0, -12)
    elif style == "skull":
        out.append(a.circle(0, 6, 19, body, rim=4))
        out.append(a.shape("M-10,2 C-10,-8 10,-8 10,2 C10,6 7,8 6,12 L-6,12 C-7,8 -10,6 -10,2 Z", band, mode="flat"))
        out.append(a.dot(-4.5, 2, 2.8, body))
        out.append(a.dot(4.5, 2, 2.8, body))
        out.append(a.line("M-3,12 L-3,15 M0,12 L0,15 M3,12 L3,15", body, a.sw * 0.9))
        fuse_from = (0, -13)
    else:
        raise ValueError(style)
    fx, fy = fuse_from
    out.append(a.outlined_line(f"M{num(fx)},{num(fy)} C{num(fx + 2)},{num(fy - 6)} {num(fx + 8)},{num(fy - 6)} "
                               f"{num(fx + 10)},{num(fy - 10)}", P.WOOD, 2))
    out.append(a.shape(poly(star_points(fx + 11, fy - 11, 7, 2.6, 6)), spark, mode="flat", sw=a.sw * 0.8))
    return "".join(out)


# ----------------------------------------------------------------------------- the tables

BATTLE_ITEMS = {
    1: (potion, dict(liquid=P.CRIMSON, bottle="round", size=0.78, mark="plus")),
    2: (potion, dict(liquid=P.CRIMSON, bottle="round", size=0.9, mark="plus")),
    3: (potion, dict(liquid=P.CRIMSON, bottle="round", size=1.05, mark="heart")),
    4: (potion, dict(liquid=P.GRASS, bottle="flask", mark="clover")),
    5: (potion, dict(liquid=P.HONOUR_EVIL, bottle="tall", mark="eye")),
    6: (potion, dict(liquid=P.STAMINA, bottle="square", mark="bolt")),
    7: (potion, dict(liquid="#e8782a", bottle="square", mark="fist", cork=P.CRIMSON)),
    8: (potion, dict(liquid=P.HONOUR_GOOD, bottle="tall", mark="feather", cork=P.GRASS)),
    9: (potion, dict(liquid=P.BLUE, bottle="flask", mark="star", cork=P.GOLD)),
    10: (potion, dict(liquid="#d85a8a", bottle="heart", mark="plus", cork=P.CRIMSON)),
    101: (orb, dict(colour=P.HONOUR_EVIL)),
    102: (horn, {}),
    103: (summoning_symbol, {}),
    104: (hourglass_pouch, {}),
    105: (horseshoe, {}),
    106: (shackles, {}),
    201: (firework, dict(style="cracker", body=P.CRIMSON)),
    202: (firework, dict(style="candle", body=P.BLUE, band=P.GOLD_LIGHT)),
    203: (firework, dict(style="saturn", body=P.HONOUR_EVIL)),
    204: (firework, dict(style="jack", body=P.GOLD, band=P.CRIMSON)),
    205: (firework, dict(style="egg", body=P.GRASS, band=P.FOREST)),
    206: (firework, dict(style="pot", body=P.mix(P.WOOD, P.CRIMSON, 0.3), band=P.GOLD)),
    207: (firework, dict(style="lantern", body=P.CRIMSON, band=P.GOLD)),
    208: (firework, dict(style="flash", body=P.NIGHT, band=P.GOLD)),
    209: (firework, dict(style="prism", body=P.WHITE)),
    210: (firework, dict(style="skull", body=P.NIGHT, band=P.tint(P.PARCHMENT, 0.5))),
    301: (belt, {}),
    302: (wings, {}),
    303: (things.book, dict(cover=P.HONOUR_EVIL)),
    304: (things.chalice, dict(gem=P.CRIMSON)),
    305: (ring, dict(metal=P.tint(P.NIGHT, 0.15), gem=P.CRIMSON, band_shade=P.NIGHT)),
    306: (ring, dict(metal=P.tint(P.STONE, 0.6), gem=P.GRASS)),
    307: (bracelet, {}),
    308: (ivory_horse, {}),
    309: (pendant, dict(gem=P.BLUE, metal=P.tint(P.STONE, 0.72), shape="drop")),
    310: (rainbow_comb, {}),
    311: (antlers, {}),
    312: (banner, {}),
    313: (cross_symbol, {}),
    314: (ring, dict(metal=P.GOLD, gem=P.HONOUR_GOOD, sparkles=True)),
    315: (pendant, dict(metal=P.GOLD, shape="ankh")),
    316: (xp_doubler, {}),
    317: (kings_scroll, {}),
}

FOLLOWERS = {
    1: dict(hair="short", hair_colour=P.GOLD, hat="cap", hat_colour=P.GRASS, clothes=P.GRASS, collar="tabard",
            trim=P.GOLD_LIGHT),
    2: dict(hair="tonsure", hair_colour=P.STONE, clothes=P.WOOD, collar="round", wide=1.12, blush=True),
    3: dict(hair="bob", hair_colour=P.CRIMSON, eyes="goggles", clothes=P.WHITE, collar="round", mouth="grin"),
    4: dict(hair="curly", hair_colour=P.GOLD, hat="feather", hat_colour=P.HONOUR_EVIL, feather_colour=P.GOLD_LIGHT,
            beard="moustache", clothes=P.HONOUR_EVIL, collar="white"),
    5: dict(hair="short", hair_colour=P.WOOD_SHADE, hat="cap", hat_colour=P.CRIMSON, clothes=P.CRIMSON,
            collar="tabard", trim=P.GOLD, item="trumpet"),
    6: dict(animal="stag"),
    7: dict(hair="curly", hair_colour=P.WOOD, hat="feather", hat_colour=P.GRASS, feather_colour=P.CRIMSON,
            clothes=P.GOLD, collar="round", item="lute", mouth="grin"),
    8: dict(hair="short", hair_colour=P.STONE, hat="mitre", hat_colour=P.WHITE, clothes=P.WHITE, collar="tabard",
            trim=P.GOLD, item="cross"),
    9: dict(hair="long", hair_colour=P.GOLD, hat="hennin", hat_colour="#d85a8a", clothes="#d85a8a", collar="round",
            blush=True),
    10: dict(hair="short", hair_colour=P.WOOD_SHADE, hat="coronet", beard="beard", clothes=P.BLUE, collar="tabard",
             trim=P.GOLD),
    11: dict(animal="kitten"),
    12: dict(hat="galea", hat_colour=P.CRIMSON, clothes=P.tint(P.HONOUR_GOOD, 0.3), collar="round",
             skin=P.tint(P.HONOUR_GOOD, 0.55), eyes="closed", ghost=True),
    13: dict(hat="great_helm", clothes=P.WHITE, collar="tabard", trim=P.CRIMSON),
    14: dict(hair=None, beard="moustache", beard_colour=P.OUTLINE, clothes=P.CRIMSON, collar="leotard", trim=P.WHITE,
             wide=1.1, brows=True),
    15: dict(animal="bear"),
    16: dict(hair="long", hair_colour=P.OUTLINE, hat="pointy", hat_colour=P.NIGHT, clothes=P.NIGHT, collar="round",
             item="telescope"),
    17: dict(hair=None, hat="wizard", hat_colour=P.BLUE, beard="long_beard", beard_colour=P.tint(P.STONE, 0.8),
             clothes=P.BLUE, collar="round", brows=True),
    18: dict(hair="spiky", hair_colour=P.OUTLINE, skin=P.tint(P.STONE, 0.75), clothes=P.NIGHT, collar="high",
             collar_colour=P.CRIMSON, mouth="fangs", brows=True),
    19: dict(hair="short", hair_colour="#e8782a", hat="cap", hat_colour=P.BLUE, clothes=P.GOLD, collar="round",
             wide=1.22, blush=True, mouth="o"),
    20: dict(hair="short", hair_colour=P.WOOD, hat="toque", beard="moustache", clothes=P.WHITE, collar="apron",
             wide=1.1, blush=True),
    21: dict(hair="long", hair_colour=P.GOLD, hat="tiara", clothes="#d85a8a", collar="round", mouth="pout",
             brows=True),
}

JOUSTING_ITEMS = {
    1: (lambda a: a.place(gear.lance, rot=40, s=0.95), {}),
}


def battle_icon(a, number):
    draw, params = BATTLE_ITEMS[number]
    return draw(a, **params)


def follower_icon(a, number):
    return busts.bust(a, FOLLOWERS[number])


def jousting_icon(a, number):
    draw, params = JOUSTING_ITEMS[number]
    return draw(a, **params)
