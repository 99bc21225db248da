"""The title screen's clips.

- MainMenuImage: the tourney field in front of the castles, 800 units wide, from y 330 to the
  bottom of the stage (registration point at the stage origin); above it the launch background
  shows. Its text field versionText stands in the top right corner, clear of the castles.
- TitleCastleIsolatedMC: frame 1 the left castle, frame 2 the right one, each with its
  registration point at its bottom-left corner (they spring up from their bottom edge).
- TitleZuvuzesMC: frame 1 the right-hand knight (facing left), frame 2 the left-hand knight
  (facing right), each centred on the registration point.
- LogoGaldimereMC: the title emblem centred on the registration point, with the child betaText.
- ButtonFacebookMC, ButtonTwitterMC: the two link icons of ours (a herald's horn and a carrier
  dove on a round badge), 70 units across, registration point at the top-left corner."""

from . import gear, logo, things
from . import palette as P
from .scenery import _wave, castle, hill, tree
from .svg import Art, circle_d, ellipse_d, frame, poly, rect_d, svg_document, text_field

FIELD = P.GRASS
STEEL = "#c9ced6"
SKIN = "#f2c7a6"


def field():
    a = Art("mm", stroke=P.PROP_STROKE)
    out = []
    # The tilt barrier runs across the field with the striped tents behind it.
    area, crest = _wave(420, 3, 40, 1.7)
    out.append(hill(a, (area.replace("840", "600"), crest), P.mix(FIELD, P.FOREST, 0.25), band=14))
    for x, s in ((40, 0.9), (760, 0.95)):
        out.append(tree(a, x, 470, s))
    out.append(a.shape(rect_d(-20, 492, 840, 18, 4), P.WOOD, mode="half", split=400))
    for x in range(0, 820, 80):
        out.append(a.shape(rect_d(x - 5, 486, 10, 50, 2), P.WOOD_SHADE, mode="flat"))
        out.append(a.shape(poly([(x, 492), (x + 40, 492), (x + 40, 510), (x, 510)]),
                           P.CRIMSON if (x // 80) % 2 == 0 else P.BLUE, mode="flat", stroke=False))
    out.append(a.line("M-20,492 L820,492 M-20,510 L820,510", P.OUTLINE, 3))
    area2, crest2 = _wave(560, 2, 30, 0.4)
    out.append(hill(a, (area2.replace("840", "600"), crest2), FIELD))
    out.append(text_field("versionText", (560, 8, 230, 20), "Albertus-Medium18", "Version", size=14, align="right",
                          valign="middle", wrap="false", fill=P.WHITE, outline=P.OUTLINE, outline_width=3))
    return svg_document((0, 0, 800, 600), "".join(out),
                        "title field: 800 units wide from y 330 to 600 and the version in the top right corner, "
                        "registration point at the stage origin")


def castle_frame(flip):
    a = Art("tc", stroke=P.PROP_STROKE)
    mound = "M-10,0 C20,-40 90,-52 160,-52 C240,-52 300,-40 330,0 Z"

    def draw(a):
        return castle(a, cx=160, base=-40)

    def whole(a):
        return a.shape(mound, P.mix(FIELD, P.FOREST, 0.4), rim=10) + a.place(draw, x=0 if not flip else 320, flip=flip)
    return a.place(whole, s=0.75)


def castles():
    frames = frame(1, castle_frame(False), "left") + frame(2, castle_frame(True), "right")
    return svg_document((-15, -240, 270, 248), frames,
                        "title castles: 1 left, 2 right, registration point at the bottom-left corner")


def knight(a, tabard, plume, device):
    """A stocky knight standing with his lance up and his shield before him, facing right."""
    out = [
        # Legs and boots.
        a.shape(rect_d(-22, 40, 18, 46, 6), STEEL, mode="half", split=-13),
        a.shape(rect_d(6, 40, 18, 46, 6), STEEL, mode="half", split=15),
        a.shape("M-28,84 L-2,84 L-2,96 L-32,96 Q-34,88 -28,84 Z", P.WOOD_SHADE, mode="flat"),
        a.shape("M4,84 L30,84 Q38,88 36,96 L4,96 Z", P.WOOD_SHADE, mode="flat"),
        # The body in its tabard.
        a.shape("M-34,-20 Q0,-34 34,-20 L40,44 Q0,54 -40,44 Z", tabard, mode="half", split=6),
        a.shape(rect_d(-38, 26, 76, 10, 4), P.WOOD, mode="flat"),
        a.circle(0, 31, 5, P.GOLD, rim=1.5),
        # The lance held upright behind the shield.
        a.place(gear.long_lance, x=44, y=90, rot=-90, s=0.55, length=330, stripe=P.CRIMSON, pennant=tabard),
        a.circle(42, 8, 10, STEEL, rim=3),
        # The head: a great helm a third of the height.
        a.place(gear.helmet, x=2, y=-58, s=1.45, plume=plume),
        # The shield on his near arm.
        a.place(gear.shield, x=-18, y=14, s=1.25, field=tabard, device=device),
    ]
    return "".join(out)


def zuvuzes():
    def one(flip, tabard, plume, device):
        a = Art("tz", stroke=P.PROP_STROKE)
        return a.place(knight, flip=flip, s=0.8, tabard=tabard, plume=plume, device=device)
    frames = (frame(1, one(True, P.BLUE, P.GOLD, "stars"), "right") + frame(2, one(False, P.CRIMSON, P.BLUE, "chevron"), "left"))
    return svg_document((-80, -104, 160, 184), frames,
                        "title knights: 1 the right-hand knight facing left, 2 the left-hand one facing right; centred")


def logo_clip():
    a = Art("lg", stroke=P.PROP_STROKE)
    body = logo.emblem(a) + logo.title(P.GOLD, P.OUTLINE)
    beta = text_field("betaText", (logo.CX + 130, 470, 120, 30), "ZuvadivAvaza24", "BETA", size=22, align="center",
                      valign="middle", wrap="false", fill=P.WHITE, outline=P.CRIMSON, outline_width=4)
    # The emblem is drawn in stage units around (400, 280); the clip centres it on its origin.
    return svg_document((-216, -188, 432, 376), f'<g transform="scale(0.72) translate({-logo.CX} {-logo.CY})">{body}{beta}</g>',
                        "title logo: the emblem centred on the registration point, child betaText")


def badge(a, ring):
    return (a.shadow(circle_d(35, 35, 32))
            + a.circle(35, 35, 32, ring, rim=4)
            + a.circle(35, 35, 25, P.PARCHMENT, shade=P.PARCHMENT_SHADE, rim=3))


def horn_icon():
    a = Art("fb", stroke=P.PROP_STROKE)
    horn = "M18,40 L40,28 Q50,22 56,16 L58,50 Q50,44 40,42 L18,44 Z"
    body = (badge(a, P.BLUE)
            + a.shape(horn, P.GOLD, rim=3)
            + a.shape(rect_d(14, 37, 8, 10, 2), P.WOOD, mode="flat")
            + a.shape(poly([(24, 44), (30, 44), (28, 54), (22, 54)]), P.CRIMSON, mode="flat")
            + a.line("M60,24 Q64,33 60,42", P.OUTLINE, 2.5))
    return svg_document((0, 0, 72, 74), body, "first link icon: a herald's horn on a blue badge, top-left registration")


def dove_icon():
    a = Art("tw", stroke=P.PROP_STROKE)
    dove = "M16,40 Q24,26 38,30 L50,20 Q52,30 46,36 Q54,36 58,32 Q56,46 40,48 Q28,50 16,40 Z"
    body = (badge(a, P.CRIMSON)
            + a.shape(dove, P.WHITE, shade=P.tint(P.HONOUR_GOOD, 0.55), rim=3)
            + a.dot(26, 36, 2, P.OUTLINE)
            + a.shape(poly([(16, 38), (10, 40), (16, 42)]), P.GOLD, mode="flat")
            + a.shape(rect_d(40, 46, 12, 8, 2), P.PARCHMENT_SHADE, mode="flat"))
    return svg_document((0, 0, 72, 74), body, "second link icon: a carrier dove on a crimson badge, top-left registration")
