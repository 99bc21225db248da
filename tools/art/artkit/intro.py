"""The intro's two pages, IntroImage, in 800 x 600 stage units (registration point at the stage
origin). Frame 1: the riverbank where the peasant fishes (the knight's figure stands at (80, 350)
at a third of his size); frame 2: the King beside the oak after the battle. Each frame holds a
decorated initial, the text field firstLetter of the child fancyLetter, and the page's text field
mainText on a parchment panel in the upper right. The pages have no sky of their own: the
outdoor screen's sky shows above the hills."""

from . import gear, things
from . import palette as P
from .scenery import _wave, hill, tree
from .svg import Art, el, frame, poly, rect_d, svg_document, text_field

RIVER = P.mix(P.HONOUR_GOOD, P.BLUE, 0.3)


def panel(a):
    card = rect_d(300, 30, 470, 190, 12)
    return "".join([
        a.shadow(card), a.shape(card, P.PARCHMENT, shade=P.PARCHMENT_SHADE, rim=6),
        el("g", a.shadow(rect_d(316, 46, 70, 76, 8)) + a.shape(rect_d(316, 46, 70, 76, 8), P.CRIMSON, rim=4)
           + text_field("firstLetter", (316, 46, 70, 76), "Albertus-Bold50", "W", size=56, align="center",
                        valign="middle", wrap="false", fill=P.GOLD_LIGHT, outline=P.OUTLINE, outline_width=5),
           id="fancyLetter"),
        text_field("mainText", (396, 48, 360, 160), "Albertus-Medium18", "", size=18, align="left", valign="top",
                   fill=P.OUTLINE),
    ])


def landscape(a, seed_phase):
    # No sky of its own: the outdoor screen's sky shows above the hills.
    out = []
    area, crest = _wave(360, 3, 50, seed_phase)
    out.append(hill(a, (area.replace("840", "600"), crest), P.mix(P.FOREST, P.GRASS, 0.4), band=14))
    return out


def page1():
    a = Art("i1", stroke=P.PROP_STROKE)
    out = landscape(a, 0.7)
    out.append(a.shape("M0,430 C200,400 500,460 800,420 L800,600 L0,600 Z", RIVER, rim=-8, shade=P.BLUE))
    for x in (120, 330, 560):
        out.append(a.line(f"M{x},470 q20,-8 40,0 M{x + 90},520 q20,-8 40,0", P.tint(RIVER, 0.5), 3))
    out.append(a.shape("M0,360 L0,440 C60,430 150,420 190,380 Z", P.GRASS, rim=6))
    out.append(a.place(things.fish, x=260, y=500, s=1.2))
    for x, s in ((40, 1.2), (700, 1.4), (760, 1.1)):
        out.append(tree(a, x, 372, s))
    out.append(panel(a))
    return "".join(out)


def page2():
    a = Art("i2", stroke=P.PROP_STROKE)
    out = landscape(a, 2.1)
    out.append(a.shape("M0,440 L800,440 L800,600 L0,600 Z", P.GRASS, mode="flat"))
    out.append(tree(a, 130, 470, 3.2))
    # The King: a round figure in crimson with his crown, and the rescued puppy at his feet.
    out.append(a.shape("M170,470 Q170,360 220,350 Q270,360 270,470 Z", P.CRIMSON, rim=8))
    out.append(a.shape("M190,470 L250,470 L246,440 L194,440 Z", P.WHITE, shade=P.PARCHMENT_SHADE))
    out.append(a.circle(220, 330, 30, "#f2c7a6", rim=5))
    out.append(a.shape("M196,336 Q220,380 244,336 Q220,350 196,336 Z", P.WHITE, shade=P.PARCHMENT_SHADE))
    out.append(a.place(things.crown, x=220, y=296, s=0.9))
    out.append(a.shape("M290,470 Q286,440 306,436 Q330,430 338,450 L346,446 L344,470 Z", P.WOOD, rim=4))
    out.append(a.dot(334, 446, 2.4, P.OUTLINE))
    out.append(a.place(gear.shield, x=80, y=540, s=1.2, device="stars"))
    out.append(panel(a))
    return "".join(out)


def intro_image():
    return svg_document((0, 0, 800, 600), frame(1, page1(), "fishing") + frame(2, page2(), "theKing"),
                        "intro pages: 1 the riverbank, 2 the King; fancyLetter/firstLetter and mainText on each")
