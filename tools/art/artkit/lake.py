"""The lake: the fishing screen's clips.

FishingBackgroundImage is the water, 1200 x 260 units from its top-left registration point: the
screen stretches it to the visible width and lays its top at y 346. It mirrors the landed sky
drawing (the child skyMC embeds SkyMC, turned upside down and squashed into the water) under a
blue wash with ripple lines, so the lake shows the hour and the weather. FishingForegroundImage is
the far shore along the waterline, the pier the knight sits on (his figure at (80, 350)) and the
reeds, in 800 x 600 stage units; the sky and the water stay clear. WaterRipplesMC (14 frames) and
WaterDripsMC (10 frames) are small loops around their registration points; FishMC's frames are a
fish, a bad fish, a fallen star and a rainbow eel, each with the mouth (the hook) at its
registration point and the body reaching left; FishingTextMC is the result card, centred on its
registration point, with headingText and mainText."""

import math
import random

from . import palette as P
from . import things
from .svg import Art, Matrix, circle_d, el, ellipse_d, frame, num, poly, rect_d, svg_document, text_field

WATER = P.mix(P.HONOUR_GOOD, P.BLUE, 0.45)
FAR_SHORE = P.mix(P.FOREST, P.HONOUR_GOOD, 0.35)
REED = P.mix(P.FOREST, P.GRASS, 0.3)
BAD_FISH = P.mix(P.GRASS, "#8a9a2a", 0.6)
SKY_W, SKY_H, LAKE_W, LAKE_H = 1200, 720, 1200, 260


def fishing_background():
    a = Art("lk", stroke=P.PROP_STROKE)
    k = LAKE_H / SKY_H
    out = [el("g", '<g id="skyMC" data-clip="SkyMC"/>', transform=f"matrix(1 0 0 {num(-k)} 0 {num(LAKE_H)})")]
    out.append(el("rect", x="0", y="0", width=str(LAKE_W), height=str(LAKE_H), fill=WATER, opacity="0.68"))
    out.append(el("rect", x="0", y="0", width=str(LAKE_W), height="14", fill=P.tint(WATER, 0.5), opacity="0.5"))
    rnd = random.Random(346)
    for _ in range(46):
        x, y = rnd.uniform(10, LAKE_W - 60), rnd.uniform(24, LAKE_H - 8)
        w = 18 + y * 0.22
        # A plain colour rather than an opacity: librsvg composes every translucent shape alone.
        out.append(a.line(f"M{num(x)},{num(y)} q{num(w / 2)},-4 {num(w)},0", P.tint(WATER, 0.45), 2 + y / 120))
    return svg_document((0, 0, LAKE_W, LAKE_H), "".join(out),
                        "the lake: 1200 x 260, registration point top-left; skyMC is the mirrored SkyMC")


def _pier(a):
    out = []
    for x in (28, 96, 164):  # pylons into the water, barnacles on them
        out.append(a.shape(rect_d(x - 9, 366, 18, 150, 4), P.WOOD_SHADE, shade=P.shade(P.WOOD_SHADE), rim=4))
        out.append(a.dot(x - 3, 480, 3, P.STONE))
        out.append(a.dot(x + 3, 492, 2.5, P.STONE))
        out.append(a.line(f"M{x - 16},516 q8,-5 16,0 q8,5 16,0", P.tint(WATER, 0.6), 3))
    deck = poly([(-20, 350), (200, 350), (204, 372), (-20, 372)])
    out.append(a.shape(deck, P.WOOD, rim=6))
    for x in (20, 70, 120, 170):
        out.append(a.line(f"M{x},352 L{x + 2},370", P.WOOD_SHADE, 2))
    out.append(a.shape(rect_d(186, 310, 12, 48, 3), P.WOOD, rim=3))  # the mooring post
    out.append(a.outlined_line("M192,322 q10,6 6,16", P.PARCHMENT_SHADE, 3))
    return "".join(out)


def _reeds(a, x0, base, n, rnd):
    out = []
    for i in range(n):
        x = x0 + i * 14 + rnd.uniform(-4, 4)
        h = rnd.uniform(50, 90)
        bend = rnd.uniform(-12, 12)
        out.append(a.outlined_line(f"M{num(x)},{num(base)} q{num(bend / 2)},{num(-h / 2)} {num(bend)},{num(-h)}", REED, 4))
        if i % 2 == 0:
            out.append(a.shape(ellipse_d(x + bend, base - h, 5, 13), P.WOOD_SHADE, rim=2))
    return "".join(out)


def _foreground_scene(a, far, rnd):
    # The far shore along the waterline: low wooded hills and a distant tower.
    shore = ("M-20,352 L-20,322 C60,300 140,318 220,310 C320,300 390,290 480,306 C560,318 640,296 720,300 "
             "C780,304 820,316 860,322 L860,352 Z")
    out = [far.shape(shore, FAR_SHORE, mode="flat")]
    out.append(far.shape("M640,302 L640,262 L632,262 L632,254 L662,254 L662,262 L654,262 L654,300 Z",
                         P.tint(P.STONE, 0.2), mode="flat"))
    out.append(far.shape("M628,254 L647,232 L666,254 Z", P.tint(P.BLUE, 0.25), mode="flat"))
    for x in range(0, 860, 42):
        y = 312 + 6 * math.sin(x * 0.02)
        out.append(far.shape(circle_d(x + rnd.uniform(-8, 8), y, rnd.uniform(12, 20)),
                             P.mix(FAR_SHORE, P.FOREST, 0.4), mode="flat"))
    out.append(a.fill(rect_d(-20, 344, 880, 8), P.tint(WATER, 0.55)))
    # The pier the knight sits on, reaching out from the left edge.
    out.append(_pier(a))
    # Reeds at the bottom corners, a lily pad and a stone.
    out.append(_reeds(a, 4, 620, 6, rnd))
    out.append(_reeds(a, 720, 620, 8, rnd))
    out.append(a.shape(ellipse_d(640, 565, 30, 10), P.GRASS, rim=3))
    out.append(a.shape("M640,565 L668,561 L662,571 Z", WATER, mode="flat", stroke=False))
    out.append(a.shape(ellipse_d(780, 604, 60, 22), P.STONE, rim=5))
    return "".join(out)


def fishing_foreground():
    # The screen lays the picture 1.05 times as wide as the visible screen from its left edge, so
    # the scene is drawn in stage units scaled by 1 / 1.05 over a frame of exactly 800 x 600.
    a = Art("lf", stroke=P.PROP_STROKE)
    far = Art("lff", stroke=2.0, outline=P.mix(P.OUTLINE, FAR_SHORE, 0.45))
    rnd = random.Random(185)
    k = 1 / 1.05
    far.m = Matrix.placing(0, 0, k)
    out = [el("rect", x="0", y="0", width="800", height="600", fill=P.WHITE, opacity="0")]
    out.append(a.place(lambda aa: _foreground_scene(aa, far, rnd), s=k))
    return svg_document((0, 0, 800, 600), "".join(out),
                        "the lake's foreground: 800 x 600, clear above the far shore and over the water")


def water_ripples():
    frames = []
    for f in range(14):
        a = Art(f"rp{f}", stroke=2.0)
        out = []
        for ring in range(3):
            t = ((f / 14.0) + ring / 3.0) % 1.0
            rx, ry = 6 + 40 * t, 2 + 12 * t
            out.append(a.line(ellipse_d(0, 0, rx, ry), P.tint(WATER, 0.75), 3 - 2 * t, opacity=num(1 - t)))
        frames.append(frame(f + 1, "".join(out)))
    return svg_document((-50, -16, 100, 32), "".join(frames), "ripple rings: 14 frames about the bite point")


def water_drips():
    frames = []
    for f in range(10):
        a = Art(f"dp{f}", stroke=1.5)
        out = []
        for k, x in enumerate((-4, 3, 0)):
            t = ((f / 10.0) + k / 3.0) % 1.0
            y = 2 + 22 * t * t
            out.append(a.shape(f"M{x},{num(y - 4)} Q{x + 2.5},{num(y)} {x},{num(y + 2)} Q{x - 2.5},{num(y)} {x},{num(y - 4)} Z",
                               P.tint(WATER, 0.6), mode="flat", opacity=num(1 - t * 0.8)))
        frames.append(frame(f + 1, "".join(out)))
    return svg_document((-10, -4, 20, 32), "".join(frames), "drips below the line's end: 10 frames")


def _hung(draw):
    """Places a catch drawn with its mouth at its right end (x 28) on the hook."""
    return lambda a, **kw: a.place(draw, x=-28, y=0, s=1.0, **kw)


def _eel(a):
    body = "M-70,0 C-56,-14 -40,12 -24,-2 C-12,-12 4,-10 14,-6 C22,-4 26,-2 28,0 C24,4 18,8 10,8 C-4,10 -14,4 -26,8 C-44,16 -58,6 -70,0 Z"
    out = [a.shape(body, "#d94a8c", rim=3)]
    cid, clip = a.clip(body)
    out.append(clip)
    for i, c in enumerate(("#e8782a", P.GOLD, P.GRASS, P.HONOUR_GOOD, P.HONOUR_EVIL)):
        x = -60 + i * 16
        out.append(a.fill(rect_d(x, -20, 7, 40), c, clip=cid))
    out.append(a.line(body, P.OUTLINE, a.sw))
    out.append(a.dot(18, -2, 2.4, P.OUTLINE))
    return "".join(out)


def _star(a):
    return (things.star(a, r=26) + things.sparkle(a, -30, -22, 7) + things.sparkle(a, 24, -26, 5)
            + things.sparkle(a, -20, 26, 5))


def _bad_fish(a):
    out = [things.fish(a, body=BAD_FISH, fin=P.shade(BAD_FISH, 0.3))]
    out.append(a.line("M-19,-6 L-13,0 M-13,-6 L-19,0", P.OUTLINE, 2))
    for x, y in ((-4, -2), (6, 4), (-10, 6)):
        out.append(a.dot(x, y, 3, P.HONOUR_EVIL, opacity="0.8"))
    out.append(a.line("M-6,-20 q-4,-8 2,-14 M6,-18 q-4,-8 2,-14", P.GRASS, 2.5, opacity="0.8"))
    return "".join(out)


def fish_clip():
    frames = []
    fishy = Art("fm1", stroke=P.PROP_STROKE)
    frames.append(frame(1, fishy.place(lambda a: things.fish(a, body=P.mix(P.STONE, P.HONOUR_GOOD, 0.4)), x=-28, flip=True), "fish"))
    bad = Art("fm2", stroke=P.PROP_STROKE)
    frames.append(frame(2, bad.place(_bad_fish, x=-28, flip=True), "poisoned"))
    st = Art("fm3", stroke=P.PROP_STROKE)
    frames.append(frame(3, st.place(_star, x=-30), "star"))
    eel = Art("fm4", stroke=P.PROP_STROKE)
    frames.append(frame(4, eel.place(_eel, x=-28), "rainbowEel"))
    return svg_document((-110, -40, 120, 80), "".join(frames),
                        "the catch: 1 fish, 2 bad fish, 3 fallen star, 4 rainbow eel; the hook at the registration point")


def fishing_text():
    a = Art("ft", stroke=P.PROP_STROKE)
    card = rect_d(-250, -170, 500, 320, 12)
    out = [a.shadow(card), a.shape(card, P.PARCHMENT, shade=P.PARCHMENT_SHADE, rim=6)]
    out.append(a.shape(rect_d(-236, -156, 472, 50, 8), P.mix(WATER, P.BLUE, 0.4), rim=4))
    out.append(a.place(things.fish, x=-206, y=-131, s=0.7, body=P.GOLD))
    out.append(a.place(things.fish, x=206, y=-131, s=0.7, body=P.GOLD, flip=True))
    out.append(text_field("headingText", (-180, -154, 360, 46), "ZuvadivAvaza24", "You caught a fish!", size=24,
                          align="center", valign="middle", wrap="false", fill=P.GOLD_LIGHT, outline=P.OUTLINE,
                          outline_width=4))
    out.append(text_field("mainText", (-226, -96, 452, 234), "Albertus-Medium18", "", size=16, align="left",
                          valign="top", fill=P.OUTLINE))
    return svg_document((-256, -176, 512, 334), "".join(out), "the lake's result card: headingText and mainText")
