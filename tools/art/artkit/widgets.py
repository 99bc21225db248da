"""The overlay widgets' cards and panels: the achievement toast and its starburst, the yes-or-no
card, the got-item card, the luck panel and its die, the advisor's speech bubble and its ring, and
the food-and-sleep strip. Text fields are filled by code; what they hold here is only what shows
until code sets a text.

Registration points (the code places and pivots these pictures by them):
- AchievementBoxMC, StarburstMC, DecisionBoxMC, GotItemBoxMC, TestYourLuckMC, DiceMC,
  ProTipCircle: the centre.
- ProTipBoxMC: the stage origin; the bubble is drawn where it stands on the 800 x 600 stage.
- FoodSleepPanelMC: the middle of its top edge.

Families (glow steps, die faces, bar colours, warning signs, bubble layouts) come from the tables
below, so a new frame is a new row."""

import math

from . import busts, items, palette as P, things
from .svg import Art, circle_d, el, frame, group, num, poly, rect_d, star_points, svg_document, text_field

HEADING_FACE = "Albertus-Bold50"
BODY_FACE = "Albertus-Medium18"
CAPTION_FACE = "ZuvadivAvaza24"
IRON = P.mix(P.STONE, P.NIGHT, 0.25)
FELT = P.FOREST
WARNING_RED = "#d8322a"


# ----------------------------------------------------------------------------- shared parts

def panel(a, x, y, w, h, rim=P.WOOD, face=P.PARCHMENT, border=8, r=12, shadow=True):
    """A parchment panel in a frame of `border` units, rounded, with the family's drop shadow."""
    outer = rect_d(x, y, w, h, r)
    inner = rect_d(x + border, y + border, w - 2 * border, h - 2 * border, max(2, r - border / 2))
    out = [a.shadow(outer)] if shadow else []
    out += [
        a.shape(outer, rim, rim=3, sw=P.PROP_STROKE),
        a.line(f"M{num(x + r)},{num(y + 3)} H{num(x + w - r)}", P.tint(rim, 0.55), 2.5, opacity=0.9),
        a.shape(inner, face, shade=P.PARCHMENT_SHADE if face == P.PARCHMENT else P.shade(face, 0.12), rim=-3,
                sw=P.PROP_STROKE * 0.6),
    ]
    return "".join(out)


def rivets(a, x, y, w, h, inset=5, colour=P.GOLD_LIGHT):
    """Four studs in the corners of a frame."""
    return "".join(a.circle(cx, cy, 3.2, colour, rim=1.2, sw=1.5)
                   for cx, cy in ((x + inset, y + inset), (x + w - inset, y + inset),
                                  (x + inset, y + h - inset), (x + w - inset, y + h - inset)))


def divider(a, x0, x1, y, colour=P.WOOD):
    """A thin rule with a diamond in its middle, under a heading."""
    mid = (x0 + x1) / 2
    return (a.line(f"M{num(x0)},{num(y)} L{num(mid - 10)},{num(y)} M{num(mid + 10)},{num(y)} L{num(x1)},{num(y)}",
                   colour, 2)
            + a.shape(poly([(mid, y - 6), (mid + 7, y), (mid, y + 6), (mid - 7, y)]), P.CRIMSON, mode="flat", sw=1.5))


def seal(a, x, y, colour=P.CRIMSON, r=24):
    """A wax seal with a question mark pressed into it."""
    blob = poly(star_points(x, y, r, r * 0.86, 12))
    q = (f"M{num(x - 6)},{num(y - 6)} C{num(x - 6)},{num(y - 14)} {num(x + 7)},{num(y - 14)} {num(x + 7)},{num(y - 6)} "
         f"C{num(x + 7)},{num(y)} {num(x)},{num(y - 1)} {num(x)},{num(y + 5)}")
    return (a.shape(blob, colour, rim=3) + a.line(circle_d(x, y, r * 0.68), P.shade(colour, 0.3), 2)
            + a.line(q, P.tint(colour, 0.5), 3.5) + a.dot(x, y + 11, 2.4, P.tint(colour, 0.5)))


def sparkles(a, spots, colour=P.GOLD_LIGHT):
    return "".join(things.sparkle(a, x, y, r, colour) for x, y, r in spots)


def _radial(id_, stops, r, cx=0, cy=0):
    body = "".join(el("stop", offset=o, stop_color=c, stop_opacity=num(op)) for o, c, op in stops)
    return el("radialGradient", body, id=id_, gradientUnits="userSpaceOnUse", cx=num(cx), cy=num(cy), r=num(r))


# ----------------------------------------------------------------------------- achievement toast

ACH_W, ACH_H = 420, 88
ACH_HALO = 14                # the glow reaches this far beyond the card, on every frame alike
# The glow's five steps, looped at 2 frames a second: halo opacity and which corner twinkles.
ACH_GLOW = [
    dict(halo=0.25, twinkle=0),
    dict(halo=0.45, twinkle=1),
    dict(halo=0.7, twinkle=2),
    dict(halo=0.55, twinkle=3),
    dict(halo=0.35, twinkle=4),
]


def achievement_box():
    a = Art("ach", stroke=P.PROP_STROKE)
    x, y, w, h = -ACH_W / 2, -ACH_H / 2, ACH_W, ACH_H
    twinkles = [(x + 12, y + 8, 15), (x + w - 44, y - 1, 13), (x + w - 8, y + h - 14, 15), (x + 128, y + h + 1, 12),
                (x + 196, y + 1, 13)]

    def card():
        medal = (a.circle(x + 50, 0, 32, P.BLUE, rim=4, sw=P.PROP_STROKE)
                 + a.line(circle_d(x + 50, 0, 25), P.tint(P.BLUE, 0.35), 2)
                 + a.place(lambda a: things.star(a, r=26), x=x + 50, y=-2, s=0.9))
        return panel(a, x, y, w, h, rim=P.GOLD, border=6) + rivets(a, x, y, w, h, 4, P.GOLD_LIGHT) + medal

    fields = (text_field("mainText", (x + 94, y + 10, w - 110, 34), HEADING_FACE, "Achievement", size=26,
                         valign="middle", wrap="false")
              + text_field("subText", (x + 94, y + 42, w - 104, 42), BODY_FACE, "What was done (+1 STAR)", size=14))

    def glow(step):
        halo = "".join(el("path", d=rect_d(x - k, y - k, w + 2 * k, h + 2 * k, 12 + k), fill=P.GOLD_LIGHT,
                          opacity=num(step["halo"] * f))
                       for k, f in ((ACH_HALO, 0.3), (ACH_HALO * 0.7, 0.45), (ACH_HALO * 0.4, 0.7),
                                    (ACH_HALO * 0.15, 1)))
        lit = twinkles[step["twinkle"]]
        return halo, sparkles(a, [lit]) + sparkles(a, [twinkles[(step["twinkle"] + 2) % 5][:2] + (8,)])

    body = ""
    for i, step in enumerate(ACH_GLOW):
        halo, stars = glow(step)
        body += frame(i + 1, halo + card() + fields + stars, f"glow{i + 1}")
    return svg_document((x - ACH_HALO - 2, y - ACH_HALO - 2, w + 2 * ACH_HALO + 4, h + 2 * ACH_HALO + 8), body,
                        "achievement toast: five glow frames looped; mainText the title, subText the text")


STARBURST_R = 170
STARBURST_RAYS = 16


def starburst():
    gid, cid = "sbRay", "sbCore"
    defs = el("defs", _radial(gid, [("0", P.GOLD_LIGHT, 0.95), ("0.45", P.GOLD, 0.7), ("1", P.GOLD, 0)], STARBURST_R)
              + _radial(cid, [("0", P.WHITE, 0.9), ("1", P.GOLD_LIGHT, 0)], STARBURST_R * 0.45))
    rays = []
    for k in range(STARBURST_RAYS):
        mid = k * 360 / STARBURST_RAYS
        half = (360 / STARBURST_RAYS) * (0.3 if k % 2 else 0.22)
        r = STARBURST_R if k % 2 == 0 else STARBURST_R * 0.82
        pts = [(0, 0)] + [(r * math.cos(math.radians(mid + s * half)), r * math.sin(math.radians(mid + s * half)))
                          for s in (-1, 1)]
        rays.append(poly(pts))
    body = (defs + el("path", d=" ".join(rays), fill=f"url(#{gid})")
            + el("path", d=circle_d(0, 0, STARBURST_R * 0.45), fill=f"url(#{cid})"))
    return svg_document((-STARBURST_R, -STARBURST_R, 2 * STARBURST_R, 2 * STARBURST_R), body,
                        "the rotating starburst behind the first achievement toast; no outline, it is light")


# ----------------------------------------------------------------------------- decision card

DECISION_W, DECISION_H = 520, 280


def decision_box():
    a = Art("dec", stroke=P.PROP_STROKE)
    x, y, w, h = -DECISION_W / 2, -DECISION_H / 2, DECISION_W, DECISION_H
    body = (panel(a, x, y, w, h, rim=P.WOOD, border=9) + rivets(a, x, y, w, h, 4.5, P.GOLD)
            + divider(a, x + 60, x + w - 60, y + 70)
            + seal(a, x + 62, y + h - 58)
            + text_field("headingText", (x + 24, y + 16, w - 48, 48), HEADING_FACE, "Are you sure?", size=32,
                         align="center", valign="middle", wrap="false")
            + text_field("mainText", (x + 30, y + 80, w - 60, 76), BODY_FACE, "The question asked of the player.",
                         size=20, align="center"))
    return svg_document((x - 4, y - 4, w + 8, h + 12), body,
                        "yes-or-no card: headingText, mainText; the Yes and No buttons stand on its lower right")


# ----------------------------------------------------------------------------- got-item card

GOT_W, GOT_H = 460, 340
GOT_PIC = (-128, -62)        # the picture's centre
GOT_PIC_SCALE = 1.8
# Frame per kind: the picture child, the icon set it shows, the medallion's colour.
GOT_KINDS = [
    ("entourage", "entouragePic", "entourageIcons", P.BLUE),
    ("battle", "itemPic", "battleIcons", P.CRIMSON),
]


def got_item_box():
    a = Art("got", stroke=P.PROP_STROKE)
    x, y, w, h = -GOT_W / 2, -GOT_H / 2, GOT_W, GOT_H
    px, py = GOT_PIC

    def kind_frame(child, icons, colour):
        glow = el("path", d=poly(star_points(px, py, 90, 68, 14)), fill=P.GOLD, opacity="0.45")
        medal = (a.circle(px, py, 66, P.GOLD, rim=4) + a.circle(px, py, 57, colour, rim=-4, sw=2)
                 + a.line(circle_d(px, py, 50), P.tint(colour, 0.3), 2))
        pic = el("g", "", id=child, data_clip=icons, transform=f"translate({num(px)} {num(py)}) "
                                                                 f"scale({num(GOT_PIC_SCALE)})")
        return glow + medal + pic

    common = (text_field("itemNameText", (x + 176, y + 22, w - 196, 64), HEADING_FACE, "Item Name", size=28,
                         valign="middle")
              + text_field("itemFlavourText", (x + 176, y + 92, w - 196, 72), CAPTION_FACE, "A line of flavour.",
                           size=17, fill=P.WOOD_SHADE)
              + text_field("itemDescriptionText", (x + 26, y + 206, w - 52, h - 226), BODY_FACE,
                           "What the item does.", size=19, align="center"))
    base = (panel(a, x, y, w, h, rim=P.GOLD, border=7) + rivets(a, x, y, w, h, 4, P.GOLD_LIGHT)
            + divider(a, x + 40, x + w - 40, y + 190, P.GOLD)
            + sparkles(a, [(x + w - 34, y + h - 34, 14), (x + 32, y + h - 32, 11), (x + w - 30, y + 40, 10)]))
    body = "".join(frame(i + 1, base + kind_frame(child, icons, colour) + common, label)
                   for i, (label, child, icons, colour) in enumerate(GOT_KINDS))
    return svg_document((x - 4, y - 4, w + 8, h + 12), body,
                        "got-item card: frame 1 a follower (entouragePic), frame 2 a battle item (itemPic)")


# ----------------------------------------------------------------------------- luck panel and die

LUCK_BOX = (-220, -210, 440, 460)
LUCK_TRAY_R = 74


def test_your_luck():
    a = Art("luck", stroke=P.PROP_STROKE)
    x, y, w, h = LUCK_BOX
    tray = (a.circle(0, 0, LUCK_TRAY_R + 10, P.WOOD, rim=4) + a.circle(0, 0, LUCK_TRAY_R, FELT, rim=-5, sw=2)
            + a.line(circle_d(0, 0, LUCK_TRAY_R - 9), P.tint(FELT, 0.25), 2, opacity=0.7))
    corners = "".join(a.place(things.clover, x=cx, y=cy, s=0.55, rot=rot)
                      for cx, cy, rot in ((x + 34, y + h - 34, -15), (x + w - 34, y + h - 34, 15)))
    body = (panel(a, x, y, w, h, rim=P.WOOD, border=9) + rivets(a, x, y, w, h, 4.5, P.GOLD)
            + divider(a, x + 50, x + w - 50, y + 66)
            + tray + corners
            + text_field("headingText", (x + 20, y + 14, w - 40, 48), HEADING_FACE, "Fortune", size=34,
                         align="center", valign="middle", wrap="false")
            + text_field("subheadingText", (x + 26, y + 74, w - 52, 52), CAPTION_FACE,
                         "Test your Luck. Roll a 4 or higher!", size=20, align="center"))
    return svg_document((x - 4, y - 4, w + 8, h + 12), body,
                        "luck panel: headingText, subheadingText; the die spins on the tray at its centre, "
                        "the Roll and Luck buttons stand at (-60, 160) and (60, 160)")


DIE = 80
# Pips of each face on a 3 x 3 grid (-1, 0, 1), frame k showing k pips.
DIE_FACES = {
    1: [(0, 0)],
    2: [(-1, -1), (1, 1)],
    3: [(-1, -1), (0, 0), (1, 1)],
    4: [(-1, -1), (1, -1), (-1, 1), (1, 1)],
    5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)],
    6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)],
}


def dice():
    a = Art("die", stroke=P.PROP_STROKE)
    h = DIE / 2
    ivory = P.tint(P.PARCHMENT, 0.45)

    def face(n):
        out = [a.shape(rect_d(-h, -h, DIE, DIE, 14), ivory, shade=P.PARCHMENT_SHADE, rim=5,
                       gloss=f"M{num(-h + 10)},{num(-h + 6)} L{num(h - 18)},{num(-h + 6)}")]
        big = n == 1
        for gx, gy in DIE_FACES[n]:
            r = 11 if big else 7.5
            colour = P.CRIMSON if big else P.OUTLINE
            out.append(a.circle(gx * 22, gy * 22, r, colour, mode="flat", stroke=False))
            out.append(a.dot(gx * 22 - r * 0.3, gy * 22 - r * 0.35, r * 0.28, P.tint(colour, 0.45)))
        return "".join(out)

    body = "".join(frame(n, face(n), f"face{n}") for n in sorted(DIE_FACES))
    return svg_document((-h - 3, -h - 3, DIE + 6, DIE + 6), body, "the luck die: frame k shows k pips, centred")


# ----------------------------------------------------------------------------- advisor's bubble and ring

ADVISOR = 1                  # the squire, whose tips these are
# Frame per use: the side the advisor stands on, the bubble's box on the stage, its trim.
#   1 most tips; 2 the competition grounds' and the battle inventory's tips; 3 the prompt that
#   stays until its screen closes it. The tips' bubbles keep to the stage's lower quarter beside
#   the advisor (the middle stays free for the duel's buttons and the archery's aim), clear of
#   every spot their callers ring (RING_SPOTS), so a ring never marks a button under the bubble
#   nor turns over its words, and of the duel HUD's stamina potion the tutorial points at.
BUBBLE_LAYOUTS = [
    ("tip", dict(side="left", box=(190, 414, 262, 176), trim=P.WOOD, size=17)),
    ("tipRight", dict(side="right", box=(366, 414, 262, 176), trim=P.WOOD, size=17)),
    ("prompt", dict(side="left", box=(176, 452, 604, 128), trim=P.CRIMSON, size=19)),
]
# The on-stage spots the game's tips ring, by frame: the weapons button of the first day's row,
# the duel's Advance and attack buttons, the armour page's weapon switch, the intro's call, the
# tourney button, the items page's top bar.
RING_SPOTS = {1: [(515, 545), (630, 280), (590, 395), (680, 260), (740, 540)], 2: [(300, 540), (100, 240)], 3: []}


def _bubble(a, bx, by, bw, bh, tail_to, trim, tail_rows=(0.42, 0.72)):
    """A speech bubble with its tail reaching out of its near side to tail_to (from between the
    `tail_rows` fractions of its height), one silhouette: both outlined first, then both filled,
    so the outline runs round the two as one shape."""
    tx, ty = tail_to
    edge = bx + 10 if tx < bx else bx + bw - 10
    tail = poly([(edge, by + bh * tail_rows[0]), (tx, ty), (edge, by + bh * tail_rows[1])])
    shape = rect_d(bx, by, bw, bh, 22)
    both = f"{a.tp(shape)} {a.tp(tail)}"
    sw = a.w(P.PROP_STROKE * 2)
    return "".join([
        a.shadow(shape), a.shadow(tail),
        el("path", d=both, fill=P.OUTLINE, stroke=P.OUTLINE, stroke_width=sw, stroke_linejoin="round"),
        el("path", d=a.tp(tail), fill=P.PARCHMENT_SHADE),
        a.shape(shape, P.PARCHMENT, shade=P.PARCHMENT_SHADE, rim=4, stroke=False),
        a.line(rect_d(bx + 7, by + 7, bw - 14, bh - 14, 16), trim, 2, opacity=0.8),
    ])


def pro_tip_box():
    a = Art("tip", stroke=P.PROP_STROKE)
    look = items.FOLLOWERS[ADVISOR]

    def layout(spec):
        bx, by, bw, bh = spec["box"]
        left = spec["side"] == "left"
        ax = 70 if left else 730
        advisor = a.place(lambda a: busts.bust(a, look), x=ax, y=522, s=2.6, flip=not left)
        # a tall bubble speaks from its upper corner down to the brim of his hat, over the HUD
        tall = bh > 150
        tail_to = (ax + (50 if left else -50), 482) if tall else (ax + (46 if left else -46), 506)
        rows = (0.06, 0.26) if tall else (0.42, 0.72)
        bubble = group(_bubble(a, bx, by, bw, bh, tail_to, spec["trim"], rows)
                       + text_field("speechText", (bx + 22, by + 14, bw - 44, bh - 28), BODY_FACE,
                                    "A word of advice, sire.", size=spec["size"], valign="middle"),
                       id="speechBubbleImage")
        return group(advisor, id="advisor") + bubble

    body = "".join(frame(i + 1, layout(spec), label) for i, (label, spec) in enumerate(BUBBLE_LAYOUTS))
    return svg_document((0, 400, 800, 200), body,
                        "advisor's tip on the 800 x 600 stage: speechBubbleImage holds speechText; frames per layout")


RING_R = 42


def pro_tip_circle():
    halo = el("path", d=circle_d(0, 0, RING_R), fill="none", stroke=P.GOLD, stroke_width="16", opacity="0.35")
    ring = (el("path", d=circle_d(0, 0, RING_R), fill="none", stroke=P.GOLD, stroke_width="7")
            + el("path", d=circle_d(0, 0, RING_R), fill="none", stroke=P.GOLD_LIGHT, stroke_width="3"))
    # Runes around the ring, unevenly spaced, so that its turning shows.
    marks = []
    for k, ang in enumerate((0, 40, 95, 150, 200, 245, 300)):
        t = math.radians(ang)
        cx, cy = (RING_R + 12) * math.cos(t), (RING_R + 12) * math.sin(t)
        size = 5 if k % 2 else 3.5
        marks.append(poly(star_points(cx, cy, size, size * 0.35, 4, ang)))
    body = halo + ring + el("path", d=" ".join(marks), fill=P.GOLD_LIGHT)
    return svg_document((-RING_R - 20, -RING_R - 20, 2 * RING_R + 40, 2 * RING_R + 40), body,
                        "the advisor's glowing ring, drawn additively over a spot of the screen; centred")


# ----------------------------------------------------------------------------- food-and-sleep strip

STRIP_W, STRIP_H = 790, 112
BAR_LEN, BAR_H = 200, 16
# The bars' colour frames: barGradient frame n. 2 is rest, 6 is food, 11 is the alarm.
BAR_COLOURS = [
    ("crimson", P.CRIMSON), ("rest", P.BLUE), ("sky", P.HONOUR_GOOD), ("stamina", P.STAMINA), ("grass", P.GRASS),
    ("food", "#e8782a"), ("gold", P.GOLD), ("magic", P.HONOUR_EVIL), ("stone", P.STONE), ("wood", P.WOOD),
    ("alarm", WARNING_RED), ("white", P.tint(P.PARCHMENT, 0.6)),
]
# Each side of the strip: its bar, word and sign, where its bar starts, and the sign's calm picture.
STRIP_SIDES = [
    dict(name="hunger", bar_x=-344, sign_x=-370, calm="food"),
    dict(name="fatigue", bar_x=144, sign_x=370, calm="sleep"),
]


def _calm_sign(a, kind):
    if kind == "food":
        return a.place(things.drumstick, s=0.62)
    return a.place(things.moon, x=-3, y=2, s=1.15) + things.zed(a, 12, -12, 6)


def _warning_sign(a):
    tri = poly([(0, -19), (19, 15), (-19, 15)])
    return (a.shape(tri, WARNING_RED, rim=3, sw=P.PROP_STROKE * 0.8)
            + a.line("M0,-6 L0,4", P.WHITE, 4) + a.dot(0, 10, 2.4, P.WHITE))


def meter(a, name, x0, y0, pad=5, radius=8, rim=2.5, track_sw=P.PROP_STROKE * 0.8, ticks=True):
    """A bar named `name`: an iron track and barGradient (BAR_LEN long, a frame per BAR_COLOURS
    row) scaled about its left end at (x0, y0)."""
    track = rect_d(x0 - pad, y0 - pad, BAR_LEN + 2 * pad, BAR_H + 2 * pad, radius)
    frames = ""
    for i, (label, colour) in enumerate(BAR_COLOURS):
        fill = (el("rect", x="0", y="0", width=str(BAR_LEN), height=str(BAR_H), fill=colour)
                + el("rect", x="0", y="0", width=str(BAR_LEN), height=num(BAR_H * 0.38), fill=P.tint(colour, 0.35))
                + el("rect", x="0", y=num(BAR_H * 0.75), width=str(BAR_LEN), height=num(BAR_H * 0.25),
                     fill=P.shade(colour, 0.25)))
        frames += frame(i + 1, fill, label)
    gradient = el("g", "\n" + frames, id="barGradient", transform=f"translate({num(x0)} {num(y0)})", data_reg="0 0")
    marks = ""
    if ticks:
        marks = a.line(" ".join(f"M{num(x0 + BAR_LEN * q)},{num(y0 + 1)} L{num(x0 + BAR_LEN * q)},{num(y0 + BAR_H - 1)}"
                                for q in (0.25, 0.5, 0.75)), P.OUTLINE, 1.5, opacity=0.35)
    return group(a.shape(track, IRON, rim=rim, sw=track_sw)
                 + el("path", d=rect_d(x0, y0, BAR_LEN, BAR_H), fill=P.shade(P.NIGHT, 0.2))
                 + gradient + marks
                 + a.line(rect_d(x0 - 1, y0 - 1, BAR_LEN + 2, BAR_H + 2, 2), P.OUTLINE, 2),
                 id=name)


def _bar(a, side):
    return meter(a, f"{side['name']}Bar", side["bar_x"], 34)


def food_sleep_panel():
    a = Art("fs", stroke=P.PROP_STROKE)
    x, w, h = -STRIP_W / 2, STRIP_W, STRIP_H
    out = [panel(a, x, 0, w, h, rim=P.WOOD, border=7), rivets(a, x, 0, w, h, 4, P.GOLD)]
    # the middle column's frame, between the two bars
    out.append(a.line(f"M-124,14 L-124,{h - 14} M124,14 L124,{h - 14}", P.PARCHMENT_SHADE, 2.5))
    for side in STRIP_SIDES:
        name = side["name"]
        out.append(_bar(a, side))
        sign = frame(1, _calm_sign(a, side["calm"]), "calm") + frame(2, _warning_sign(a), "low")
        out.append(el("g", "\n" + sign, id=f"{name}Warning", transform=f"translate({num(side['sign_x'])} 46)"))
        out.append(text_field(f"{name}Text", (side["bar_x"], 64, BAR_LEN, 30), CAPTION_FACE, name.capitalize(),
                              size=20, align="center", valign="middle", wrap="false"))
    out.append(text_field("mainHeadingText", (-116, 8, 232, 70), HEADING_FACE, "It is noon.", size=17,
                          align="center", valign="middle"))
    out.append(things.coin(a, x=-102, y=92, r=10))
    out.append(text_field("goldText", (-88, 80, 98, 26), BODY_FACE, "0 gold", size=16, valign="middle",
                          wrap="false"))
    out.append(a.place(lambda a: things.star(a, r=26, rim=5), x=22, y=92, s=0.42))
    out.append(text_field("starsText", (36, 80, 84, 26), BODY_FACE, "0 stars", size=16, valign="middle",
                          wrap="false"))
    return svg_document((x - 4, -4, w + 8, h + 12), "".join(out),
                        "food-and-sleep strip, registration point the middle of its top edge; "
                        "bars 200 units long, barGradient's width is the bar's length")
