"""Everyday objects and signs for icons, each drawn around the origin within about ±28 units
(the 64-unit icon grid less its margin). Callers move, turn and scale them with Art.place."""

import math

from . import palette as P
from .gear import STEEL
from .svg import circle_d, ellipse_d, num, poly, rect_d, rotate_points, star_d, star_points

ARROW_BLUE = P.BLUE
YES_GREEN = P.GRASS
NO_RED = P.CRIMSON
ICE = P.HONOUR_GOOD
MAGIC = P.HONOUR_EVIL
FLESH = "#f0c39a"
BONE = P.tint(P.PARCHMENT, 0.5)


# ----------------------------------------------------------------------------- signs

def arrow(a, colour=ARROW_BLUE, length=52, thick=16, head=30):
    """A chunky arrow pointing right, centred."""
    h = length / 2
    t = thick / 2
    hw = head / 2
    neck = h - head * 0.8
    d = poly([(-h, -t), (neck, -t), (neck, -hw), (h, 0), (neck, hw), (neck, t), (-h, t)])
    return a.shape(d, colour, rim=3, gloss=f"M{num(-h + 4)},{num(-t + 3)} L{num(neck - 2)},{num(-t + 3)}")


def tick(a, colour=YES_GREEN):
    d = poly([(-24, 0), (-14, -10), (-5, -1), (16, -24), (26, -14), (-5, 18)])
    return a.shape(d, colour, rim=3.5, gloss="M-20,-1 L-14,-6")


def cross(a, colour=NO_RED):
    w = 7.5
    d = poly(rotate_points([(-w, -w), (-w, -26), (w, -26), (w, -w), (26, -w), (26, w), (w, w), (w, 26), (-w, 26),
                            (-w, w), (-26, w), (-26, -w)], 45))
    return a.shape(d, colour, rim=3.5)


def plus(a, colour=YES_GREEN):
    w = 7.5
    d = poly([(-w, -w), (-w, -24), (w, -24), (w, -w), (24, -w), (24, w), (w, w), (w, 24), (-w, 24), (-w, w),
              (-24, w), (-24, -w)])
    return a.shape(d, colour, rim=3.5, gloss="M-20,-3 L-9,-3")


def minus(a, colour=NO_RED):
    return a.shape(rect_d(-24, -7.5, 48, 15, 3), colour, rim=3.5, gloss="M-19,-3 L17,-3")


def star(a, colour=P.GOLD, r=26, inner=0.46, rim=3.5):
    return a.shape(star_d(0, 2, r, r * inner), colour, rim=rim, gloss=f"M-5,{num(-r * 0.45)} L-1,{num(-r * 0.72)}")


def sparkle(a, x, y, r, colour=P.GOLD_LIGHT):
    return a.shape(poly(star_points(x, y, r, r * 0.3, 4)), colour, mode="flat", sw=a.sw * 0.8)


def burst(a, colour=P.GOLD, r_out=28, r_in=17, n=10):
    return a.shape(poly(star_points(0, 0, r_out, r_in, n, -90)), colour, rim=3)


def speed_lines(a, x0, x1, ys, colour=P.OUTLINE):
    return "".join(a.line(f"M{num(x0)},{num(y)} L{num(x1 - abs(y) * 0.3)},{num(y)}", colour, a.sw * 1.3) for y in ys)


def circular_arrows(a, colour=YES_GREEN, r=22):
    """Two curved arrows chasing each other round a circle (swap)."""
    out = []
    for start in (200, 20):
        a0, a1 = math.radians(start), math.radians(start + 120)
        x0, y0 = r * math.cos(a0), r * math.sin(a0)
        x1, y1 = r * math.cos(a1), r * math.sin(a1)
        out.append(a.outlined_line(f"M{num(x0)},{num(y0)} A{num(r)},{num(r)} 0 0 1 {num(x1)},{num(y1)}", colour, 5))
        tang = a1 + math.pi / 2
        tip = (x1 + 6 * math.cos(tang), y1 + 6 * math.sin(tang))
        side = [(x1 + 7 * math.cos(a1), y1 + 7 * math.sin(a1)), (x1 - 7 * math.cos(a1), y1 - 7 * math.sin(a1))]
        out.append(a.shape(poly([side[0], tip, side[1]]), colour, mode="flat"))
    return "".join(out)


def bolt(a, colour=P.GOLD):
    d = poly([(4, -28), (-14, 2), (-2, 2), (-8, 28), (14, -6), (2, -6), (8, -28)])
    return a.shape(d, colour, rim=2.5, gloss="M2,-22 L-8,-2")


POTION_BODY = "M-6,-16 L-6,-9 C-19,-5 -23,9 -16,18 C-11,24 11,24 16,18 C23,9 19,-5 6,-9 L6,-16 Z"
POTION_TOP, POTION_BOTTOM = -6.0, 22.0   # where the liquid stands when full and where it runs out


def stamina_potion(a, fill, x=0.0, y=0.0, s=1.0, flat=True):
    """The blue potion that pictures stamina: a round flask, corked, `fill` (0 to 1) of it blue,
    about 46 units tall at s = 1, centred on (x, y)."""
    def draw(a):
        out = [a.shape(POTION_BODY, P.tint(P.STAMINA, 0.82), mode="flat", stroke=False)]
        if fill >= 1 and flat:
            # full, drawn without a clip (the effect icons are redrawn at every update)
            out = [a.shape(POTION_BODY, P.STAMINA, mode="flat", stroke=False),
                   a.fill(rect_d(-6, -16, 12, 10), P.tint(P.STAMINA, 0.82))]
        elif fill > 0:
            top = POTION_BOTTOM - (POTION_BOTTOM - POTION_TOP) * fill
            cid, clip = a.clip(POTION_BODY)
            out.append(clip)
            out.append(a.fill(rect_d(-30, top, 60, 40), P.STAMINA, clip=cid))
            out.append(a.fill(rect_d(6, top, 30, 40), P.shade(P.STAMINA, 0.3), clip=cid))
            if fill < 1:
                out.append(a.line(f"M-24,{num(top)} L24,{num(top)}", P.tint(P.STAMINA, 0.45), 2, clip=cid))
        out.append(a.line("M-12,-1 C-15,4 -15,9 -13,13", P.WHITE, 2.6, opacity=0.8))
        out.append(a.line(POTION_BODY, P.OUTLINE))
        out.append(a.shape(rect_d(-7.5, -23, 15, 8, 2.5), P.WOOD, rim=1.5, mode="flat" if flat else "rim"))
        out.append(a.shape(rect_d(-9, -16, 18, 4, 1.5), P.PARCHMENT_SHADE, mode="flat"))
        return "".join(out)
    return a.place(draw, x=x, y=y, s=s)


def zed(a, x, y, s, colour=P.BLUE):
    d = poly([(x - s, y - s), (x + s, y - s), (x + s, y - s * 0.55), (x - s * 0.25, y + s * 0.6), (x + s, y + s * 0.6),
              (x + s, y + s), (x - s, y + s), (x - s, y + s * 0.55), (x + s * 0.25, y - s * 0.6), (x - s, y - s * 0.6)])
    return a.shape(d, colour, mode="flat")


# ----------------------------------------------------------------------------- money and honours

def coin(a, colour=P.GOLD, r=18, x=0, y=0, emboss=True):
    out = [a.circle(x, y, r, colour, rim=max(2, r * 0.16), gloss=_arc(x, y, r * 0.72, 200, 250))]
    if emboss:
        out.append(a.line(circle_d(x, y, r * 0.68), P.shade(colour, 0.35), a.sw * 0.8))
        out.append(a.shape(star_d(x, y + 0.5, r * 0.38, r * 0.17), P.shade(colour, 0.25), mode="flat", stroke=False))
    return "".join(out)


def _arc(cx, cy, r, a0, a1):
    x0, y0 = cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0))
    x1, y1 = cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1))
    return f"M{num(x0)},{num(y0)} A{num(r)},{num(r)} 0 0 1 {num(x1)},{num(y1)}"


def coin_stack(a, colour=P.GOLD):
    out = []
    for i in range(4):
        y = 20 - i * 7
        out.append(_disc(a, -8, y, colour))
    out.append(coin(a, colour, r=15, x=11, y=-2))
    return "".join(out)


def _disc(a, x, y, colour):
    side = f"M{num(x - 15)},{num(y)} L{num(x - 15)},{num(y + 5)} A15,6 0 0 0 {num(x + 15)},{num(y + 5)} L{num(x + 15)},{num(y)} Z"
    return a.shape(side, P.shade(colour, 0.2), mode="flat") + a.shape(ellipse_d(x, y, 15, 6), colour, mode="flat")


def medal(a, colour=P.GOLD, ribbon=P.BLUE):
    out = [a.shape(poly([(-14, -28), (-3, -28), (6, -4), (-3, 0)]), ribbon, mode="flat"),
           a.shape(poly([(14, -28), (3, -28), (-6, -4), (3, 0)]), P.CRIMSON, mode="flat"),
           coin(a, colour, r=16, x=0, y=10)]
    return "".join(out)


def trophy(a, colour=P.GOLD):
    cup = "M-18,-26 L18,-26 L16,-8 Q12,6 0,8 Q-12,6 -16,-8 Z"
    out = [a.line("M-17,-20 C-30,-20 -28,-2 -12,0 M17,-20 C30,-20 28,-2 12,0", P.OUTLINE, a.sw * 3),
           a.line("M-17,-20 C-30,-20 -28,-2 -12,0 M17,-20 C30,-20 28,-2 12,0", colour, a.sw * 1.2),
           a.shape(cup, colour, mode="half", split=2, gloss="M-12,-21 L-10,-8"),
           a.shape(rect_d(-4, 7, 8, 10, 1), P.shade(colour, 0.15)),
           a.shape(rect_d(-14, 17, 28, 9, 2.5), P.WOOD),
           a.shape(star_d(0, -12, 7, 3), P.GOLD_LIGHT, mode="flat")]
    return "".join(out)


def chalice(a, colour=P.GOLD, gem=P.CRIMSON):
    cup = "M-16,-24 L16,-24 Q16,-4 0,0 Q-16,-4 -16,-24 Z"
    return "".join([
        a.shape(cup, colour, mode="half", split=2, gloss="M-11,-20 Q-11,-10 -6,-6"),
        a.shape(rect_d(-3, -1, 6, 16, 1), P.shade(colour, 0.15)),
        a.shape("M-14,26 Q-14,16 0,14 Q14,16 14,26 Z", colour, mode="half", split=0),
        a.circle(0, -13, 4, gem),
    ])


def crown(a, colour=P.GOLD, gems=(P.CRIMSON, P.BLUE, P.CRIMSON)):
    body = "M-24,14 L-26,-14 L-12,-2 L0,-22 L12,-2 L26,-14 L24,14 Z"
    out = [a.shape(body, colour, mode="half", split=0, gloss="M-21,8 L-22,-6"),
           a.shape(rect_d(-25, 10, 50, 10, 3), colour, mode="half", split=0)]
    for x, g in zip((-13, 0, 13), gems):
        out.append(a.circle(x, 15, 3.2, g, mode="flat"))
    for x, y in ((-26, -14), (0, -22), (26, -14)):
        out.append(a.circle(x, y, 3.6, colour, mode="flat"))
    return "".join(out)


def heart(a, colour=P.CRIMSON):
    d = "M-26,-8 C-26,-20 -16,-26 -9,-26 C-4,-26 -1,-22 0,-18 C1,-22 4,-26 9,-26 C16,-26 26,-20 26,-8 C26,6 6,18 0,26 C-6,18 -26,6 -26,-8 Z"
    return a.shape(d, colour, rim=4, gloss="M-19,-10 C-19,-16 -15,-19 -11,-19")


def clover(a, colour=P.GRASS):
    out = [a.outlined_line("M0,4 C2,14 6,22 12,27", P.FOREST, 4)]
    for ang in (0, 90, 180, 270):
        leaf = "M0,0 C-16,-4 -18,-20 -8,-22 C-4,-22 -1,-18 0,-14 C1,-18 4,-22 8,-22 C18,-20 16,-4 0,0 Z"
        out.append(a.place(lambda a: a.shape(leaf, colour, rim=2.5), rot=ang))
    out.append(a.dot(0, 0, 2.5, P.FOREST))
    return "".join(out)


def _turned(a, ang, cx, cy, draw):
    """draw(a) turned by ang degrees about (cx, cy)."""
    return a.place(lambda a: a.place(draw, x=-cx, y=-cy), x=cx, y=cy, rot=ang)


# ----------------------------------------------------------------------------- household

def gear_wheel(a, colour=P.STONE, teeth=8):
    pts = []
    for i in range(teeth * 4):
        ang = math.radians(i * 360 / (teeth * 4) + 360 / (teeth * 8))
        r = 27 if (i % 4) in (1, 2) else 20
        pts.append((r * math.cos(ang), r * math.sin(ang)))
    return a.shape(poly(pts) + " " + circle_d(0, 0, 8), P.tint(colour, 0.2), rim=3.5) + a.line(circle_d(0, 0, 8))


def die(a, x, y, s, pips=(1,), face=P.WHITE):
    """A die seen a little from above: front face and top."""
    h = s / 2
    top = poly([(x - h, y - h), (x - h + s * 0.3, y - h - s * 0.28), (x + h + s * 0.3, y - h - s * 0.28), (x + h, y - h)])
    side = poly([(x + h, y - h), (x + h + s * 0.3, y - h - s * 0.28), (x + h + s * 0.3, y + h - s * 0.28), (x + h, y + h)])
    out = [a.shape(top, P.tint(face, 0.0), mode="flat"), a.shape(side, P.shade(P.PARCHMENT, 0.2), mode="flat"),
           a.shape(rect_d(x - h, y - h, s, s, s * 0.12), P.PARCHMENT, rim=2)]
    spots = {1: [(0, 0)], 2: [(-1, -1), (1, 1)], 3: [(-1, -1), (0, 0), (1, 1)], 4: [(-1, -1), (1, -1), (-1, 1), (1, 1)],
             5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)], 6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)]}
    for n in pips:
        for px, py in spots[n]:
            out.append(a.dot(x + px * s * 0.27, y + py * s * 0.27, s * 0.09, P.CRIMSON if n == 1 else P.OUTLINE))
    return "".join(out)


def dice(a):
    return die(a, -9, 8, 24, pips=(5,)) + die(a, 11, -8, 20, pips=(3,))


def door(a, wood=P.WOOD, stone=P.STONE):
    arch = "M-22,28 L-22,-8 C-22,-24 -12,-30 0,-30 C12,-30 22,-24 22,-8 L22,28 Z"
    leaf = "M-16,28 L-16,-8 C-16,-19 -9,-24 0,-24 C9,-24 16,-19 16,-8 L16,28 Z"
    return "".join([
        a.shape(arch, stone, mode="half", split=4),
        a.shape(leaf, wood, mode="half", split=1),
        a.line("M-5,-23 L-5,28 M6,-23 L6,28", P.shade(wood, 0.45), a.sw),
        a.shape(rect_d(-17, -6, 34, 4, 1), P.STONE_SHADE, mode="flat"),
        a.shape(rect_d(-17, 14, 34, 4, 1), P.STONE_SHADE, mode="flat"),
        a.circle(10, 6, 3.2, P.GOLD, mode="flat"),
        a.line(poly([(-30, 28), (30, 28)], closed=False), P.OUTLINE, a.sw * 1.4),
    ])


def bed(a, frame=P.WOOD, blanket=P.BLUE, pillow=P.PARCHMENT):
    return "".join([
        a.shape(rect_d(-28, -4, 7, 28, 2), frame),
        a.shape(rect_d(21, 6, 7, 18, 2), frame),
        a.shape(rect_d(-22, 10, 44, 8, 2), P.shade(frame, 0.1)),
        a.shape("M-22,8 Q-22,0 -14,0 L-4,0 Q2,0 2,6 L2,10 L-22,10 Z", pillow, rim=2),
        a.shape("M-4,12 L-4,4 Q-4,-2 4,-2 L20,-2 Q26,-2 26,4 L26,12 Z", blanket, rim=2.5),
        a.line("M4,2 L22,2", P.tint(blanket, 0.4), a.sw),
    ])


def moon(a, colour=P.GOLD_LIGHT, r=14, x=0, y=0):
    d = (f"M{num(x + r * 0.2)},{num(y - r)} A{num(r)},{num(r)} 0 1 0 {num(x + r)},{num(y + r * 0.35)} "
         f"A{num(r * 0.8)},{num(r * 0.8)} 0 0 1 {num(x + r * 0.2)},{num(y - r)} Z")
    return a.shape(d, colour, rim=2.5, shade=P.GOLD)


def tankard(a, wood=P.WOOD, band=STEEL, foam=P.WHITE):
    body = rect_d(-18, -14, 28, 40, 4)
    return "".join([
        a.line("M10,-6 C24,-6 24,16 10,16", P.OUTLINE, a.sw * 4.5),
        a.line("M10,-6 C24,-6 24,16 10,16", wood, a.sw * 2.2),
        a.shape(body, wood, mode="half", split=0),
        a.line("M-9,-10 L-9,22 M1,-10 L1,22", P.shade(wood, 0.45), a.sw),
        a.shape(rect_d(-19, -6, 30, 5, 1.5), band, mode="flat"),
        a.shape(rect_d(-19, 16, 30, 5, 1.5), band, mode="flat"),
        a.shape("M-22,-12 C-26,-22 -16,-28 -10,-24 C-6,-30 4,-30 6,-24 C12,-28 18,-20 14,-12 Z", foam,
                shade=P.PARCHMENT_SHADE, rim=2.5),
    ])


def hammer(a, head=STEEL, haft=P.WOOD):
    """A smith's hammer, haft down."""
    return "".join([
        a.shape(rect_d(-3, -12, 6, 40, 2.5), haft, mode="half", split=0),
        a.shape(rect_d(-16, -26, 32, 14, 3), head, mode="half", split=4, gloss="M-12,-22 L8,-22"),
    ])


def anvil(a, metal=P.STONE_SHADE):
    d = "M-28,-8 L16,-8 Q28,-8 30,-2 Q22,0 14,2 L10,10 L16,20 L-14,20 L-8,10 L-12,2 Q-24,0 -28,-8 Z"
    return a.shape(d, P.mix(metal, P.NIGHT, 0.2), mode="half", split=6, gloss="M-22,-5 L12,-5")


def drumstick(a, meat=P.WOOD, bone=BONE):
    meat_d = "M-22,-4 C-28,-22 -10,-32 4,-22 C14,-14 14,-2 6,6 L-4,10 C-14,10 -20,6 -22,-4 Z"
    return "".join([
        a.outlined_line("M2,4 L20,22", bone, 6),
        a.circle(21, 19, 5, bone, mode="flat"),
        a.circle(17, 24, 5, bone, mode="flat"),
        a.shape(meat_d, P.mix(meat, P.GOLD, 0.3), rim=4, gloss="M-18,-8 C-20,-18 -12,-24 -6,-22"),
    ])


def signpost(a, wood=P.WOOD):
    return "".join([
        a.shape(rect_d(-3.5, -22, 7, 50, 2), P.shade(wood, 0.1), mode="half", split=0),
        a.shape(poly([(-22, -24), (16, -24), (26, -17), (16, -10), (-22, -10)]), wood, rim=2.5),
        a.shape(poly([(22, -4), (-16, -4), (-26, 3), (-16, 10), (22, 10)]), P.tint(wood, 0.15), rim=2.5),
        a.line("M-16,-17 L12,-17 M-14,3 L16,3", P.shade(wood, 0.5), a.sw),
        a.shape("M-26,28 Q0,20 26,28 Z", P.GRASS, mode="flat"),
    ])


def fish(a, body=P.BLUE, belly=None, fin=None):
    d = "M-26,0 C-16,-16 10,-18 20,-4 L28,-14 L28,14 L20,4 C10,18 -16,16 -26,0 Z"
    out = [a.shape(d, P.tint(body, 0.1), rim=3, gloss="M-16,-7 C-8,-12 2,-12 8,-9"),
           a.shape("M-6,-12 Q2,-22 10,-12 Z", fin or P.shade(body, 0.1), mode="flat"),
           a.dot(-16, -3, 2.6, P.OUTLINE),
           a.line("M-8,-7 Q-4,0 -8,7", P.shade(body, 0.4), a.sw)]
    return "".join(out)


def flame(a, outer=P.CRIMSON, mid="#e8782a", inner=P.GOLD):
    o = "M0,28 C-18,28 -24,12 -18,-2 C-14,-12 -8,-14 -6,-26 C4,-18 8,-10 6,-2 C10,-6 12,-12 12,-16 C22,-6 24,12 14,22 C10,26 6,28 0,28 Z"
    m = "M0,28 C-12,28 -16,16 -12,6 C-8,0 -4,-4 -3,-12 C4,-6 6,2 4,8 C8,6 10,2 10,0 C16,8 16,18 10,24 C6,27 3,28 0,28 Z"
    i = "M0,28 C-6,28 -8,20 -6,14 C-4,10 -1,8 0,2 C4,6 6,12 5,16 C7,16 8,14 8,12 C10,18 8,24 6,26 C4,27 2,28 0,28 Z"
    return a.shape(o, outer, rim=2.5) + a.shape(m, mid, mode="flat") + a.shape(i, inner, mode="flat", stroke=False)


def snowflake(a, colour=ICE):
    arm = "M0,0 L0,-26 M0,-16 L-7,-23 M0,-16 L7,-23 M0,-8 L-5,-13 M0,-8 L5,-13"
    outline = "".join(a.place(lambda a: a.line(arm, P.OUTLINE, a.sw * 4), rot=k * 60) for k in range(6))
    fill = "".join(a.place(lambda a: a.line(arm, P.tint(colour, 0.25), a.sw * 2), rot=k * 60) for k in range(6))
    return outline + fill + a.circle(0, 0, 5, P.tint(colour, 0.5), mode="flat")


def castle(a, stone=P.STONE, roof=P.BLUE, flag=P.CRIMSON):
    def tower(x, w, top):
        d = poly([(x - w, 28), (x - w, top), (x - w, top - 5), (x - w * 0.45, top - 5), (x - w * 0.45, top),
                  (x + w * 0.45, top), (x + w * 0.45, top - 5), (x + w, top - 5), (x + w, 28)])
        return a.shape(d, stone, mode="half", split=x + w * 0.25)
    wall = poly([(-20, 28), (-20, -2), (-14, -2), (-14, -6), (-8, -6), (-8, -2), (8, -2), (8, -6), (14, -6), (14, -2),
                 (20, -2), (20, 28)])
    out = [a.line("M0,-14 L0,-30", P.OUTLINE, a.sw * 1.2),
           a.shape(poly([(0, -30), (12, -26), (0, -22)]), flag, mode="flat"),
           a.shape(wall, P.tint(stone, 0.15), mode="half", split=6),
           tower(-20, 8, -8), tower(20, 8, -8),
           a.shape(poly([(-9, -2), (0, -16), (9, -2)]), roof, mode="half", split=0),
           a.shape("M-7,28 L-7,14 C-7,6 7,6 7,14 L7,28 Z", P.WOOD_SHADE, mode="flat"),
           a.shape(rect_d(-22, 4, 4, 7, 2), P.OUTLINE, mode="flat", stroke=False),
           a.shape(rect_d(18, 4, 4, 7, 2), P.OUTLINE, mode="flat", stroke=False)]
    return "".join(out)


def scissors(a, blade=STEEL, handle=P.CRIMSON):
    """Open scissors, points up, rings down."""
    out = []
    for sx, tone in ((-1, P.tint(blade, 0.25)), (1, blade)):
        # Each blade runs from its point through the pivot to the ring on the other side.
        out.append(a.outlined_line(f"M{sx * -4},6 L{sx * -11},16", handle, 4))
        out.append(a.shape(poly([(sx * 3, 5), (sx * -13, -27), (sx * -17, -25), (sx * -3, 3)]) if sx < 0 else
                           poly([(sx * 3, 5), (sx * -13, -27), (sx * -17, -25), (sx * -3, 3)]), tone, rim=1.5))
    for x in (-12, 12):
        out.append(a.shape(circle_d(x, 19, 8) + " " + circle_d(x, 19, 4), handle, rim=2))
    out.append(a.circle(0, 4, 2.6, P.GOLD, mode="flat"))
    return "".join(out)


def flask(a, liquid=MAGIC, glass=P.tint(P.HONOUR_GOOD, 0.65), swirl=P.GRASS):
    body = "M-6,-26 L6,-26 L6,-12 C20,-6 26,6 22,16 C18,26 -18,26 -22,16 C-26,6 -20,-6 -6,-12 Z"
    liquid_d = "M-21,6 C-12,2 12,10 21,6 C24,14 20,24 0,25 C-20,24 -24,14 -21,6 Z"
    return "".join([
        a.shape(body, glass, mode="flat", stroke=False),
        a.shape(liquid_d, liquid, mode="half", split=4, stroke=False),
        a.line("M-12,14 C-6,8 2,20 10,12", swirl, a.sw * 1.5),
        a.line(body, P.OUTLINE, a.sw),
        a.line("M-14,-2 C-18,2 -19,8 -18,12", P.WHITE, a.sw * 1.3, opacity=0.8),
        a.shape(rect_d(-8, -30, 16, 6, 2), P.WOOD),
    ])


def brush(a, handle=P.WOOD, bristle=P.CRIMSON):
    return "".join([
        a.shape("M18,-26 L24,-20 L-2,8 L-8,2 Z", handle, rim=2),
        _turned(a, 45, -6, 2, lambda a: a.shape(rect_d(-11, -2, 10, 9, 1), STEEL, mode="flat")),
        a.shape("M-4,6 C-8,14 -14,14 -20,22 C-24,26 -18,28 -12,26 C-2,22 4,14 2,10 Z", bristle, rim=2),
    ])


def palette_board(a, wood=P.PARCHMENT_SHADE):
    board = "M-4,-26 C16,-26 28,-14 28,0 C28,10 18,12 12,8 C6,4 0,8 2,16 C4,24 -2,28 -10,26 C-22,22 -28,10 -28,-2 C-28,-16 -18,-26 -4,-26 Z"
    out = [a.shape(board, wood, rim=3)]
    for (x, y), c in zip(((-14, -10), (-2, -16), (12, -12), (-16, 6)), (P.CRIMSON, P.GOLD, P.BLUE, P.GRASS)):
        out.append(a.circle(x, y, 4.5, c, mode="flat"))
    return "".join(out)


def book(a, cover=P.BLUE, pages=P.PARCHMENT, clasp=P.GOLD):
    return "".join([
        a.shape(rect_d(-20, -22, 40, 48, 3), pages, mode="flat"),
        a.shape(rect_d(-22, -26, 40, 48, 4), cover, mode="half", split=4, gloss="M-17,-20 L-17,14"),
        a.line("M-14,-26 L-14,22", P.shade(cover, 0.45), a.sw),
        a.shape(star_d(3, -3, 9, 4), clasp, mode="flat"),
        a.shape(rect_d(16, -6, 6, 8, 1.5), clasp, mode="flat"),
    ])


def feather(a, colour=P.WHITE, quill=P.WOOD):
    vane = "M18,-28 C6,-26 -16,-4 -18,18 C-4,14 18,-6 18,-28 Z"
    return "".join([
        a.shape(vane, P.tint(P.HONOUR_GOOD, 0.6) if colour == P.WHITE else colour, rim=3),
        a.line("M18,-28 C8,-12 -6,6 -24,26", quill, a.sw * 1.3),
        a.line("M6,-14 L10,-10 M0,-6 L5,-1 M-6,2 L-1,7", P.shade(P.HONOUR_GOOD, 0.1), a.sw * 0.8),
    ])


def flexed_arm(a, skin=FLESH, band=P.CRIMSON):
    """An arm flexing its biceps: upper arm level, forearm up, fist on top."""
    d = ("M-26,2 C-24,-10 -16,-16 -8,-14 C0,-12 4,-8 4,-4 L4,-16 C4,-30 24,-30 24,-16 L24,14 "
         "C24,24 18,26 10,26 L-26,26 Z")
    return "".join([
        a.shape(d, skin, rim=3.5, gloss="M-20,-4 C-16,-11 -10,-12 -5,-11"),
        a.line("M4,-4 C4,4 0,8 -6,8", P.shade(skin, 0.35), a.sw),
        a.line("M9,-23 L9,-18 M14,-24 L14,-18 M19,-23 L19,-18", P.shade(skin, 0.4), a.sw * 0.9),
        a.shape(rect_d(-29, 0, 9, 27, 2), band),
    ])


def barchart(a):
    out = [a.shape(rect_d(-26, 24, 52, 4, 1), P.OUTLINE, mode="flat")]
    for x, h, c in ((-22, 22, P.CRIMSON), (-6, 34, P.GOLD), (10, 46, P.GRASS)):
        out.append(a.shape(rect_d(x, 24 - h, 13, h, 2), c, mode="half", split=x + 8))
    return "".join(out)


def scroll(a, paper=P.PARCHMENT, seal=P.CRIMSON):
    body = rect_d(-18, -20, 36, 40)
    return "".join([
        a.shape(body, paper, mode="half", split=8),
        a.line("M-11,-10 L11,-10 M-11,-2 L11,-2 M-11,6 L4,6", P.shade(paper, 0.5), a.sw),
        a.shape(ellipse_d(0, -22, 22, 5), P.shade(paper, 0.12), rim=2),
        a.shape(ellipse_d(0, 22, 22, 5), P.shade(paper, 0.12), rim=2),
        a.circle(10, 16, 6.5, seal, rim=2),
        a.shape(poly([(6, 20), (4, 28), (9, 25), (12, 29), (13, 21)]), seal, mode="flat"),
    ])


def calendar(a, paper=P.PARCHMENT, band=P.CRIMSON):
    return "".join([
        a.shape(rect_d(-24, -20, 48, 46, 4), paper, mode="half", split=8),
        a.shape(rect_d(-24, -20, 48, 12, 4), band, mode="flat"),
        a.line("M-12,-26 L-12,-14 M12,-26 L12,-14", P.OUTLINE, a.sw * 2.5),
        a.line("M-12,-26 L-12,-14 M12,-26 L12,-14", STEEL, a.sw),
        a.shape(star_d(0, 9, 13, 6), P.GOLD, rim=2),
    ])


def flag(a, cloth=P.WHITE, pole=P.WOOD):
    cloth_d = "M-16,-26 C-6,-30 4,-20 22,-26 L22,2 C4,8 -6,-4 -16,0 Z"
    return "".join([
        a.shape(rect_d(-22, -30, 5, 58, 2), pole, mode="half", split=-20),
        a.shape(cloth_d, cloth, shade=P.PARCHMENT_SHADE, rim=3),
    ])


def cloud(a, colour=P.tint(P.STONE, 0.55), rain=P.HONOUR_GOOD):
    d = "M-20,6 C-28,6 -30,-6 -22,-10 C-22,-20 -10,-24 -4,-18 C0,-28 18,-26 18,-14 C28,-14 30,6 18,6 Z"
    out = [a.shape(d, colour, rim=3, shade=P.STONE, gloss="M-20,-4 C-20,-12 -14,-16 -8,-14")]
    for x, y in ((-14, 14), (0, 18), (14, 14), (-7, 24), (7, 26)):
        out.append(a.shape(f"M{x},{y - 5} C{x + 3},{y} {x + 3},{y + 3} {x},{y + 3} C{x - 3},{y + 3} {x - 3},{y} {x},{y - 5} Z",
                           rain, mode="flat"))
    return "".join(out)


def target(a):
    out = []
    for r, c in ((26, P.WHITE), (20, P.CRIMSON), (13, P.WHITE), (6, P.CRIMSON)):
        out.append(a.circle(0, 0, r, c, mode="flat"))
    return "".join(out)


def jester_hat(a, left=P.CRIMSON, right=P.GOLD, bells=P.GOLD):
    return "".join([
        a.shape("M-22,16 C-26,-6 -20,-18 -28,-22 C-14,-24 -6,-10 0,8 Z", left, rim=3),
        a.shape("M22,16 C26,-6 20,-18 28,-22 C14,-24 6,-10 0,8 Z", P.BLUE, rim=3),
        a.shape("M-10,12 C-8,-10 -2,-22 0,-28 C2,-22 8,-10 10,12 Z", right, mode="half", split=0),
        a.shape(rect_d(-24, 10, 48, 10, 4), P.PARCHMENT, rim=2),
        a.circle(-28, -22, 4, bells, mode="flat"), a.circle(28, -22, 4, bells, mode="flat"),
        a.circle(0, -28, 4, bells, mode="flat"),
    ])


def speech(a, colour=P.WHITE):
    bubble = "M-26,-10 C-26,-24 26,-24 26,-10 L26,4 C26,16 4,16 -4,16 L-16,26 L-12,15 C-20,14 -26,10 -26,4 Z"
    return a.shape(bubble, colour, shade=P.PARCHMENT_SHADE, rim=3)


def fist(a, skin=FLESH):
    d = ("M-18,-8 C-18,-18 -10,-20 -6,-16 C-4,-22 4,-22 6,-16 C8,-22 16,-20 16,-14 C22,-16 26,-10 24,-2 "
         "L22,14 C20,24 10,28 0,28 C-12,28 -20,20 -20,10 Z")
    return "".join([
        a.shape(d, skin, rim=3.5),
        a.line("M-6,-16 L-6,-4 M6,-16 L6,-4 M16,-14 L16,-2", P.shade(skin, 0.4), a.sw),
        a.shape("M-20,2 C-12,-2 -2,-2 2,4 C0,10 -8,12 -16,10 Z", P.tint(skin, 0.1), rim=2),
    ])


def open_hand(a, skin=FLESH):
    d = ("M-14,28 L-14,4 L-22,-6 C-26,-10 -20,-16 -16,-12 L-10,-6 L-10,-22 C-10,-27 -4,-27 -4,-22 L-4,-10 L-2,-26 "
         "C-2,-31 4,-31 4,-26 L4,-10 L8,-24 C9,-29 15,-28 14,-22 L12,-8 L16,-18 C18,-22 24,-20 22,-14 L16,8 L16,28 Z")
    return a.shape(d, skin, rim=3) + a.line("M-4,-10 L-4,-4 M4,-10 L4,-4 M12,-8 L11,-3", P.shade(skin, 0.4), a.sw)


def sack(a, cloth=P.mix(P.WOOD, P.PARCHMENT, 0.4), tie=P.CRIMSON):
    d = "M-8,-16 C-30,-4 -28,26 0,26 C28,26 30,-4 8,-16 Z"
    return "".join([
        a.shape(d, cloth, rim=4, gloss="M-16,-2 C-20,6 -19,14 -15,18"),
        a.shape("M-8,-16 L-14,-26 L-4,-22 L0,-28 L4,-22 L14,-26 L8,-16 Z", cloth, mode="flat"),
        a.line("M-9,-16 L9,-16", tie, a.sw * 2.2),
        coin(a, P.GOLD, r=7, x=0, y=8),
    ])


def bomb(a, body=P.NIGHT, fuse=P.WOOD):
    return "".join([
        a.outlined_line("M10,-14 C14,-22 20,-22 22,-26", fuse, 3),
        a.circle(-3, 5, 21, P.tint(body, 0.15), rim=4, gloss="M-15,-4 C-14,-10 -10,-14 -5,-15"),
        _turned(a, 35, 8, -15, lambda a: a.shape(rect_d(2, -19, 12, 8, 2), P.STONE, mode="flat")),
        a.shape(poly(star_points(23, -26, 7, 2.5, 6)), P.GOLD, mode="flat"),
    ])


def rope(a, colour=P.mix(P.WOOD, P.GOLD, 0.5)):
    return "".join([
        a.outlined_line("M-18,-6 C-18,-24 18,-24 18,-6 C18,12 -18,12 -18,-6 Z", colour, 5),
        a.outlined_line("M-10,-2 C-10,-14 12,-14 12,-2 C12,8 -10,8 -10,-2", colour, 5),
        a.outlined_line("M14,4 C20,14 16,20 22,28", colour, 5),
    ])


def cups_and_ball(a, cup=P.CRIMSON, ball=P.GOLD):
    def cup_at(x, y, s):
        d = f"M{num(x - 11 * s)},{num(y + 14 * s)} L{num(x - 7 * s)},{num(y - 12 * s)} Q{num(x)},{num(y - 16 * s)} {num(x + 7 * s)},{num(y - 12 * s)} L{num(x + 11 * s)},{num(y + 14 * s)} Z"
        return (a.shape(d, cup, mode="half", split=x + 2 * s)
                + a.shape(rect_d(x - 12 * s, y + 12 * s, 24 * s, 5 * s, 2 * s), P.shade(cup, 0.15), mode="flat"))
    return "".join([cup_at(-13, 4, 1.0), cup_at(13, -6, 1.0), a.circle(10, 22, 5, ball, rim=1.5),
                    sparkle(a, -20, -18, 6), sparkle(a, 24, 14, 4)])


def people(a):
    from .busts import bust
    return a.place(bust, x=9, y=2, s=0.72, look=dict(hair="short", hair_colour=P.WOOD, clothes=P.CRIMSON)) + \
        a.place(bust, x=-9, y=6, s=0.72, look=dict(hair="bob", hair_colour=P.GOLD, clothes=P.BLUE))
