"""The archery range: the duel's clips.

ArcheryImage is the far country behind the hillside, in 800 x 600 stage units over a clear frame
(the screen stretches it over the visible screen, the sky shows above it, and it takes the
touches that aim). RockMC (1024 x 1024) and GrassMC (512 x 512) are the ground's repeating
textures, drawn from their top-left corners and tiling seamlessly: earth and stones; the grass
band (u along the line, v across it). GroundItemMC: frame 1 the apple target (the apple 100 units
above the registration point, where the post meets the ground), frame 2 the fort (the archers
stand on its deck 98 units up, 38 to 40 units either side), frames 3 to 5 props (an oak, a pine, a
boulder with a bush) drawn tall, since the terrain sinks them into the ground. AimCircleMC is the
blue aiming ring, AppleIndicatorMC the apple sign (frame 1 the apple to the left, 2 to the right,
text appleDistText), BulletMC the arrow pointing right about its middle (1 the player's, 2 the
opponent's), OverlayArcheryPanelMC the score strip from its top-left corner, 800 x 96."""

import math
import random

from . import palette as P
from . import things
from .svg import Art, circle_d, el, ellipse_d, frame, num, poly, rect_d, svg_document, text_field

EARTH, EARTH_DARK = "#9a6b3f", "#7a5130"
APPLE = P.CRIMSON
AIM_BLUE = "#30c9ef"
FAR_MOUNTAIN = P.mix(P.mix(P.STONE, P.HONOUR_GOOD, 0.35), P.WARM_WHITE, 0.25)
FAR_HILL = P.mix(P.mix(P.FOREST, P.HONOUR_GOOD, 0.4), P.WARM_WHITE, 0.3)
HERO_FLETCH, VILLAIN_FLETCH = P.BLUE, P.CRIMSON


def archery_image():
    a = Art("ar", stroke=2.0, outline=P.mix(P.OUTLINE, FAR_MOUNTAIN, 0.5))
    out = [el("rect", x="0", y="0", width="800", height="600", fill=P.WHITE, opacity="0")]
    peaks = "M-20,600 L-20,330 L60,260 L120,300 L210,190 L300,290 L360,250 L460,170 L560,280 L640,230 L720,300 L820,240 L820,600 Z"
    out.append(a.shape(peaks, FAR_MOUNTAIN, mode="flat"))
    for x, y in ((210, 190), (460, 170), (640, 230)):
        out.append(a.shape(poly([(x, y), (x + 26, y + 30), (x + 10, y + 24), (x - 4, y + 36), (x - 22, y + 26)]),
                           P.WARM_WHITE, mode="flat", stroke=False))
    hills = "M-20,600 L-20,360 C80,320 180,350 280,330 C400,306 500,340 600,320 C700,300 760,330 820,320 L820,600 Z"
    out.append(a.shape(hills, FAR_HILL, mode="flat"))
    rnd = random.Random(1078)
    for _ in range(28):
        x, y = rnd.uniform(0, 800), rnd.uniform(335, 380)
        out.append(a.shape(circle_d(x, y, rnd.uniform(8, 14)), P.mix(FAR_HILL, P.FOREST, 0.3), mode="flat", stroke=False))
    return svg_document((0, 0, 800, 600), "".join(out), "the far country behind the archery range: 800 x 600")


def _wrapped(draw, x, y, r, side):
    """Draws a round thing and its copies across the tile's edges, so the tile repeats without seams."""
    out = []
    for dx in (-side, 0, side):
        for dy in (-side, 0, side):
            if -r <= x + dx <= side + r and -r <= y + dy <= side + r:
                out.append(draw(x + dx, y + dy))
    return "".join(out)


def rock_texture():
    side = 1024
    a = Art("rk", stroke=3.0)
    out = [el("rect", x="0", y="0", width=str(side), height=str(side), fill=EARTH)]
    rnd = random.Random(1024)
    for _ in range(260):  # soil flecks
        x, y, r = rnd.uniform(0, side), rnd.uniform(0, side), rnd.uniform(2, 5)
        out.append(_wrapped(lambda cx, cy, r=r: a.fill(ellipse_d(cx, cy, r * 1.6, r), P.mix(EARTH, EARTH_DARK, 0.6)), x, y, r * 2, side))
    for _ in range(150):  # stones
        x, y, r = rnd.uniform(0, side), rnd.uniform(0, side), rnd.uniform(5, 16)
        tone = rnd.choice([P.STONE, P.tint(P.STONE, 0.2), P.mix(P.STONE, EARTH, 0.3)])
        # A darker stone under a lighter one shifted to the upper left: the shade without a clip.
        out.append(_wrapped(lambda cx, cy, r=r, tone=tone: (
            a.shape(ellipse_d(cx, cy, r, r * 0.72), P.STONE_SHADE, mode="flat")
            + a.fill(ellipse_d(cx - r * 0.14, cy - r * 0.12, r * 0.8, r * 0.55), tone)), x, y, r + 4, side))
    return svg_document((0, 0, side, side), "".join(out), "the ground's rock: 1024 x 1024, repeating")


def grass_texture():
    side = 512
    a = Art("gr", stroke=2.0)
    out = [el("rect", x="0", y="0", width=str(side), height=str(side), fill=P.GRASS),
           el("rect", x="0", y="0", width=str(side), height="120", fill=P.tint(P.GRASS, 0.3)),
           el("rect", x="0", y="392", width=str(side), height="120", fill=P.FOREST)]
    rnd = random.Random(512)
    for i in range(64):  # blades across the band, repeating along it
        x = i * side / 64 + rnd.uniform(-2, 2)
        h = rnd.uniform(160, 300)
        out.append(a.line(f"M{num(x)},{side} L{num(x + rnd.uniform(-6, 6))},{num(side - h)}", P.shade(P.GRASS, 0.3), 5))
    return svg_document((0, 0, side, side), "".join(out), "the grass line's band: 512 x 512, repeating along the line")


def _apple_target(a):
    out = [a.shape(rect_d(-6, -92, 12, 110, 3), P.WOOD, rim=3)]
    out.append(a.shape(rect_d(-24, -92, 48, 8, 3), P.WOOD_SHADE, rim=2))
    out.append(a.shape("M6,-60 L30,-54 L6,-46 Z", P.CRIMSON, rim=2))  # a pennant: the post reads left or right
    out.append(a.circle(0, -100, 11, APPLE, rim=3, gloss="M-6,-104 Q-4,-108 0,-108"))
    out.append(a.line("M0,-110 Q2,-116 6,-118", P.WOOD_SHADE, 3))
    out.append(a.shape("M2,-114 Q10,-122 14,-114 Q8,-110 2,-114 Z", P.GRASS, rim=1.5))
    return "".join(out)


def _fort(a):
    out = [a.shape(rect_d(-70, -96, 140, 116, 6), P.STONE, mode="half", split=20, shade=P.STONE_SHADE)]
    for x in (-50, -10, 30):
        out.append(a.line(f"M{x},-70 l30,0 M{x + 14},-45 l30,0 M{x},-20 l30,0", P.STONE_SHADE, 2))
    out.append(a.shape(rect_d(-76, -100, 152, 14, 3), P.WOOD, rim=4))  # the deck the archers stand on
    for x in range(-72, 76, 16):  # the palisade in front of them
        out.append(a.shape(poly([(x, -86), (x, -130), (x + 6, -140), (x + 12, -130), (x + 12, -86)]), P.WOOD,
                           mode="half", split=x + 8))
    out.append(a.shape(rect_d(-80, -112, 160, 8, 3), P.WOOD_SHADE, rim=2))
    out.append(a.line("M0,-140 L0,-196", P.OUTLINE, 3))
    out.append(a.shape("M0,-196 L34,-186 L0,-176 Z", P.BLUE, rim=3))
    return "".join(out)


def _oak(a):
    out = [a.shape(rect_d(-12, -200, 24, 200, 5), P.WOOD, rim=5)]
    crown = "M-70,-210 C-90,-260 -50,-320 0,-310 C50,-330 96,-270 74,-220 C90,-180 40,-160 0,-172 C-40,-156 -92,-176 -70,-210 Z"
    out.append(a.shape(crown, P.FOREST, rim=14, shade=P.shade(P.FOREST, 0.3), gloss="M-50,-250 C-44,-276 -26,-292 -6,-292"))
    return "".join(out)


def _pine(a):
    out = [a.shape(rect_d(-9, -120, 18, 120, 4), P.WOOD, rim=4)]
    for k, (w, top) in enumerate(((64, -340), (56, -290), (46, -236))):
        base = top + 110
        out.append(a.shape(poly([(0, top), (w, base), (-w, base)]), P.mix(P.FOREST, P.NIGHT, 0.12 * k), mode="half", split=4))
    return "".join(out)


def _boulder(a):
    out = [a.shape("M-70,0 C-80,-80 -40,-150 10,-150 C60,-150 90,-90 80,0 Z", P.STONE, rim=10, shade=P.STONE_SHADE)]
    out.append(a.shape("M40,-140 C30,-190 80,-210 96,-170 C120,-176 124,-130 100,-120 Z", P.GRASS, rim=6))
    out.append(a.dot(70, -170, 5, P.CRIMSON))
    out.append(a.dot(90, -150, 4, P.GOLD_LIGHT))
    return "".join(out)


def ground_items():
    body = ""
    for n, (draw, label) in enumerate(((_apple_target, "appleTarget"), (_fort, "fort"), (_oak, "oak"),
                                       (_pine, "pine"), (_boulder, "boulder")), start=1):
        a = Art(f"gi{n}", stroke=P.PROP_STROKE)
        body += frame(n, draw(a), label)
    return svg_document((-110, -350, 220, 380), body,
                        "the range's ground clips: 1 apple target, 2 fort, 3-5 props; registration at the ground")


def aim_circle():
    a = Art("ac", stroke=2.0)
    out = [a.line(circle_d(0, 0, 26), P.OUTLINE, 9), a.line(circle_d(0, 0, 26), AIM_BLUE, 5),
           a.fill(circle_d(0, 0, 24), AIM_BLUE, opacity="0.25"), a.dot(0, 0, 4, P.WARM_WHITE)]
    return svg_document((-32, -32, 64, 64), "".join(out), "the aiming ring, centred")


def apple_indicator():
    body = ""
    for n, facing in ((1, -1), (2, 1)):
        a = Art(f"ai{n}", stroke=P.PROP_STROKE)
        board = rect_d(-70, -26, 140, 52, 10)
        out = [a.shadow(board), a.shape(board, P.PARCHMENT, shade=P.PARCHMENT_SHADE, rim=4)]
        ax = -48 * facing
        out.append(a.circle(ax, 0, 12, APPLE, rim=3))
        out.append(a.shape("M0,-12 Q6,-20 10,-14 Q6,-10 0,-12 Z".replace("0,-12", f"{ax},-12"), P.GRASS, mode="flat"))
        tip = 86 * facing
        out.append(a.shape(poly([(70 * facing, -14), (tip, 0), (70 * facing, 14)]), P.GOLD, rim=2))
        out.append(text_field("appleDistText", (-30, -18, 86, 36) if facing > 0 else (-56, -18, 86, 36),
                              "Albertus-Bold50", "42 m", size=24, align="center", valign="middle", wrap="false",
                              fill=P.OUTLINE))
        body += frame(n, "".join(out), "appleLeft" if facing < 0 else "appleRight")
    return svg_document((-92, -32, 184, 64), body, "the apple sign: 1 the apple to the left, 2 to the right")


def overlay_archery_panel():
    a = Art("op", stroke=P.PROP_STROKE)
    strip = rect_d(8, 6, 784, 84, 12)
    out = [a.shadow(strip), a.shape(strip, P.PARCHMENT, shade=P.PARCHMENT_SHADE, rim=5)]
    out.append(a.line("M400,16 L400,80", P.PARCHMENT_SHADE, 3))
    for side, x0, fletch in (("hero", 20, HERO_FLETCH), ("villain", 412, VILLAIN_FLETCH)):
        icon = Art(f"op{side}", stroke=2.0)
        arrows = ""
        for n, c in ((1, HERO_FLETCH), (2, VILLAIN_FLETCH)):
            arrows += frame(n, icon.place(lambda aa, c=c: aa.outlined_line("M-22,0 L18,0", P.WOOD, 3)
                                          + aa.shape("M16,-5 L27,0 L16,5 Z", P.STONE, rim=1)
                                          + aa.shape("M-26,-6 L-15,-1 L-20,-1 Z M-26,6 L-15,1 L-20,1 Z", c, mode="flat"),
                                          x=x0 + 34, y=64, rot=-30))
        out.append(el("g", arrows, id=f"{side}Arrow"))
        out.append(text_field(f"{side}ArrowsLeft", (x0 + 50, 48, 40, 34), "Albertus-Bold50", "3", size=26,
                              align="left", valign="middle", wrap="false", fill=P.OUTLINE))
        out.append(text_field(f"{side}CharacterNameText", (x0 + 4, 12, 360, 30), "ZuvadivAvaza24", "Sir Knight",
                              size=22, align="left", valign="middle", wrap="false", fill=fletch))
        out.append(text_field(f"{side}ClosestArrow", (x0 + 96, 48, 270, 34), "Albertus-Medium18", "Yet to shoot",
                              size=16, align="left", valign="middle", wrap="false", fill=P.OUTLINE))
    return svg_document((0, 0, 800, 96), "".join(out), "the archery score strip: 800 x 96 from its top-left corner")
