#!/usr/bin/env python3
"""Writes the quests' and noble deeds' drawn clips into assets/clips/ (the convention is in
docs/clips.md), with the kit and palette of tools/art.

    tools/quests/art.py            write every clip
    tools/quests/art.py --check    write nothing; exit 1 naming the clips that would change

The clips and their registration points:
- DialogueBoxMC: the quest page, 780 x 580, centred on its origin. A heading banner with the
  decorative capital (fancyLetter/firstLetter) and headingText; mainText on a scroll on the right;
  the answer frames boxA and boxB with decisionTextA and decisionTextB along the bottom. The left
  column under the banner is open (the reward boards rise there, under the page); on the question
  page a quest emblem stands in it, inside boxA, so it goes when the boxes are hidden.
- RewardQuestMC: a reward board, 300 x 88, registration point at its top-left corner; one frame per
  kind (1 strength ... 9 stars, 10 battle item with battleInv, 11 follower with entourageInv);
  rewardBoardBG frame 1 good, 2 bad; rewardText on the right.
"""

import math
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.dont_write_bytecode = True
sys.path.insert(0, str(HERE.parent / "art"))

from artkit import clipfiles, gear, palette as P, things  # noqa: E402
from artkit.svg import Art, circle_d, el, frame, num, poly, rect_d, star_points, svg_document, text_field  # noqa: E402
from artkit.widgets import divider, panel, rivets, sparkles  # noqa: E402

HEADING_FACE = "Albertus-Bold50"
BODY_FACE = "Albertus-Medium18"
CAPTION_FACE = "ZuvadivAvaza24"

# ----------------------------------------------------------------------------- the quest page

PAGE_W, PAGE_H = 780, 580
COLUMN_W = 320          # the open left column, where the boards rise
ROW_TOP, ROW_STEP, ROW_H = 460, 64, 70


def fancy_letter(a, x, y, s=86):
    """The illuminated capital: a crimson square with gold filigree and the letter field."""
    sq = rect_d(x, y, s, s, 8)
    body = (a.shadow(sq) + a.shape(sq, P.CRIMSON, rim=4)
            + a.line(rect_d(x + 7, y + 7, s - 14, s - 14, 4), P.GOLD, 2.5)
            + "".join(a.line(f"M{num(cx - 9)},{num(cy)} Q{num(cx)},{num(cy - 10)} {num(cx + 9)},{num(cy)}", P.GOLD_LIGHT, 2)
                      for cx, cy in ((x + 16, y + 14), (x + s - 16, y + s - 12)))
            + text_field("firstLetter", (x, y + 2, s, s - 4), HEADING_FACE, "Q", size=64, align="center",
                         valign="middle", wrap="false", fill=P.GOLD_LIGHT, outline=P.OUTLINE, outline_width=4))
    return el("g", body, id="fancyLetter")


def answer_box(a, child, text_child, top, left, w, content, emblem=""):
    d = rect_d(left, top + 4, w, ROW_H - 12, 14)
    body = (emblem + a.shadow(d) + a.shape(d, P.tint(P.PARCHMENT, 0.3), rim=-3, sw=P.PROP_STROKE * 0.8)
            + a.line(rect_d(left + 6, top + 10, w - 12, ROW_H - 24, 10), P.GOLD, 2)
            + a.place(things.star, left + 30, top + ROW_H / 2 - 2, 0.5))
    return el("g", body, id=child) + text_field(text_child, (left + 60, top + 8, w - 80, ROW_H - 20), BODY_FACE,
                                                content, size=22, valign="middle", wrap="false")


def quest_emblem(a, cx, cy):
    """A shield over a crossed sword and signpost, on a laurel ring: the quest's sign."""
    ring = (a.line(circle_d(cx, cy, 112), P.mix(P.GOLD, P.PARCHMENT, 0.3), 10, opacity=0.55)
            + "".join(things.sparkle(a, cx + 118 * math.cos(t), cy + 118 * math.sin(t), 9) for t in (0.6, 2.4, 4.1)))
    return (ring + a.place(gear.sword, cx - 6, cy + 6, 2.4, rot=-35) + a.place(things.signpost, cx + 10, cy, 2.2)
            + a.place(gear.shield, cx, cy + 10, 2.0, field=P.BLUE, device="chevron"))


def dialogue_box():
    a = Art("qdlg", stroke=P.PROP_STROKE)
    x, y = -PAGE_W / 2, -PAGE_H / 2
    # The heading banner across the top.
    banner = rect_d(x + 10, y + 8, PAGE_W - 20, 96, 14)
    head = (a.shadow(banner) + a.shape(banner, P.WOOD, rim=3)
            + a.shape(rect_d(x + 18, y + 16, PAGE_W - 36, 80, 10), P.PARCHMENT, shade=P.PARCHMENT_SHADE, rim=-3)
            + rivets(a, x + 10, y + 8, PAGE_W - 20, 96, 6, P.GOLD)
            + fancy_letter(a, x + 26, y + 13)
            + text_field("headingText", (x + 120, y + 18, PAGE_W - 150, 76), HEADING_FACE, "uest Heading", size=40,
                         valign="middle", wrap="false"))
    # The scroll of the situation, on the right.
    sx, sy, sw, sh = x + COLUMN_W, y + 116, PAGE_W - COLUMN_W - 24, 330
    scroll = (panel(a, sx, sy, sw, sh, rim=P.WOOD, border=8)
              + divider(a, sx + 40, sx + sw - 40, sy + sh - 18, P.WOOD)
              + text_field("mainText", (sx + 22, sy + 18, sw - 44, sh - 46), BODY_FACE, "What befalls the knight.",
                           size=19))
    # The rod the scroll hangs from, and the rod's knobs.
    rod = (a.shape(rect_d(sx - 8, sy - 6, sw + 16, 12, 6), P.WOOD_SHADE, rim=2)
           + a.circle(sx - 10, sy, 9, P.GOLD, rim=2) + a.circle(sx + sw + 10, sy, 9, P.GOLD, rim=2))
    left = x + 10
    boxes = (answer_box(a, "boxA", "decisionTextA", y + ROW_TOP, left, PAGE_W - 20, "The first answer.",
                        emblem=quest_emblem(a, x + COLUMN_W / 2 + 4, y + 280))
             + answer_box(a, "boxB", "decisionTextB", y + ROW_TOP + ROW_STEP, left, PAGE_W - 20, "The second answer."))
    body = head + scroll + rod + boxes
    return svg_document((x - 4, y - 4, PAGE_W + 8, PAGE_H + 12), body,
                        "quest page: fancyLetter/firstLetter, headingText, mainText, boxA/decisionTextA, "
                        "boxB/decisionTextB; the left column under the banner is open for the reward boards")


# ----------------------------------------------------------------------------- reward boards

BOARD_W, BOARD_H = 300, 88
ICON = (46, 44)          # the icon's centre
STAT_ICONS = [           # frame: (label, motif drawing)
    ("strength", lambda a: things.flexed_arm(a)),
    ("agility", lambda a: gear.boot(a)),
    ("wits", lambda a: things.book(a)),
    ("vitality", lambda a: things.heart(a)),
    ("critChance", lambda a: things.target(a)),
    ("fireworkAvoidance", lambda a: gear.shield(a, field=P.NIGHT, device="chevron", device_colour=P.GOLD)),
    ("luck", lambda a: things.clover(a)),
    ("gold", lambda a: things.coin_stack(a)),
    ("stars", lambda a: things.star(a)),
]


def reward_quest():
    a = Art("qrwd", stroke=P.PROP_STROKE)
    plate = rect_d(0, 0, BOARD_W, BOARD_H, 12)

    def background(colour, face, label):
        return frame({"good": 1, "bad": 2}[label],
                     a.shadow(plate) + a.shape(plate, colour, rim=3)
                     + a.shape(rect_d(6, 6, BOARD_W - 12, BOARD_H - 12, 8), face, rim=-2, sw=2)
                     + rivets(a, 0, 0, BOARD_W, BOARD_H, 5, P.GOLD_LIGHT), label)

    bg = el("g", background(P.FOREST, P.tint(P.GRASS, 0.65), "good") + background(P.CRIMSON, P.tint(P.CRIMSON, 0.62), "bad"),
            id="rewardBoardBG")
    medal = a.circle(ICON[0], ICON[1], 34, P.GOLD, rim=3) + a.circle(ICON[0], ICON[1], 28, P.PARCHMENT, rim=-2, sw=2)
    txt = text_field("rewardText", (90, 8, BOARD_W - 100, BOARD_H - 16), BODY_FACE, "Your reward.", size=17,
                     valign="middle")
    frames = []
    for i, (label, draw) in enumerate(STAT_ICONS):
        frames.append(frame(i + 1, bg + medal + a.place(lambda a, d=draw: d(a), ICON[0], ICON[1], 0.78) + txt, label))
    item = el("g", "", id="battleInv", data_clip="battleIcons", transform=f"translate({num(ICON[0])} {num(ICON[1])}) scale(0.85)")
    frames.append(frame(10, bg + medal + item + txt, "battleItem"))
    follower = el("g", "", id="entourageInv", data_clip="entourageIcons",
                  transform=f"translate({num(ICON[0])} {num(ICON[1])}) scale(0.85)")
    frames.append(frame(11, bg + medal + follower + txt, "follower"))
    return svg_document((-4, -4, BOARD_W + 8, BOARD_H + 12), "".join(frames),
                        "reward board: one frame per kind; rewardBoardBG 1 good 2 bad; battleInv, entourageInv, rewardText")


# ----------------------------------------------------------------------------- the invitation

OFFER_W, OFFER_H = 480, 370


def offer_quest():
    a = Art("qoff", stroke=P.PROP_STROKE)
    x, y = -OFFER_W / 2, -OFFER_H / 2
    body = (panel(a, x, y, OFFER_W, OFFER_H, rim=P.WOOD, border=9) + rivets(a, x, y, OFFER_W, OFFER_H, 5, P.GOLD)
            + a.place(things.scroll, x + 62, y + 66, 1.25)
            + text_field("offerTitle", (x + 110, y + 20, OFFER_W - 130, 44), HEADING_FACE, "A Quest!", size=30,
                         valign="middle", wrap="false")
            + divider(a, x + 110, x + OFFER_W - 30, y + 70, P.WOOD)
            + text_field("offerText", (x + 30, y + 84, OFFER_W - 60, 92), BODY_FACE,
                         "An adventure awaits the bold.", size=20, align="center", valign="middle")
            + divider(a, x + 60, x + OFFER_W - 60, y + 186, P.WOOD)
            + a.shape(rect_d(x + 22, y + 198, OFFER_W - 44, OFFER_H - 220, 10), P.tint(P.PARCHMENT_SHADE, 0.45),
                      rim=-2, sw=1.5)
            + sparkles(a, [(x + OFFER_W - 28, y + 26, 10), (x + 24, y + OFFER_H - 24, 9)]))
    return svg_document((x - 4, y - 4, OFFER_W + 8, OFFER_H + 12), body,
                        "quest invitation: offerText (and its title) above a well where the two buttons rise; code lays it by the middle of its bottom edge")


# ----------------------------------------------------------------------------- the dungeon

def hour_sky(h):
    """The window's sky at hour h: night, dawn, day, dusk."""
    if h < 5 or h >= 21:
        return P.NIGHT, P.mix(P.NIGHT, P.BLUE, 0.3), True
    if h < 8:
        return P.mix("#e8782a", P.GOLD_LIGHT, (h - 5) / 3), P.mix(P.BLUE, "#e8782a", 0.5), False
    if h < 17:
        return P.tint(P.HONOUR_GOOD, 0.35), P.HONOUR_GOOD, False
    return P.mix("#e8782a", P.HONOUR_EVIL, (h - 17) / 4), P.mix(P.HONOUR_EVIL, P.NIGHT, 0.4), (h - 17) >= 2


def dungeon_room(a):
    """What every hour shares: the wall, the floor, the chains, the straw, the bucket, the torch."""
    wall, mortar = P.mix(P.STONE, P.NIGHT, 0.35), P.mix(P.STONE_SHADE, P.NIGHT, 0.45)
    out = [el("rect", x="0", y="0", width="800", height="600", fill=mortar)]
    # The wall's blocks, in courses offset by half a block.
    for row in range(11):
        yy = row * 44
        off = 0 if row % 2 == 0 else -45
        for col in range(10):
            xx = off + col * 90
            shade = P.mix(wall, P.NIGHT, ((row * 7 + col * 3) % 5) * 0.04)
            x0, x1 = max(xx + 3, 0), min(xx + 87, 800)
            if x1 - x0 > 10:
                out.append(a.shape(rect_d(x0, yy + 3, x1 - x0, 38, 5), shade, rim=2, sw=1.6))
    # The floor.
    floor = "M0,470 L800,470 L800,600 L0,600 Z"
    out.append(a.shape(floor, P.mix(P.STONE_SHADE, P.WOOD_SHADE, 0.3), rim=2, sw=2))
    for k in range(1, 8):
        out.append(a.line(f"M{num(k * 100 - 40)},600 L{num(k * 100 + 10)},470", P.shade(P.STONE_SHADE, 0.4), 2, opacity=0.6))
    # The window's stone frame.
    wx, wy, ww, wh = WINDOW
    out.append(a.shape(rect_d(wx - 14, wy - 14, ww + 28, wh + 28, 8), P.STONE_SHADE, rim=3))
    # Chains and shackles on the wall.
    for cx in (150, 250):
        links = "".join(a.line(f"M{num(cx)},{num(150 + i * 18)} l0,12", P.STONE, 5) for i in range(8))
        out.append(links + a.line(circle_d(cx, 312, 14), P.STONE, 5))
    # The straw heap, the bucket and the torch's holder.
    straw = poly([(40, 560), (90, 500), (160, 490), (230, 505), (280, 560)])
    out.append(a.shape(straw, P.mix(P.GOLD, P.WOOD, 0.35), rim=3))
    out += [a.line(f"M{num(60 + i * 22)},{num(545 - (i % 3) * 12)} l18,-14", P.WOOD, 2) for i in range(9)]
    bucket = poly([(660, 500), (720, 500), (712, 560), (668, 560)])
    out.append(a.shape(bucket, P.WOOD, rim=3) + a.line("M664,520 L716,520 M666,542 L714,542", P.STONE_SHADE, 3))
    out.append(a.shape(rect_d(362, 230, 12, 60, 4), P.WOOD_SHADE, rim=2))
    return "".join(out)


WINDOW = (470, 70, 160, 120)


def dungeon_frame(a, h):
    """The hour: the window's sky, its light on the floor, the torch lit or out, the gloom."""
    top, low, night = hour_sky(h)
    wx, wy, ww, wh = WINDOW
    out = []
    gid = f"{a.uid()}"
    out.append(el("defs", el("linearGradient", el("stop", offset="0", stop_color=top) + el("stop", offset="1", stop_color=low),
                             id=gid, x1="0", y1="0", x2="0", y2="1")))
    out.append(el("rect", x=num(wx), y=num(wy), width=num(ww), height=num(wh), fill=f"url(#{gid})", stroke=P.OUTLINE,
                  stroke_width="3"))
    if night:
        out.append(a.place(things.moon, wx + 110, wy + 38, 1.0))
        out += [things.sparkle(a, wx + sx, wy + sy, 4) for sx, sy in ((30, 30), (70, 60), (130, 90), (50, 95))]
    else:
        out.append(a.circle(wx + 40 + (h - 6) * 7, wy + 40, 16, P.GOLD_LIGHT, rim=2, sw=1.5))
        # The window's light on the floor.
        out.append(el("path", d=f"M{wx},{wy + wh} L{wx + ww},{wy + wh} L{wx + ww - 60},{560} L{wx - 120},{560} Z",
                      fill=P.GOLD_LIGHT, opacity="0.16"))
    for b in range(1, 5):
        bx = wx + b * ww / 5
        out.append(a.shape(rect_d(bx - 4, wy - 4, 8, wh + 8, 3), P.STONE_SHADE, rim=2, sw=1.5))
    # The torch: lit at night, out by day.
    if night or h >= 19 or h <= 6:
        out.append(el("ellipse", cx="368", cy="200", rx="70", ry="80", fill=P.GOLD, opacity="0.12"))
        out.append(a.place(things.flame, 368, 210, 0.9))
    # The shadowed corners.
    out.append(el("rect", x="0", y="0", width="800", height="600", fill=P.NIGHT, opacity=num(0.35 if night else 0.12)))
    return "".join(out)


def dungeon_stealing():
    a = Art("qdun", stroke=P.PROP_STROKE)
    body = dungeon_room(a) + "".join(frame(h, dungeon_frame(a, h), f"hour{h}") for h in range(1, 24))
    return svg_document((0, 0, 800, 600), body, "the dungeon, 800 x 600 from the stage's origin; frame h is hour h (1 to 23)")


# ----------------------------------------------------------------------------- noble-deed cards

CARD_W, CARD_H = 122, 136
KIND_MOTIFS = {  # reward kind: the motif a good or bad card shows
    1: lambda a: things.star(a),
    2: lambda a: things.clover(a),
    3: lambda a: things.coin(a, r=22),
    4: lambda a: things.flexed_arm(a),
    5: lambda a: gear.boot(a),
    6: lambda a: things.book(a),
    7: lambda a: things.heart(a),
}


def card_base(a, rim, face, inner=None):
    x, y = -CARD_W / 2, -CARD_H / 2
    d = rect_d(x, y, CARD_W, CARD_H, 10)
    return (a.shadow(d) + a.shape(d, rim, rim=3)
            + a.shape(rect_d(x + 7, y + 7, CARD_W - 14, CARD_H - 14, 6), face, rim=-2, sw=2)
            + (a.line(rect_d(x + 12, y + 12, CARD_W - 24, CARD_H - 24, 4), inner, 1.5) if inner else ""))


def card_back(a, played=False):
    rim = P.grey(P.CRIMSON) if played else P.CRIMSON
    face = P.grey(P.shade(P.CRIMSON, 0.2)) if played else P.shade(P.CRIMSON, 0.2)
    gold = P.grey(P.GOLD) if played else P.GOLD
    out = card_base(a, rim, face, gold)
    # A lattice of gold diamonds and the knightly shield in the middle.
    for i in range(-1, 2):
        out += a.line(f"M{num(i * 22 - 30)},-56 L{num(i * 22 + 30)},56", P.mix(face, gold, 0.35), 1.5, opacity=0.8)
        out += a.line(f"M{num(i * 22 + 30)},-56 L{num(i * 22 - 30)},56", P.mix(face, gold, 0.35), 1.5, opacity=0.8)
    out += a.place(gear.shield, 0, 0, 1.05, field=P.grey(P.BLUE) if played else P.BLUE, device="chevron",
                   device_colour=gold, rim=gold)
    if played:
        out += el("rect", x=num(-CARD_W / 2), y=num(-CARD_H / 2), width=num(CARD_W), height=num(CARD_H), rx="10",
                  fill=P.OUTLINE, opacity="0.25")
        out += a.place(things.tick, 26, 40, 0.7)
    return out


def card_face(a, motif, rim, face, badge=None):
    out = card_base(a, rim, face, P.GOLD) + a.circle(0, -6, 40, P.PARCHMENT, rim=-3, sw=2)
    out += a.place(motif, 0, -6, 0.95)
    if badge == "up":
        out += a.place(things.plus, 36, 46, 0.42)
    elif badge == "down":
        out += a.place(things.minus, 36, 46, 0.42)
    return out


def activity_card():
    a = Art("qcard", stroke=P.PROP_STROKE)
    frames = {1: ("back", card_back(a)),
              2: ("none", card_face(a, lambda a: things.scroll(a), P.WOOD, P.PARCHMENT)),
              3: ("xp", card_face(a, lambda a: things.burst(a), P.BLUE, P.tint(P.BLUE, 0.7)))}
    for kind, motif in KIND_MOTIFS.items():
        frames[kind + 3] = (f"good{kind}", card_face(a, motif, P.FOREST, P.tint(P.GRASS, 0.6), "up"))
        frames[kind + 10] = (f"bad{kind}", card_face(a, motif, P.CRIMSON, P.tint(P.CRIMSON, 0.6), "down"))
    frames[18] = ("gold", card_face(a, lambda a: things.coin_stack(a), P.GOLD, P.GOLD_LIGHT))
    frames[19] = ("food", card_face(a, lambda a: things.drumstick(a), P.WOOD, P.tint(P.WOOD, 0.7)))
    frames[20] = ("back2", card_back(a))
    frames[21] = ("back3", card_back(a))
    frames[22] = ("played", card_back(a, played=True))
    body = "".join(frame(n, frames[n][1], frames[n][0]) for n in range(1, 23))
    return svg_document((-CARD_W / 2 - 4, -CARD_H / 2 - 4, CARD_W + 8, CARD_H + 12), body,
                        "noble-deed card, centred: 1 back, 2 none, 3 xp, 4-10 good by kind, 11-17 bad by kind, "
                        "18 gold, 19 food, 22 played")


HEAD_W, HEAD_H = 720, 132


def big_heading():
    a = Art("qhead", stroke=P.PROP_STROKE)
    x, y = -HEAD_W / 2, -HEAD_H / 2
    body = (panel(a, x, y, HEAD_W, HEAD_H, rim=P.WOOD, border=8) + rivets(a, x, y, HEAD_W, HEAD_H, 5, P.GOLD)
            + fancy_letter(a, x + 16, y + 14, 74)
            + text_field("headingText", (x + 96, y + 14, HEAD_W - 110, 50), HEADING_FACE, "eading", size=30,
                         valign="middle", wrap="false")
            + text_field("subText", (x + 96, y + 66, HEAD_W - 112, 56), BODY_FACE, "The line beneath.", size=18))
    return svg_document((x - 4, y - 4, HEAD_W + 8, HEAD_H + 12), body,
                        "big heading, centred: fancyLetter/firstLetter, headingText, subText")


RESULT_W, RESULT_H = 720, 128
RESULT_RIMS = {1: ("plain", P.WOOD), 2: ("good", P.FOREST), 3: ("bad", P.CRIMSON), 4: ("xp", P.BLUE),
               18: ("gold", P.GOLD), 19: ("food", P.mix(P.WOOD, P.GOLD, 0.4))}


def noble_deed_result():
    a = Art("qres", stroke=P.PROP_STROKE)
    x, y = -RESULT_W / 2, -RESULT_H / 2
    texts = (text_field("mainText", (x + 24, y + 14, RESULT_W - 48, 46), BODY_FACE, "The deed.", size=19,
                        align="center", valign="middle")
             + text_field("subText", (x + 24, y + 54, RESULT_W - 48, 64), BODY_FACE, "What came of it.", size=18,
                          align="center", fill=P.WOOD_SHADE))
    frames = []
    for n in range(1, 20):
        label, rim = RESULT_RIMS.get(n, (None, P.WOOD))
        frames.append(frame(n, panel(a, x, y, RESULT_W, RESULT_H, rim=rim, border=7)
                            + rivets(a, x, y, RESULT_W, RESULT_H, 4, P.GOLD_LIGHT) + texts, label))
    return svg_document((x - 4, y - 4, RESULT_W + 8, RESULT_H + 12), "".join(frames),
                        "noble-deed result, centred: frame 1 plain, 2 good, 3 bad, 4 xp, 18 gold, 19 food; mainText, subText")


def clips():
    return {
        "ActivityCardMC": activity_card(),
        "BigHeadingMC": big_heading(),
        "NobleDeedResultMC": noble_deed_result(),
        "OfferQuestMC": offer_quest(),
        "DungeonStealingImage": dungeon_stealing(),
        "DialogueBoxMC": dialogue_box(),
        "RewardQuestMC": reward_quest(),
    }


if __name__ == "__main__":
    sys.exit(clipfiles.main(__doc__, clips, "quests art: out of date (run tools/quests/art.py)"))
