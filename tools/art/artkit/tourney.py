"""The tournament's clips: the competition grounds and their lock panel and banner, the king's
gift, the tournament map with its sixteen castles, the tower, the entry panel and the sheet, the
victory background, and the contest result panel.

Registration points (the code places these pictures by them):
- CompeteSheetMC: the top-left corner of a 1120 x 840 landscape (scaled to the visible screen).
- KingGiftImage, WinTournamentMC, TournamentSheetMC: the stage origin; drawn where they stand on
  the 800 x 600 stage (the backgrounds reach past it for wide windows).
- TournamentImage: the map's top-left corner; the map is 1040 x 900 map units, the castles at the
  ends of the roads the code walks (TournamentRounds' waypoints).
- TournamentLockMC, TournamentBannerMC: the top-left corner (the code centres the lock's pivot).
- TourneyTowerMC, PreTournamentIntroMC, EndAdventureMC: the centre.

Families are tables: the castles' places (CASTLES), the tower's frames (TOWER_FRAMES), the sheet's
icon faces (ICON_FACES) and the result panel's faces (RESULT_FACES)."""

import math
import random
import re
from pathlib import Path

from . import gear, palette as P, scenery, things, town
from .svg import Art, circle_d, el, frame, num, poly, rect_d, star_d, star_points, svg_document, text_field
from .widgets import BODY_FACE, CAPTION_FACE, HEADING_FACE, divider, panel, rivets

TITLE_FACE = "ZuvadivAvaza34"
STEEL = gear.STEEL

# The last waypoint of each tournament's road (the knight's stand before its castle); the castle
# stands just above and behind it.
ROAD_ENDS = [(344, 792), (514, 748), (474, 623), (350, 548), (162, 496), (202, 408), (342, 366), (443, 261),
             (692, 268), (636, 496), (726, 703), (939, 807), (877, 461), (851, 337), (935, 135), (935, 135)]
# The last road serves tournaments 15 and 16: their castles stand either side of its end.
CASTLES = [(x + 20, y - 34) for x, y in ROAD_ENDS[:14]] + [(896, 100), (994, 108)]
ROADS_START = (99, 764)
MAP_W, MAP_H = 1040, 900


def _roman(n):
    return ["", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII", "XIII", "XIV", "XV",
            "XVI"][n]


def roman_numerals(label="I", size=28, box=(-40, -20, 80, 40), colour=P.GOLD_LIGHT):
    """The child romanNumerals holding romanNumeralsText, light with a dark outline."""
    return el("g", text_field("romanNumeralsText", box, HEADING_FACE, label, size=size, align="center",
                              valign="middle", wrap="false", fill=colour, outline=P.OUTLINE, outline_width=4),
              id="romanNumerals")


# ----------------------------------------------------------------------------- result panel

RESULT_W, RESULT_H = 560, 190
# Frame by result and stake: (happy, gold).
RESULT_FACES = [(True, False), (False, False), (True, True), (False, True)]


def _face(a, happy):
    skin = P.tint(P.GOLD, 0.45) if happy else P.mix(P.PARCHMENT, P.HONOUR_GOOD, 0.3)
    out = [a.circle(0, 0, 34, skin, rim=5)]
    for ex in (-12, 12):
        if happy:
            out.append(a.line(f"M{ex - 6},-8 Q{ex},-15 {ex + 6},-8", P.OUTLINE, 3.5))
        else:
            out.append(a.dot(ex, -8, 4.2, P.OUTLINE))
            out.append(a.line(f"M{ex - 7},{-18 if ex < 0 else -15} L{ex + 7},{-15 if ex < 0 else -18}", P.OUTLINE, 3))
    if happy:
        out.append(a.shape("M-18,6 Q0,28 18,6 Z", P.CRIMSON, mode="flat", sw=2.5))
    else:
        out.append(a.line("M-14,18 Q0,6 14,18", P.OUTLINE, 3.5))
        out.append(a.shape("M20,-2 C24,6 26,10 22,13 C18,14 16,9 20,-2 Z", P.HONOUR_GOOD, mode="flat", sw=1.5))
    return "".join(out)


def _result_icon(a, happy, gold):
    out = []
    if gold:
        out.append(a.place(things.coin_stack, x=34, y=20, s=0.9))
    out.append(a.place(_face, x=-8 if gold else 0, y=0, happy=happy))
    return "".join(out)


def end_adventure():
    a = Art("end", stroke=P.PROP_STROKE)
    x, y, w, h = -RESULT_W / 2, -RESULT_H / 2, RESULT_W, RESULT_H
    icons = "".join(frame(i + 1, _result_icon(a, happy, gold), label=("happy" if happy else "sad") + ("Gold" if gold else ""))
                    for i, (happy, gold) in enumerate(RESULT_FACES))
    ix, iy = x + 70, y + h / 2
    body = (panel(a, x, y, w, h, rim=P.WOOD, border=9) + rivets(a, x, y, w, h, 4.5, P.GOLD)
            + a.circle(ix, iy, 50, P.tint(P.PARCHMENT_SHADE, 0.2), rim=-4, sw=2)
            + el("g", icons, id="iconHappySad", transform=f"translate({num(ix)} {num(iy)})")
            + text_field("headingText", (x + 130, y + 16, w - 150, 44), HEADING_FACE, "You won!", size=30,
                         align="center", valign="middle", wrap="false")
            + divider(a, x + 160, x + w - 40, y + 64)
            + text_field("subheadingText", (x + 134, y + 74, w - 160, h - 86), BODY_FACE,
                         "What the contest brought the knight.", size=17, align="center"))
    return svg_document((x - 4, y - 4, w + 8, h + 12), body,
                        "contest result panel: iconHappySad (1 happy, 2 sad, 3 happy with gold, 4 sad with gold), "
                        "headingText, subheadingText; centre")


# ----------------------------------------------------------------------------- competition grounds

def _fence(a, y, x0, x1, colour=P.WOOD):
    out = [a.shape(rect_d(x0, y - 34, x1 - x0, 9, 3), colour), a.shape(rect_d(x0, y - 16, x1 - x0, 9, 3), colour)]
    for x in range(int(x0), int(x1) + 1, 70):
        out.append(a.shape(rect_d(x - 5, y - 44, 10, 48, 3), P.shade(colour, 0.1), mode="half", split=x + 1))
    return "".join(out)


def _tilt_barrier(a, y):
    """The joust's long barrier, striped in the grounds' colours."""
    out = [a.shape(rect_d(80, y - 30, 960, 26, 4), P.WHITE, shade=P.PARCHMENT_SHADE)]
    for i in range(12):
        out.append(a.shape(rect_d(80 + i * 80, y - 30, 40, 26), P.CRIMSON if i % 2 else P.BLUE, mode="flat",
                           stroke=False))
    out.append(a.line(rect_d(80, y - 30, 960, 26, 4), P.OUTLINE, a.sw))
    return "".join(out)


def _stand(a, x, y, w, cloth):
    """A wooden viewing stand with a striped awning and a crowd of heads."""
    rnd = random.Random(int(x))
    out = [a.shape(rect_d(x, y - 70, w, 70), P.WOOD, mode="half", split=x + w * 0.7)]
    for i in range(int(w // 22)):
        hx = x + 12 + i * 22
        out.append(a.circle(hx, y - 84 - (i % 2) * 6, 9, rnd.choice([P.tint(P.WOOD, 0.5), P.PARCHMENT, P.tint(P.GOLD, 0.4)]),
                            sw=2))
    out.append(a.shape(rect_d(x - 10, y - 130, w + 20, 22, 3), cloth))
    for i in range(int((w + 20) // 30)):
        out.append(a.shape(f"M{x - 10 + i * 30},{y - 108} L{x + 5 + i * 30},{y - 96} L{x + 20 + i * 30},{y - 108} Z",
                           P.WHITE if i % 2 else cloth, mode="flat", sw=2))
    return "".join(out)


def compete_sheet():
    a = Art("cmp", stroke=P.PROP_STROKE)
    rnd = random.Random(9101)
    W, H = scenery.W, scenery.H
    layers = [scenery.sky(), scenery.sun(a, 900, 200), scenery.cloud(a, 240, 140, 1.0), scenery.cloud(a, 700, 110, 0.8),
              scenery.birds(a)]
    far = Art("cmpf", stroke=2.0, outline=P.mix(P.OUTLINE, scenery.FAR_HILL, 0.45))
    layers.append(scenery.hill(far, scenery._wave(scenery.HORIZON + 10, 5, 60, 1.3), scenery.FAR_HILL, band=12))
    layers.append(scenery.hill(a, scenery._wave(scenery.HORIZON + 60, 4, 40, 0.4), scenery.MID_HILL))
    for x, colour in ((130, P.CRIMSON), (300, P.BLUE), (860, P.GOLD), (1010, P.CRIMSON)):
        layers.append(scenery.tent(a, x, 520, 1.0, colour))
    layers.append(_stand(a, 420, 520, 290, P.CRIMSON))
    # The tiltyard: sand between the fences, the barrier down its middle.
    layers.append(a.shape("M0,540 L1120,540 L1120,840 L0,840 Z", P.mix(P.PARCHMENT_SHADE, P.WOOD, 0.15), mode="flat",
                          stroke=False))
    layers.append(a.line("M0,540 L1120,540", P.OUTLINE, a.sw))
    layers.append(_fence(a, 560, 0, 1120))
    layers.append(_tilt_barrier(a, 660))
    layers.append(scenery.grass_tufts(a, rnd, 700, 830, 30, P.shade(P.PARCHMENT_SHADE, 0.3)))
    layers.append(scenery.banner_pole(a, 60, 820, P.BLUE, P.GOLD))
    layers.append(scenery.banner_pole(a, 1060, 820, P.CRIMSON, P.GOLD, facing=-1))
    layers.append(a.place(gear.shield, x=560, y=460, s=1.6, field=P.CRIMSON, device_colour=P.GOLD))
    return svg_document((0, 0, W, H), "\n".join(layers),
                        "competition grounds: 1120 x 840, registration point at the top-left corner")


def tournament_lock():
    a = Art("lck", stroke=P.PROP_STROKE)
    w, h = 130, 176
    shield = "M6,10 L124,10 L124,80 C124,130 90,156 65,170 C40,156 6,130 6,80 Z"
    body = (a.shadow(shield) + a.shape(shield, P.STONE, mode="half", split=70, sw=P.PROP_STROKE)
            + a.shape("M18,22 L112,22 L112,80 C112,122 86,144 65,156 C44,144 18,122 18,80 Z", P.NIGHT, mode="flat",
                      sw=2)
            # the padlock
            + a.line("M48,76 L48,58 C48,40 82,40 82,58 L82,76", STEEL, 8) + a.line("M48,76 L48,58 C48,40 82,40 82,58 L82,76", P.OUTLINE, 2)
            + a.shape(rect_d(38, 74, 54, 44, 6), P.GOLD, mode="half", split=70)
            + a.shape("M65,88 C70,88 71,96 67,99 L69,108 L61,108 L63,99 C59,96 60,88 65,88 Z", P.OUTLINE, mode="flat",
                      stroke=False)
            + el("g", roman_numerals("I", size=20, box=(-30, -12, 60, 24)), transform="translate(65 38)")
            + text_field("unlockLevelText", (22, 122, 86, 28), HEADING_FACE, "4", size=24, align="center",
                         valign="middle", wrap="false", fill=P.GOLD_LIGHT, outline=P.OUTLINE, outline_width=4)
            + text_field("lockCaption", (0, 178, 130, 20), CAPTION_FACE, "LEVEL NEEDED", size=14, align="center",
                         wrap="false", fill=P.WHITE, outline=P.OUTLINE, outline_width=3))
    return svg_document((0, 0, w, h + 26), body,
                        "locked tournament: unlockLevelText, romanNumerals/romanNumeralsText; top-left corner")


def tournament_banner():
    a = Art("ban", stroke=P.PROP_STROKE)
    w, h = 300, 300
    cloth = "M20,30 L280,30 L280,250 L150,300 L20,250 Z"
    body = (a.shape(rect_d(4, 14, 292, 18, 6), P.WOOD, mode="half", split=200)
            + a.circle(6, 23, 10, P.GOLD) + a.circle(294, 23, 10, P.GOLD)
            + a.shadow(cloth) + a.shape(cloth, P.CRIMSON, mode="half", split=190,
                                        gloss="M34,44 L34,236")
            + a.shape("M32,42 L268,42 L268,240 L150,286 L32,240 Z", P.CRIMSON, mode="flat", stroke=False)
            + a.line("M32,42 L268,42 L268,240 L150,286 L32,240 Z", P.GOLD, 3)
            + a.place(things.crown, x=150, y=82, s=1.3)
            + text_field("bannerHeading", (36, 112, 228, 40), TITLE_FACE, "You're invited!", size=28, align="center",
                         valign="middle", wrap="false", fill=P.GOLD_LIGHT, outline=P.OUTLINE, outline_width=4)
            + text_field("bannerTournament", (36, 150, 228, 30), CAPTION_FACE, "TO THE TOURNAMENT", size=20,
                         align="center", valign="middle", wrap="false", fill=P.WHITE, outline=P.OUTLINE,
                         outline_width=3)
            + el("g", roman_numerals("I", size=40, box=(-60, -24, 120, 48)), transform="translate(150 212)"))
    return svg_document((0, 0, w, h + 8), body,
                        "tournament invitation banner: romanNumerals/romanNumeralsText; top-left corner")


# ----------------------------------------------------------------------------- king's gift

def _king(a):
    """The king on his throne, beaming, holding out a gift."""
    out = [a.shape("M-90,150 L-90,-120 C-90,-170 90,-170 90,-120 L90,150 Z", P.CRIMSON, mode="half", split=30),
           a.shape("M-74,150 L-74,-110 C-74,-150 74,-150 74,-110 L74,150 Z", P.shade(P.CRIMSON, 0.2), mode="flat",
                   sw=2),
           # robe
           a.shape("M-62,150 C-70,60 -52,0 0,-8 C52,0 70,60 62,150 Z", P.BLUE, mode="half", split=10),
           a.shape("M-10,150 L-8,-4 L8,-4 L10,150 Z", P.WHITE, shade=P.PARCHMENT_SHADE, mode="flat", sw=2),
           # head, beard and crown
           a.circle(0, -48, 38, P.tint(P.GOLD, 0.55)),
           a.shape("M-34,-40 C-36,10 -10,22 0,24 C10,22 36,10 34,-40 C20,-22 -20,-22 -34,-40 Z", P.WHITE,
                   shade=P.PARCHMENT_SHADE),
           a.dot(-13, -56, 4, P.OUTLINE), a.dot(13, -56, 4, P.OUTLINE),
           a.line("M-12,-34 Q0,-24 12,-34", P.OUTLINE, 3),
           a.place(things.crown, x=0, y=-98, s=1.2),
           # the arms holding the gift box out
           a.shape("M-40,30 C-20,60 20,60 40,30 L40,50 C20,80 -20,80 -40,50 Z", P.BLUE, mode="flat"),
           a.shape(rect_d(-30, 36, 60, 44, 5), P.GOLD, mode="half", split=10),
           a.shape(rect_d(-6, 36, 12, 44), P.CRIMSON, mode="flat", sw=2),
           a.shape("M0,36 C-18,16 -30,30 0,36 C30,30 18,16 0,36 Z", P.CRIMSON, sw=2)]
    return "".join(out)


def king_gift():
    a = Art("kng", stroke=P.PROP_STROKE)
    out = [el("rect", x="-160", y="-120", width="1120", height="840", fill=P.shade(P.CRIMSON, 0.45))]
    # The throne room: stone pillars, hanging banners, a red carpet.
    for x in (-80, 140, 660, 880):
        out.append(a.shape(rect_d(x - 30, -120, 60, 700), P.STONE, mode="half", split=x + 8))
    for x, colour in ((250, P.BLUE), (550, P.BLUE)):
        out.append(a.shape(f"M{x - 40},-10 L{x + 40},-10 L{x + 40},200 L{x},170 L{x - 40},200 Z", colour, mode="half",
                           split=x + 14))
        out.append(a.shape(star_d(x, 80, 24, 10), P.GOLD, rim=3))
    out.append(a.shape("M-160,470 L960,470 L960,720 L-160,720 Z", P.STONE_SHADE, mode="flat", stroke=False))
    out.append(a.shape("M300,470 L500,470 L640,720 L160,720 Z", P.CRIMSON, mode="half", split=420))
    out.append(a.place(_king, x=400, y=330, s=0.9))
    # The scroll with the king's words across the top.
    out.append(panel(a, 90, 16, 620, 146, rim=P.WOOD, border=8))
    # the decorated capital on its tile, as every page of the game sets one
    out.append(town.fancy_letter(a, 108, 32, size=76) + town.fancy_letter_text(108, 32, size=76))
    out.append(text_field("mainText", (200, 30, 492, 120), BODY_FACE,
                          "The king's words about his gift.", size=18, align="left"))
    return svg_document((-160, -120, 1120, 840), "\n".join(out),
                        "king's gift: fancyLetter/firstLetter, mainText; stage origin (drawn past the stage for wide windows)")


# ----------------------------------------------------------------------------- the tournament map

# The map's small things are shaded by explicit shapes, not clipped shades: sixteen castles and
# dozens of trees drawn with clip paths cost the map's first visit far more than they show.
def _block(a, x0, y0, x1, y1, colour, split):
    """A lit block with its right part from x = split in the shade colour, outlined."""
    d = rect_d(x0, y0, x1 - x0, y1 - y0)
    return (a.fill(d, colour) + a.fill(rect_d(split, y0, x1 - split, y1 - y0), P.shade(colour))
            + a.line(d, P.OUTLINE, a.sw))


def _map_castle(a, taken):
    stone = P.tint(P.STONE, 0.1)
    roof = P.shade(P.BLUE, 0.3) if taken else P.BLUE
    flag = P.GOLD if taken else P.CRIMSON
    out = [a.line("M0,-22 L0,-44", P.OUTLINE, a.sw * 1.2),
           a.fill(poly([(0, -44), (16, -38), (0, -32)]), flag), a.line(poly([(0, -44), (16, -38), (0, -32)]), P.OUTLINE, 2)]
    out.append(_block(a, -28, -4, 28, 40, stone, 10))
    for x in (-28, 28):
        out.append(_block(a, x - 11, -16, x + 11, 40, stone, x + 3))
        for k in (-11, 3):
            out.append(_block(a, x + k, -22, x + k + 8, -16, stone, x + k + 8))
    out.append(a.fill(poly([(-13, -4), (0, -24), (0, -4)]), roof))
    out.append(a.fill(poly([(0, -24), (13, -4), (0, -4)]), P.shade(roof)))
    out.append(a.line(poly([(-13, -4), (0, -24), (13, -4)]), P.OUTLINE, a.sw))
    door = "M-10,40 L-10,20 C-10,9 10,9 10,20 L10,40 Z"
    out.append(a.fill(door, P.WOOD_SHADE) + a.line(door, P.OUTLINE, a.sw))
    for x in (-30, 26):
        out.append(a.fill(rect_d(x, 6, 5, 10, 2), P.OUTLINE))
    if taken:
        out.append(a.place(things.star, x=0, y=-58, s=0.4))
    return "".join(out)


def _map_tree(a, x, y, s, kind):
    def draw(a):
        leaves = P.FOREST if kind == "round" else P.mix(P.FOREST, P.NIGHT, 0.15)
        trunk = rect_d(-4, -12, 8, 22, 2)
        out = [a.fill(trunk, P.WOOD), a.line(trunk, P.OUTLINE, a.sw)]
        if kind == "pine":
            crown = poly([(0, -70), (22, -30), (12, -30), (28, 2), (-28, 2), (-12, -30), (-22, -30)])
            lit = poly([(0, -64), (14, -34), (6, -34), (18, -4), (-24, -2), (-10, -30), (-18, -30)])
        else:
            crown = ("M-26,-22 C-34,-40 -18,-62 0,-58 C20,-64 36,-42 28,-24 C34,-8 18,0 0,-6 C-16,0 -34,-8 -26,-22 Z")
            lit = "M-22,-24 C-28,-38 -16,-56 0,-52 C16,-58 28,-40 20,-26 C22,-16 10,-12 0,-14 C-12,-10 -26,-14 -22,-24 Z"
        out += [a.fill(crown, P.shade(leaves, 0.3)), a.fill(lit, leaves), a.line(crown, P.OUTLINE, a.sw)]
        return "".join(out)
    return a.place(draw, x=x, y=y, s=s)


def _mountain(a, x, y, s):
    def draw(a):
        return (a.shape("M-60,0 L-10,-80 L10,-60 L30,-90 L70,0 Z", P.STONE, mode="half", split=5)
                + a.shape("M-10,-80 L-22,-58 L-8,-62 L2,-52 L10,-60 Z", P.WHITE, mode="flat", sw=2)
                + a.shape("M30,-90 L18,-68 L30,-72 L40,-64 Z", P.WHITE, mode="flat", sw=2))
    return a.place(draw, x=x, y=y, s=s)


def tournament_image():
    a = Art("map", stroke=P.PROP_STROKE)
    rnd = random.Random(9103)
    out = [el("rect", x="0", y="0", width=str(MAP_W), height=str(MAP_H), fill=P.mix(P.HONOUR_GOOD, P.BLUE, 0.3))]
    # The land: one great island of rolling green, parchment-edged.
    land = ("M40,860 C10,700 30,520 70,420 C110,300 90,160 200,90 C320,20 520,40 640,60 C780,80 960,20 1010,120 "
            "C1040,260 1000,420 1020,560 C1040,700 1010,840 900,870 C700,890 300,890 40,860 Z")
    out.append(a.shape(land, P.GRASS, shade=P.mix(P.GRASS, P.FOREST, 0.5), rim=18))
    out.append(a.line(land, P.PARCHMENT, 6, opacity=0.7))
    # A lake and a river, mountains to the north, woods.
    out.append(a.shape("M560,420 C600,390 680,400 690,440 C700,480 640,500 590,480 C550,466 540,440 560,420 Z",
                       P.SKY_BLUE, rim=-4))
    out.append(a.outlined_line("M690,440 C760,470 780,560 830,600 C880,640 980,650 1030,700", P.SKY_BLUE, 10))
    for x, y, s in ((220, 200, 1.0), (330, 170, 1.3), (470, 150, 1.1), (600, 160, 0.9), (760, 120, 1.2)):
        out.append(_mountain(a, x, y, s))
    for _ in range(60):
        x, y = rnd.uniform(60, 1000), rnd.uniform(240, 860)
        if any(abs(x - cx) + abs(y - cy) < 80 for cx, cy in CASTLES):
            continue
        out.append(_map_tree(a, x, y, rnd.uniform(0.35, 0.5), rnd.choice(["round", "pine"])))
    # The road: every tournament's waypoints joined, a dashed track of packed earth.
    track = "M" + " L".join(f"{num(x)},{num(y)}" for x, y in _road_points())
    out.append(a.line(track, P.WOOD_SHADE, 9, opacity=0.55))
    out.append(el("path", d=track, fill="none", stroke=P.PARCHMENT, stroke_width="4", stroke_dasharray="10 8",
                  stroke_linecap="round", stroke_linejoin="round"))
    # The start: a little village.
    out.append(scenery.tent(a, 80, 770, 0.55, P.BLUE))
    castles = []
    for i, (x, y) in enumerate(CASTLES, start=1):
        body = frame(1, _map_castle(a, False), "open") + frame(2, _map_castle(a, True), "taken")
        castles.append(el("g", body, id=f"castle{i}", transform=f"translate({num(x)} {num(y)})"))
    out.append(el("g", "".join(castles), id="map"))
    # A compass rose in the sea.
    out.append(a.shape(star_d(960, 840, 34, 8, 4), P.PARCHMENT, rim=3))
    return svg_document((0, 0, MAP_W, MAP_H), "\n".join(out),
                        "tournament map: 1040 x 900 map units, map/castle1..castle16 (1 open, 2 taken); top-left corner")


ROADS_SOURCE = Path(__file__).resolve().parents[3] / "src" / "game" / "contests" / "TournamentRounds.cpp"


def _road_points(source=ROADS_SOURCE):
    """Every waypoint of the sixteen roads, in order, read from the rules that walk them."""
    try:
        text = source.read_text(encoding="utf-8")
    except OSError as e:
        raise SystemExit(f"tourney: cannot read the roads from {source}: {e}")
    points = []
    for body in re.findall(r"constexpr W kRoad\w+\[\] = \{(.*?)\};", text, re.S):
        points += [(int(x), int(y)) for x, y in re.findall(r"\{(\d+), (\d+)\}", body)]
    if len(points) < 100:
        raise SystemExit(f"tourney: {source} holds too few waypoints")
    return points


# The tower: a captured castle's keep whose banner climbs its pole and unfurls, with a flash.
TOWER_FRAMES = 19


def _tower_frame(a, k):
    t = (k - 1) / (TOWER_FRAMES - 1)
    stone = P.tint(P.STONE, 0.15)
    out = [_block(a, -50, -120, 50, 80, stone, 12), _block(a, -62, -140, 62, -112, P.STONE, 12)]
    for i in range(5):
        out.append(_block(a, -62 + i * 26, -158, -46 + i * 26, -138, P.STONE, -50 + i * 26))
    door = "M-18,80 L-18,30 C-18,10 18,10 18,30 L18,80 Z"
    out.append(a.fill(door, P.WOOD_SHADE) + a.line(door, P.OUTLINE, a.sw))
    out.append(a.fill("M-8,-70 L-8,-90 C-8,-98 8,-98 8,-90 L8,-70 Z", P.OUTLINE))
    out.append(a.line("M0,-158 L0,-300", P.OUTLINE, 6))
    fy = -170 - 110 * t
    wave = 8 * math.sin(k * 1.3)
    reach = 30 + 60 * min(1.0, t * 1.4)
    banner = (f"M0,{num(fy)} C{num(reach * 0.4)},{num(fy - 8 + wave)} {num(reach * 0.7)},{num(fy + 8 - wave)} "
              f"{num(reach)},{num(fy + 4)} L{num(reach)},{num(fy + 40)} C{num(reach * 0.7)},{num(fy + 44 - wave)} "
              f"{num(reach * 0.4)},{num(fy + 30 + wave)} 0,{num(fy + 36)} Z")
    out.append(a.fill(banner, P.GOLD) + a.line(banner, P.OUTLINE, a.sw))
    out.append(a.fill(star_d(reach * 0.5, fy + 20, 10, 4.5), P.CRIMSON) + a.line(star_d(reach * 0.5, fy + 20, 10, 4.5), P.OUTLINE, 2))
    if k >= TOWER_FRAMES - 4:
        glow = (k - (TOWER_FRAMES - 5)) / 4
        out.append(el("path", d=poly(star_points(reach * 0.5, fy + 20, 40 + 30 * glow, 20, 12)), fill=P.GOLD_LIGHT,
                      opacity=num(0.25 + 0.35 * glow)))
    return "".join(out)


def tourney_tower():
    a = Art("twr", stroke=P.PROP_STROKE * 2)
    body = "".join(frame(k, _tower_frame(a, k)) for k in range(1, TOWER_FRAMES + 1))
    return svg_document((-110, -320, 220, 410), body, f"the taken castle's tower, {TOWER_FRAMES} frames; centre")


def pre_tournament_intro():
    a = Art("pre", stroke=P.PROP_STROKE)
    w, h = 560, 290
    x, y = -w / 2, -h / 2
    body = (panel(a, x, y, w, h, rim=P.WOOD, border=10) + rivets(a, x, y, w, h, 5, P.GOLD)
            + a.place(gear.shield, x=0, y=y + 8, s=1.3, field=P.CRIMSON, device_colour=P.GOLD)
            + el("g", roman_numerals("I", size=26, box=(-36, -16, 72, 32)), transform=f"translate(0 {num(y + 6)})")
            + text_field("mainText", (x + 30, y + 54, w - 60, 60), TITLE_FACE, "The Tournament", size=34,
                         align="center", valign="middle", wrap="false")
            + divider(a, x + 80, x + w - 80, y + 122)
            + text_field("entryCostText", (x + 30, y + 136, w - 60, 120), BODY_FACE, "Entry cost and prize", size=20,
                         align="center"))
    return svg_document((x - 6, y - 60, w + 12, h + 70), body,
                        "tournament entry panel: romanNumerals/romanNumeralsText, mainText, entryCostText; centre")


ICON_FACES = [("toFight", P.BLUE, STEEL), ("legend", P.GOLD, P.GOLD), ("beaten", P.STONE_SHADE, P.STONE)]


def _knight_icon(a, kind, tabard, metal):
    out = [a.circle(0, 0, 24, P.PARCHMENT, rim=3, sw=2)]
    out.append(a.place(gear.knight_bust, y=2, s=0.7, metal=metal, plume=P.CRIMSON if kind != "beaten" else P.STONE,
                       tabard=tabard))
    if kind == "legend":
        out.append(a.place(things.crown, y=-24, s=0.45))
    if kind == "beaten":
        out.append(a.line("M-16,-16 L16,16 M16,-16 L-16,16", P.CRIMSON, 6))
    return "".join(out)


def tournament_sheet():
    a = Art("sht", stroke=P.PROP_STROKE)
    x, y, w, h = 40, 262, 720, 270
    out = [panel(a, x, y, w, h, rim=P.WOOD, border=10), rivets(a, x, y, w, h, 5, P.GOLD)]
    shield = el("g", a.place(gear.shield, s=1.2, field=P.BLUE, device_colour=P.GOLD)
                + el("g", roman_numerals("I", size=22, box=(-30, -14, 60, 28)), transform="translate(0 6)"),
                id="tournamentShieldMC", transform=f"translate({x + 56} {y + 56})")
    out.append(shield)
    out.append(text_field("headingText", (x + 110, y + 14, w - 130, 40), TITLE_FACE, "The Tournament", size=30,
                          align="left", valign="middle", wrap="false"))
    out.append(text_field("subText", (x + 110, y + 56, w - 134, 74), BODY_FACE, "The tournament's story.", size=14))
    out.append(divider(a, x + 40, x + w - 40, y + 158))
    out.append(el("g", a.circle(0, 0, 22, P.CRIMSON, rim=3)
                  + text_field("firstLetter", (-24, -22, 48, 44), HEADING_FACE, "2", size=32, align="center",
                               valign="middle", wrap="false", fill=P.GOLD_LIGHT, outline=P.OUTLINE, outline_width=3),
                  id="fancyLetter", transform=f"translate({x + 48} {y + 186})"))
    out.append(text_field("moreFightsText", (x + 80, y + 170, w - 100, 32), HEADING_FACE, "fights until the legend!",
                          size=20, align="left", valign="middle", wrap="false"))
    for i in range(1, 11):
        icon = "".join(frame(k + 1, _knight_icon(a, kind, tabard, metal), kind)
                       for k, (kind, tabard, metal) in enumerate(ICON_FACES))
        ix = 110 + 58 * (i - 1)
        out.append(el("g", icon, id=f"zuvuze{i}", transform=f"translate({ix} {y + 236})"))
    return svg_document((0, 0, 800, 600), "\n".join(out),
                        "tournament sheet: tournamentShieldMC/romanNumerals/romanNumeralsText, fancyLetter/firstLetter, "
                        "headingText, subText, moreFightsText, zuvuze1..zuvuze10 (1 to fight, 2 legend, 3 beaten); "
                        "stage origin")


# ----------------------------------------------------------------------------- victory

def win_tournament():
    a = Art("win", stroke=P.PROP_STROKE)
    rnd = random.Random(9104)
    out = [el("defs", el("radialGradient", el("stop", offset="0", stop_color=P.GOLD_LIGHT)
                         + el("stop", offset="1", stop_color=P.mix(P.GOLD, P.CRIMSON, 0.35)),
                         id="winGlow", cx="400", cy="260", r="640", gradientUnits="userSpaceOnUse")),
           el("rect", x="-160", y="-120", width="1120", height="840", fill="url(#winGlow)")]
    # The rays end on the picture's edges, so the picture is no larger than its background.
    def edge(ang):
        dx, dy = math.cos(ang), math.sin(ang)
        reach = min((960 - 400) / dx if dx > 0 else (-160 - 400) / dx if dx < 0 else 1e9,
                    (720 - 260) / dy if dy > 0 else (-120 - 260) / dy if dy < 0 else 1e9)
        return 400 + reach * dx, 260 + reach * dy

    for k in range(24):
        ang = math.radians(k * 15)
        out.append(el("path", d=poly([(400, 260), edge(ang - 0.06), edge(ang + 0.06)]), fill=P.WHITE, opacity="0.14"))
    # Stands full of cheering folk, the arena's sand, the champion's podium.
    out.append(_stand(a, -160, 420, 500, P.BLUE))
    out.append(_stand(a, 460, 420, 500, P.CRIMSON))
    out.append(a.shape("M-160,420 L960,420 L960,720 L-160,720 Z", P.mix(P.PARCHMENT_SHADE, P.WOOD, 0.15), mode="flat",
                       stroke=False))
    out.append(a.line("M-160,420 L960,420", P.OUTLINE, a.sw))
    out.append(a.shape("M180,400 C260,380 540,380 620,400 L640,440 C540,460 260,460 160,440 Z", P.CRIMSON,
                       mode="half", split=440))
    for _ in range(70):
        cx, cy = rnd.uniform(-150, 950), rnd.uniform(-100, 560)
        colour = rnd.choice([P.CRIMSON, P.BLUE, P.GOLD, P.GRASS, P.WHITE])
        ang = rnd.uniform(0, 180)
        pts = [(cx + 6 * math.cos(math.radians(ang + d)), cy + 3 * math.sin(math.radians(ang + d))) for d in (0, 90, 180, 270)]
        out.append(a.shape(poly(pts), colour, mode="flat", sw=1.5))
    for x, colour in ((40, P.BLUE), (760, P.CRIMSON)):
        out.append(scenery.banner_pole(a, x, 640, colour, P.GOLD, facing=1 if x < 400 else -1))
    return svg_document((-160, -120, 1120, 840), "\n".join(out),
                        "tournament victory background: stage origin (drawn past the stage for wide windows)")
