"""The shops' own clips: the keepers (one frame of the child keeperAnim per keeper, labelled with
the keeper), the money counter, the speech bubble and the tavern's banquet.

The keepers are the followers' head-and-shoulders portraits (busts.py) drawn large, each with the
tool of his trade, rising from the bottom edge of the screen: the registration point is the
bottom-left corner of the picture. The bubble's registration point is the tip of its tail, so it
grows out of the keeper's head; its body leaves room for the 300 x 190 text that the screen lays
at (-90, -245) from that point. The counter's registration point is its top-left corner; the
screen writes the stars at (77, 50) and the gold at (222, 50)."""

from . import busts, gear, things
from . import palette as P
from .svg import Art, el, ellipse_d, frame, poly, rect_d, svg_document

KEEPER_SCALE = 4.6
KEEPER_W, KEEPER_H = 260, 330

KEEPERS = [
    ("WeaponSmith", dict(hair=None, beard="beard", beard_colour=P.WOOD_SHADE, clothes=P.WOOD_SHADE, collar="apron",
                         wide=1.12, brows=True), "hammer"),
    ("TavernKeeper", dict(hair="long", hair_colour=P.CRIMSON, clothes=P.GRASS, collar="apron", blush=True,
                          mouth="grin"), "tankard"),
    ("Armourer", dict(hair="short", hair_colour=P.STONE, beard="moustache", beard_colour=P.STONE, clothes=P.BLUE,
                      collar="tabard", trim=P.GOLD, wide=1.08, brows=True), "helmet"),
    ("BattleShopKeeper", dict(hair=None, hat="wizard", hat_colour=P.HONOUR_EVIL, beard="long_beard",
                              beard_colour=P.tint(P.STONE, 0.8), clothes=P.HONOUR_EVIL, collar="round"), "potion"),
    ("SurvivalistShopKeeper", dict(hair="short", hair_colour=P.tint(P.STONE, 0.6), beard="beard",
                                   beard_colour=P.tint(P.STONE, 0.6), clothes=P.FOREST, collar="tabard",
                                   trim=P.GOLD_LIGHT, brows=True), "sword"),
]


def _potion(a):
    flask = "M-6,-14 L6,-14 L6,-4 C16,0 18,14 10,20 L-10,20 C-18,14 -16,0 -6,-4 Z"
    return (a.shape(flask, P.tint(P.HONOUR_GOOD, 0.6), shade=P.HONOUR_GOOD, rim=2)
            + a.shape("M-15,8 C-12,18 12,18 15,8 L10,20 L-10,20 Z", P.GRASS, mode="flat")
            + a.shape(rect_d(-5, -20, 10, 7, 2), P.WOOD, rim=1.5)
            + a.dot(-4, 2, 2, P.WHITE, opacity="0.8"))


def _tankard(a):
    return (a.shape("M12,-6 C24,-6 24,14 12,14", P.STONE, mode="flat", stroke=True)
            + a.shape(rect_d(-12, -12, 24, 30, 3), P.WOOD, shade=P.WOOD_SHADE, rim=2)
            + a.line("M-12,-4 L12,-4 M-12,10 L12,10", P.STONE_SHADE, 2.5)
            + a.shape("M-14,-12 C-14,-22 14,-22 14,-12 Z", P.WARM_WHITE, shade=P.PARCHMENT, rim=1.5))


def _hammer(a):
    return (a.shape(rect_d(-2.5, -6, 5, 34, 2), P.WOOD, rim=1.5)
            + a.shape(rect_d(-12, -16, 24, 12, 2), gear.STEEL, shade=P.STONE_SHADE, rim=2))


PROPS = {
    "hammer": lambda a: a.place(_hammer, x=21, y=14, s=0.8, rot=25),
    "tankard": lambda a: a.place(_tankard, x=19, y=18, s=0.6),
    "helmet": lambda a: a.place(lambda b: gear.helmet(b), x=19, y=19, s=0.26),
    "potion": lambda a: a.place(_potion, x=19, y=18, s=0.55),
    "sword": lambda a: a.place(lambda b: gear.sword(b), x=21, y=14, s=0.42, rot=30),
}


def _keeper(a, look, prop):
    return busts.bust(a, look) + PROPS[prop](a)


def shop_keeper():
    frames = []
    for i, (label, look, prop) in enumerate(KEEPERS):
        a = Art(f"k{i + 1}_", stroke=P.PROP_STROKE)
        # The bust spans about x -25..25 and y -44..29; its bottom-left lands on the origin.
        body = a.place(lambda b, look=look, prop=prop: _keeper(b, look, prop), x=27 * KEEPER_SCALE,
                       y=-29 * KEEPER_SCALE, s=KEEPER_SCALE)
        frames.append(frame(i + 1, body, label))
    anim = el("g", "\n" + "".join(frames), id="keeperAnim")
    return svg_document((0, -KEEPER_H, KEEPER_W, KEEPER_H), anim,
                        "the shop keepers, one frame of keeperAnim each; registration point at the bottom-left")


def gold_counter():
    a = Art("gc", stroke=P.PROP_STROKE)
    w, h = 350, 92
    out = [a.shadow(rect_d(0, 0, w, h, 18))]
    out.append(a.shape(rect_d(0, 0, w, h, 18), P.WOOD, shade=P.WOOD_SHADE, rim=5))
    out.append(a.shape(rect_d(12, 10, w - 24, h - 20, 12), P.PARCHMENT, shade=P.PARCHMENT_SHADE, rim=4))
    out.append(a.line(f"M{w / 2},16 L{w / 2},{h - 16}", P.PARCHMENT_SHADE, 3))
    out.append(a.place(lambda b: things.star(b), x=48, y=61, s=0.6))
    out.append(a.place(lambda b: things.coin(b), x=w / 2 + 22, y=61, s=0.9))
    for x in (26, w - 26):
        out.append(a.dot(x, 20, 3, P.GOLD))
    return svg_document((-6, -6, w + 12, h + 16), "".join(out),
                        "the money counter; registration point at its top-left corner")


def speech_bubble():
    a = Art("sb", stroke=P.PROP_STROKE)
    body = rect_d(-108, -262, 336, 222, 34)
    tail = "M-6,-46 L-34,4 L40,-46 Z"
    out = [a.shadow(body), a.shape(tail, P.WARM_WHITE, mode="flat", rim=0)]
    out.append(a.shape(body, P.WARM_WHITE, shade=P.PARCHMENT, rim=6))
    # The tail's seam is painted over so the bubble reads as one shape.
    out.append(a.fill("M-4,-48 L-24,-12 L36,-48 Z", P.WARM_WHITE))
    out.append(a.line("M-6,-42 L-34,4 L40,-42", P.OUTLINE, P.PROP_STROKE))
    return svg_document((-118, -272, 356, 282), "".join(out),
                        "the keeper's speech bubble; registration point at the tip of its tail")


def food_banquet():
    a = Art("fb", stroke=P.PROP_STROKE)
    out = [a.shadow(ellipse_d(0, 34, 118, 26))]
    out.append(a.shape(ellipse_d(0, 30, 118, 26), P.WOOD, shade=P.WOOD_SHADE, rim=5))
    out.append(a.shape(ellipse_d(-8, 22, 84, 18), P.STONE, shade=P.STONE_SHADE, rim=3))
    # The roast, with its bone.
    out.append(a.shape("M-60,14 C-62,-20 30,-30 40,4 C44,18 -50,26 -60,14 Z", P.mix(P.WOOD, P.CRIMSON, 0.35),
                       shade=P.WOOD_SHADE, rim=4))
    out.append(a.line("M-40,-4 C-20,-14 10,-16 26,-6", P.tint(P.WOOD, 0.45), 5, opacity="0.8"))
    out.append(a.shape(rect_d(36, -6, 26, 9, 4), P.WARM_WHITE, rim=2))
    out.append(a.shape(ellipse_d(64, -8, 7, 7), P.WARM_WHITE, rim=2))
    out.append(a.shape(ellipse_d(64, 4, 7, 7), P.WARM_WHITE, rim=2))
    # Bread and a goblet.
    out.append(a.shape("M-104,24 C-108,0 -70,-6 -66,18 Z", P.GOLD, shade=P.mix(P.GOLD, P.WOOD, 0.5), rim=3))
    out.append(a.place(lambda b: things.chalice(b), x=90, y=-4, s=0.8))
    for x, c in ((-30, P.GRASS), (-14, P.CRIMSON), (4, P.GRASS)):
        out.append(a.shape(ellipse_d(x, 22, 7, 5), c, rim=1.5))
    return svg_document((-130, -60, 260, 130), "".join(out),
                        "the tavern's meal of the day; registration point in its middle")
