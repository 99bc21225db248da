"""The eight arenas of the duel and the face-off's clips.

- ArenaImage1..8: each arena's backdrop, 1120 x 640 (registration point the top-left corner);
  the fighters stand on its ground line at y 600 of the battlefield.
- DungeonPreviewImageMC: the face-off's view of the coming arena, a frame per arena (800 x 600
  stage units, registration point the stage origin).
- ArenaGrassLeft / ArenaGrassRight: the tufts laid in front of the fighters at the field's edges.
- GloomMC: the dark veil of arenas 3 and 7; DungeonTorchMC: a wall torch of 13 flame frames.
- BattleIntroPanelMC: the face-off's stat panel, frame 1 the player's (left edge), frame 2 the
  opponent's (right edge), registration point the middle of its outer edge's foot.
- InsultSpeechBubbleImage: the opponent's bubble, speechText; registration point its tail's tip.

ARENAS is the family: one row per arena (sky, far hills, ground, props), so a new arena is a row."""

import math
import random

from . import gear, things
from . import palette as P
from .scenery import _wave, hill, tree, tower
from .svg import Art, el, frame, group, num, poly, rect_d, svg_document, text_field
from .widgets import BODY_FACE, HEADING_FACE, _bubble, panel

# name, sky top, sky foot, hills, ground, props
ARENAS = [
    dict(name="The Meadow", sky=("#7cc3ee", "#e6f4fb"), hills=P.mix(P.GRASS, P.FOREST, 0.3), ground=P.GRASS,
         props="trees"),
    dict(name="The Castle Yard", sky=("#88b8e0", "#f3ead0"), hills=P.STONE, ground=P.mix(P.WOOD, P.PARCHMENT, 0.5),
         props="towers"),
    dict(name="The Dungeon", sky=("#1d1a26", "#3a3440"), hills=P.STONE_SHADE, ground=P.mix(P.STONE_SHADE, P.NIGHT, 0.3),
         props="walls"),
    dict(name="The Desert", sky=("#f0b860", "#fbe9b8"), hills="#d9a55a", ground="#e6c27a", props="rocks"),
    dict(name="The Graveyard", sky=("#3c4466", "#8c8fa8"), hills=P.mix(P.FOREST, P.NIGHT, 0.55),
         ground=P.mix(P.GRASS, P.NIGHT, 0.5), props="graves"),
    dict(name="Devil's Pass", sky=("#9fb6d2", "#eef3f8"), hills="#e8eef5", ground="#f7f9fc", props="pines"),
    dict(name="The Crypt", sky=("#241a1a", "#4a3030"), hills=P.mix(P.CRIMSON, P.NIGHT, 0.6),
         ground=P.mix(P.STONE_SHADE, P.CRIMSON, 0.25), props="walls"),
    dict(name="The Volcano", sky=("#4a1a14", "#e0703a"), hills="#5a2a20", ground="#3a2420", props="lava"),
]


def _sky(id_, top, foot, w, h):
    stops = el("stop", offset="0", stop_color=top) + el("stop", offset="1", stop_color=foot)
    grad = el("defs", el("linearGradient", stops, id=id_, x1="0", y1="0", x2="0", y2=num(h * 0.8),
                         gradientUnits="userSpaceOnUse"))
    return grad + el("rect", x="0", y="0", width=num(w), height=num(h), fill=f"url(#{id_})")


def _props(a, kind, w, ground_y, rnd):
    out = []
    if kind == "trees":
        for i in range(6):
            out.append(tree(a, 60 + i * w / 6 + rnd.uniform(-30, 30), ground_y - 40 - rnd.uniform(0, 30), rnd.uniform(1.2, 1.8)))
    elif kind == "pines":
        for i in range(8):
            out.append(tree(a, 40 + i * w / 8 + rnd.uniform(-20, 20), ground_y - 50 - rnd.uniform(0, 40),
                            rnd.uniform(1.3, 2.0), kind="pine"))
        for _ in range(40):
            out.append(a.dot(rnd.uniform(0, w), rnd.uniform(0, ground_y), rnd.uniform(1.5, 3.5), P.WHITE, opacity=0.8))
    elif kind == "towers":
        out.append(tower(a, w * 0.2, ground_y - 40, ground_y - 300, 90))
        out.append(tower(a, w * 0.8, ground_y - 40, ground_y - 330, 100, flag=P.BLUE))
        out.append(a.shape(rect_d(w * 0.2, ground_y - 200, w * 0.6, 160), P.STONE, rim=6))
        for x in range(int(w * 0.2), int(w * 0.8), 40):
            out.append(a.shape(rect_d(x, ground_y - 224, 24, 24), P.STONE, rim=3))
    elif kind == "walls":
        out.append(a.shape(rect_d(0, 0, w, ground_y - 20), P.mix(P.STONE_SHADE, P.NIGHT, 0.35), mode="flat"))
        for row in range(0, int(ground_y - 20), 40):
            off = 0 if (row // 40) % 2 == 0 else 40
            out.append(a.line(" ".join(f"M{x},{row} l0,40" for x in range(off, int(w), 80)) + f" M0,{row} H{w}",
                              P.shade(P.STONE_SHADE, 0.5), 2, opacity=0.6))
        for x in (w * 0.3, w * 0.7):
            out.append(a.shape(f"M{x - 60},{ground_y - 20} L{x - 60},{ground_y - 220} Q{x},{ground_y - 300} "
                               f"{x + 60},{ground_y - 220} L{x + 60},{ground_y - 20} Z", P.NIGHT, mode="flat"))
    elif kind == "rocks":
        for _ in range(7):
            x = rnd.uniform(0, w)
            s = rnd.uniform(30, 80)
            out.append(a.shape(poly([(x - s, ground_y - 30), (x - s * 0.4, ground_y - 30 - s), (x + s * 0.5, ground_y - 30 - s * 0.8),
                                     (x + s, ground_y - 30)]), "#c98f4a", rim=6))
        out.append(a.circle(w * 0.78, 120, 46, P.GOLD_LIGHT, rim=0.1, stroke=False))
    elif kind == "graves":
        for i in range(7):
            x = 80 + i * w / 7 + rnd.uniform(-20, 20)
            y = ground_y - 30 - rnd.uniform(0, 20)
            out.append(a.shape(f"M{x - 22},{y} L{x - 22},{y - 50} Q{x},{y - 76} {x + 22},{y - 50} L{x + 22},{y} Z",
                               P.STONE, rim=5))
            out.append(a.line(f"M{x},{y - 52} l0,26 M{x - 9},{y - 42} l18,0", P.STONE_SHADE, 3))
        out.append(a.circle(w * 0.82, 110, 40, P.GOLD_LIGHT, rim=0.1, stroke=False))
    elif kind == "lava":
        out.append(a.shape(f"M{w * 0.35},{ground_y - 60} L{w * 0.48},{ground_y - 380} L{w * 0.56},{ground_y - 380} "
                           f"L{w * 0.7},{ground_y - 60} Z", "#4a2218", rim=10))
        out.append(a.line(f"M{w * 0.52},{ground_y - 380} Q{w * 0.55},{ground_y - 250} {w * 0.6},{ground_y - 120}",
                          "#ff8a2a", 8))
        for _ in range(30):
            out.append(a.dot(rnd.uniform(w * 0.4, w * 0.65), rnd.uniform(0, ground_y - 380), rnd.uniform(2, 5),
                             "#ffb14a", opacity=0.8))
    return "".join(out)


def arena_scene(n, w, h, prefix):
    look = ARENAS[n - 1]
    rnd = random.Random(n * 7919)
    a = Art(prefix, stroke=P.PROP_STROKE)
    ground_y = h * 0.78
    out = [_sky(f"{prefix}sky", *look["sky"], w, h)]
    area, crest = _wave(ground_y - 90, 3, 60, n * 0.9)
    scale_x = w / 1120
    area = area.replace("840", num(h))
    out.append(group(hill(a, (area, crest), look["hills"], band=14), transform=f"scale({num(scale_x)} 1)"))
    out.append(_props(a, look["props"], w, ground_y, rnd))
    out.append(a.shape(f"M0,{num(ground_y)} C{num(w * 0.3)},{num(ground_y - 14)} {num(w * 0.7)},{num(ground_y + 10)} "
                       f"{num(w)},{num(ground_y - 6)} L{num(w)},{num(h)} L0,{num(h)} Z", look["ground"], rim=10))
    for _ in range(18):
        x, y = rnd.uniform(0, w), rnd.uniform(ground_y + 10, h - 6)
        out.append(a.line(f"M{num(x)},{num(y)} l6,-8 l6,8", P.shade(look["ground"], 0.3), 2, opacity=0.7))
    return "".join(out)


def arena_image(n):
    w, h = 1120, 640
    return svg_document((0, 0, w, h), arena_scene(n, w, h, f"ar{n}_"),
                        f"arena {n}: {ARENAS[n - 1]['name']}, 1120 x 640, registration point the top-left corner")


def dungeon_preview():
    body = "".join(frame(n, arena_scene(n, 800, 600, f"dp{n}_"), f"arena{n}") for n in range(1, 9))
    return svg_document((0, 0, 800, 600), "\n" + body, "the face-off's arena views: frame n is arena n, 800 x 600")


GROUND_W, GROUND_H = 800, 140
# What tops each arena's ground: tufts of grass, stones, snow drifts or embers.
GROUND_TOPS = {1: "grass", 2: "stones", 3: "stones", 4: "stones", 5: "grass", 6: "snow", 7: "stones", 8: "embers"}


def _ground_half(a, n, side, rnd):
    """Half of arena n's ground, 800 x 140 from its top-left corner; the two halves meet at the
    battlefield's middle, so the left one rises towards its right edge as the right one does
    towards its left."""
    colour = ARENAS[n - 1]["ground"]
    w, h = GROUND_W + 2, GROUND_H
    lip = 18
    edge = f"M0,{lip} C{w * 0.3},{lip - 8} {w * 0.7},{lip + 6} {w},{lip} L{w},{h} L0,{h} Z"
    # No outline down the sides: the two halves meet without a seam. Only the top edge is drawn.
    top_edge = f"M0,{lip} C{w * 0.3},{lip - 8} {w * 0.7},{lip + 6} {w},{lip}"
    out = [a.shape(edge, colour, mode="flat", stroke=False),
           a.fill(f"M0,{h - 30} L{w},{h - 30} L{w},{h} L0,{h} Z", P.shade(colour, 0.18)),
           a.line(f"M0,{lip + 6} C{w * 0.3},{lip - 2} {w * 0.7},{lip + 12} {w},{lip + 6}", P.tint(colour, 0.35), 3,
                  opacity=0.7),
           a.line(top_edge, P.OUTLINE, P.PROP_STROKE)]
    top = GROUND_TOPS[n]
    for i in range(26):
        x = i * 31 + rnd.uniform(0, 12)
        if top == "grass":
            hgt = rnd.uniform(8, 18)
            lean = rnd.uniform(-6, 6) * (1 if side == "left" else -1)
            out.append(a.shape(f"M{num(x - 6)},{lip + 4} Q{num(x + lean)},{num(lip - hgt)} {num(x + lean * 1.3)},"
                               f"{num(lip - hgt - 4)} Q{num(x + 2)},{num(lip - hgt * 0.4)} {num(x + 6)},{lip + 4} Z",
                               P.mix(colour, P.FOREST, rnd.uniform(0.15, 0.4)), mode="flat", sw=1.5))
        elif top == "snow":
            out.append(a.shape(f"M{num(x - 16)},{lip + 4} Q{num(x)},{num(lip - rnd.uniform(6, 14))} {num(x + 16)},{lip + 4} Z",
                               P.WHITE, mode="flat", sw=1.5))
        elif top == "embers":
            out.append(a.dot(x, rnd.uniform(lip + 14, h - 10), rnd.uniform(2, 4), "#ff8a2a", opacity=0.85))
        else:
            rx = rnd.uniform(6, 12)
            out.append(a.shape(f"M{num(x - rx)},{lip + 6} Q{num(x)},{num(lip - rx)} {num(x + rx)},{lip + 6} Z",
                               P.mix(colour, P.STONE, 0.5), mode="flat", sw=1.5))
    for _ in range(20):
        x, y = rnd.uniform(0, w), rnd.uniform(lip + 24, h - 8)
        out.append(a.line(f"M{num(x)},{num(y)} l5,-6 l5,6", P.shade(colour, 0.3), 2, opacity=0.6))
    return "".join(out)


def arena_grass(side):
    frames = ""
    for n in range(1, 9):
        a = Art(f"g{side[0]}{n}_", stroke=P.PROP_STROKE)
        frames += frame(n, _ground_half(a, n, side, random.Random(n * 31 + (1 if side == "left" else 2))),
                        f"arena{n}")
    return svg_document((0, -24, GROUND_W + 4, GROUND_H + 30), "\n" + frames,
                        f"the ground's {side} half, 800 x 140 from its top-left corner; frame n is arena n")


def gloom():
    stops = (el("stop", offset="0", stop_color=P.NIGHT, stop_opacity="0") +
             el("stop", offset="0.55", stop_color=P.NIGHT, stop_opacity="0.55") +
             el("stop", offset="1", stop_color=P.NIGHT, stop_opacity="0.92"))
    body = (el("defs", el("radialGradient", stops, id="gloomGrad", cx="400", cy="360", r="560",
                          gradientUnits="userSpaceOnUse"))
            + el("rect", x="0", y="0", width="800", height="600", fill="url(#gloomGrad)"))
    return svg_document((0, 0, 800, 600), body, "the gloom over arenas 3 and 7, 800 x 600 from the stage origin")


def torch(cave=False):
    """A burning torch of 13 frames: the dungeon's on an iron bracket, the caverns' lashed to a
    stake with a greener, colder flame."""
    frames = []
    for k in range(1, 14):
        a = Art(f"t{k}", stroke=P.PROP_STROKE)
        ph = k / 13 * 2 * math.pi
        sway = math.sin(ph) * 4
        tall = 1 + 0.12 * math.sin(ph * 2)
        flame = (dict(outer="#2f8f6a", mid="#6fd0a0", inner="#e8ffd8") if cave else {})
        glow = "#9fe8c0" if cave else "#ffb14a"
        body = (a.shape(rect_d(-5, -10, 10, 60, 3), P.WOOD, rim=3)
                + (a.line("M-7,6 L7,12 M-7,14 L7,20", P.mix(P.WOOD, P.GOLD, 0.5), 3) if cave
                   else a.shape(rect_d(-10, -16, 20, 10, 3), P.STONE_SHADE, rim=2))
                + a.dot(0, -40, 30 + 3 * math.sin(ph * 3), glow, opacity=0.25)
                + a.place(things.flame, x=sway, y=-36, s=0.8 * tall, **flame))
        frames.append(frame(k, body))
    return svg_document((-36, -84, 72, 144), "\n" + "".join(frames),
                        "a wall torch, 13 flame frames; registration point the top of its bracket")


STAT_ROWS = [("strength", "arm", P.CRIMSON), ("agility", "feather", P.GRASS), ("wits", "book", P.BLUE),
             ("vitality", "heart", P.CRIMSON)]


def _intro_panel(side):
    from .duelpanels import level_flag, motif
    a = Art(f"bi{side}", stroke=P.PROP_STROKE)
    w, h = 300, 170
    x = 0 if side == 1 else -w
    y = -h
    out = [panel(a, x, y, w, h, border=7)]
    out.append(text_field("characterNameText", (x + 16, y + 12, w - 70, 28), HEADING_FACE, "Sir Zuvuze", size=18,
                          align="left", valign="middle", wrap="false"))
    out.append(text_field("characterNicknameText", (x + 16, y + 40, w - 70, 20), BODY_FACE, "'the Bold'", size=14,
                          align="left", valign="middle", wrap="false"))
    out.append(text_field("characterRankText", (x + 16, y + 60, w - 70, 20), BODY_FACE, "Squire", size=14,
                          align="left", valign="middle", wrap="false"))
    flags = "".join(frame(k, level_flag(a, {1: 3, 2: 2, 3: 1}[k]), lab) for k, lab in ((1, "higher"), (2, "equal"), (3, "lower")))
    out.append(el("g", "\n" + flags, id="characterLevelFlag", transform=f"translate({x + w - 44} {y + 30})"))
    out.append(text_field("characterLevelText", (x + w - 40, y + 16, 30, 30), HEADING_FACE, "1", size=18,
                          align="center", valign="middle", wrap="false"))
    talents = "".join(frame(i + 1, motif(a, kind, colour), name) for i, (name, kind, colour) in enumerate(STAT_ROWS))
    out.append(el("g", "\n" + talents, id="talentIcon", transform=f"translate({x + w - 36} {y + 76})"))
    for i, (name, kind, colour) in enumerate(STAT_ROWS):
        cx = x + 30 + i * 68
        out.append(el("g", motif(a, kind, colour), id=f"{name}Icon", transform=f"translate({cx} {y + 118})"))
        out.append(text_field(f"{name}Text", (cx + 14, y + 104, 40, 28), HEADING_FACE, "10", size=16, align="left",
                              valign="middle", wrap="false"))
    return "".join(out)


def battle_intro_panel():
    body = frame(1, _intro_panel(1), "hero") + frame(2, _intro_panel(2), "villain")
    return svg_document((-310, -180, 620, 190), "\n" + body,
                        "face-off stat panel: frame 1 the player's (reaching right from the origin), "
                        "frame 2 the opponent's (reaching left); origin the outer foot corner")


def insult_speech_bubble():
    a = Art("isb", stroke=P.PROP_STROKE)
    bw, bh = 340, 130
    out = [_bubble(a, -bw + 30, -bh - 40, bw, bh, (10, 0), P.CRIMSON),
           text_field("speechText", (-bw + 48, -bh - 26, bw - 56, bh - 28), BODY_FACE, "Dark deeds are afoot this day.",
                      size=15, align="center", valign="middle")]
    return svg_document((-bw + 20, -bh - 52, bw + 40, bh + 60), "".join(out),
                        "the opponent's speech bubble, speechText; registration point the tip of its tail")


# ----------------------------------------------------------------------------- the boss reveal

def boss_battle_image():
    """The tourney field at dusk where the legend rides: a burning sky, far pavilions, lists."""
    a = Art("bbi", stroke=P.PROP_STROKE)
    w, h = 800, 600
    out = [_sky("bbisky", "#2a1838", "#f08a3a", w, h)]
    out.append(a.circle(620, 330, 90, "#ffcf6a", rim=0.1, stroke=False))
    area, crest = _wave(380, 3, 40, 1.7)
    out.append(group(hill(a, (area.replace("840", "600"), crest), P.mix(P.FOREST, P.NIGHT, 0.55), band=12),
                     transform=f"scale({num(w / 1120)} 1)"))
    rnd = random.Random(16)
    for i in range(7):
        x = 40 + i * 120 + rnd.uniform(-20, 20)
        colour = (P.CRIMSON, P.BLUE, P.GOLD)[i % 3]
        out.append(a.shape(poly([(x - 30, 420), (x, 370), (x + 30, 420)]), P.mix(colour, P.NIGHT, 0.35), rim=4))
        out.append(a.line(f"M{x},{370} l0,-16", P.OUTLINE, 2) + a.shape(poly([(x, 354), (x + 14, 358), (x, 362)]),
                                                                          colour, mode="flat", sw=1.2))
    out.append(a.shape(f"M0,430 C300,420 500,440 800,428 L800,600 L0,600 Z", P.mix(P.GRASS, P.NIGHT, 0.45), rim=8))
    out.append(a.shape(rect_d(0, 500, 800, 10, 3), P.mix(P.WOOD, P.NIGHT, 0.3), rim=2))
    for x in range(20, 800, 80):
        out.append(a.shape(rect_d(x, 488, 8, 40, 2), P.mix(P.WOOD, P.NIGHT, 0.3), rim=2))
    return svg_document((0, 0, w, h), "".join(out), "the boss reveal's dusk field, 800 x 600 from the stage origin")


def boss_battle_panel():
    a = Art("bbp", stroke=P.PROP_STROKE)
    w, h = 460, 96
    x, y = -w / 2, -h / 2
    out = [a.shadow(rect_d(x, y, w, h, 14)), a.shape(rect_d(x, y, w, h, 14), P.NIGHT, rim=5),
           a.line(rect_d(x + 6, y + 6, w - 12, h - 12, 10), P.GOLD, 3),
           a.place(things.crown, x=0, y=y - 4, s=0.8),
           text_field("characterNameText", (x + 20, y + 12, w - 40, 44), HEADING_FACE, "Sir Legend", size=30,
                      align="center", valign="middle", wrap="false", fill=P.GOLD_LIGHT, outline=P.OUTLINE,
                      outline_width=4),
           text_field("zuvuzeOfLegendText", (x + 20, y + 56, w - 40, 28), BODY_FACE, "Zuvuze of Legend I", size=18,
                      align="center", valign="middle", wrap="false", fill=P.PARCHMENT)]
    return svg_document((x - 6, y - 30, w + 12, h + 40), "".join(out),
                        "the legend's name panel, 460 x 96; registration point the centre")


def boss_description_panel():
    a = Art("bdp", stroke=P.PROP_STROKE)
    w, h = 520, 160
    out = [panel(a, 10, 0, w, h, border=8),
           text_field("headingText", (30, 14, w - 40, h - 28), BODY_FACE, "A legend of the lists.", size=16,
                      align="left", valign="middle")]
    return svg_document((0, -6, w + 24, h + 16), "".join(out),
                        "the legend's description, 520 x 160 from its top-left corner (laid at the left edge)")
