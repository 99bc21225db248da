#!/usr/bin/env python3
"""Writes the special-effect clips fx<n> into assets/clips/ (see docs/clips.md); the game asks for
effect n as the class SpecialFXMC_<n>, which assets/clips/aliases.txt names as fx<n>.

    tools/effects/generate.py            write every effect clip
    tools/effects/generate.py --check    write nothing; exit 1 naming every effect clip whose committed
                                         file differs from what the generator makes now
    tools/effects/generate.py --out DIR  write into DIR instead

Eleven frame-animated effects that the particle layer plays once (or, for the fireworks, loops
while they fade): explosions, clouds, sparkles, fireworks, a flare and a trail. Each clip's
registration point is the effect's centre, where the layer places it. Ids 6 and 8 are never asked
for and have no clip.

The effects shown with the "screen" blend (1, 2, 3, 7) are glows without outlines: screen blending
turns dark pixels into nothing, so they are drawn in light colours on nothing. The others keep the
family's bold outline.

Standard library only (plus tools/art/artkit for the palette and the drawing context); the output
is the same on every run.
"""

import math
import random
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parents[1]
sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(ROOT / "tools" / "art"))

from artkit import clipfiles  # noqa: E402
from artkit import palette as P  # noqa: E402
from artkit.svg import Art, circle_d, el, frame, group, num, poly, star_points, svg_document  # noqa: E402

# The effect ids that have clips, in order.
EFFECT_IDS = (1, 2, 3, 4, 5, 7, 9, 10, 11, 12, 13)

FIRE_ORANGE = "#f08a24"
FIRE_RED = P.CRIMSON
ICE = "#bfe8ff"
ICE_DEEP = "#6cc3f0"
SMOKE = "#cfc8bc"
SMOKE_DARK = P.STONE


def ease_out(t):
    return 1 - (1 - t) ** 2


def bump(t):
    """0 at both ends, 1 in the middle."""
    return math.sin(math.pi * max(0.0, min(1.0, t)))


def fade_tail(t, start=0.6):
    """1 until `start`, then down to 0 at the end."""
    return 1.0 if t <= start else max(0.0, 1 - (t - start) / (1 - start))


def jagged(cx, cy, r_out, r_in, points, turn, rng, wobble=0.18):
    """A comic burst: a star with uneven spikes."""
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        r *= 1 + rng.uniform(-wobble, wobble)
        a = math.radians(turn + i * 180.0 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly(pts)


def blob(art, puffs, fill, shade, sw, opacity=None):
    """A cloud of overlapping round puffs with one outline around the whole: the outline colour
    under slightly larger puffs, the fill over it, then a darker lower-right crescent and a light
    upper-left highlight on each puff."""
    out = []
    if sw > 0:
        out += [art.fill(circle_d(x, y, r + sw), art.outline) for x, y, r in puffs]
    out += [art.fill(circle_d(x, y, r), fill) for x, y, r in puffs]
    out += [art.fill(circle_d(x + r * 0.18, y + r * 0.2, r * 0.78), shade) for x, y, r in puffs]
    out += [art.fill(circle_d(x - r * 0.05, y - r * 0.05, r * 0.8), fill) for x, y, r in puffs]
    out += [art.fill(circle_d(x - r * 0.35, y - r * 0.35, r * 0.22), P.tint(fill, 0.6), opacity=0.8)
            for x, y, r in puffs if r > 4]
    body = "".join(out)
    return group(body, opacity=num(opacity)) if opacity is not None and opacity < 1 else body


def glow(art, r, core, rim, opacity=1.0):
    """A soft two-stop glow of radius r (screen-blended effects)."""
    return (art.fill(circle_d(0, 0, r), rim, opacity=num(0.45 * opacity))
            + art.fill(circle_d(0, 0, r * 0.7), rim, opacity=num(0.6 * opacity))
            + art.fill(circle_d(0, 0, r * 0.42), core, opacity=num(opacity)))


def sparkle_d(cx, cy, r, thin=0.22, turn=0.0):
    """A four-pointed twinkle."""
    return poly(star_points(cx, cy, r, r * thin, 4, turn - 90))


def clip_document(name, view_box, frames, comment):
    body = "".join(frame(i + 1, f) for i, f in enumerate(frames))
    return svg_document(view_box, body, comment=f"{name}: {comment} (tools/effects/generate.py)")


# ----------------------------------------------------------------------------- the effects

def real_explosion():
    """1: a fire-enchanted hit. A white-hot core swells into an orange fireball, spits sparks and
    leaves a curl of glowing smoke. Drawn at 1x here; the layer rasterises it at twice the size."""
    art = Art("fx1_", stroke=0)
    rng = random.Random(101)
    sparks = [(rng.uniform(0, 360), rng.uniform(0.7, 1.0)) for _ in range(10)]
    n = 16
    out = []
    for i in range(n):
        t = i / (n - 1)
        grow = ease_out(min(1.0, t * 1.6))
        fade = fade_tail(t, 0.45)
        r = 8 + 44 * grow
        parts = []
        # smoke ring that lingers as the fire dies
        if t > 0.3:
            k = (t - 0.3) / 0.7
            puffs = [(math.cos(math.radians(a)) * r * 0.8, math.sin(math.radians(a)) * r * 0.7 - 6 * k,
                      r * (0.32 + 0.12 * k)) for a in range(0, 360, 45)]
            parts.append(group("".join(art.fill(circle_d(x, y, pr), "#c9885a") for x, y, pr in puffs),
                               opacity=num(0.55 * (1 - k))))
        parts.append(glow(art, r * 1.1, P.GOLD_LIGHT, FIRE_ORANGE, opacity=fade))
        parts.append(art.fill(jagged(0, 0, r * 0.95, r * 0.6, 9, i * 11, rng, 0.12), FIRE_ORANGE,
                              opacity=num(0.9 * fade)))
        parts.append(art.fill(jagged(0, 0, r * 0.7, r * 0.45, 7, -i * 17, rng, 0.12), P.GOLD,
                              opacity=num(fade)))
        parts.append(art.fill(circle_d(0, 0, r * 0.38 * (1 - 0.6 * t)), "#ffffff", opacity=num(fade)))
        for a, s in sparks:
            d = r * (0.9 + 0.9 * t * s)
            x, y = math.cos(math.radians(a)) * d, math.sin(math.radians(a)) * d
            parts.append(art.fill(circle_d(x, y, 3.2 * (1 - t) + 0.8), P.GOLD_LIGHT, opacity=num(fade)))
        out.append("".join(parts))
    return clip_document("fx1", (-80, -80, 160, 160), out, "fire explosion, screen blend")


def taunt_circle():
    """2: a fighter's taunt. A small ring of dashes that turns and breathes; the layer shows it at
    four times its size at half opacity."""
    art = Art("fx2_", stroke=0)
    n = 10
    out = []
    for i in range(n):
        t = i / n
        r = 16 + 3 * math.sin(2 * math.pi * t)
        parts = [art.fill(circle_d(0, 0, r + 4), P.GOLD_LIGHT, opacity="0.25")]
        for k in range(12):
            a0 = math.radians(k * 30 + i * 9)
            a1 = a0 + math.radians(18)
            d = (f"M{num(math.cos(a0) * r)},{num(math.sin(a0) * r)} "
                 f"A{num(r)},{num(r)} 0 0 1 {num(math.cos(a1) * r)},{num(math.sin(a1) * r)}")
            parts.append(art.line(d, P.GOLD_LIGHT if k % 2 else P.GOLD, width=3))
        for k in range(4):
            a = math.radians(k * 90 - i * 12)
            parts.append(art.fill(sparkle_d(math.cos(a) * (r + 6), math.sin(a) * (r + 6), 4.5), "#ffffff"))
        out.append("".join(parts))
    return clip_document("fx2", (-28, -28, 56, 56), out, "taunt ring, screen blend")


def miss_cloud():
    """3: a parried attack or a missed arrow. A white puff with whoosh lines that thins out; shown
    at half size."""
    art = Art("fx3_", stroke=0)
    n = 12
    out = []
    base = [(-34, 6, 22), (-8, -10, 28), (22, -2, 24), (40, 12, 16), (-18, 18, 20), (12, 20, 22)]
    for i in range(n):
        t = i / (n - 1)
        g = 0.55 + 0.6 * ease_out(t)
        a = fade_tail(t, 0.35)
        puffs = [(x * g, y * g - 8 * t, r * (0.7 + 0.4 * ease_out(t))) for x, y, r in base]
        parts = [group("".join(art.fill(circle_d(x, y, r), "#ffffff") for x, y, r in puffs), opacity=num(0.85 * a))]
        parts.append(group("".join(art.fill(circle_d(x + 3, y + 4, r * 0.6), ICE) for x, y, r in puffs),
                           opacity=num(0.5 * a)))
        for k, yy in enumerate((-24, 0, 24)):
            x0 = -70 - 30 * t + k * 6
            parts.append(art.line(f"M{num(x0)},{num(yy)} H{num(x0 + 30 * (1 - t) + 8)}", "#ffffff", width=4,
                                  opacity=num(a)))
        out.append("".join(parts))
    return clip_document("fx3", (-110, -70, 200, 130), out, "miss cloud, screen blend")


def _firework(name, seed, colours, rays, shape, comment):
    """A burst of sparks from a centre, with outlines: the fireworks of the castle and the final
    victory. It loops while it fades, so the last frame leads back to the first."""
    art = Art(name + "_", stroke=P.ICON_STROKE)
    rng = random.Random(seed)
    dirs = [(k * 360 / rays + rng.uniform(-6, 6), rng.uniform(0.8, 1.05), colours[k % len(colours)])
            for k in range(rays)]
    n = 16
    out = []
    for i in range(n):
        t = i / (n - 1)
        spread = 70 * ease_out(t)
        drop = 22 * t * t
        parts = []
        if t < 0.25:
            parts.append(art.circle(0, 0, 10 * (1 - t * 3), P.GOLD_LIGHT, mode="flat"))
        for a, s, c in dirs:
            rad = math.radians(a)
            d = spread * s
            x, y = math.cos(rad) * d, math.sin(rad) * d + drop
            if shape == "willow":
                y += 10 * t * t * s
            size = 8.5 * (1 - 0.5 * t)
            # trail from where the spark was a moment ago
            d0 = spread * s * 0.55
            x0, y0 = math.cos(rad) * d0, math.sin(rad) * d0 + drop * 0.6
            parts.append(art.line(f"M{num(x0)},{num(y0)} L{num(x)},{num(y)}", c, width=4.5 * (1 - 0.5 * t),
                                  opacity=num(0.9 * (1 - 0.7 * t))))
            if shape == "ring":
                parts.append(art.shape(poly(star_points(x, y, size * 1.4, size * 0.6, 5, a)), c, mode="flat"))
            else:
                parts.append(art.circle(x, y, size, c, mode="flat"))
            parts.append(art.dot(x - size * 0.3, y - size * 0.3, size * 0.3, P.tint(c, 0.7)))
        out.append("".join(parts))
    return clip_document(name, (-90, -90, 180, 200), out, comment)


def firework_1():
    """4: a round golden burst."""
    return _firework("fx4", 401, [P.GOLD, P.GOLD_LIGHT, P.CRIMSON], 14, "round", "golden firework")


def firework_2():
    """12: a ring of stars in royal blue and crimson."""
    return _firework("fx12", 1201, [P.BLUE, P.CRIMSON, P.HONOUR_GOOD], 12, "ring", "star firework")


def firework_3():
    """13: a green and gold willow whose sparks droop as they fall."""
    return _firework("fx13", 1301, [P.GRASS, P.GOLD, P.FOREST], 16, "willow", "willow firework")


def cartoon_explosion():
    """5: a comic bang: a jagged red and yellow star that pops, then a grey puff."""
    art = Art("fx5_", stroke=P.PROP_STROKE)
    rng = random.Random(501)
    n = 20
    out = []
    for i in range(n):
        t = i / (n - 1)
        parts = []
        if t < 0.6:
            k = t / 0.6
            r = 20 + 40 * ease_out(k)
            sh = 1 - 0.5 * max(0.0, k - 0.6) / 0.4
            parts.append(art.shape(jagged(0, 0, r, r * 0.6, 11, i * 7, rng), FIRE_RED, mode="rim", rim=4))
            parts.append(art.shape(jagged(0, 0, r * 0.68 * sh, r * 0.42 * sh, 9, -i * 9, rng), P.GOLD, mode="rim",
                                   rim=3))
            parts.append(art.circle(0, 0, r * 0.22 * sh, P.GOLD_LIGHT, mode="flat"))
        else:
            k = (t - 0.6) / 0.4
            puffs = [(math.cos(math.radians(a)) * (28 + 14 * k), math.sin(math.radians(a)) * (22 + 10 * k) - 10 * k,
                      20 * (1 - 0.7 * k) + 4) for a in range(0, 360, 60)]
            parts.append(blob(art, puffs, SMOKE, P.shade(SMOKE), art.sw, opacity=1 - k))
        out.append("".join(parts))
    return clip_document("fx5", (-75, -75, 150, 150), out, "cartoon explosion")


def ice_sparkle():
    """7: an ice-enchanted hit and the level-up sparkle: blue-white twinkles that flare and shrink."""
    art = Art("fx7_", stroke=0)
    rng = random.Random(701)
    stars = [(rng.uniform(-40, 40), rng.uniform(-40, 40), rng.uniform(6, 14), rng.uniform(0, 0.5)) for _ in range(9)]
    n = 14
    out = []
    for i in range(n):
        t = i / (n - 1)
        parts = [glow(art, 26 * bump(t * 0.9 + 0.1) + 4, "#ffffff", ICE_DEEP, opacity=fade_tail(t, 0.5))]
        parts.append(art.fill(sparkle_d(0, 0, 34 * bump(t * 0.8 + 0.1) + 4, 0.14, i * 6), "#ffffff"))
        for x, y, s, delay in stars:
            k = (t - delay) / 0.5
            if 0 <= k <= 1:
                parts.append(art.fill(sparkle_d(x, y, s * bump(k), 0.25, 45 * k), ICE))
                parts.append(art.fill(circle_d(x, y, s * 0.25 * bump(k)), "#ffffff"))
        out.append("".join(parts))
    return clip_document("fx7", (-60, -60, 120, 120), out, "ice sparkle, screen blend")


def orange_flare():
    """9: a warm lens flare that swells and sinks, with a streak across it."""
    art = Art("fx9_", stroke=P.ICON_STROKE)
    n = 8
    out = []
    for i in range(n):
        t = i / (n - 1)
        s = bump(t * 0.85 + 0.1)
        parts = [art.fill(circle_d(0, 0, 40 * s + 6), FIRE_ORANGE, opacity="0.35"),
                 art.fill(circle_d(0, 0, 26 * s + 4), FIRE_ORANGE, opacity="0.6")]
        parts.append(art.shape(poly(star_points(0, 0, 30 * s + 6, 10 * s + 3, 8, i * 8)), P.GOLD, mode="flat"))
        parts.append(art.circle(0, 0, 9 * s + 3, P.GOLD_LIGHT, mode="flat"))
        parts.append(art.line(f"M{num(-60 * s - 8)},0 H{num(60 * s + 8)}", P.GOLD_LIGHT, width=3, opacity="0.8"))
        for k, d in enumerate((34, 52)):
            parts.append(art.circle(d * s + 6, d * 0.5 * s + 3, 4 + 2 * k, P.tint(FIRE_ORANGE, 0.5), mode="flat",
                                    opacity=0.7))
        out.append("".join(parts))
    return clip_document("fx9", (-75, -55, 150, 110), out, "orange flare")


def armour_cloud():
    """10: a hit taken by armour: a clang of steel-white sparks and a puff of grey dust."""
    art = Art("fx10_", stroke=P.PROP_STROKE)
    rng = random.Random(1001)
    sparks = [(rng.uniform(0, 360), rng.uniform(0.7, 1.0)) for _ in range(8)]
    n = 10
    out = []
    for i in range(n):
        t = i / (n - 1)
        a = fade_tail(t, 0.5)
        puffs = [(math.cos(math.radians(d)) * (18 + 16 * t), math.sin(math.radians(d)) * (14 + 10 * t) - 6 * t,
                  14 + 6 * ease_out(t)) for d in range(20, 380, 72)]
        parts = [blob(art, puffs, SMOKE, SMOKE_DARK, art.sw, opacity=a)]
        if t < 0.5:
            k = t / 0.5
            parts.append(art.shape(poly(star_points(0, 0, 22 * (1 - k) + 6, 8 * (1 - k) + 3, 6, i * 15)), "#ffffff",
                                   mode="flat"))
        for d, s in sparks:
            r0, r1 = 20 + 40 * t * s, 30 + 48 * t * s
            rad = math.radians(d)
            parts.append(art.outlined_line(f"M{num(math.cos(rad) * r0)},{num(math.sin(rad) * r0)} "
                                           f"L{num(math.cos(rad) * r1)},{num(math.sin(rad) * r1)}",
                                           P.GOLD_LIGHT, 3 * (1 - t) + 1) if t < 0.8 else "")
        out.append("".join(parts))
    return clip_document("fx10", (-85, -75, 170, 150), out, "armour dust cloud")


def arrow_trail():
    """11: streaks left behind a flying arrow, thinning from the head (right) to the tail."""
    art = Art("fx11_", stroke=P.ICON_STROKE)
    n = 6
    out = []
    for i in range(n):
        t = i / (n - 1)
        a = 1 - 0.8 * t
        parts = []
        for k, (yy, length) in enumerate(((-8, 70), (0, 100), (8, 60))):
            x1 = 0
            x0 = x1 - length * (0.5 + 0.5 * t)
            w = (5 if k == 1 else 3) * (1 - 0.5 * t)
            parts.append(art.outlined_line(f"M{num(x0)},{num(yy)} H{num(x1 - 10 * t)}", P.PARCHMENT, w))
        out.append(group("".join(parts), opacity=num(a)))
    return clip_document("fx11", (-115, -20, 125, 40), out, "arrow trail")


def clips():
    return {
        "fx1": real_explosion(),
        "fx2": taunt_circle(),
        "fx3": miss_cloud(),
        "fx4": firework_1(),
        "fx5": cartoon_explosion(),
        "fx7": ice_sparkle(),
        "fx9": orange_flare(),
        "fx10": armour_cloud(),
        "fx11": arrow_trail(),
        "fx12": firework_2(),
        "fx13": firework_3(),
    }


def checked_clips():
    made = clips()
    assert sorted(int(k[len("fx"):]) for k in made) == list(EFFECT_IDS)
    return made


def main():
    return clipfiles.main(__doc__, checked_clips, "effects: out of date (run tools/effects/generate.py)")


if __name__ == "__main__":
    sys.exit(main())
