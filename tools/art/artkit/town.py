"""The town's clips: the follower medallions of the new-day panel (EntourageItemMC), shared with
the shops.

EntourageItemMC has frame n showing follower n on a round medallion, 256 units across with its
registration point in the middle; the town lays it at a quarter of its size, so the outlines are
drawn four times the icon width to read as the icons' at that size."""

from . import items
from . import palette as P
from .svg import Art, bounds_of, circle_d, frame, svg_document

MEDALLION = 128          # half the medallion's width
ITEM_STROKE = P.ICON_STROKE * 4
ITEM_VIEW = (-MEDALLION, -MEDALLION, 2 * MEDALLION, 2 * MEDALLION)
# A heading that goes on from a decorated capital is set in the capital's face, as every such
# heading of the game is, so that its first word reads as one.
CAPITAL_HEADING_FACE = "Albertus-Bold50"
CAPITAL_HEADING_SIZE = 36


def _medallion(a):
    ring = a.circle(0, 0, MEDALLION - 6, P.GOLD, shade=P.shade(P.GOLD), rim=10)
    face = a.shape(circle_d(0, 0, MEDALLION - 24), P.tint(P.HONOUR_GOOD, 0.72), shade=P.tint(P.HONOUR_GOOD, 0.5),
                   rim=-12)
    return ring + face


def _bust_fitted(number, prefix):
    """The follower's bust scaled to fill the medallion's face, its feet cut by the ring."""
    look = items.FOLLOWERS[number]

    def at(x, y, s):
        return Art(prefix, stroke=ITEM_STROKE).place(lambda a: items.busts.bust(a, look), x=x, y=y, s=s)

    x0, y0, x1, y1 = bounds_of(at(0, 0, 1))
    s = min(176 / max(x1 - x0, 1e-6), 176 / max(y1 - y0, 1e-6))
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    return at(-cx * s, -cy * s + 6, s)


def entourage_item():
    last = max(items.FOLLOWERS)
    body = []
    for n in range(1, last + 1):
        if n not in items.FOLLOWERS:
            body.append(frame(n, ""))
            continue
        a = Art(f"ei{n}_", stroke=ITEM_STROKE)
        cid, clip = a.clip(circle_d(0, 0, MEDALLION - 24))
        bust = f'<g clip-path="url(#{cid})">{_bust_fitted(n, f"eb{n}_")}</g>'
        rim = a.line(circle_d(0, 0, MEDALLION - 24))
        body.append(frame(n, _medallion(a) + clip + bust + rim))
    return svg_document(ITEM_VIEW, "".join(body), "followers on medallions: frame n is follower n")


# ---- The new-day panel ----

from . import busts as _busts  # noqa: E402
from . import scenery as _scenery  # noqa: E402
from . import things as _things  # noqa: E402
from .svg import el, ellipse_d, poly, rect_d, star_d, text_field  # noqa: E402


def new_day():
    """The layer that takes the panel's touches: the whole stage and beyond it, a dawn wash (the
    town lays it at opacity 0)."""
    body = el("rect", x="-300", y="-100", width="1400", height="800", fill=P.tint(P.GOLD_LIGHT, 0.4))
    return svg_document((-300, -100, 1400, 800), body, "the new-day panel's touch layer, in stage units")


def fancy_letter(a, x, y, size=84):
    """A decorated capital's plate (gold square with a crimson inset), top-left at (x, y)."""
    return (a.shape(rect_d(x, y, size, size, 10), P.GOLD, rim=6)
            + a.shape(rect_d(x + 8, y + 8, size - 16, size - 16, 6), P.CRIMSON, rim=-5, shade=P.shade(P.CRIMSON)))


def fancy_letter_text(x, y, size=84):
    return el("g", text_field("firstLetter", (0, 0, size, size), "Albertus-Bold50", "R", align="center",
                              valign="middle", fill=P.GOLD_LIGHT, outline=P.OUTLINE, outline_width=4),
              id="fancyLetter", transform=f"translate({x} {y})")


def _banner(a, x0, x1, y0, y1):
    d = (f"M{x0},{y0} H{x1} L{x1 - 18},{(y0 + y1) / 2} L{x1},{y1} H{x0} L{x0 + 18},{(y0 + y1) / 2} Z")
    return a.shape(d, P.PARCHMENT, shade=P.PARCHMENT_SHADE, rim=6)


def town_big_heading():
    """The new day's heading, registration point at the middle of its top (the town lays it at
    (400, 110)): the banner with the capital and the heading, the oath below it, and the squire
    with the trivia in his speech bubble at the bottom left."""
    a = Art("tbh", stroke=P.PROP_STROKE)
    out = [_banner(a, -300, 300, -60, 40), fancy_letter(a, -292, -72)]
    out.append(fancy_letter_text(-292, -72))
    out.append(text_field("headingText", (-196, -52, 470, 84), CAPITAL_HEADING_FACE, "ecite the Zuvuze's Oath:",
                          size=CAPITAL_HEADING_SIZE, valign="middle", wrap="false"))
    out.append(text_field("subText", (-300, 56, 600, 190), "Albertus-Medium18", "", align="center",
                          fill=P.WHITE, outline=P.OUTLINE, outline_width=4))
    squire = el("g", a.place(lambda b: _busts.bust(b, items.FOLLOWERS[1]), x=-310, y=362, s=2.6), id="squire")
    out.append(squire)
    bubble_d = ("M-240,300 H350 C362,300 366,304 366,316 V414 C366,426 362,430 350,430 H-210 L-236,452 L-226,430 "
                "H-240 C-252,430 -256,426 -256,414 V316 C-256,304 -252,300 -240,300 Z")
    out.append(el("g", a.shape(bubble_d, P.WHITE, shade=P.PARCHMENT, rim=5), id="bigSpeechBubble"))
    out.append(text_field("triviaText", (-240, 308, 592, 114), "Albertus-Medium18", "", valign="middle"))
    return svg_document((-310, -80, 680, 540), "".join(out),
                        "the new day's heading: registration point at the middle of its top edge")


# ---- The night ----

SLEEP_PLACES = ("townSquare", "woods", "tavernRoom")


def _night_sky(a, seed):
    import random
    rnd = random.Random(seed)
    out = [el("rect", x="0", y="0", width="1120", height="840", fill=P.NIGHT)]
    for _ in range(70):
        x, y = rnd.uniform(0, 1120), rnd.uniform(0, 430)
        out.append(a.dot(x, y, rnd.uniform(1.2, 2.6), P.GOLD_LIGHT, opacity=rnd.uniform(0.5, 1)))
    out.append(a.place(lambda b: _things.moon(b, r=14), x=900, y=140, s=4))
    return "".join(out)


def _sleep_square(a):
    from . import townscapes
    return _night_sky(a, 5) + townscapes._town_scene() + el("rect", x="0", y="0", width="1120", height="840",
                                                             fill=P.NIGHT, opacity="0.5")


def _sleep_woods(a):
    out = [_night_sky(a, 9)]
    far = Art("swf", stroke=2.0, outline=P.mix(P.OUTLINE, P.NIGHT, 0.3))
    out.append(_scenery.hill(far, _scenery._wave(470, 4, 60, 0.8), P.mix(P.FOREST, P.NIGHT, 0.5), band=10))
    for x, s in ((80, 1.8), (220, 1.5), (330, 1.2), (800, 1.3), (930, 1.7), (1060, 1.9)):
        out.append(_scenery.tree(a, x, 640, s, "pine"))
    out.append(_scenery.hill(a, _scenery._wave(640, 3, 40, 1.7), P.mix(P.GRASS, P.NIGHT, 0.4)))
    out.append(el("rect", x="0", y="0", width="1120", height="840", fill=P.NIGHT, opacity="0.3"))
    return "".join(out)


def _sleep_tavern(a):
    out = [el("rect", x="0", y="0", width="1120", height="840", fill=P.mix(P.WOOD, P.NIGHT, 0.45))]
    for k in range(9):
        out.append(a.line(f"M{k * 130},0 V840", P.mix(P.WOOD_SHADE, P.NIGHT, 0.4), 8))
    out.append(a.shape(rect_d(0, 640, 1120, 200), P.mix(P.WOOD_SHADE, P.NIGHT, 0.3), mode="flat"))
    # The window with the moon in it.
    out.append(a.shape(rect_d(760, 140, 220, 200, 8), P.NIGHT, shade=P.WOOD, rim=-8))
    out.append(a.place(lambda b: _things.moon(b, r=14), x=870, y=220, s=2.4))
    out.append(a.line("M870,140 V340 M760,240 H980", P.WOOD_SHADE, 10))
    out.append(a.shape(rect_d(140, 200, 120, 160, 6), P.mix(P.GOLD, P.WOOD, 0.4), rim=6))
    out.append(_glow_candle(a, 300, 600))
    return "".join(out)


def _glow_candle(a, x, y):
    return (a.dot(x, y - 60, 70, P.GOLD_LIGHT, opacity=0.15)
            + a.shape(rect_d(x - 10, y - 50, 20, 50, 3), P.WHITE, mode="flat")
            + a.shape(f"M{x},{y - 80} C{x + 10},{y - 64} {x + 8},{y - 52} {x},{y - 52} C{x - 8},{y - 52} {x - 10},{y - 64} "
                      f"{x},{y - 80} Z", P.GOLD, mode="flat"))


def sleep_image():
    body = "".join(frame(i + 1, draw(Art(f"sl{i + 1}_", stroke=P.PROP_STROKE)), label)
                   for i, (draw, label) in enumerate(((_sleep_square, "townSquare"), (_sleep_woods, "woods"),
                                                      (_sleep_tavern, "tavernRoom"))))
    return svg_document((0, 0, 1120, 840), body,
                        "where the knight sleeps: 1 the town square, 2 the woods, 3 the tavern room; 1120 x 840, "
                        "registration point at the top-left corner")


def sleep_image2():
    """The night's heading in stage units: the banner with its capital, the dream line below."""
    a = Art("sh", stroke=P.PROP_STROKE)
    inner = (_banner(a, 100, 700, 30, 120) + fancy_letter(a, 108, 18) + fancy_letter_text(108, 18)
             + text_field("headingText", (204, 36, 470, 78), CAPITAL_HEADING_FACE, "ou fall asleep in the woods.",
                          size=CAPITAL_HEADING_SIZE, valign="middle", wrap="false")
             + text_field("subText", (40, 516, 640, 56), "Albertus-Medium18", "", align="center", valign="middle",
                          fill=P.WHITE, outline=P.OUTLINE, outline_width=4))
    return svg_document((0, 0, 800, 600), el("g", inner, id="bigHeadingMC"),
                        "the night's heading, in stage units")


def _sleeper(a, blanket):
    out = []
    # The pillow (a rolled cloak), the blanket over the body and the boots sticking out of it.
    out.append(a.shape(ellipse_d(-150, 40, 52, 20), P.PARCHMENT, shade=P.PARCHMENT_SHADE, rim=5))
    for bx in (150, 168):
        out.append(a.shape(rect_d(bx - 8, -8, 18, 44, 6), P.WOOD_SHADE, mode="flat"))
    out.append(a.shape("M-130,40 C-130,-6 -80,-26 -10,-26 C70,-26 140,-20 156,18 C162,40 146,54 116,54 H-110 "
                       "C-126,54 -130,50 -130,40 Z", blanket, rim=8,
                       gloss="M-100,-4 C-70,-18 -20,-20 30,-18"))
    out.append(a.line("M-60,-18 C-50,10 -50,30 -56,52 M40,-22 C50,8 50,30 44,52", P.shade(blanket, 0.2), 3))
    # The knight's helmeted head, visor shut, a plume spilling over the pillow.
    out.append(a.shape("M-176,2 C-206,-14 -222,6 -212,26 C-206,12 -192,8 -176,14 Z", P.CRIMSON, mode="flat"))
    out.append(a.circle(-150, 8, 32, P.tint(P.STONE, 0.4), rim=6))
    out.append(a.shape(rect_d(-176, 0, 50, 10, 4), P.OUTLINE, mode="flat", stroke=False))
    out.append(a.line("M-166,24 H-136", P.STONE_SHADE, 3))
    for x, y, size in ((-100, -60, 10), (-66, -96, 14), (-22, -140, 18)):
        out.append(_things.zed(a, x, y, size, P.WHITE))
    return "".join(out)


def sleeping_pics():
    frames = [
        ("townSquare", lambda a: a.shape(rect_d(-190, 40, 380, 30, 8), P.STONE, mode="flat") + _sleeper(a, P.WOOD)),
        ("woods", lambda a: _sleeper(a, P.GRASS) + a.shape(rect_d(150, 40, 80, 14, 6), P.WOOD_SHADE, mode="flat")),
        ("tavernRoom", lambda a: a.shape(rect_d(-200, 20, 420, 70, 10), P.WOOD, rim=6) + _sleeper(a, P.BLUE)),
    ]
    body = "".join(frame(i + 1, draw(Art(f"sp{i + 1}_", stroke=P.PROP_STROKE)), label)
                   for i, (label, draw) in enumerate(frames))
    return svg_document((-240, -200, 480, 300), body, "the sleeping knight: 1 town square, 2 woods, 3 tavern room; "
                        "registration point in the middle")


def wake_text():
    a = Art("wt", stroke=P.PROP_STROKE)
    body = (a.shape(rect_d(0, 0, 764, 130, 16), P.PARCHMENT, shade=P.PARCHMENT_SHADE, rim=8)
            + text_field("wakeText", (24, 12, 716, 106), "Albertus-Medium18", "", valign="middle"))
    return svg_document((0, 0, 764, 130), body, "the wake-up card: 764 x 130, registration point at the top-left")


# ---- The castle ----

CASTLE_BASE = 470
CASTLE_X = 400


def _section(n):
    """The castle's sections in the order they are built: piece n adds section n."""
    cx, base = CASTLE_X, CASTLE_BASE
    T = _scenery.tower
    stone = P.STONE

    def wall(a, x0, x1, top):
        out = [a.shape(rect_d(x0, top, x1 - x0, base - top), P.tint(stone, 0.25), mode="half", split=x1 - 20)]
        k = int((x1 - x0) // 26)
        for i in range(k):
            out.append(a.shape(rect_d(x0 + 4 + i * 26, top - 14, 16, 16, 2), P.tint(stone, 0.25), mode="flat"))
        return "".join(out)

    sections = [
        lambda a: a.shape(rect_d(cx - 50, base - 150, 100, 150), P.tint(stone, 0.1), mode="half", split=cx + 20)
        + a.shape(f"M{cx - 20},{base} V{base - 40} C{cx - 20},{base - 62} {cx + 20},{base - 62} {cx + 20},{base - 40} "
                  f"V{base} Z", P.WOOD_SHADE, mode="flat"),
        lambda a: "".join(a.shape(rect_d(cx - 50 + i * 22, base - 166, 14, 16, 2), P.tint(stone, 0.1), mode="flat")
                          for i in range(5)),
        lambda a: wall(a, cx - 160, cx - 50, base - 80),
        lambda a: wall(a, cx + 50, cx + 160, base - 80),
        lambda a: T(a, cx - 160, base, base - 130, 46, flag=P.CRIMSON),
        lambda a: T(a, cx + 160, base, base - 130, 46, flag=P.BLUE, roof=P.CRIMSON),
        lambda a: T(a, cx, base - 166, base - 240, 40, flag=P.GOLD),
        lambda a: "".join(a.shape(poly([(bx, base - 140), (bx + 22, base - 140), (bx + 22, base - 86), (bx + 11, base - 96),
                                        (bx, base - 86)]), c, mode="half", split=bx + 12)
                          for bx, c in ((cx - 44, P.CRIMSON), (cx + 22, P.BLUE))),
        lambda a: wall(a, cx - 260, cx - 160, base - 60),
        lambda a: wall(a, cx + 160, cx + 260, base - 60),
        lambda a: T(a, cx - 260, base, base - 110, 50, flag=P.BLUE),
        lambda a: T(a, cx + 260, base, base - 110, 50, flag=P.CRIMSON, roof=P.CRIMSON),
        lambda a: T(a, cx - 90, base - 150, base - 230, 34, flag=P.CRIMSON, roof=P.CRIMSON),
        lambda a: T(a, cx + 90, base - 150, base - 230, 34, flag=P.BLUE),
        lambda a: a.shape(f"M{cx - 330},{base + 40} C{cx - 200},{base + 10} {cx + 200},{base + 10} {cx + 330},{base + 40} "
                          f"C{cx + 200},{base + 30} {cx - 200},{base + 30} {cx - 330},{base + 40} Z", P.SKY_BLUE, mode="flat")
        + a.shape(rect_d(cx - 24, base, 48, 34, 3), P.WOOD, mode="half", split=cx + 10),
        lambda a: a.shape(star_d(cx, base - 330, 26, 11), P.GOLD, rim=3)
        + a.line(f"M{cx},{base - 304} V{base - 284}", P.OUTLINE, 4),
    ]
    return sections[n - 1]


# The castle is drawn at 0.8 of its plan, its gate at (400, 520) of the stage.
CASTLE_PLACE = dict(x=CASTLE_X - 0.8 * CASTLE_X, y=520 - 0.8 * CASTLE_BASE, s=0.8)


def _castle_frames(prefix):
    def sections(n):
        return "".join(Art(f"{prefix}{n}_{k}_", stroke=P.PROP_STROKE).place(_section(k), **CASTLE_PLACE)
                       for k in range(1, n + 1))
    return "".join(frame(n, sections(n)) for n in range(1, 17))


def castle_mc():
    return svg_document((-200, 0, 1200, 600), _castle_frames("cm"),
                        "the castle alone, in stage units: frame n shows n pieces")


def castle_bg():
    a = Art("cb", stroke=P.PROP_STROKE)
    far = Art("cbf", stroke=2.0, outline=P.mix(P.OUTLINE, P.FOREST, 0.4))
    hill_wave = ("M-200,600 L-200,470 C100,430 700,430 1000,470 L1000,600 Z", "M-200,470 C100,430 700,430 1000,470")
    ground = (_scenery.hill(far, hill_wave, P.mix(P.FOREST, P.GRASS, 0.3), band=10)
              + a.shape("M-200,600 L-200,520 C100,480 700,480 1000,520 L1000,600 Z", P.GRASS, mode="flat"))
    for x, s in ((-120, 1.2), (40, 1.0), (720, 1.1), (900, 1.3)):
        ground += _scenery.tree(a, x, 520, s)
    castle = el("g", _castle_frames("cbc"), id="castle")
    heading = el("g", _banner(a, 100, 700, 20, 110) + fancy_letter(a, 108, 8) + fancy_letter_text(108, 8)
                 + text_field("headingText", (204, 26, 470, 78), CAPITAL_HEADING_FACE, "he Castle",
                              size=CAPITAL_HEADING_SIZE, valign="middle", wrap="false")
                 + text_field("subText", (110, 118, 580, 80), "Albertus-Medium18", "", align="center",
                              fill=P.WHITE, outline=P.OUTLINE, outline_width=4),
                 id="bigHeadingMC")
    return svg_document((-200, 0, 1200, 600), ground + castle + heading,
                        "the estate in stage units: the castle child (frame n, n pieces) and the heading")


FLARE_COLOURS = (P.GOLD, P.CRIMSON, P.SKY_BLUE, P.GRASS, P.WHITE)


def flare():
    body = []
    for i, c in enumerate(FLARE_COLOURS):
        a = Art(f"fl{i + 1}_", stroke=P.ICON_STROKE)
        body.append(frame(i + 1, a.dot(0, 0, 16, c, opacity=0.3) + a.dot(0, 0, 10, P.tint(c, 0.4), opacity=0.6)
                          + a.circle(0, 0, 5, P.tint(c, 0.7), mode="flat")
                          + a.line("M0,8 C-3,20 3,30 0,44", P.tint(c, 0.5), 4, opacity=0.6)))
    return svg_document((-20, -20, 40, 70), "".join(body), "five flares, registration point at the head")
