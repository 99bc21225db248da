"""The splash screen's eagles: a wing-beat cycle seen from the side, flying to the right.

Frame k of WING_BEAT lifts the wings to one angle of a smooth beat; the screen plays frames 1 to
(count - 1), so the last frame repeats the first and the loop has no seam. The comic variant
carries a yelling fat kid in its talons. Registration point: the middle of the body."""

import math

from . import palette as P
from .svg import Art, circle_d, ellipse_d, frame, poly, svg_document

BROWN = P.mix(P.WOOD, P.OUTLINE, 0.15)
BROWN_LIGHT = P.mix(P.WOOD, P.PARCHMENT_SHADE, 0.35)
HEAD = P.WHITE
BEAK = P.GOLD
FRAMES = 9
# The wing's lift in degrees at each frame: one full beat over the frames shown.
WING_BEAT = [round(40 * math.cos(2 * math.pi * k / (FRAMES - 1)), 2) for k in range(FRAMES)]
SKIN = "#f2c7a6"
TUNIC = P.CRIMSON


def wing(a, lift, near):
    """One wing from the shoulder at (0, -6): a broad arm and fingered primaries, turned by lift."""
    length = 118 if near else 104
    colour = BROWN if near else P.shade(BROWN, 0.2)

    def draw(a):
        outline = [(0, 6), (30, 10), (length * 0.62, 6), (length, -2)]
        fingers = []
        for i in range(5):
            fx = length * (0.62 + 0.09 * i)
            fingers += [(fx + 8, -10 - i * 2), (fx, -4 - i)]
        top = [(length * 0.9, -22), (length * 0.55, -30), (24, -20), (0, -8)]
        d = poly(outline + fingers[::-1][:2] + top)
        parts = [a.shape(d, colour, rim=5)]
        for i in range(4):
            fx = length * (0.55 + 0.1 * i)
            parts.append(a.line(f"M{fx - 14},{-18 + i} L{fx},{-6 + i}", P.shade(colour, 0.35), 2))
        return "".join(parts)

    return a.place(draw, x=-4, y=-8, rot=180 + lift * 1.2, s=1.0, flip=True)


def body(a):
    parts = [
        # Tail fan.
        a.shape(poly([(-40, -4), (-86, -16), (-92, 0), (-86, 14), (-40, 8)]), BROWN_LIGHT, rim=4),
        a.shape(ellipse_d(0, 0, 46, 20), BROWN, rim=6, gloss="M-26,-12 Q0,-20 26,-12"),
        # Talons tucked under the belly.
        a.shape(poly([(8, 16), (18, 30), (12, 32), (4, 20)]), BEAK, mode="flat"),
        a.shape(poly([(-6, 16), (2, 30), (-4, 32), (-12, 20)]), BEAK, mode="flat"),
        # The white head with its hooked beak.
        a.shape(ellipse_d(48, -10, 20, 16), HEAD, shade=P.PARCHMENT_SHADE, rim=4),
        a.shape("M62,-16 C78,-16 84,-8 80,2 C76,-2 70,-4 62,-2 Z", BEAK, rim=3),
        a.dot(54, -14, 3.2, P.OUTLINE),
        a.line("M46,-20 L58,-18", P.OUTLINE, 2.5),
    ]
    return "".join(parts)


def fat_kid(a):
    """A round boy in a crimson tunic hanging by his collar, arms flailing, mouth wide open."""
    def draw(a):
        return "".join([
            a.shape(poly([(-10, 48), (-16, 78), (-6, 78), (0, 54)]), SKIN, mode="flat"),
            a.shape(poly([(10, 48), (16, 78), (6, 78), (0, 54)]), SKIN, mode="flat"),
            a.shape(ellipse_d(0, 30, 28, 26), TUNIC, rim=6),
            a.shape(poly([(-22, 16), (-42, -6), (-34, -12), (-16, 8)]), SKIN, mode="flat"),
            a.shape(poly([(22, 16), (44, -2), (38, -10), (16, 8)]), SKIN, mode="flat"),
            a.shape(circle_d(0, -4, 18), SKIN, shade=P.shade(SKIN, 0.2), rim=4),
            a.shape(ellipse_d(0, 4, 7, 8), P.OUTLINE, mode="flat", stroke=False),
            a.dot(-7, -10, 2.6, P.OUTLINE),
            a.dot(7, -10, 2.6, P.OUTLINE),
            a.line("M-12,-18 L-3,-15 M12,-18 L3,-15", P.OUTLINE, 2.2),
            a.shape(poly([(-10, -22), (-2, -30), (2, -22), (10, -28), (8, -18), (-8, -18)]), P.WOOD, mode="flat"),
        ])
    return a.place(draw, x=6, y=38, s=1.0)


def eagle_frame(lift, weird):
    a = Art("eg", stroke=P.PROP_STROKE)
    out = [wing(a, lift * 0.85, near=False), body(a)]
    if weird:
        out.insert(0, fat_kid(a))
    out.append(wing(a, lift, near=True))
    return "".join(out)


def eagle(weird=False):
    frames = "".join(frame(k + 1, eagle_frame(lift, weird)) for k, lift in enumerate(WING_BEAT))
    what = "comic eagle with a fat kid" if weird else "eagle"
    return svg_document((-130, -140, 260, 260 if weird else 200), frames,
                        f"{what}: {FRAMES} wing-beat frames (the last repeats the first), flying right, "
                        "registration point at the middle of the body")
