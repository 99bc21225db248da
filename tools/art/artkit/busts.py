"""Head-and-shoulders portraits, built from a look: skin, hair, facial hair, headwear, clothes and
a few extras, or an animal's head. One generator draws every follower's picture."""

from . import palette as P
from .gear import STEEL
from .svg import ellipse_d, poly, rect_d, star_d

SKIN = "#f0c39a"
HEAD_Y = -5
HEAD_R = 14


def bust(a, look):
    kind = look.get("animal")
    if kind:
        body = _animal(a, kind, look)
    else:
        body = _person(a, look)
    if look.get("ghost"):
        return f'<g opacity="0.7">{body}</g>'
    return body


def _person(a, look):
    skin = look.get("skin", SKIN)
    hair_colour = look.get("hair_colour", P.WOOD)
    out = []
    out.append(_clothes(a, look))
    out.append(_hair_back(a, look.get("hair"), hair_colour))
    head = ellipse_d(0, HEAD_Y, HEAD_R * look.get("wide", 1.0), HEAD_R)
    out.append(a.shape(head, skin, rim=3))
    out.append(a.circle(-HEAD_R * look.get("wide", 1.0) + 0.5, HEAD_Y + 1, 3.2, skin, mode="flat"))
    out.append(a.circle(HEAD_R * look.get("wide", 1.0) - 0.5, HEAD_Y + 1, 3.2, P.shade(skin), mode="flat"))
    out.append(_face(a, look, skin))
    out.append(_hair_front(a, look.get("hair"), hair_colour))
    out.append(_facial_hair(a, look.get("beard"), look.get("beard_colour", hair_colour)))
    out.append(_hat(a, look.get("hat"), look))
    return "".join(out)


def _clothes(a, look):
    clothes = look.get("clothes", P.BLUE)
    collar = look.get("collar", "round")
    body = "M-25,29 C-25,14 -16,9 -8,8 L8,8 C16,9 25,14 25,29 Z"
    out = [a.shape(body, clothes, mode="half", split=2)]
    if collar == "round":
        out.append(a.shape("M-8,8 Q0,16 8,8 Z", P.tint(clothes, 0.35), mode="flat"))
    elif collar == "high":
        out.append(a.shape("M-16,12 L-20,-6 L-8,6 Z", look.get("collar_colour", P.CRIMSON), mode="flat"))
        out.append(a.shape("M16,12 L20,-6 L8,6 Z", P.shade(look.get("collar_colour", P.CRIMSON)), mode="flat"))
    elif collar == "white":
        out.append(a.shape(rect_d(-4, 7, 8, 6, 1), P.WHITE, mode="flat"))
    elif collar == "tabard":
        out.append(a.shape(poly([(-3, 10), (3, 10), (3, 29), (-3, 29)]), look.get("trim", P.GOLD), mode="flat"))
    elif collar == "apron":
        out.append(a.shape("M-12,14 L12,14 L14,29 L-14,29 Z", P.WHITE, shade=P.PARCHMENT_SHADE, rim=2))
    elif collar == "leotard":
        out.append(a.shape("M-6,8 L-12,29 M6,8 L12,29", P.WHITE, mode="flat"))
        out.append(a.line("M-7,8 L-13,29 M7,8 L13,29", P.OUTLINE, a.sw * 2.2))
        out.append(a.line("M-7,8 L-13,29 M7,8 L13,29", look.get("trim", P.GOLD), a.sw))
    if look.get("item") == "trumpet":
        out.append(a.shape("M-22,22 L6,12 L6,16 L-20,26 Z", P.GOLD, mode="flat"))
        out.append(a.shape("M4,8 L16,2 L16,26 L4,20 Z", P.GOLD, rim=2))
        out.append(a.shape(rect_d(-12, 18, 12, 8, 1), P.CRIMSON, mode="flat"))
    elif item_is(look, "lute"):
        out.append(a.shape(ellipse_d(12, 20, 9, 7), P.mix(P.WOOD, P.GOLD, 0.4), rim=2))
        out.append(a.line("M6,16 L-20,2", P.WOOD_SHADE, a.sw * 2.5))
        out.append(a.dot(12, 19, 2.2, P.OUTLINE))
    elif item_is(look, "cross"):
        out.append(a.shape(poly([(-2, 13), (2, 13), (2, 17), (6, 17), (6, 21), (2, 21), (2, 28), (-2, 28), (-2, 21),
                                 (-6, 21), (-6, 17), (-2, 17)]), P.GOLD, mode="flat"))
    elif item_is(look, "telescope"):
        out.append(a.shape(poly([(-24, 26), (-20, 18), (10, 4), (12, 9)]), P.GOLD, mode="flat"))
    return "".join(out)


def item_is(look, name):
    return look.get("item") == name


def _hair_back(a, style, colour):
    if style == "long":
        return a.shape("M-17,-6 C-18,-24 18,-24 17,-6 L19,16 C12,20 -12,20 -19,16 Z", colour, mode="half", split=2)
    if style == "bob":
        return a.shape("M-17,-4 C-18,-24 18,-24 17,-4 L17,6 C10,8 -10,8 -17,6 Z", colour, mode="half", split=2)
    if style == "ponytail":
        return a.shape("M10,-14 C24,-14 26,6 20,14 C18,4 14,-4 10,-6 Z", colour, rim=2)
    return ""


def _hair_front(a, style, colour):
    top = HEAD_Y - HEAD_R
    if style in ("short", "ponytail"):
        return a.shape(f"M-14,{top + 10} C-16,{top - 2} 14,{top - 4} 15,{top + 9} C8,{top + 4} -2,{top + 8} -14,{top + 10} Z",
                       colour, rim=2)
    if style in ("long", "bob"):
        return a.shape(f"M-15,{top + 12} C-16,{top - 2} 16,{top - 2} 15,{top + 12} C10,{top + 5} 0,{top + 6} -2,{top + 4} "
                       f"C-6,{top + 8} -10,{top + 8} -15,{top + 12} Z", colour, rim=2)
    if style == "curly":
        bumps = "".join(a.circle(x, y, 5, colour, mode="flat") for x, y in
                        ((-12, top + 7), (-6, top + 2), (1, top + 1), (8, top + 3), (13, top + 8)))
        return bumps
    if style == "tonsure":
        return (a.shape(f"M-15,{top + 14} C-16,{top + 6} -12,{top + 6} -10,{top + 9} Z", colour, mode="flat")
                + a.shape(f"M15,{top + 14} C16,{top + 6} 12,{top + 6} 10,{top + 9} Z", colour, mode="flat"))
    if style == "spiky":
        return a.shape(poly([(-14, top + 10), (-12, top - 2), (-6, top + 3), (-2, top - 4), (3, top + 2), (8, top - 3),
                             (10, top + 4), (15, top + 1), (14, top + 10)]), colour, rim=2)
    return ""


def _face(a, look, skin):
    ey = HEAD_Y - 1
    out = []
    if look.get("eyes") == "goggles":
        out.append(a.line(f"M-14,{ey} L14,{ey}", P.OUTLINE, a.sw * 1.5))
        for x in (-6, 6):
            out.append(a.circle(x, ey, 5, P.GOLD, mode="flat"))
            out.append(a.circle(x, ey, 3, P.tint(P.HONOUR_GOOD, 0.4), mode="flat", stroke=False))
    elif look.get("eyes") == "closed":
        out.append(a.line(f"M-8,{ey} Q-5.5,{ey + 2} -3,{ey} M3,{ey} Q5.5,{ey + 2} 8,{ey}", P.OUTLINE, a.sw))
    else:
        for x in (-5.5, 5.5):
            out.append(a.dot(x, ey, 2.3, P.OUTLINE))
            out.append(a.dot(x - 0.7, ey - 0.8, 0.8, P.WHITE))
    if look.get("brows"):
        out.append(a.line(f"M-9,{ey - 5} L-3,{ey - 3.5} M9,{ey - 5} L3,{ey - 3.5}", P.OUTLINE, a.sw * 1.1))
    out.append(a.line(f"M-1,{ey + 2} Q1,{ey + 5} -1,{ey + 6}", P.shade(skin, 0.4), a.sw * 0.9))
    mouth = look.get("mouth", "smile")
    my = HEAD_Y + 7
    if mouth == "smile":
        out.append(a.line(f"M-5,{my} Q0,{my + 4} 5,{my}", P.OUTLINE, a.sw))
    elif mouth == "grin":
        out.append(a.shape(f"M-6,{my - 1} Q0,{my + 7} 6,{my - 1} Z", P.WHITE, mode="flat"))
    elif mouth == "pout":
        out.append(a.shape(ellipse_d(0, my + 1, 3, 2), P.CRIMSON, mode="flat"))
    elif mouth == "fangs":
        out.append(a.line(f"M-5,{my} L5,{my}", P.OUTLINE, a.sw))
        out.append(a.shape(poly([(-4, my), (-2.5, my + 4), (-1, my)]), P.WHITE, mode="flat", sw=a.sw * 0.7))
        out.append(a.shape(poly([(1, my), (2.5, my + 4), (4, my)]), P.WHITE, mode="flat", sw=a.sw * 0.7))
    elif mouth == "o":
        out.append(a.shape(ellipse_d(0, my + 1, 2.2, 2.8), P.OUTLINE, mode="flat", stroke=False))
    if look.get("blush"):
        out.append(a.dot(-9, HEAD_Y + 4, 2.6, P.CRIMSON, opacity=0.35))
        out.append(a.dot(9, HEAD_Y + 4, 2.6, P.CRIMSON, opacity=0.35))
    return "".join(out)


def _facial_hair(a, style, colour):
    my = HEAD_Y + 6
    if style == "moustache":
        return a.shape(f"M0,{my - 1} C-4,{my - 4} -10,{my - 2} -12,{my - 4} C-10,{my + 2} -4,{my + 2} 0,{my} "
                       f"C4,{my + 2} 10,{my + 2} 12,{my - 4} C10,{my - 2} 4,{my - 4} 0,{my - 1} Z", colour, mode="flat")
    if style == "beard":
        return a.shape(f"M-13,{my - 6} C-12,{my + 8} -6,{my + 12} 0,{my + 12} C6,{my + 12} 12,{my + 8} 13,{my - 6} "
                       f"C8,{my} 4,{my - 2} 0,{my - 2} C-4,{my - 2} -8,{my} -13,{my - 6} Z", colour, rim=2)
    if style == "long_beard":
        return a.shape(f"M-13,{my - 6} C-12,{my + 14} -4,{my + 26} 0,{my + 28} C4,{my + 26} 12,{my + 14} 13,{my - 6} "
                       f"C8,{my} 4,{my - 2} 0,{my - 2} C-4,{my - 2} -8,{my} -13,{my - 6} Z", colour, rim=2.5)
    return ""


def _hat(a, hat, look):
    top = HEAD_Y - HEAD_R
    c = look.get("hat_colour", P.CRIMSON)
    if hat == "cap":
        return (a.shape(f"M-15,{top + 8} C-14,{top - 6} 14,{top - 6} 15,{top + 8} Z", c, mode="half", split=2)
                + a.shape(f"M6,{top - 1} C12,{top - 10} 20,{top - 8} 22,{top - 4} C16,{top - 6} 12,{top - 2} 10,{top + 2} Z",
                          P.GOLD_LIGHT, rim=1.5))
    if hat == "feather":
        return (a.shape(f"M4,{top + 2} C10,{top - 14} 22,{top - 18} 26,{top - 16} C20,{top - 10} 14,{top - 4} 10,{top + 3} Z",
                        look.get("feather_colour", P.GOLD_LIGHT), rim=2)
                + a.shape(f"M-20,{top + 9} C-18,{top - 4} 16,{top - 6} 20,{top + 6} C10,{top + 3} -10,{top + 4} -20,{top + 9} Z",
                          c, rim=2.5))
    if hat == "mitre":
        return (a.shape(f"M-11,{top + 8} L-11,{top - 6} L0,{top - 16} L11,{top - 6} L11,{top + 8} Z", c, mode="half",
                        split=0)
                + a.line(f"M0,{top - 14} L0,{top + 7} M-6,{top - 2} L6,{top - 2}", P.GOLD, a.sw * 1.4))
    if hat == "hennin":
        return (a.shape(f"M-12,{top + 6} L6,{top - 16} L12,{top + 6} Z", c, mode="half", split=4)
                + a.line(f"M6,{top - 16} C12,{top - 8} 18,{top + 2} 20,{top + 14}", P.tint(c, 0.6), a.sw * 1.5)
                + a.shape(rect_d(-14, top + 3, 28, 5, 2), P.GOLD, mode="flat"))
    if hat == "coronet":
        return a.shape(poly([(-13, top + 6), (-14, top - 6), (-7, top), (0, top - 9), (7, top), (14, top - 6),
                             (13, top + 6)]), P.GOLD, mode="half", split=0) + a.dot(0, top + 1, 2, P.CRIMSON)
    if hat == "tiara":
        return a.shape(poly([(-10, top + 5), (-6, top), (0, top - 6), (6, top), (10, top + 5)]), P.tint(P.STONE, 0.7),
                       mode="flat") + a.dot(0, top, 2, P.HONOUR_GOOD)
    if hat == "wizard":
        return (a.shape(f"M-20,{top + 8} C-8,{top + 4} 8,{top + 4} 20,{top + 8} L4,{top - 14} C0,{top - 18} 8,{top - 22} 14,{top - 18} "
                        f"C6,{top - 18} 4,{top - 14} 4,{top - 10} Z", c, mode="half", split=2)
                + a.shape(star_d(-2, top, 4, 1.8), P.GOLD, mode="flat", stroke=False)
                + a.shape(star_d(6, top - 6, 2.5, 1.1), P.GOLD, mode="flat", stroke=False))
    if hat == "toque":
        return (a.shape(f"M-11,{top + 7} L-11,{top} C-20,{top - 2} -18,{top - 16} -8,{top - 12} C-6,{top - 20} 6,{top - 20} 8,{top - 12} "
                        f"C18,{top - 16} 20,{top - 2} 11,{top} L11,{top + 7} Z", P.WHITE, shade=P.PARCHMENT_SHADE, rim=2))
    if hat == "great_helm":
        body = (f"M-16,{HEAD_Y + 14} L-16,{top + 4} C-16,{top - 6} 16,{top - 6} 16,{top + 4} L16,{HEAD_Y + 14} "
                f"Q0,{HEAD_Y + 18} -16,{HEAD_Y + 14} Z")
        return (a.shape(body, STEEL, mode="half", split=2)
                + a.shape(rect_d(-12, HEAD_Y - 3, 24, 4, 1.5), P.OUTLINE, mode="flat")
                + a.shape(poly([(-2, top - 1), (2, top - 1), (2, HEAD_Y - 4), (-2, HEAD_Y - 4)]), P.CRIMSON, mode="flat")
                + a.shape(poly([(-2, HEAD_Y + 2), (2, HEAD_Y + 2), (2, HEAD_Y + 14), (-2, HEAD_Y + 14)]), P.CRIMSON,
                          mode="flat")
                + a.shape(rect_d(-10, HEAD_Y + 5, 20, 4, 1), P.CRIMSON, mode="flat"))
    if hat == "galea":
        return (a.shape(f"M-15,{HEAD_Y + 6} L-15,{top + 4} C-15,{top - 4} 15,{top - 4} 15,{top + 4} L15,{HEAD_Y + 6} "
                        f"L10,{HEAD_Y + 6} L10,{HEAD_Y - 2} L-10,{HEAD_Y - 2} L-10,{HEAD_Y + 6} Z", P.mix(P.WOOD, P.GOLD, 0.45),
                        mode="half", split=2)
                + a.shape(f"M-14,{top - 2} C-10,{top - 12} 10,{top - 12} 14,{top - 2} C8,{top - 6} -8,{top - 6} -14,{top - 2} Z",
                          c, rim=2))
    if hat == "pointy":
        return (a.shape(f"M-16,{top + 8} L0,{top - 18} L16,{top + 8} Z", c, mode="half", split=2)
                + a.shape(star_d(-1, top - 2, 4, 1.8), P.GOLD, mode="flat", stroke=False)
                + a.shape(star_d(5, top - 9, 2.5, 1.1), P.GOLD, mode="flat", stroke=False)
                + a.shape(rect_d(-18, top + 5, 36, 5, 2.5), P.shade(c, 0.15), mode="flat"))
    if hat == "headband":
        return a.shape(rect_d(-15, top + 5, 30, 4, 1.5), c, mode="flat")
    return ""


def _animal(a, kind, look):
    fur = look.get("fur", P.WOOD)
    out = []
    if kind == "stag":
        fur = look.get("fur", P.tint(P.STONE, 0.7))
        for sx in (-1, 1):
            antler = (f"M{sx * 6},-14 C{sx * 10},-22 {sx * 14},-26 {sx * 20},-30 M{sx * 11},-21 L{sx * 20},-20 "
                      f"M{sx * 15},-25 L{sx * 13},-31 M{sx * 17},-27 L{sx * 26},-26")
            out.append(a.line(antler, P.OUTLINE, a.sw * 3.2))
            out.append(a.line(antler, P.tint(P.STONE, 0.85), a.sw * 1.4))
        out.append(a.shape("M-24,29 C-22,16 -12,10 -6,10 L6,10 C12,10 22,16 24,29 Z", fur, mode="half", split=2))
        for sx in (-1, 1):
            out.append(a.shape(f"M{sx * 9},-10 C{sx * 18},-16 {sx * 24},-12 {sx * 22},-8 C{sx * 18},-5 {sx * 12},-6 {sx * 9},-6 Z",
                               fur, rim=1.5))
        out.append(a.shape("M-10,-12 C-10,-18 10,-18 10,-12 L6,14 C4,18 -4,18 -6,14 Z", fur, mode="half", split=1))
        out.append(a.shape(ellipse_d(0, 13, 5, 3.5), P.OUTLINE, mode="flat", stroke=False))
        for x in (-5, 5):
            out.append(a.dot(x, -6, 2.2, P.OUTLINE))
        out.append(a.shape(star_d(0, 22, 4, 1.8), P.GOLD_LIGHT, mode="flat", stroke=False))
        return "".join(out)
    if kind == "kitten":
        fur = look.get("fur", P.mix(P.GOLD, P.WOOD, 0.35))
        out.append(a.shape("M-18,29 C-18,18 -12,14 0,14 C12,14 18,18 18,29 Z", fur, mode="half", split=2))
        out.append(a.shape("M-16,-10 L-18,-26 L-6,-17 Z", fur, rim=2))
        out.append(a.shape("M16,-10 L18,-26 L6,-17 Z", fur, rim=2))
        out.append(a.shape(ellipse_d(0, -2, 17, 15), fur, rim=3))
        out.append(a.line("M-6,-16 L-4,-10 M0,-17 L0,-11 M6,-16 L4,-10", P.shade(fur, 0.35), a.sw))
        for x in (-6.5, 6.5):
            out.append(a.shape(ellipse_d(x, -3, 3.2, 4), P.GRASS, mode="flat"))
            out.append(a.dot(x, -3, 1.6, P.OUTLINE))
        out.append(a.shape(poly([(-2, 3), (2, 3), (0, 5.5)]), "#e89aa0", mode="flat", sw=a.sw * 0.7))
        out.append(a.line("M0,5.5 Q-3,9 -5,7 M0,5.5 Q3,9 5,7", P.OUTLINE, a.sw * 0.9))
        out.append(a.line("M-8,4 L-20,2 M-8,6 L-20,8 M8,4 L20,2 M8,6 L20,8", P.OUTLINE, a.sw * 0.6))
        return "".join(out)
    if kind == "bear":
        fur = look.get("fur", P.WOOD)
        out.append(a.shape("M-26,29 C-26,12 -14,8 0,8 C14,8 26,12 26,29 Z", fur, mode="half", split=2))
        for x in (-14, 14):
            out.append(a.circle(x, -18, 7, fur, rim=2))
            out.append(a.dot(x, -18, 3.5, P.shade(fur, 0.4)))
        out.append(a.shape(ellipse_d(0, -4, 19, 17), fur, rim=3.5))
        out.append(a.shape(ellipse_d(0, 4, 9, 7), P.tint(fur, 0.45), mode="flat"))
        out.append(a.shape(ellipse_d(0, 1, 3.5, 2.5), P.OUTLINE, mode="flat", stroke=False))
        out.append(a.line("M0,3.5 L0,6 M-4,8 Q0,10 4,8", P.OUTLINE, a.sw))
        for x in (-7, 7):
            out.append(a.dot(x, -8, 2.3, P.OUTLINE))
        return "".join(out)
    raise ValueError(f"no animal {kind}")
