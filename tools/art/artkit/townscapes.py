"""The town by the hour (TownImage) and the country outside its gate (QuestImage).

Both are 1120 x 840 units with the registration point at the top-left corner, stretched over the
visible screen by the screens; the sky above the rooftops and hills is left transparent, for the
game's sky is laid behind them. Frame n shows hour n (1..23; the screens show frame 1 at hour 0):
one drawing of the place, its colours multiplied by the light of the hour in each frame (full
daylight from 9 to 16, warm at dawn and dusk, blue and dark at night), with the windows and lamps
lit from 19 to 6."""

import random
import re

from . import palette as P
from .scenery import W, H, _wave, hill, tree
from .svg import Art, el, num, poly, rect_d

HOURS = range(1, 24)
LIT_FROM, LIT_UNTIL = 19, 6


def lit(hour):
    return hour >= LIT_FROM or hour <= LIT_UNTIL


def light_of(hour):
    """Per-channel multipliers of the hour's light (r, g, b)."""
    if 9 <= hour <= 16:
        return (1.0, 1.0, 1.0)
    if hour in (7, 8):
        return (1.0, 0.9, 0.82) if hour == 7 else (1.0, 0.96, 0.92)
    if hour in (17, 18):
        return (1.0, 0.88, 0.74) if hour == 18 else (1.0, 0.95, 0.88)
    if hour in (6, 19):
        return (0.78, 0.66, 0.7)
    if hour in (5, 20):
        return (0.55, 0.55, 0.72)
    return (0.36, 0.4, 0.6)


_HEX = re.compile(r"#([0-9a-fA-F]{6})\b")


def _in_light(svg, light):
    """The drawing with every colour multiplied by the hour's light (as a colour matrix on sRGB
    would), so no frame needs a filter to be drawn."""
    if light == (1.0, 1.0, 1.0):
        return svg

    def lit_colour(m):
        v = m.group(1)
        rgb = [int(v[i:i + 2], 16) for i in (0, 2, 4)]
        return "#" + "".join(f"{min(255, round(c * k)):02x}" for c, k in zip(rgb, light))
    return _HEX.sub(lit_colour, svg)


def _by_hour(scene, lights, comment, prefix):
    """The document: frame h is the place drawn by scene(id prefix) in the light of hour h, with
    the lights drawn over it at night."""
    frames = []
    for h in HOURS:
        body = _in_light(scene(f"{prefix}{h}_"), light_of(h))
        if lit(h):
            body += lights
        frames.append(f'  <g data-frame="{h}" data-label="hour{h}">{body}</g>\n')
    head = f"<!-- {comment} -->\n"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {W} {H}">\n{head}'
            + el("defs", _glow_gradient()) + "\n" + "".join(frames) + "</svg>\n")


GLOW_ID = "lampGlow"


def _glow_gradient():
    return el("radialGradient", el("stop", offset="0", stop_color=P.GOLD_LIGHT, stop_opacity="0.7")
              + el("stop", offset="0.45", stop_color=P.GOLD, stop_opacity="0.25")
              + el("stop", offset="1", stop_color=P.GOLD, stop_opacity="0"), id=GLOW_ID)


def _glow(a, x, y, r):
    return el("circle", cx=num(x), cy=num(y), r=num(r * 2.2), fill=f"url(#{GLOW_ID})")


# ---- The town ----

HOUSES = [
    # x, width, wall height, roof colour, wall colour, windows
    (16, 124, 170, P.CRIMSON, P.PARCHMENT, 2),
    (130, 130, 210, P.BLUE, P.tint(P.WOOD, 0.55), 2),
    (250, 160, 150, P.WOOD_SHADE, P.PARCHMENT, 3),
    (660, 150, 190, P.CRIMSON, P.tint(P.STONE, 0.45), 2),
    (800, 140, 160, P.GRASS, P.PARCHMENT, 2),
    (930, 174, 220, P.BLUE, P.tint(P.WOOD, 0.5), 3),
]
STREET = 640


def _house(a, x, w, hgt, roof, wall, windows, window_fill):
    base = STREET
    top = base - hgt
    out = [a.shape(rect_d(x, top, w, hgt), wall, mode="half", split=x + w * 0.7)]
    # Timber frame.
    out.append(a.line(f"M{x},{top + 8} H{x + w} M{x + w / 2},{top} V{base - 60}", P.WOOD_SHADE, 6))
    out.append(a.shape(poly([(x - 14, top + 4), (x + w / 2, top - w * 0.55), (x + w + 14, top + 4)]), roof,
                       mode="half", split=x + w / 2))
    out.append(a.shape(rect_d(x + w * 0.68, top - w * 0.45, 18, 40, 2), P.STONE, mode="flat"))
    step = w / (windows + 1)
    for k in range(windows):
        wx = x + step * (k + 1) - 13
        for wy in (top + 30, top + 96):
            if wy + 40 < base - 70:
                out.append(a.shape(rect_d(wx, wy, 26, 34, 3), window_fill, mode="flat"))
                out.append(a.line(f"M{wx + 13},{wy} V{wy + 34} M{wx},{wy + 17} H{wx + 26}", P.OUTLINE, 2.5))
    out.append(a.shape(f"M{x + 18},{base} V{base - 44} C{x + 18},{base - 62} {x + 50},{base - 62} {x + 50},{base - 44} "
                       f"V{base} Z", P.WOOD_SHADE, mode="flat"))
    return "".join(out)


def _windows_lit(a):
    out = []
    for x, w, hgt, _roof, _wall, windows in HOUSES:
        top = STREET - hgt
        step = w / (windows + 1)
        for k in range(windows):
            wx = x + step * (k + 1) - 13
            for wy in (top + 30, top + 96):
                if wy + 40 < STREET - 70:
                    out.append(_glow(a, wx + 13, wy + 17, 18))
                    out.append(a.shape(rect_d(wx, wy, 26, 34, 3), P.GOLD_LIGHT, mode="flat"))
                    out.append(a.line(f"M{wx + 13},{wy} V{wy + 34} M{wx},{wy + 17} H{wx + 26}", P.OUTLINE, 2.5))
    return "".join(out)


def _lamp(a, x, base):
    return (a.shape(rect_d(x - 4, base - 150, 8, 150, 2), P.OUTLINE, mode="flat", stroke=False)
            + a.shape(poly([(x - 16, base - 150), (x + 16, base - 150), (x + 10, base - 180), (x - 10, base - 180)]),
                      P.tint(P.GOLD, 0.3), mode="flat")
            + a.shape(poly([(x - 20, base - 180), (x, base - 196), (x + 20, base - 180)]), P.OUTLINE, mode="flat"))


LAMPS = ((455, 700), (640, 700), (200, 790), (930, 790))


def _lamps_lit(a):
    out = []
    for x, base in LAMPS:
        out.append(_glow(a, x, base - 165, 34))
        out.append(a.shape(poly([(x - 16, base - 150), (x + 16, base - 150), (x + 10, base - 180), (x - 10, base - 180)]),
                           P.GOLD_LIGHT, mode="flat"))
    return "".join(out)


def _tavern_sign(a, x, y):
    return (a.line(f"M{x},{y} H{x + 70}", P.WOOD_SHADE, 8)
            + a.line(f"M{x + 14},{y} V{y + 14} M{x + 60},{y} V{y + 14}", P.OUTLINE, 2.5)
            + a.shape(rect_d(x + 6, y + 14, 62, 44, 5), P.WOOD, mode="half", split=x + 50)
            + a.shape("M0,0 C0,-10 24,-10 24,0 L20,22 C20,26 4,26 4,22 Z", P.GOLD, mode="flat") if False else
            a.line(f"M{x},{y} H{x + 70}", P.WOOD_SHADE, 8)
            + a.line(f"M{x + 14},{y} V{y + 14} M{x + 60},{y} V{y + 14}", P.OUTLINE, 2.5)
            + a.shape(rect_d(x + 6, y + 14, 62, 44, 5), P.WOOD, mode="half", split=x + 50)
            + a.shape(rect_d(x + 24, y + 22, 24, 28, 4), P.GOLD, mode="flat")
            + a.shape(rect_d(x + 22, y + 20, 28, 8, 3), P.WHITE, mode="flat"))


def _church(a, cx):
    base = STREET - 40
    out = [a.shape(rect_d(cx - 70, base - 200, 140, 200), P.tint(P.STONE, 0.3), mode="half", split=cx + 30)]
    out.append(a.shape(rect_d(cx - 34, base - 330, 68, 140), P.tint(P.STONE, 0.2), mode="half", split=cx + 14))
    out.append(a.shape(poly([(cx - 44, base - 326), (cx, base - 420), (cx + 44, base - 326)]), P.BLUE, mode="half",
                       split=cx))
    out.append(a.line(f"M{cx},{base - 420} V{base - 450} M{cx - 10},{base - 440} H{cx + 10}", P.OUTLINE, 4))
    out.append(a.circle(cx, base - 270, 20, P.WHITE))
    out.append(a.line(f"M{cx},{base - 270} V{base - 284} M{cx},{base - 270} H{cx + 10}", P.OUTLINE, 3))
    out.append(a.shape(f"M{cx - 26},{base} V{base - 60} C{cx - 26},{base - 96} {cx + 26},{base - 96} {cx + 26},{base - 60} "
                       f"V{base} Z", P.WOOD_SHADE, mode="flat"))
    out.append(a.shape(poly([(cx - 90, base - 196), (cx, base - 260), (cx + 90, base - 196)]), P.CRIMSON, mode="half",
                       split=cx))
    return "".join(out)


def _well(a, x, y):
    return (a.shape(rect_d(x - 40, y - 40, 80, 40, 6), P.STONE, mode="half", split=x + 16)
            + a.line(f"M{x - 40},{y - 28} H{x + 40} M{x - 20},{y - 40} V{y} M{x + 10},{y - 40} V{y}", P.STONE_SHADE, 2.5)
            + a.shape(rect_d(x - 36, y - 110, 8, 70), P.WOOD, mode="flat")
            + a.shape(rect_d(x + 28, y - 110, 8, 70), P.WOOD, mode="flat")
            + a.shape(poly([(x - 54, y - 104), (x, y - 140), (x + 54, y - 104)]), P.WOOD_SHADE, mode="half", split=x))


def _town_scene(prefix="tw"):
    a = Art(prefix, stroke=P.PROP_STROKE)
    rnd = random.Random(317)
    far = Art(prefix + "f", stroke=2.0, outline=P.mix(P.OUTLINE, P.FOREST, 0.4))
    out = [hill(far, _wave(430, 4, 60, 1.3), P.mix(P.FOREST, P.SKY_BLUE, 0.35), band=12)]
    # The castle's towers far behind the roofs.
    for x, top, w in ((560, 210, 60), (470, 270, 40), (650, 260, 46)):
        out.append(a.shape(rect_d(x - w / 2, top, w, 430 - top), P.tint(P.STONE, 0.35), mode="half", split=x + 8))
        out.append(a.shape(poly([(x - w / 2 - 6, top), (x, top - w * 1.2), (x + w / 2 + 6, top)]), P.BLUE, mode="half",
                           split=x))
    out.append(_church(a, 540))
    for house in HOUSES:
        out.append(_house(a, *house, window_fill=P.mix(P.NIGHT, P.SKY_BLUE, 0.35)))
    out.append(_tavern_sign(a, 800, 500))
    # The square: cobbles, the well and the lamps.
    out.append(a.shape(f"M0,{STREET} H{W} V{H} H0 Z", P.mix(P.PARCHMENT_SHADE, P.STONE, 0.5), mode="flat"))
    for row in range(6):
        y = STREET + 14 + row * 34
        for k in range(16):
            x = (k * 76 + (row % 2) * 38 + rnd.uniform(-6, 6)) % (W + 40) - 20
            # The stones stop at the picture's edges, so its measured width is the square's.
            x0, x1 = max(x, 2.0), min(x + 58, W - 2.0)
            if x1 - x0 < 12:
                continue
            out.append(a.shape(rect_d(x0, y, x1 - x0, 22, 9), P.mix(P.PARCHMENT_SHADE, P.STONE, 0.3 + 0.1 * (k % 3)),
                               mode="flat", sw=2))
    out.append(_well(a, 560, 760))
    for x, base in LAMPS:
        out.append(_lamp(a, x, base))
    for x, s in ((440, 0.8), (1070, 1.1)):
        out.append(tree(a, x, STREET, s))
    return "".join(out)


def town_image():
    a = Art("twl", stroke=P.PROP_STROKE)
    return _by_hour(_town_scene, _windows_lit(a) + _lamps_lit(a),
                    "the town square by the hour: frame n is hour n; 1120 x 840, registration point at the top-left "
                    "corner, the sky transparent", "tw")


# ---- The country ----

def _signpost(a, x, y):
    return (a.shape(rect_d(x - 5, y - 130, 10, 130, 2), P.WOOD, mode="flat")
            + a.shape(poly([(x - 6, y - 124), (x + 70, y - 124), (x + 86, y - 110), (x + 70, y - 96), (x - 6, y - 96)]),
                      P.WOOD_SHADE, mode="half", split=x + 50)
            + a.shape(poly([(x + 6, y - 86), (x - 70, y - 86), (x - 86, y - 72), (x - 70, y - 58), (x + 6, y - 58)]),
                      P.WOOD, mode="half", split=x - 20))


def _campfire(a, x, y):
    return (a.shape(rect_d(x - 40, y - 10, 80, 14, 6), P.WOOD_SHADE, mode="flat")
            + a.shape(rect_d(x - 30, y - 20, 60, 12, 5), P.WOOD, mode="flat"))


def _country_scene(prefix="qs"):
    a = Art(prefix, stroke=P.PROP_STROKE)
    rnd = random.Random(1203)
    far = Art(prefix + "f", stroke=2.0, outline=P.mix(P.OUTLINE, P.FOREST, 0.4))
    out = [hill(far, _wave(440, 5, 70, 0.2), P.mix(P.FOREST, P.SKY_BLUE, 0.4), band=12),
           hill(far, _wave(480, 4, 50, 2.0), P.mix(P.FOREST, P.GRASS, 0.4), band=12)]
    # The town's walls far off on the left, the castle hill on the right.
    for x in (80, 150, 220):
        out.append(a.shape(rect_d(x - 22, 380, 44, 90), P.tint(P.STONE, 0.3), mode="half", split=x + 8))
        out.append(a.shape(poly([(x - 28, 380), (x, 340), (x + 28, 380)]), P.CRIMSON, mode="half", split=x))
    out.append(a.shape(rect_d(50, 420, 200, 50), P.tint(P.STONE, 0.35), mode="flat"))
    for x, s in ((300, 0.7), (340, 0.8), (820, 0.75), (870, 0.9), (930, 0.7)):
        out.append(tree(a, x, 500, s, "pine"))
    out.append(hill(a, _wave(600, 3, 60, 1.4), P.mix(P.GRASS, P.FOREST, 0.3)))
    out.append(a.shape("M560,470 C520,540 680,560 600,640 C520,720 700,760 640,840 L780,840 C840,740 660,700 720,640 "
                       "C780,570 620,540 620,470 Z", P.mix(P.PARCHMENT_SHADE, P.WOOD, 0.2), rim=-6,
                       shade=P.PARCHMENT_SHADE))
    out.append(hill(a, _wave(740, 2, 50, 2.8), P.GRASS))
    out.append(_signpost(a, 520, 760))
    out.append(_campfire(a, 900, 780))
    for x, s, kind in ((60, 1.5, "pine"), (160, 1.2, "round"), (1000, 1.45, "round"), (1080, 1.2, "pine")):
        out.append(tree(a, x, 740, s, kind))
    for _ in range(40):
        x, y = rnd.uniform(10, W - 10), rnd.uniform(720, 830)
        out.append(a.line(f"M{num(x - 8)},{num(y)} L{num(x - 4)},{num(y - 10)} L{num(x)},{num(y)} L{num(x + 4)},{num(y - 12)} "
                          f"L{num(x + 8)},{num(y)}", P.shade(P.GRASS, 0.25), 2.5))
    return "".join(out)


def quest_image():
    a = Art("qsl", stroke=P.PROP_STROKE)
    fire = (_glow(a, 900, 760, 40)
            + a.shape("M880,770 C870,740 890,730 900,700 C910,730 930,740 920,770 Z", P.GOLD, mode="flat")
            + a.shape("M890,770 C886,752 896,748 900,730 C906,748 914,752 910,770 Z", P.GOLD_LIGHT, mode="flat",
                      stroke=False))
    return _by_hour(_country_scene, fire,
                    "the country outside the town gate by the hour: frame n is hour n; 1120 x 840, registration point "
                    "at the top-left corner, the sky transparent", "qs")
