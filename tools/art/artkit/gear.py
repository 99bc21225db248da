"""Weapons and armour drawn for icons: each piece is drawn upright around the origin, about 56
units tall, and callers turn and scale it."""

from . import palette as P
from .svg import num, poly, rect_d

STEEL = P.tint(P.STONE, 0.5)
LEATHER = P.WOOD
CLOTH = P.CRIMSON


def sword(a, blade=STEEL, guard=P.GOLD, grip=LEATHER, length=1.0):
    """Tip up at (0, -30·length), pommel at the bottom."""
    t = -30 * length
    out = [a.shape(poly([(0, t), (5, t + 8), (5, 9), (-5, 9), (-5, t + 8)]), blade, mode="half", split=0,
                   shade=P.STONE),
           a.line(f"M0,{num(t + 9)} L0,6", P.shade(blade, 0.35), a.sw * 0.8),
           a.shape(rect_d(-2.8, 13, 5.6, 12, 1.5), grip),
           a.shape(rect_d(-13, 8, 26, 6, 3), guard),
           a.circle(0, 27.5, 4, guard)]
    return "".join(out)


def axe(a, head=STEEL, haft=LEATHER):
    """Haft upright, the bit to the right at the top."""
    bit = ("M2,-24 C10,-26 20,-30 24,-30 C27,-20 27,-6 24,4 C20,2 10,-4 2,-6 Z")
    return "".join([
        a.shape(rect_d(-3.5, -28, 7, 58, 3), haft, mode="half", split=0),
        a.shape(bit, head, rim=3.5, gloss="M8,-23 C14,-25 19,-27 22,-27"),
        a.shape(poly([(-3.5, -24), (-9, -21), (-9, -9), (-3.5, -6)]), P.shade(head, 0.15)),
        a.shape(rect_d(-5, -26, 10, 22, 2), P.shade(head, 0.2), mode="flat"),
        a.shape(rect_d(-4.5, 20, 9, 5, 2), P.STONE_SHADE),
    ])


def club(a, wood=LEATHER, studs=True, metal=None):
    head = "M-4,26 L-6,-2 C-14,-8 -14,-26 0,-29 C14,-26 14,-8 6,-2 L4,26 C2,29 -2,29 -4,26 Z"
    out = [a.shape(head, metal or wood, rim=4, gloss="M-7,-18 C-7,-23 -4,-26 -1,-26")]
    if studs:
        for x, y in ((-5, -14), (5, -18), (0, -6), (6, -7), (-6, -4)):
            out.append(a.shape(poly([(x - 2.5, y + 2), (x, y - 3), (x + 2.5, y + 2)]), STEEL, mode="flat"))
    out.append(a.shape(rect_d(-5, 16, 10, 4, 1.5), P.WOOD_SHADE, mode="flat"))
    return "".join(out)


def bow(a, wood=LEATHER, string=P.PARCHMENT, arrow=False, fletch=P.CRIMSON, tip=STEEL):
    """Upright, its back to the right and its string to the left; a nocked arrow points right."""
    limb = "M-8,-28 C4,-28 16,-18 16,0 C16,18 4,28 -8,28"
    out = [a.line("M-8,-27 L-8,27", P.OUTLINE, a.sw * 1.1)]
    if arrow:
        out.append(a.place(arrow_up, rot=90, x=4, length=48, fletch=fletch, tip=tip))
    out.append(a.outlined_line(limb, wood, 6))
    out.append(a.line("M-6,-26 C4,-25 13,-16 13,-4", P.tint(wood, 0.45), 1.5, opacity=0.9))
    out.append(a.shape(rect_d(12, -6, 8, 12, 2), P.CRIMSON))
    out.append(a.shape(rect_d(-11, -31, 6, 6, 2), P.WOOD_SHADE, mode="flat"))
    out.append(a.shape(rect_d(-11, 25, 6, 6, 2), P.WOOD_SHADE, mode="flat"))
    return "".join(out)


def arrow_up(a, length=52, fletch=P.CRIMSON, tip=STEEL, x=0.0, shaft=P.WOOD):
    """An arrow along x, pointing up, centred on y = 0."""
    h = length / 2
    out = [a.outlined_line(f"M{num(x)},{num(-h + 8)} L{num(x)},{num(h - 2)}", shaft, a.sw * 1.4),
           a.shape(poly([(x, -h), (x + 5, -h + 10), (x - 5, -h + 10)]), tip),
           a.shape(poly([(x, h - 10), (x + 6, h - 4), (x + 6, h + 1), (x, h - 4)]), fletch, mode="flat"),
           a.shape(poly([(x, h - 10), (x - 6, h - 4), (x - 6, h + 1), (x, h - 4)]), P.shade(fletch), mode="flat")]
    return "".join(out)


def lance(a, shaft=P.GOLD_LIGHT, stripe=P.CRIMSON, vamplate=STEEL):
    """A jousting lance, tip up, striped in the tilt's colours."""
    cone = poly([(0, -30), (6, 6), (-6, 6)])
    bands = []
    for y0 in (-20, -10, 0):
        w0, w1 = 6 * (y0 + 30) / 36, 6 * (y0 + 35) / 36
        bands.append(a.shape(poly([(-w0, y0), (w0, y0 - 3), (w1, y0 + 2), (-w1, y0 + 5)]), stripe, mode="flat",
                             stroke=False))
    return "".join([
        a.shape(cone, shaft, mode="half", split=0, stroke=False),
        "".join(bands),
        a.line(cone, P.OUTLINE, a.sw),
        a.shape(poly([(-12, 6), (12, 6), (7, 14), (-7, 14)]), vamplate),
        a.shape(rect_d(-3, 14, 6, 14, 2), P.WOOD),
        a.circle(0, 29, 3.5, P.GOLD),
    ])


def long_lance(a, length=400, stripe=P.CRIMSON, shaft=P.GOLD_LIGHT, pennant=P.BLUE, pennant_at=0.62):
    """A jousting lance at full length lying along +x, from its butt at the origin to its tip."""
    shaft_from, shaft_to = 0.26 * length, length - 40
    body = poly([(shaft_from, -9), (shaft_to, -4), (shaft_to, 4), (shaft_from, 9)])
    cid, clip = a.clip(body)
    out = [a.shape(rect_d(0.03 * length, -6, shaft_from - 0.03 * length, 12, 3), P.WOOD),
           a.shape(body, shaft, mode="flat", stroke=False), clip]
    x = shaft_from + 10
    while x < shaft_to - 10:
        out.append(a.fill(poly([(x, -12), (x + 18, -12), (x + 4, 12), (x - 14, 12)]), stripe, clip=cid))
        x += 40
    out.append(a.fill(poly([(shaft_from, 3), (shaft_to, 1.5), (shaft_to, 4), (shaft_from, 9)]), P.OUTLINE, opacity="0.2"))
    out.append(a.line(body, P.OUTLINE, a.sw))
    out.append(a.shape(poly([(shaft_to - 3, -7), (length, 0), (shaft_to - 3, 7)]), STEEL))
    out.append(a.shape(f"M{num(shaft_from - 10)},-8 L{num(shaft_from + 36)},-30 Q{num(shaft_from + 46)},0 "
                       f"{num(shaft_from + 36)},30 L{num(shaft_from - 10)},8 Z", STEEL, rim=3))
    p = length * pennant_at
    out.append(a.shape(f"M{num(p + 100)},4 Q{num(p + 80)},24 {num(p)},44 L{num(p + 34)},56 "
                       f"L{num(p - 2)},80 Q{num(p + 60)},64 {num(p + 62)},5 Z", pennant, rim=5))
    out.append(a.circle(0.03 * length, 0, 8, P.GOLD))
    return "".join(out)


def shield(a, field=P.BLUE, rim=P.GOLD, device="chevron", device_colour=P.GOLD):
    outer = "M-24,-26 Q0,-31 24,-26 L24,-4 Q24,18 0,30 Q-24,18 -24,-4 Z"
    inner = "M-19,-21 Q0,-25 19,-21 L19,-4 Q19,14 0,24 Q-19,14 -19,-4 Z"
    out = [a.shape(outer, rim, mode="half", split=0), a.shape(inner, field, mode="half", split=0)]
    if device == "chevron":
        out.append(a.shape(poly([(-15, 8), (0, -4), (15, 8), (15, 15), (0, 3), (-15, 15)]), P.CRIMSON, mode="flat"))
    elif device == "stars":
        from .svg import star_d
        out.append(a.shape(poly([(-17, 10), (0, -3), (17, 10), (17, 17), (0, 4), (-17, 17)]), P.CRIMSON, mode="half",
                           split=0))
        for x, y, r in ((-8, -11, 5.5), (8, -11, 5.5), (0, 14, 4.2)):
            out.append(a.shape(star_d(x, y, r, r * 0.45), device_colour, mode="half", split=x + r * 0.2))
    elif device == "cross":
        out.append(a.shape(poly([(-3.5, -21), (3.5, -21), (3.5, -6), (18, -6), (18, 1), (3.5, 1), (3.5, 23),
                                 (-3.5, 23), (-3.5, 1), (-18, 1), (-18, -6), (-3.5, -6)]), device_colour, mode="flat"))
    elif device == "star":
        from .svg import star_d
        out.append(a.shape(star_d(0, -2, 12), device_colour, rim=2))
    elif device == "boss":
        out.append(a.circle(0, -2, 7, device_colour, rim=2.5))
    return "".join(out)


def helmet(a, metal=STEEL, plume=P.CRIMSON, visor=True):
    """A great helm, facing us, with a plume."""
    dome = "M-20,26 L-20,-6 C-20,-24 -10,-28 0,-28 C10,-28 20,-24 20,-6 L20,26 Q0,30 -20,26 Z"
    out = []
    if plume:
        out.append(a.shape("M0,-26 C-4,-34 6,-38 16,-34 C24,-30 26,-22 24,-14 C20,-22 12,-26 4,-22 Z", plume,
                           rim=2.5))
    out.append(a.shape(dome, metal, mode="half", split=2, gloss="M-15,-8 C-15,-18 -10,-23 -4,-24"))
    if visor:
        out.append(a.shape(rect_d(-16, -6, 32, 6, 2), P.OUTLINE, mode="flat"))
        out.append(a.line("M0,2 L0,24", P.shade(metal, 0.45), a.sw))
        for x in (-8, 8):
            for y in (8, 14, 20):
                out.append(a.dot(x, y, 1.6, P.OUTLINE))
    return "".join(out)


def breastplate(a, metal=STEEL, trim=P.GOLD):
    body = ("M-22,-22 Q-12,-26 -8,-18 Q0,-14 8,-18 Q12,-26 22,-22 L25,-8 Q18,-4 18,4 L16,22 "
            "Q0,30 -16,22 L-18,4 Q-18,-4 -25,-8 Z")
    out = [a.shape(body, metal, mode="half", split=0, gloss="M-13,-12 C-14,-2 -13,8 -11,16"),
           a.line("M0,-14 L0,24", P.shade(metal, 0.45), a.sw),
           a.line("M-16,12 Q0,18 16,12", P.shade(metal, 0.45), a.sw),
           a.shape(rect_d(-16, 19, 32, 6, 2.5), trim, mode="flat") if trim else ""]
    return "".join(out)


def shoulderguard(a, metal=STEEL, trim=P.GOLD):
    plates = []
    for i, (y, w) in enumerate(((10, 26), (1, 24), (-8, 21))):
        d = f"M{-w},{y + 8} C{-w},{y - 10} {w},{y - 10} {w},{y + 8} L{w - 4},{y + 12} C{w - 8},{y + 2} {-w + 8},{y + 2} {-w + 4},{y + 12} Z"
        plates.append(a.shape(d, P.shade(metal, 0.12 * (2 - i)) if i < 2 else metal, rim=3))
    dome = "M-17,-6 C-17,-28 17,-28 17,-6 C9,-12 -9,-12 -17,-6 Z"
    plates.append(a.shape(dome, metal, rim=3, gloss="M-11,-13 C-8,-20 -2,-22 3,-22"))
    plates.append(a.circle(0, -14, 2.5, trim, mode="flat"))
    return "".join(plates)


def gauntlet(a, metal=STEEL, cuff=LEATHER):
    hand = ("M-12,-4 L-12,-20 Q-12,-24 -8,-24 Q-5,-24 -5,-20 L-5,-25 Q-5,-29 -1,-29 Q3,-29 3,-25 L3,-23 "
            "Q3,-27 7,-27 Q11,-27 11,-23 L11,-18 Q11,-21 14,-21 Q18,-21 18,-17 L18,2 Q18,10 10,12 L-6,12 "
            "Q-12,10 -12,4 Z")
    thumb = "M-12,-2 L-20,-10 Q-24,-8 -21,-3 L-12,8 Z"
    out = [a.shape(rect_d(-14, 10, 30, 18, 4), cuff, mode="half", split=1),
           a.shape(thumb, metal, rim=2),
           a.shape(hand, metal, mode="half", split=4, gloss="M-9,-4 L-9,-18"),
           a.line("M-12,-6 L18,-6", P.shade(metal, 0.45), a.sw),
           a.line("M-5,-20 L-5,-8 M3,-22 L3,-8 M11,-18 L11,-8", P.shade(metal, 0.45), a.sw * 0.8)]
    return "".join(out)


def boot(a, leather=LEATHER, cuff=P.WOOD_SHADE, sole=P.OUTLINE):
    body = "M-14,-26 L6,-26 L6,4 Q20,6 26,14 Q28,22 22,24 L-14,24 Z"
    return "".join([
        a.shape(body, leather, rim=3.5, gloss="M-10,-20 L-10,10"),
        a.shape(rect_d(-17, -30, 26, 9, 3), cuff),
        a.shape(rect_d(-15, 21, 42, 6, 2.5), P.shade(sole, 0.0) if sole != P.OUTLINE else P.WOOD_SHADE),
    ])


def cape(a, cloth=CLOTH, lining=None, clasp=P.GOLD):
    outer = "M-10,-24 Q0,-20 10,-24 Q18,0 26,26 Q14,30 6,26 Q0,30 -6,26 Q-14,30 -26,26 Q-18,0 -10,-24 Z"
    fold = "M-3,-18 Q-6,6 -6,26 M6,-18 Q8,4 6,26"
    return "".join([
        a.shape(outer, cloth, mode="half", split=2),
        a.line(fold, P.shade(cloth, 0.45), a.sw),
        a.shape(rect_d(-14, -28, 28, 7, 3.5), lining or P.shade(cloth, 0.2)),
        a.circle(-7, -24.5, 3.5, clasp, mode="flat"),
        a.circle(7, -24.5, 3.5, clasp, mode="flat"),
    ])


def horse_head(a, coat=P.WOOD, mane=P.WOOD_SHADE, bridle=P.CRIMSON):
    """A horse's head in profile facing left."""
    head = ("M10,28 L12,6 C10,-6 6,-16 2,-20 L4,-28 L-2,-22 C-8,-22 -16,-12 -22,-2 C-26,4 -24,10 -18,10 "
            "C-12,10 -8,6 -4,6 C-2,12 -4,20 -6,28 Z")
    mane_d = "M2,-20 C10,-18 18,-6 20,8 C22,16 20,24 18,28 L10,28 L12,6 C10,-6 6,-16 2,-20 Z"
    return "".join([
        a.shape(mane_d, mane, rim=2.5),
        a.shape(head, coat, rim=3.5, gloss="M-14,-6 C-10,-12 -6,-16 -2,-18"),
        a.dot(-6, -8, 2.4, P.OUTLINE),
        a.dot(-21, 4, 1.6, P.OUTLINE),
        a.line("M-18,8 L-6,-2 L6,2", bridle, a.sw * 1.6),
        a.shape("M0,-20 L2,-30 L6,-20 Z", coat, mode="flat"),
    ])


def knight_bust(a, metal=STEEL, plume=P.CRIMSON, tabard=P.BLUE):
    """A knight's helmeted head and shoulders ("my knight")."""
    shoulders = "M-26,28 Q-26,10 -12,8 L12,8 Q26,10 26,28 Z"
    out = [a.shape(shoulders, tabard, mode="half", split=0),
           a.shape(poly([(-4, 8), (4, 8), (0, 20)]), P.GOLD, mode="flat")]
    out.append(a.place(helmet, y=-8, s=0.7, metal=metal, plume=plume))
    return "".join(out)


