"""Armour pieces by grade, each drawn around the joint of the part it covers (the same frames as
the bare-skin parts in body.py). Sold grades 1 to 10 run from cloth and leather through mail to
plate, the metal from iron to gold and the enchanted colours; helmets and breastplates 11 to 25
are the legendary knights' own."""

from .common import P, circle_d, ellipse_d, num, poly, rect_d, star_d
from .metals import CLOTH, GEM, LEATHER, LEATHER_DARK, metal, rich

MAIL = "#a7adb3"


def _rivets(a, pts, colour):
    return "".join(a.dot(x, y, 1.6, colour) for x, y in pts)


def _glow(a, d, colour):
    return a.line(d, colour, a.sw * 1.6, opacity=0.8)


# --------------------------------------------------------------------------------- helmets

DOME = "M-28,-40 C-30,-70 -10,-86 12,-86 C36,-86 52,-70 52,-42 L52,-36 L-28,-36 Z"
FULL = ("M-28,-40 C-30,-70 -10,-86 12,-86 C36,-86 54,-70 54,-42 C56,-26 52,-10 42,-2 L10,2 "
        "C-6,0 -22,-10 -28,-24 Z")


def _plume(a, colour, x=8, y=-84, size=1.0):
    d = (f"M{num(x)},{num(y)} C{num(x - 8 * size)},{num(y - 26 * size)} {num(x - 34 * size)},{num(y - 30 * size)} "
         f"{num(x - 46 * size)},{num(y - 14 * size)} C{num(x - 30 * size)},{num(y - 18 * size)} {num(x - 18 * size)},"
         f"{num(y - 10 * size)} {num(x - 8)},{num(y + 4)} Z")
    return a.shape(d, colour, rim=3)


def _visor_slit(a, y=-44):
    return a.shape(f"M14,{y - 3} L54,{y - 4} L54,{y + 3} L14,{y + 3} Z", P.OUTLINE, mode="flat")


def helmet(a, n):
    if n > 10:
        return LEGEND_HELMETS[n - 11](a)
    m, trim, glow = metal(n)
    out = []
    if n == 1:  # leather cap
        cap = "M-26,-44 C-28,-72 -8,-82 12,-82 C34,-82 48,-70 48,-48 Q10,-40 -26,-44 Z"
        out.append(a.shape(cap, LEATHER, rim=4))
        out.append(a.line("M10,-82 L12,-44 M-12,-76 L-10,-44", LEATHER_DARK, a.sw * 0.7))
        return "".join(out)
    if n == 2:  # kettle hat
        out.append(a.shape(DOME, m, mode="half", split=20, gloss="M-16,-56 C-14,-70 -4,-78 8,-80"))
        out.append(a.shape("M-40,-40 Q12,-30 64,-40 L60,-32 Q12,-22 -36,-32 Z", P.shade(m, 0.1), rim=3))
        out.append(_rivets(a, [(-20, -40), (0, -38), (24, -38), (44, -40)], P.shade(m, 0.45)))
        return "".join(out)
    if n == 4:  # mail coif under a cap
        coif = "M-30,-44 C-32,-74 -8,-86 12,-86 C36,-86 52,-70 52,-50 L46,-48 C44,-60 30,-66 12,-66 C0,-66 -8,-52 -4,-30 L4,6 L-18,4 C-30,-10 -32,-26 -30,-44 Z"
        out.append(a.shape(coif, MAIL, rim=3.5))
        for y in range(-76, 0, 8):
            out.append(a.line(f"M-26,{y} Q-14,{y + 3} -2,{y}", P.shade(MAIL, 0.35), a.sw * 0.5))
        out.append(a.shape("M-20,-70 C-14,-84 34,-88 46,-66 Q12,-74 -20,-70 Z", m, rim=3))
        return "".join(out)
    # Metal helmets 3, 5..10.
    closed = n in (5, 8, 9, 10)
    if closed:
        out.append(a.shape(FULL, m, mode="half", split=24, gloss="M-18,-50 C-18,-66 -8,-76 4,-80"))
        out.append(_visor_slit(a))
        if n >= 8:
            out.append(a.line("M24,-36 L24,-8 M32,-36 L32,-10 M40,-36 L40,-12", P.shade(m, 0.45), a.sw * 0.8))
        out.append(a.line("M54,-60 Q50,-30 40,-4", P.shade(m, 0.35), a.sw * 0.8))
    else:
        out.append(a.shape(DOME, m, mode="half", split=24, gloss="M-18,-50 C-18,-66 -8,-76 4,-80"))
        if n == 3:  # nasal helm
            out.append(a.shape("M40,-40 L46,-40 L48,-20 L42,-20 Z", m, rim=2))
        if n == 6:  # raised visor over the brow
            out.append(a.shape("M10,-64 C30,-70 52,-64 60,-52 L58,-44 C46,-52 28,-56 10,-54 Z", P.shade(m, 0.08), rim=3))
            out.append(_rivets(a, [(14, -58)], trim))
        if n == 7:  # barbute: cheeks down each side of a Y opening
            out.append(a.shape("M-28,-40 L-26,-10 C-18,-2 -2,2 6,0 L10,-36 Z", m, mode="half", split=0))
            out.append(a.shape("M52,-40 C54,-30 52,-22 48,-18 L44,-36 Z", P.shade(m, 0.15), rim=2))
        out.append(a.shape("M-30,-40 L54,-40 L54,-34 L-30,-34 Z", trim if rich(n, 4) else P.shade(m, 0.2), rim=2))
    out.append(a.line("M12,-86 L12,-40", P.shade(m, 0.35), a.sw * 0.8))
    if rich(n, 2):
        out.append(_rivets(a, [(-22, -38), (-4, -37), (30, -37)], P.shade(m, 0.5)))
    if n in (8, 10):
        out.insert(0, _plume(a, P.CRIMSON if n == 8 else "#c45cf0", size=1.1))
    if n == 9:  # wings
        for s, x in ((1, -24), (-1, 44)):
            d = (f"M{x},-66 C{x - 20 * s},-80 {x - 34 * s},-98 {x - 30 * s},-112 C{x - 22 * s},-100 {x - 8 * s},-96 "
                 f"{x + 2 * s},-84 Z")
            out.insert(0, a.shape(d, "#f5f1e6", rim=3))
    if n == 10:  # a crown on the great helm
        crown = poly([(-14, -84), (-8, -104), (2, -90), (12, -108), (22, -90), (32, -104), (38, -82)])
        out.append(a.shape(crown, P.GOLD, rim=3))
        out.append(a.dot(12, -96, 3, GEM[2]))
    if glow:
        out.append(_glow(a, "M-22,-44 C-22,-66 -6,-80 12,-80", glow))
    return "".join(out)


def _legend_great(a, colour, trim, extra):
    out = [a.shape(FULL, colour, mode="half", split=24, gloss="M-18,-50 C-18,-66 -8,-76 4,-80"), _visor_slit(a),
           a.shape("M-30,-40 L56,-40 L56,-34 L-30,-34 Z", trim, rim=2)]
    out.append(extra)
    return "".join(out)


def _legend_open(a, colour, trim, extra, front=None):
    out = [a.shape(DOME, colour, mode="half", split=24, gloss="M-18,-50 C-18,-66 -8,-76 4,-80"),
           a.shape("M-30,-40 L54,-40 L54,-34 L-30,-34 Z", trim, rim=2)]
    if front:
        out.append(front)
    out.append(extra)
    return "".join(out)


def _horns(a, colour, big=1.0):
    out = []
    for s, x in ((1, -22), (-1, 44)):
        d = (f"M{x},-60 C{x - 18 * s * big},-64 {x - 30 * s * big},-84 {x - 22 * s * big},-108 "
             f"C{x - 16 * s * big},-90 {x - 6 * s},-80 {x + 6 * s},-74 Z")
        out.append(a.shape(d, colour, rim=3))
    return "".join(out)


LEGEND_HELMETS = [
    lambda a: _horns(a, "#efe3c2") + _legend_open(a, "#9aa0a6", P.WOOD, ""),                      # 11 horned
    lambda a: _legend_great(a, "#3f7d3a", P.GOLD, a.shape(
        "M-10,-86 C0,-108 30,-112 46,-96 C36,-98 28,-92 24,-84 Z", P.CRIMSON, rim=3)),             # 12 dragon crest
    lambda a: a.shape("M-40,-44 Q12,-36 64,-44 L58,-34 Q12,-26 -34,-34 Z", "#2f5d9f", rim=3)
    + a.shape("M-20,-42 C-10,-70 4,-120 30,-132 C22,-110 30,-70 44,-42 Z", "#2f5d9f", rim=4)
    + "".join(a.fill(star_d(x, y, 4), P.GOLD) for x, y in ((10, -70), (24, -96), (2, -52))),       # 13 wizard's hat
    lambda a: _legend_great(a, "#2a2a36", "#6d6a64", "".join([
        a.fill(ellipse_d(22, -50, 8, 9), P.OUTLINE), a.fill(ellipse_d(42, -50, 7, 8), P.OUTLINE),
        a.line("M26,-22 L26,-14 M32,-22 L32,-12 M38,-22 L38,-14", "#d9d4c6", a.sw)])),               # 14 skull
    lambda a: a.shape("M-26,-60 C-6,-70 30,-70 50,-60 L50,-52 C30,-62 -6,-62 -26,-52 Z", P.GOLD, rim=2)
    + a.shape(poly([(-18, -62), (-14, -76), (-6, -66), (4, -80), (14, -68), (24, -80), (34, -66), (42, -76),
                    (46, -60)]), P.GOLD, rim=2.5) + a.dot(14, -62, 3, P.CRIMSON),                  # 15 circlet
    lambda a: _legend_great(a, "#b9c2cb", P.CRIMSON, a.shape("M14,-52 L62,-56 L56,-40 L14,-40 Z", "#8a9199", rim=2)),  # 16 frog-mouth
    lambda a: _legend_great(a, P.GOLD, "#8e5a26", a.shape(
        "M-30,-50 C-40,-80 -10,-100 12,-96 C-4,-90 -14,-76 -14,-52 Z", "#c98a45", rim=3)),          # 17 lion's mane
    lambda a: a.shape("M-28,-42 C-32,-72 -8,-90 14,-88 C40,-86 56,-70 52,-42 Q12,-30 -28,-42 Z", "#f1ead8", rim=4)
    + a.line("M-24,-54 Q12,-44 50,-54 M-20,-66 Q14,-56 48,-66", "#c9c0a8", a.sw)
    + a.shape("M8,-88 L12,-112 L16,-88 Z", "#b9c2cb", rim=2) + a.dot(14, -60, 4, GEM[1]),          # 18 turban
    lambda a: _legend_great(a, "#8d8e8f", "#6d6a64", _plume(a, P.CRIMSON, x=12, size=1.3)),        # 19 bucket with plume
    lambda a: _legend_great(a, "#8a5a2b", P.GOLD, a.fill(circle_d(24, -46, 8), P.GOLD) + a.fill(
        circle_d(44, -46, 7), P.GOLD) + a.shape("M30,-38 L38,-38 L34,-28 Z", "#e8b730", rim=1.5)),  # 20 owl
    lambda a: a.shape("M-44,-40 Q12,-30 68,-42 Q40,-50 44,-60 C40,-82 -6,-86 -14,-58 Q-30,-48 -44,-40 Z", "#6a3d8c",
                      rim=4) + _plume(a, "#f5f1e6", x=-6, y=-70, size=1.2),                       # 21 feathered hat
    lambda a: _horns(a, "#2a2a36", 1.3) + _legend_great(a, "#8c1d24", "#2a2a36", ""),               # 22 demon
    lambda a: _legend_great(a, "#3f8f8a", "#9fe3f2", "".join(a.line(f"M{x},-86 L{x - 6},-100", "#3f8f8a", a.sw * 2)
                                                           for x in (-4, 8, 20))),                 # 23 sea
    lambda a: "".join(a.shape(ellipse_d(x, y, 7, 4), "#4f7d3a", rim=1.5)
                      for x, y in ((-22, -56), (-14, -66), (-2, -74), (12, -78), (26, -76), (38, -68), (46, -58))),  # 24 laurel
    lambda a: "".join(a.shape(poly([(12, -80), (12 + 10 * c, -80 - 40 * s), (20, -78)]), P.GOLD_LIGHT, rim=2)
                      for c, s in ((-1.6, 0.6), (-0.9, 0.9), (0, 1.1), (0.9, 0.9), (1.6, 0.6)))
    + _legend_great(a, P.GOLD, P.CRIMSON, a.fill(star_d(32, -62, 6), P.CRIMSON)),                   # 25 sun king
]

# ---------------------------------------------------------------------------- breastplates

CHEST = ("M-22,6 C-28,-14 -31,-40 -25,-60 C-14,-68 8,-68 20,-62 C32,-52 34,-26 26,-6 C24,2 22,6 18,6 Z")


def breastplate(a, n):
    if n > 10:
        return _legend_plate(a, n)
    m, trim, glow = metal(n)
    out = []
    if n == 1:  # padded gambeson
        out.append(a.shape(CHEST, "#d9c08a", rim=5))
        for x in (-14, -4, 6, 16):
            out.append(a.line(f"M{x},-60 L{x + 1},4", P.shade("#d9c08a", 0.35), a.sw * 0.6))
        return "".join(out)
    if n in (2, 3):  # leather, studded
        out.append(a.shape(CHEST, LEATHER, rim=5))
        out.append(a.line("M-18,-8 Q2,-2 22,-8", LEATHER_DARK, a.sw * 0.8))
        if n == 3:
            out.append(_rivets(a, [(x, y) for x in (-14, -2, 10, 20) for y in (-48, -32, -18)], "#d9dde2"))
        return "".join(out)
    if n == 4:  # mail
        out.append(a.shape(CHEST, MAIL, rim=5))
        for y in range(-60, 4, 7):
            out.append(a.line(f"M-24,{y} Q-14,{y + 3} -4,{y} Q6,{y + 3} 16,{y} Q22,{y + 2} 28,{y}",
                              P.shade(MAIL, 0.35), a.sw * 0.5))
        return "".join(out)
    # Plate.
    out.append(a.shape(CHEST, m, mode="half", split=6, gloss="M-16,-50 C-20,-34 -18,-18 -14,-6"))
    out.append(a.line("M8,-64 C10,-40 10,-20 6,4", P.shade(m, 0.4), a.sw * 0.8))
    out.append(a.shape("M-22,-4 Q2,4 26,-4 L24,4 Q2,10 -20,4 Z", P.shade(m, 0.12), rim=2))
    if rich(n, 4):
        out.append(a.line("M-22,-60 C-12,-66 10,-66 20,-62", trim, a.sw * 1.6))
    if rich(n, 6):
        out.append(a.line("M-8,-44 C-2,-40 4,-40 10,-44 M-6,-30 C0,-26 6,-26 10,-30", trim, a.sw * 0.9))
    if n == 5:
        out.append(_rivets(a, [(-18, -52), (20, -52), (-18, -10), (22, -10)], "#c0c8d0"))
    if rich(n, 8):
        out.append(a.circle(8, -36, 5, GEM[(n - 8) % 4], rim=1.5))
    if glow:
        out.append(_glow(a, "M-18,-48 C-20,-30 -18,-16 -14,-4", glow))
    return "".join(out)


LEGENDS = [  # (plate, tabard, device colour, device)
    ("#9aa0a6", P.WOOD, P.GOLD, "bar"), ("#3f7d3a", P.GOLD, P.CRIMSON, "star"), ("#2f5d9f", "#1c2340", P.GOLD, "moon"),
    ("#2a2a36", "#6d6a64", "#d9d4c6", "skull"), (P.GOLD, P.CRIMSON, P.GOLD_LIGHT, "crown"),
    ("#b9c2cb", P.CRIMSON, "#f5f1e6", "cross"), (P.GOLD, "#8e5a26", P.CRIMSON, "lion"),
    ("#f1ead8", "#2fae5a", P.GOLD, "moon"), ("#8d8e8f", P.CRIMSON, "#f5f1e6", "bar"), ("#8a5a2b", P.GOLD, "#2a2a36", "eye"),
    ("#6a3d8c", "#f5f1e6", "#6a3d8c", "star"), ("#8c1d24", "#2a2a36", P.CRIMSON, "flame"),
    ("#3f8f8a", "#9fe3f2", "#1c2340", "wave"), ("#f5f1e6", "#4f7d3a", P.GOLD, "leaf"), (P.GOLD, P.CRIMSON, P.GOLD, "sun"),
]


def _device(a, kind, colour, x=4, y=-34):
    if kind == "star":
        return a.shape(star_d(x, y, 9), colour, rim=1.5)
    if kind == "cross":
        return a.shape(poly([(x - 3, y - 12), (x + 3, y - 12), (x + 3, y - 3), (x + 10, y - 3), (x + 10, y + 3),
                             (x + 3, y + 3), (x + 3, y + 14), (x - 3, y + 14), (x - 3, y + 3), (x - 10, y + 3),
                             (x - 10, y - 3), (x - 3, y - 3)]), colour, rim=1.5)
    if kind == "moon":
        return a.shape(f"M{x},{y - 10} A10,10 0 1 0 {x},{y + 10} A7,7 0 1 1 {x},{y - 10} Z", colour, rim=1.5)
    if kind == "skull":
        return (a.shape(ellipse_d(x, y - 2, 8, 8), colour, rim=1.5) + a.dot(x - 3, y - 2, 2, P.OUTLINE)
                + a.dot(x + 3, y - 2, 2, P.OUTLINE))
    if kind == "crown":
        return a.shape(poly([(x - 10, y + 6), (x - 10, y - 6), (x - 5, y), (x, y - 9), (x + 5, y), (x + 10, y - 6),
                             (x + 10, y + 6)]), colour, rim=1.5)
    if kind == "lion":
        return a.shape(circle_d(x, y, 8), colour, rim=2) + a.shape(circle_d(x + 1, y + 1, 4), P.GOLD_LIGHT, mode="flat")
    if kind == "eye":
        return a.shape(ellipse_d(x, y, 10, 6), colour, rim=1.5) + a.dot(x, y, 3, P.GOLD_LIGHT)
    if kind == "flame":
        return a.shape(f"M{x},{y - 12} C{x + 10},{y - 2} {x + 8},{y + 10} {x},{y + 10} C{x - 8},{y + 10} {x - 10},"
                       f"{y - 2} {x},{y - 12} Z", colour, rim=1.5)
    if kind == "wave":
        return a.line(f"M{x - 10},{y} Q{x - 5},{y - 6} {x},{y} Q{x + 5},{y + 6} {x + 10},{y}", colour, a.sw * 1.6)
    if kind == "leaf":
        return a.shape(f"M{x - 8},{y + 8} Q{x - 8},{y - 8} {x + 8},{y - 8} Q{x + 8},{y + 8} {x - 8},{y + 8} Z", colour,
                       rim=1.5)
    if kind == "sun":
        return a.shape(star_d(x, y, 11, 6, points=10), colour, rim=1.5)
    return a.shape(rect_d(x - 10, y - 3, 20, 6, 2), colour, rim=1.5)


def _legend_plate(a, n):
    plate, tabard, dev_colour, device = LEGENDS[n - 11]
    out = [a.shape(CHEST, plate, mode="half", split=6, gloss="M-16,-50 C-20,-34 -18,-18 -14,-6")]
    tab = "M-12,-58 C-4,-62 12,-62 20,-58 L22,8 L-10,8 Z"
    out.append(a.shape(tab, tabard, mode="half", split=10))
    out.append(_device(a, device, dev_colour, x=5, y=-32))
    out.append(a.line("M-22,-60 C-12,-66 10,-66 20,-62", P.GOLD if plate != P.GOLD else P.CRIMSON, a.sw * 1.4))
    return "".join(out)


# -------------------------------------------------------------------------------------- belts

def belt(a, n):
    if n > 10:
        plate, tabard, dev_colour, _device_kind = LEGENDS[n - 11]
        strap, buckle, faulds = tabard, P.GOLD, plate
    else:
        m, trim, _glow_colour = metal(n)
        strap = LEATHER if n < 6 else LEATHER_DARK
        buckle = trim if n >= 4 else "#c0c8d0"
        faulds = m if n >= 5 else None
    out = []
    if faulds:
        for i, x in enumerate((-18, -4, 10)):
            out.append(a.shape(rect_d(x - 1, -4, 14, 16 - 2 * i, 3), P.shade(faulds, 0.06 * i), rim=2))
    out.append(a.shape(rect_d(-24, -12, 48, 9, 2), strap, rim=2))
    out.append(a.shape(rect_d(10, -14, 10, 13, 2), buckle, rim=1.5))
    out.append(a.shape(rect_d(13, -11, 4, 7, 1), P.shade(strap, 0.3), mode="flat"))
    return "".join(out)


# ----------------------------------------------------------------------------- limb armour

def _metal_or_leather(n):
    m, trim, glow = metal(n)
    if n <= 2:
        return (LEATHER if n == 1 else LEATHER_DARK), LEATHER_DARK, None
    return m, trim, glow


def boot(a, n):
    fill, trim, glow = _metal_or_leather(n)
    body = "M-12,-20 L9,-20 L9,-5 Q22,-2 29,7 Q31,15 23,15 L-12,15 Q-14,0 -12,-20 Z"
    out = [a.shape(body, fill, rim=3.5, gloss="M-8,-14 L-8,6" if n >= 3 else None)]
    if n >= 3:
        out.append(a.line("M9,-6 Q0,-8 -10,-6 M18,0 Q14,6 14,14", P.shade(fill, 0.4), a.sw * 0.8))
    out.append(a.shape(rect_d(-13, 11, 44, 6, 2.5), P.WOOD_SHADE if n < 5 else P.shade(fill, 0.35), rim=1.5))
    out.append(a.shape(rect_d(-15, -24, 27, 8, 3), trim if n >= 4 else P.shade(fill, 0.25), rim=2))
    if glow:
        out.append(_glow(a, "M-8,-12 L-8,8", glow))
    return "".join(out)


def gauntlet(a, n):
    fill, trim, glow = _metal_or_leather(n)
    cuff = "M-11,4 L11,4 L9,20 L-9,20 Z"
    fist = "M-10,20 C-12,28 -10,38 0,39 C10,40 13,30 11,23 C9,18 -7,17 -10,20 Z"
    out = [a.shape(cuff, fill, rim=3), a.shape(fist, fill, rim=3, gloss="M-6,24 C-7,28 -6,32 -4,34" if n >= 3 else None)]
    out.append(a.line("M-9,28 C-3,26 5,26 10,28", P.shade(fill, 0.4), a.sw * 0.7))
    out.append(a.shape(rect_d(-12, 2, 24, 5, 2), trim if n >= 4 else P.shade(fill, 0.25), rim=1.5))
    if glow:
        out.append(_glow(a, "M-6,8 L-5,18", glow))
    return "".join(out)


def greaves(a, n):
    fill, trim, glow = _metal_or_leather(n)
    thigh = "M-13,-2 C-14,10 -12,24 -10,32 L10,32 C12,22 13,10 12,-2 Z"
    out = [a.shape(thigh, fill, rim=3.5, gloss="M-8,4 L-7,26" if n >= 3 else None)]
    out.append(a.shape(ellipse_d(0, 36, 10, 8), trim if n >= 4 else P.shade(fill, 0.15), rim=2.5))
    if n >= 2:
        out.append(_rivets(a, [(-8, 0), (8, 0)], P.shade(fill, 0.5)))
    if glow:
        out.append(_glow(a, "M-8,4 L-7,24", glow))
    return "".join(out)


def shinguard(a, n):
    fill, trim, glow = _metal_or_leather(n)
    shin = "M-10,4 C-12,14 -10,26 -8,34 L8,34 C10,24 11,14 10,4 Z"
    out = [a.shape(shin, fill, rim=3, gloss="M-6,8 L-5,28" if n >= 3 else None)]
    out.append(a.line("M-9,20 L9,20", P.shade(fill, 0.4), a.sw * 0.7))
    if n >= 4:
        out.append(a.shape(rect_d(-11, 2, 22, 5, 2), trim, rim=1.5))
    if glow:
        out.append(_glow(a, "M-5,8 L-4,28", glow))
    return "".join(out)


def shoulderguard(a, n):
    fill, trim, glow = _metal_or_leather(n)
    out = []
    for i, y in enumerate((10, 3)):
        w = 13 - i
        out.append(a.shape(f"M{-w},{y + 6} C{-w},{y - 8} {w},{y - 8} {w},{y + 6} L{w - 3},{y + 9} "
                           f"C{w - 6},{y + 2} {-w + 6},{y + 2} {-w + 3},{y + 9} Z", P.shade(fill, 0.1 * (1 - i)), rim=2.5))
    out.append(a.shape("M-14,-2 C-14,-20 14,-20 14,-2 C8,-6 -8,-6 -14,-2 Z", fill, rim=3,
                       gloss="M-9,-8 C-6,-14 -1,-16 3,-16" if n >= 3 else None))
    if n >= 4:
        out.append(a.dot(0, -9, 2.4, trim))
    if n >= 8:
        out.append(a.shape(poly([(-4, -18), (0, -28), (4, -18)]), trim, rim=1.5))
    if glow:
        out.append(_glow(a, "M-9,-6 C-6,-12 -1,-14 3,-14", glow))
    return "".join(out)


# --------------------------------------------------------------------------- shields, capes

SHIELDS = [  # shape, field, rim, device, device colour
    ("round", "#8a5a2b", "#5e3b1a", "boards", None),
    ("round", "#8a5a2b", "#8d8e8f", "boss", "#9aa0a6"),
    ("kite", "#f1ead8", "#8a5a2b", "bar", P.CRIMSON),
    ("heater", P.BLUE, "#b9c2cb", "chevron", P.GOLD),
    ("heater", P.CRIMSON, "#b9c2cb", "cross", "#f5f1e6"),
    ("round", "#c98a45", "#8e5a26", "boss", P.GOLD),
    ("kite", "#2a2a36", "#dfe3e8", "star", "#dfe3e8"),
    ("heater", P.GOLD, "#8e5a26", "crown", P.CRIMSON),
    ("heater", "#5fd1e8", "#e8f9ff", "sun", "#e8f9ff"),
    ("tower", "#6a3d8c", P.GOLD, "star", P.GOLD),
]


def shield(a, n):
    shape, field, rim, device, dev_colour = SHIELDS[n - 1]
    x, y = 8, 0
    if shape == "round":
        d = circle_d(x, y, 30)
    elif shape == "kite":
        d = f"M{x - 26},{y - 30} L{x + 26},{y - 30} C{x + 28},{y + 4} {x + 12},{y + 30} {x},{y + 44} C{x - 12},{y + 30} {x - 28},{y + 4} {x - 26},{y - 30} Z"
    elif shape == "tower":
        d = rect_d(x - 26, y - 40, 52, 82, 10)
    else:
        d = f"M{x - 28},{y - 32} L{x + 28},{y - 32} L{x + 28},{y} C{x + 28},{y + 22} {x + 12},{y + 34} {x},{y + 40} C{x - 12},{y + 34} {x - 28},{y + 22} {x - 28},{y} Z"
    out = [a.shape(d, rim, rim=4)]
    inner = a.place(lambda b: b.shape(d, field, mode="half", split=x, gloss=None), x=x * 0.12, y=0, s=0.88)
    out.append(inner)
    if device == "boards":
        out.append(a.line(f"M{x - 12},{y - 28} L{x - 12},{y + 28} M{x + 2},{y - 30} L{x + 2},{y + 30} "
                          f"M{x + 16},{y - 26} L{x + 16},{y + 26}", P.shade(field, 0.4), a.sw * 0.7))
        out.append(a.circle(x, y, 7, "#8d8e8f", rim=2))
    elif device == "boss":
        out.append(a.circle(x, y, 10, dev_colour, rim=3))
        out.append(_rivets(a, [(x - 20, y), (x + 20, y), (x, y - 20), (x, y + 20)], P.shade(rim, 0.2)))
    elif device == "chevron":
        out.append(a.shape(poly([(x - 24, y + 10), (x, y - 14), (x + 24, y + 10), (x + 24, y + 20), (x, y - 2),
                                 (x - 24, y + 20)]), dev_colour, rim=2))
    else:
        out.append(_device(a, device, dev_colour, x=x, y=y - 2))
    return "".join(out)


def cape(a, n):
    cloth = CLOTH[n - 1]
    lining = {6: P.CRIMSON, 7: P.GOLD, 8: P.GOLD, 9: "#f5f1e6", 10: "#c45cf0"}.get(n, P.shade(cloth, 0.3))
    outer = "M-6,-4 Q2,-8 12,-4 C16,30 18,70 20,104 Q4,110 -10,104 Q-24,108 -34,100 C-26,66 -16,30 -6,-4 Z"
    out = [a.shape(outer, cloth, mode="half", split=2)]
    out.append(a.line("M0,4 Q-6,50 -12,100 M8,4 Q8,54 8,100", P.shade(cloth, 0.45), a.sw * 0.8))
    out.append(a.line("M-32,100 Q-22,106 -10,102 Q4,108 18,102", lining, a.sw * 1.6))
    if n == 9:
        out += [a.dot(-20 + 8 * i, 98, 1.6, P.OUTLINE) for i in range(5)]
    if n == 10:
        out += [a.fill(star_d(x, y, 3.5), "#fff1a8") for x, y in ((-8, 40), (6, 70), (-20, 86), (10, 24))]
    out.append(a.circle(2, -4, 5, P.GOLD if n >= 4 else "#8d8e8f", rim=1.5))
    return "".join(out)
