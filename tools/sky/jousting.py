"""The joust screen's two scrolling tiles: JoustingGreen (the tourney field behind the riders, with
far hills and trees above its top edge) and JoustingFence (the painted tilt barrier in front of
them). The registration point is the tile's top-left corner. Each tile repeats with a period of
exactly TILE_WIDTH: everything that crosses an edge is drawn a second time one period away, and the
art fills one rectangle of exactly 0..TILE_WIDTH through a pattern, which cuts it at the edges and
makes the measured width the period, so two tiles laid TILE_WIDTH apart meet without a seam.
"""

import math
import random

from artkit import palette as P
from svgtext import attrs, circle, document, framed, group, num, rect

TILE_WIDTH = 2200   # wider than the widest visible screen plus a scroll step
GREEN_TOP, GREEN_BOTTOM = -80, 220
FENCE_TOP, FENCE_BOTTOM = -34, 150
POST_STEP = 200


def _wrapped(x, width, draw):
    """draw(x) and, where the shape crosses an edge, its copy one period away."""
    out = draw(x)
    if x - width < 0:
        out += draw(x + TILE_WIDTH)
    if x + width > TILE_WIDTH:
        out += draw(x - TILE_WIDTH)
    return out


def _periodic_ridge(base, waves, bottom, step=20):
    """A closed path whose top edge is base + a sum of sines, each repeating a whole number of times
    across the tile."""
    pts = []
    for i in range(TILE_WIDTH // step + 1):
        x = i * step
        y = base + sum(a * math.sin(2 * math.pi * n * x / TILE_WIDTH + ph) for a, n, ph in waves)
        pts.append(f"{num(x)} {num(y)}")
    return f"M0 {num(bottom)} L" + " L".join(pts) + f" L{TILE_WIDTH} {num(bottom)} Z"


def _edges(y0, y1):
    """Top and bottom outline strips of a band that runs across the whole tile (filled, not stroked,
    so nothing reaches past the tile's ends)."""
    s = P.PROP_STROKE
    return rect(0, y0 - s / 2, TILE_WIDTH, s, fill=P.OUTLINE) + rect(0, y1 - s / 2, TILE_WIDTH, s, fill=P.OUTLINE)


def _tree(x, y, r, rnd_sizes):
    a, b = rnd_sizes
    trunk = rect(x - 5, y - 6, 10, 26, fill=P.WOOD_SHADE, stroke=P.OUTLINE, stroke_width=P.PROP_STROKE)
    crown = [(x, y - r * 0.9, r), (x - r * 0.55, y - r * 0.45, r * a), (x + r * 0.55, y - r * 0.4, r * b)]
    outline = group("".join(circle(cx, cy, cr) for cx, cy, cr in crown), fill=P.OUTLINE, stroke=P.OUTLINE,
                    stroke_width=2 * P.PROP_STROKE)
    shade_layer = group("".join(circle(cx, cy, cr) for cx, cy, cr in crown), fill=P.shade(P.FOREST, 0.2))
    face = group("".join(circle(cx - 2, cy - 3, max(1, cr - 5)) for cx, cy, cr in crown), fill=P.FOREST)
    shine = circle(x - r * 0.35, y - r * 1.25, r * 0.22, fill=P.tint(P.FOREST, 0.35))
    return trunk + outline + shade_layer + face + shine


def jousting_green():
    rnd = random.Random(31)
    far = P.mix(P.FOREST, "#9fc3d8", 0.45)
    hills = f"<path{attrs(d=_periodic_ridge(-42, [(14, 2, 0.4), (9, 5, 1.3), (4, 11, 2.0)], 30), fill=far, stroke=P.shade(far, 0.25), stroke_width=2)}/>"
    trees = ""
    x = 60.0
    while x < TILE_WIDTH:
        r = rnd.uniform(20, 30)
        sizes = (rnd.uniform(0.7, 0.85), rnd.uniform(0.65, 0.85))
        trees += _wrapped(x, r * 1.6, lambda xx, r=r, s=sizes: _tree(xx, -8, r, s))
        x += rnd.uniform(110, 260) if rnd.random() < 0.7 else rnd.uniform(40, 70)
    hedge_colour = P.shade(P.FOREST, 0.1)
    hedge = f"<path{attrs(d=_periodic_ridge(-4, [(5, 40, 0.0), (3, 73, 1.0)], 14), fill=hedge_colour, stroke=P.OUTLINE, stroke_width=P.PROP_STROKE)}/>"
    grass = rect(0, 10, TILE_WIDTH, GREEN_BOTTOM - 10, fill=P.GRASS)
    # Mowing stripes lean the way the riders charge, so the scroll reads as speed.
    stripe, lean = 110, 60
    stripes = "".join(f"M{num(x0)} 12 L{num(x0 + stripe / 2)} 12 L{num(x0 + stripe / 2 - lean)} {GREEN_BOTTOM} "
                      f"L{num(x0 - lean)} {GREEN_BOTTOM} Z" for x0 in range(0, TILE_WIDTH + 2 * stripe, stripe))
    stripes_svg = f"<path{attrs(d=stripes, fill=P.tint(P.GRASS, 0.12))}/>"
    shadow = rect(0, 12, TILE_WIDTH, 16, fill=P.shade(P.GRASS, 0.25), opacity=0.45)
    details = ""
    for _ in range(70):
        tx, ty = rnd.uniform(0, TILE_WIDTH), rnd.uniform(40, GREEN_BOTTOM - 10)
        s = rnd.uniform(6, 11)
        details += _wrapped(tx, 12, lambda xx, ty=ty, s=s: f"<path{attrs(d=f'M{num(xx - s)} {num(ty - s)} L{num(xx - 2)} {num(ty)} L{num(xx)} {num(ty - s * 1.3)} L{num(xx + 2)} {num(ty)} L{num(xx + s)} {num(ty - s * 0.9)}', fill='none', stroke=P.FOREST, stroke_width=2.5, stroke_linecap='round', stroke_linejoin='round')}/>")
    for _ in range(40):
        fx, fy = rnd.uniform(0, TILE_WIDTH), rnd.uniform(36, GREEN_BOTTOM - 8)
        colour = rnd.choice((P.WARM_WHITE, P.GOLD, P.GOLD_LIGHT))
        details += _wrapped(fx, 6, lambda xx, fy=fy, c=colour: circle(xx, fy, 3.2, fill=c, stroke=P.shade(P.GRASS, 0.4), stroke_width=1.2))
    body = hills + trees + hedge + grass + stripes_svg + shadow + details
    return document((0, GREEN_TOP, TILE_WIDTH, GREEN_BOTTOM - GREEN_TOP),
                    framed("green", 0, GREEN_TOP, TILE_WIDTH, GREEN_BOTTOM - GREEN_TOP, body))


def _rail(y0, y1, painted):
    h = y1 - y0
    out = rect(0, y0, TILE_WIDTH, h, fill=P.WOOD)
    if painted:
        # Diagonal crimson and parchment bands, 100 units a pair, so the period divides the tile.
        bands = "".join(f"M{x0} {y0} L{x0 + 50} {y0} L{x0 + 50 - h} {y1} L{x0 - h} {y1} Z"
                        for x0 in range(0, TILE_WIDTH + 100 + h, 100))
        out += rect(0, y0, TILE_WIDTH, h, fill=P.PARCHMENT) + f"<path{attrs(d=bands, fill=P.CRIMSON)}/>"
    out += rect(0, y0 + 1.5, TILE_WIDTH, 3.5, fill=P.WARM_WHITE, opacity=0.3)
    out += rect(0, y1 - 6, TILE_WIDTH, 5, fill=P.OUTLINE, opacity=0.22)
    return out + _edges(y0, y1)


def _post(x):
    w, top, bottom = 26, -22, 128
    shaft = rect(x - w / 2, top, w, bottom - top, fill=P.WOOD, stroke=P.OUTLINE, stroke_width=P.PROP_STROKE)
    side = rect(x + w / 2 - 8, top + 2, 6.5, bottom - top - 4, fill=P.WOOD_SHADE)
    light = rect(x - w / 2 + 3, top + 3, 4, bottom - top - 6, fill=P.tint(P.WOOD, 0.3))
    base = f"<path{attrs(d=f'M{x - 30} {bottom + 6} Q{x - 22} {bottom - 14} {x - 12} {bottom + 2} Q{x} {bottom - 20} {x + 12} {bottom + 2} Q{x + 24} {bottom - 12} {x + 30} {bottom + 6} Z', fill=P.GRASS, stroke=P.OUTLINE, stroke_width=P.PROP_STROKE, stroke_linejoin='round')}/>"
    return shaft + side + light + base


def _bunting(x):
    """A pennant hanging under the top rail between two posts."""
    colour = P.BLUE if (x // 100) % 2 else P.GOLD
    d = f"M{x - 20} 20 L{x + 20} 20 L{x} 54 Z"
    return f"<path{attrs(d=d, fill=colour, stroke=P.OUTLINE, stroke_width=P.PROP_STROKE, stroke_linejoin='round')}/>" + \
        f"<path{attrs(d=f'M{x - 12} 24 L{x - 4} 24 L{x - 3} 38 Z', fill=P.WARM_WHITE, opacity=0.35)}/>"


def jousting_fence():
    lower = _rail(66, 80, False)
    posts = "".join(_post(x) for x in range(POST_STEP // 2, TILE_WIDTH, POST_STEP))
    bunting = "".join(_wrapped(x, 22, _bunting) for x in range(0, TILE_WIDTH, 100) if x % POST_STEP != POST_STEP // 2)
    top = _rail(0, 20, True)
    caps = "".join(circle(x, -26, 13, fill=P.GOLD, stroke=P.OUTLINE, stroke_width=P.PROP_STROKE) +
                   circle(x - 4, -30, 4, fill=P.GOLD_LIGHT) for x in range(POST_STEP // 2, TILE_WIDTH, POST_STEP))
    body = lower + posts + bunting + top + caps
    return document((0, FENCE_TOP, TILE_WIDTH, FENCE_BOTTOM - FENCE_TOP),
                    framed("fence", 0, FENCE_TOP, TILE_WIDTH, FENCE_BOTTOM - FENCE_TOP, body))
