"""Weapons held in the hand: the grip at the origin, the business end along +x (the hand's frame
turns it upright in the stance). Ten grades each of swords, axes, clubs and bows, and the lance."""

from .common import P, circle_d, num, poly, rect_d
from .metals import GEM, LEATHER, LEATHER_DARK, metal

WOOD = "#9a6434"


def _grip(a, length=26, colour=LEATHER):
    return (a.shape(rect_d(-length / 2, -4, length, 8, 3), colour, rim=2)
            + a.line(" ".join(f"M{num(-length / 2 + 4 + 5 * i)},-4 L{num(-length / 2 + 2 + 5 * i)},4"
                              for i in range(int(length // 5))), LEATHER_DARK, a.sw * 0.5))


def sword(a, n):
    m, trim, glow = metal(n)
    length = 78 + 4 * n
    width = 6 + (n % 3)
    tip = 14 + length
    blade = poly([(14, -width), (tip - 14, -width), (tip, 0), (tip - 14, width), (14, width)])
    out = [_grip(a), a.circle(-16, 0, 5 + (n >= 6), trim if n >= 4 else "#8d8e8f", rim=2)]
    out.append(a.shape(blade, m, mode="half", split=0, shade=P.shade(m, 0.25)) if False else
               a.shape(blade, m, rim=2.5, gloss=f"M18,{num(-width + 2.5)} L{num(tip - 16)},{num(-width + 2.5)}"))
    out.append(a.line(f"M18,0 L{num(tip - 18)},0", P.shade(m, 0.35), a.sw * 0.7))
    guard_w = 16 + 2 * (n >= 5) + 3 * (n >= 8)
    guard = (f"M10,{-guard_w} Q16,{-guard_w + 4} 15,0 Q16,{guard_w - 4} 10,{guard_w} L8,{guard_w - 3} "
             f"L8,{-guard_w + 3} Z") if n >= 5 else rect_d(9, -guard_w, 7, 2 * guard_w, 3)
    out.append(a.shape(guard, trim if n >= 4 else "#6d6a64", rim=2))
    if n >= 8:
        out.append(a.dot(12, 0, 3, GEM[(n - 8) % 4]))
    if glow:
        out.append(a.line(f"M20,0 L{num(tip - 16)},0", glow, a.sw * 1.8, opacity=0.85))
    return "".join(out)


def axe(a, n):
    g = n - 10
    m, trim, glow = metal(g)
    haft = 70 + 3 * g
    out = [a.shape(rect_d(-18, -4.5, haft + 18, 9, 4), WOOD if g < 6 else LEATHER_DARK, rim=2.5),
           _grip(a, 24)]
    x = haft - 14
    big = 1 + 0.06 * g
    bit = (f"M{x - 8},-4 C{x - 12},{num(-14 * big)} {x - 4},{num(-28 * big)} {x + 6},{num(-34 * big)} "
           f"C{x + 14},{num(-22 * big)} {x + 16},{num(-4 * big)} {x + 10},4 Z")
    if g >= 4:  # a bearded bit reaching down the haft
        bit = (f"M{x - 8},-4 C{x - 14},{num(-16 * big)} {x - 6},{num(-30 * big)} {x + 8},{num(-36 * big)} "
               f"C{x + 20},{num(-18 * big)} {x + 22},{num(6 * big)} {x + 6},{num(14 * big)} C{x + 4},6 {x},4 {x - 2},4 Z")
    out.append(a.shape(bit, m, rim=3, gloss=f"M{x + 4},{num(-28 * big)} C{x + 10},{num(-20 * big)} {x + 12},-10 {x + 12},-4"))
    if g >= 7:  # double-bitted
        back = f"M{x - 6},4 C{x - 12},{num(14 * big)} {x - 6},{num(26 * big)} {x + 4},{num(30 * big)} C{x + 8},18 {x + 8},8 {x + 4},4 Z"
        out.append(a.shape(back, m, rim=3))
    out.append(a.shape(rect_d(x - 10, -7, 14, 14, 3), trim if g >= 4 else "#6d6a64", rim=2))
    if g >= 8:
        out.append(a.dot(x - 3, 0, 3, GEM[(g - 8) % 4]))
    if glow:
        out.append(a.line(f"M{x + 6},{num(-30 * big)} C{x + 12},{num(-20 * big)} {x + 14},-10 {x + 14},-2", glow,
                          a.sw * 1.6, opacity=0.85))
    return "".join(out)


def club(a, n):
    g = n - 20
    m, trim, glow = metal(g)
    length = 62 + 3 * g
    out = []
    if g <= 3:  # wooden club, then studded
        head = f"M12,-6 C30,-8 {length - 20},-16 {length},-13 C{length + 10},-10 {length + 10},10 {length},13 C{length - 20},16 30,8 12,6 Z"
        out.append(a.shape(head, WOOD, rim=3.5, gloss=f"M24,-5 C40,-8 {length - 20},-12 {length - 6},-10"))
        out.append(a.line(f"M30,2 L40,0 M{length - 30},-4 L{length - 22},-6", LEATHER_DARK, a.sw * 0.6))
        if g >= 2:
            for i in range(g + 1):
                x = length - 26 + 10 * i
                out.append(a.shape(poly([(x - 3, -12), (x, -20), (x + 3, -12)]), "#b9c2cb", rim=1.5))
                out.append(a.shape(poly([(x - 3, 12), (x, 20), (x + 3, 12)]), "#b9c2cb", rim=1.5))
    else:
        out.append(a.shape(rect_d(-16, -4, length, 8, 3), WOOD if g < 7 else LEATHER_DARK, rim=2))
        if g <= 6:  # flanged mace
            cx = length
            out.append(a.shape(poly([(cx - 14, -8), (cx - 6, -18), (cx + 6, -18), (cx + 14, -8), (cx + 14, 8),
                                     (cx + 6, 18), (cx - 6, 18), (cx - 14, 8)]), m, rim=3,
                               gloss=f"M{cx - 4},-15 L{cx + 4},-15"))
            out.append(a.line(f"M{cx - 14},0 L{cx + 14},0 M{cx},-18 L{cx},18", P.shade(m, 0.35), a.sw * 0.7))
        else:  # morning star
            cx = length + 8
            spikes = []
            for i in range(10):
                import math
                t = math.radians(i * 36 + 18)
                spikes.append(poly([(cx + 12 * math.cos(t - 0.25), 12 * math.sin(t - 0.25)),
                                    (cx + 24 * math.cos(t), 24 * math.sin(t)),
                                    (cx + 12 * math.cos(t + 0.25), 12 * math.sin(t + 0.25))]))
            for s in spikes:
                out.append(a.shape(s, P.shade(m, 0.1), rim=1.5))
            out.append(a.circle(cx, 0, 15, m, rim=3))
        out.append(a.shape(rect_d(length - 20, -7, 8, 14, 2), trim, rim=1.5))
    out.append(_grip(a, 24))
    if glow:
        out.append(a.dot(length, 0, 7, glow, opacity=0.7))
    return "".join(out)


def bow(a, n):
    g = n - 30
    m, trim, glow = metal(g)
    length = 54 + 3 * g
    wood = WOOD if g < 5 else LEATHER_DARK if g < 8 else P.GOLD if g == 8 else m
    curve = 16 + (g >= 4) * 4
    limb = (f"M{-length},-2 C{-length * 0.6},{curve} {-length * 0.2},{curve + 4} 0,{curve} "
            f"C{length * 0.2},{curve + 4} {length * 0.6},{curve} {length},-2")
    if g >= 4:  # recurved tips
        limb = (f"M{-length - 6},-6 Q{-length},-2 {-length + 2},2 C{-length * 0.6},{curve} {-length * 0.2},{curve + 4} 0,{curve} "
                f"C{length * 0.2},{curve + 4} {length * 0.6},{curve} {length - 2},2 Q{length},-2 {length + 6},-6")
    out = [a.line(f"M{-length},-2 L{length},-2", "#f3e2b3", a.sw * 0.8),
           a.outlined_line(limb, wood, 5.5),
           a.shape(rect_d(-7, curve - 5, 14, 10, 3), trim if g >= 4 else LEATHER, rim=1.5)]
    if glow:
        out.append(a.line(limb, glow, 2, opacity=0.8))
    return "".join(out)


def lance(a, n=41):
    length = 300
    shaft = (f"M-40,-4 L{length - 40},-2 L{length},0 L{length - 40},2 L-40,4 Z")
    out = [a.shape(shaft, "#f1ead8", rim=2.5)]
    for i in range(6):
        x0 = 20 + i * 42
        out.append(a.shape(poly([(x0, -4), (x0 + 16, -3.8), (x0 + 10, 3.8), (x0 - 6, 4)]), P.CRIMSON, mode="flat",
                           stroke=False))
    out.append(a.line(shaft, P.OUTLINE, a.sw))
    out.append(a.shape(f"M10,-18 C22,-16 30,-8 34,0 C30,8 22,16 10,18 Z", "#b9c2cb", rim=3))
    out.append(a.shape(poly([(length - 6, -3), (length + 10, 0), (length - 6, 3)]), "#8d8e8f", rim=1.5))
    return "".join(out)


def weapon(a, n):
    if n <= 10:
        return sword(a, n)
    if n <= 20:
        return axe(a, n)
    if n <= 30:
        return club(a, n)
    if n <= 40:
        return bow(a, n)
    return lance(a, n)
