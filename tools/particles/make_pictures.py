#!/usr/bin/env python3
"""Galdimere's particle pictures: draws the 42 particle sprites as SVG from one table of shapes and
writes them twice, from the same drawing:

- as the drawn clip ParticleMC, one frame per picture: assets/clips/ParticleMC/<N>.svg (see
  docs/clips.md). This is what the game shows: the particle layers and the quad particles turn its
  frames into textures. Each frame is the 64 x 64 picture with its registration point in the
  middle, and a clear 64 x 64 square behind it, so that every frame measures the whole picture
  (a small spark keeps the room around it, as the PNG has);
- as assets/particles/particle<N>.png (64 x 64, straight alpha) through rsvg-convert (Debian:
  librsvg2-bin), the pictures the Particle Designer documents beside them name, so that those
  stay complete documents that the designer opens with their pictures.

    tools/particles/make_pictures.py                  # every picture: clip frames and PNGs
    tools/particles/make_pictures.py --only 14 27     # a few
    tools/particles/make_pictures.py --check          # write nothing; exit 1 when a committed frame
                                                      # differs from what this draws, or a PNG is missing
    tools/particles/make_pictures.py --svg-out DIR    # also keep the plain SVG of each (DIR/<N>.svg)
    tools/particles/make_pictures.py --sheet out.png  # a contact sheet of all of them on three grounds

The check needs no rasteriser: it compares the frames as text and the PNGs by their header (a PNG
of the right size for every picture), since rasterisers of other versions may round differently.

The look follows the art brief: flat comic shapes with the dark-brown outline for things (stars,
hearts, coins, leaves, bats), soft two-stop glows without outline for light (sparks, flames, rings).
Pictures meant to be coloured by their emitter are drawn in white and light greys, so that the
emitter's tint gives the colour and keeps the shading.
"""
import argparse
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DEFAULT_OUT = os.path.join(ROOT, "assets", "particles")
CLIP_CLASS = "ParticleMC"
DEFAULT_CLIP_OUT = os.path.join(ROOT, "assets", "clips", CLIP_CLASS)
SIZE = 64
C = SIZE / 2

sys.dont_write_bytecode = True  # no __pycache__ in the shared art kit
sys.path.insert(0, os.path.join(ROOT, "tools", "art"))
from artkit.palette import CRIMSON, FOREST, GOLD, GRASS, OUTLINE, WHITE  # noqa: E402  (the game's palette)
from artkit.palette import GOLD_LIGHT as GOLD_HI  # noqa: E402
from artkit.palette import SKY_BLUE as GOOD_BLUE  # noqa: E402

# The pictures' own colours: a deeper gold shade, a brighter crimson and the greys an emitter tints.
GOLD_SHADE = "#b8861c"
CRIMSON_HI = "#e0575d"
LIGHT, SHADE = "#e6e6e6", "#bdbdbd"
STROKE = 2  # icons at 64 units carry a 2-unit outline


def f(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def pts(points):
    return " ".join("%s,%s" % (f(x), f(y)) for x, y in points)


def star_points(n, outer, inner, rot=-90.0, cx=C, cy=C):
    out = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rot + 180.0 * i / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


# ------------------------------------------------------------------------------------------------
# Shapes. Each returns (defs, body) of an SVG on a 64 x 64 canvas centred at (32, 32).

def glow(p):
    """A soft radial glow: full light within `core`, then falling off smoothly to nothing at the rim
    (`fall` sets how quickly: 1 linear, 2 and more a softer, smaller glow)."""
    r, core, colour = p.get("r", 30), p.get("core", 0.2), p.get("color", WHITE)
    inner, peak, fall = p.get("inner", WHITE), p.get("peak", 1.0), p.get("fall", 2.0)
    sx, sy = p.get("sx", 1.0), p.get("sy", 1.0)
    stops = ['<stop offset="0" stop-color="%s" stop-opacity="%s"/>' % (inner, f(peak))]
    for i in range(11):
        t = core + (1 - core) * i / 10.0
        k = 1 - (t - core) / (1 - core)
        stops.append('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (f(t), inner if i == 0 else colour, f(peak * k ** fall)))
    defs = '<radialGradient id="g" cx="0.5" cy="0.5" r="0.5">%s</radialGradient>' % "".join(stops)
    body = '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="url(#g)"/>' % (f(C), f(C), f(r * sx), f(r * sy))
    return defs, body


def flame(p):
    """A teardrop of light, pointed upwards."""
    defs = ('<radialGradient id="g" cx="0.5" cy="0.62" r="0.55">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="1"/>'
            '<stop offset="0.45" stop-color="%s" stop-opacity="0.7"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>' % (p.get("color", WHITE), p.get("color", WHITE)))
    body = ('<path d="M32 4 C40 18 54 28 54 40 C54 53 44 60 32 60 C20 60 10 53 10 40 C10 28 24 18 32 4 Z" fill="url(#g)"/>')
    return defs, body


def ring(p):
    r, w = p.get("r", 24), p.get("w", 4)
    soft = p.get("soft", 0)
    if not soft:
        return "", '<circle cx="32" cy="32" r="%s" fill="none" stroke="%s" stroke-width="%s"/>' % (f(r), p.get("color", WHITE), f(w))
    # A glowing ring: a transparent centre, light at the radius, fading outwards.
    inner = max(0.0, (r - soft) / (r + soft))
    mid = r / (r + soft)
    defs = ('<radialGradient id="g" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="0"/>'
            '<stop offset="%s" stop-color="#ffffff" stop-opacity="0"/>'
            '<stop offset="%s" stop-color="#ffffff" stop-opacity="1"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>' % (f(inner), f(mid)))
    return defs, '<circle cx="32" cy="32" r="%s" fill="url(#g)"/>' % f(r + soft)


def star(p):
    n, outer, inner = p.get("n", 5), p.get("outer", 28), p.get("inner", 12)
    fill, hi, shade = p.get("fill", GOLD), p.get("hi", GOLD_HI), p.get("shade", GOLD_SHADE)
    pp = pts(star_points(n, outer, inner))
    # One darker shade on the lower right, a lighter face towards the light at the upper left.
    defs = '<clipPath id="c"><polygon points="%s"/></clipPath>' % pp
    body = '<polygon points="%s" fill="%s"/>' % (pp, fill)
    body += '<polygon points="64,20 64,64 12,64" fill="%s" clip-path="url(#c)"/>' % shade
    body += '<polygon points="%s" fill="%s" opacity="0.9"/>' % (pts(star_points(n, outer * 0.42, inner * 0.42, cx=C - 3, cy=C - 3)), hi)
    body += '<polygon points="%s" fill="none" stroke="%s" stroke-width="%d" stroke-linejoin="round"/>' % (pp, OUTLINE, STROKE)
    return defs, body


def sparkle(p):
    """A pointed star of light (four or more thin rays) over a small glow."""
    n, outer, inner = p.get("n", 4), p.get("outer", 30), p.get("inner", 5)
    colour = p.get("color", WHITE)
    defs = ('<radialGradient id="g" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="1"/>'
            '<stop offset="0.3" stop-color="%s" stop-opacity="0.5"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient>' % (colour, colour))
    body = '<circle cx="32" cy="32" r="%s" fill="url(#g)"/>' % f(p.get("halo", 16))
    body += '<polygon points="%s" fill="%s"/>' % (pts(star_points(n, outer, inner, rot=p.get("rot", -90))), colour)
    if p.get("second"):
        body += '<polygon points="%s" fill="%s" opacity="0.7"/>' % (pts(star_points(n, outer * 0.55, inner * 0.8, rot=p.get("rot", -90) + 180.0 / n)), colour)
    body += '<circle cx="32" cy="32" r="%s" fill="#ffffff"/>' % f(inner * 0.9)
    return defs, body


def flake(p):
    arm = p.get("arm", 26)
    colour, edge = WHITE, "#b7cde3"
    lines = []
    for i in range(6):
        a = math.radians(90 + 60 * i)
        x, y = C + arm * math.cos(a), C + arm * math.sin(a)
        lines.append((C, C, x, y))
        for t, br in ((0.55, 8), (0.8, 5)):
            bx, by = C + arm * t * math.cos(a), C + arm * t * math.sin(a)
            for s in (-1, 1):
                b = a + s * math.radians(45)
                lines.append((bx, by, bx + br * math.cos(b), by + br * math.sin(b)))
    d = " ".join("M%s %sL%s %s" % (f(a), f(b), f(c), f(e)) for a, b, c, e in lines)
    body = '<path d="%s" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round"/>' % (d, edge)
    body += '<path d="%s" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % (d, colour)
    body += '<circle cx="32" cy="32" r="5" fill="%s" stroke="%s" stroke-width="1.5"/>' % (colour, edge)
    return "", body


def puff(p):
    """A comic cloud puff: overlapping circles, a light face and a darker lower shade."""
    circles = [(22, 36, 13), (34, 28, 15), (44, 38, 12), (32, 42, 12)]
    outline = "".join('<circle cx="%d" cy="%d" r="%s" fill="%s"/>' % (x, y, f(r + STROKE), OUTLINE) for x, y, r in circles)
    fill = "".join('<circle cx="%d" cy="%d" r="%d" fill="%s"/>' % (x, y, r, WHITE) for x, y, r in circles)
    shade = '<path d="M12 40 Q20 52 32 52 Q46 52 54 40 Q48 47 32 47 Q18 47 12 40 Z" fill="%s"/>' % SHADE
    hi = '<circle cx="29" cy="23" r="5" fill="#ffffff"/><circle cx="29" cy="23" r="3" fill="%s" opacity="0"/>' % LIGHT
    return "", outline + fill + shade + hi


def smoke(p):
    """A soft smoke puff: blurred overlapping discs, no outline."""
    defs = ('<filter id="b" x="-0.3" y="-0.3" width="1.6" height="1.6"><feGaussianBlur stdDeviation="4"/></filter>')
    discs = [(24, 34, 12, 0.8), (36, 28, 13, 0.85), (40, 40, 11, 0.75), (30, 42, 10, 0.7)]
    body = '<g filter="url(#b)">' + "".join(
        '<circle cx="%d" cy="%d" r="%d" fill="%s" opacity="%s"/>' % (x, y, r, p.get("color", "#d9d9d9"), f(o)) for x, y, r, o in discs) + "</g>"
    return defs, body


def leaf(p):
    """A leaf or petal, pointed at the top; the vein and edge in greys so a tint keeps them. A soft
    leaf has blurred edges and no outline, so that it also serves as a tongue of flame or a wisp of
    smoke when its emitter colours it so."""
    fill, shade, edge = p.get("fill", WHITE), p.get("shade", LIGHT), p.get("edge", "#9e9e9e")
    d = "M32 6 C46 16 52 30 46 44 C42 52 36 57 32 58 C28 57 22 52 18 44 C12 30 18 16 32 6 Z"
    vein = "M32 12 L32 56 M32 28 L40 22 M32 38 L24 31 M32 46 L39 41"
    if p.get("soft"):
        defs = '<filter id="b" x="-0.2" y="-0.2" width="1.4" height="1.4"><feGaussianBlur stdDeviation="2"/></filter>'
        body = '<g filter="url(#b)"><path d="%s" fill="%s"/>' % (d, fill)
        body += '<path d="M32 8 C44 18 49 30 45 43 C42 51 36 56 32 57 Z" fill="%s"/></g>' % shade
        body += '<path d="%s" fill="none" stroke="%s" stroke-width="1.5" stroke-linecap="round" opacity="0.5"/>' % (vein, edge)
        return defs, body
    body = '<path d="%s" fill="%s" stroke="%s" stroke-width="%d" stroke-linejoin="round"/>' % (d, fill, edge, STROKE)
    body += '<path d="M32 8 C44 18 49 30 45 43 C42 51 36 56 32 57 Z" fill="%s"/>' % shade
    body += '<path d="%s" fill="none" stroke="%s" stroke-width="1.5" stroke-linecap="round"/>' % (vein, edge)
    return "", body


def confetti(p):
    kind = p.get("kind", "square")
    if kind == "square":
        body = '<rect x="16" y="20" width="32" height="24" rx="2" fill="%s" stroke="%s" stroke-width="%d"/>' % (WHITE, OUTLINE, STROKE)
        body += '<path d="M48 32 L48 44 L16 44 Z" fill="%s"/>' % SHADE
        body += '<rect x="16" y="20" width="32" height="24" rx="2" fill="none" stroke="%s" stroke-width="%d"/>' % (OUTLINE, STROKE)
    else:
        d = "M10 38 C18 24 26 24 32 32 C38 40 46 40 54 26"
        body = '<path d="%s" fill="none" stroke="%s" stroke-width="12" stroke-linecap="round"/>' % (d, OUTLINE)
        body += '<path d="%s" fill="none" stroke="%s" stroke-width="8" stroke-linecap="round"/>' % (d, WHITE)
        body += '<path d="M30 30 C36 38 44 39 50 32" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % SHADE
    return "", body


def drop(p):
    fill = p.get("fill", GOOD_BLUE)
    d = "M32 6 C36 18 48 28 48 40 C48 50 41 58 32 58 C23 58 16 50 16 40 C16 28 28 18 32 6 Z"
    body = '<path d="%s" fill="%s" stroke="%s" stroke-width="%d" stroke-linejoin="round"/>' % (d, fill, OUTLINE, STROKE)
    body += '<path d="M40 34 C44 42 42 50 34 53" fill="none" stroke="#2f5d9f" stroke-width="4" stroke-linecap="round" opacity="0.6"/>'
    body += '<ellipse cx="25" cy="36" rx="3.5" ry="6" fill="#ffffff" opacity="0.85"/>'
    return "", body


def streak(p):
    """An elongated soft line of light (rain, trails)."""
    w, h = p.get("w", 6), p.get("h", 28)
    defs = ('<radialGradient id="g" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="#ffffff" stop-opacity="1"/>'
            '<stop offset="0.5" stop-color="#ffffff" stop-opacity="0.6"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>')
    return defs, '<ellipse cx="32" cy="32" rx="%s" ry="%s" fill="url(#g)"/>' % (f(w), f(h))


def heart(p):
    fill, hi, shade = p.get("fill", WHITE), p.get("hi", "#ffffff"), p.get("shade", SHADE)
    d = "M32 56 C22 48 8 38 8 24 C8 15 15 9 22 9 C27 9 30 12 32 16 C34 12 37 9 42 9 C49 9 56 15 56 24 C56 38 42 48 32 56 Z"
    body = '<path d="%s" fill="%s"/>' % (d, fill)
    body += '<path d="M56 24 C56 38 42 48 32 56 C38 46 50 38 52 22 Z" fill="%s" opacity="0.6"/>' % shade
    body += '<ellipse cx="20" cy="20" rx="5" ry="3.5" fill="%s" opacity="0.9" transform="rotate(-35 20 20)"/>' % hi
    body += '<path d="%s" fill="none" stroke="%s" stroke-width="%d" stroke-linejoin="round"/>' % (d, OUTLINE, STROKE)
    return "", body


def plus(p):
    d = "M26 8 H38 V26 H56 V38 H38 V56 H26 V38 H8 V26 H26 Z"
    body = '<path d="%s" fill="%s"/>' % (d, WHITE)
    body += '<path d="M38 38 H56 V38 M38 38 V56 H26 V50 H32 V32 H50 V26 H56 V38 Z" fill="%s" opacity="0.7"/>' % SHADE
    body += '<path d="%s" fill="none" stroke="%s" stroke-width="%d" stroke-linejoin="round"/>' % (d, OUTLINE, STROKE)
    return "", body


def coin(p):
    body = '<circle cx="32" cy="32" r="25" fill="%s" stroke="%s" stroke-width="%d"/>' % (GOLD, OUTLINE, STROKE)
    body += '<path d="M14 46 A25 25 0 0 0 54 18 A22 22 0 0 1 14 46 Z" fill="%s"/>' % GOLD_SHADE
    body += '<circle cx="32" cy="32" r="17" fill="none" stroke="%s" stroke-width="2" opacity="0.8"/>' % GOLD_SHADE
    body += '<path d="M28 22 H37 M32 22 V42 M27 42 H37" stroke="%s" stroke-width="3" stroke-linecap="round" fill="none"/>' % GOLD_SHADE
    body += '<ellipse cx="22" cy="20" rx="5" ry="3" fill="%s" transform="rotate(-40 22 20)"/>' % GOLD_HI
    return "", body


def letter_z(p):
    d = "M14 10 H50 V20 L30 44 H50 V54 H14 V44 L34 20 H14 Z"
    body = '<path d="%s" fill="%s"/>' % (d, WHITE)
    body += '<path d="M14 44 L34 20 H40 L20 44 Z M14 48 H50 V54 H14 Z" fill="%s" opacity="0.6"/>' % SHADE
    body += '<path d="%s" fill="none" stroke="%s" stroke-width="%d" stroke-linejoin="round"/>' % (d, OUTLINE, STROKE)
    return "", body


def note(p):
    body = '<path d="M26 44 V12 L50 6 V38" fill="none" stroke="%s" stroke-width="8" stroke-linejoin="round"/>' % OUTLINE
    body += '<path d="M26 44 V12 L50 6 V38" fill="none" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % WHITE
    body += '<ellipse cx="19" cy="46" rx="9" ry="7" fill="%s" stroke="%s" stroke-width="%d" transform="rotate(-20 19 46)"/>' % (WHITE, OUTLINE, STROKE)
    body += '<ellipse cx="43" cy="40" rx="9" ry="7" fill="%s" stroke="%s" stroke-width="%d" transform="rotate(-20 43 40)"/>' % (WHITE, OUTLINE, STROKE)
    return "", body


def spiral(p):
    d = []
    for i in range(0, 181):
        t = i / 180.0
        a = t * 4.2 * math.pi
        r = 3 + 24 * t
        d.append((C + r * math.cos(a), C + r * math.sin(a)))
    path = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in d)
    defs = ('<filter id="b" x="-0.2" y="-0.2" width="1.4" height="1.4"><feGaussianBlur stdDeviation="1.2"/></filter>')
    body = '<path d="%s" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" filter="url(#b)"/>' % path
    body += '<path d="%s" fill="none" stroke="#ffffff" stroke-width="2.5" stroke-linecap="round"/>' % path
    return defs, body


def blob(p):
    """A wobbly blob (sand, sludge), with a light face and a shade."""
    fill, shade, outline = p.get("fill", WHITE), p.get("shade", SHADE), p.get("outline", OUTLINE)
    scale = p.get("scale", 1.0)
    base = [(32, 10), (46, 14), (54, 28), (50, 44), (38, 54), (22, 52), (12, 40), (14, 22)]
    q = [(C + (x - C) * scale, C + (y - C) * scale) for x, y in base]
    d = "M%s %s " % (f((q[0][0] + q[-1][0]) / 2), f((q[0][1] + q[-1][1]) / 2))
    for i in range(len(q)):
        a, b = q[i], q[(i + 1) % len(q)]
        d += "Q%s %s %s %s " % (f(a[0]), f(a[1]), f((a[0] + b[0]) / 2), f((a[1] + b[1]) / 2))
    d += "Z"
    body = '<path d="%s" fill="%s"/>' % (d, fill)
    body += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="0.7"/>' % (f(C + 6 * scale), f(C + 9 * scale), f(14 * scale), f(8 * scale), shade)
    body += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff" opacity="0.8"/>' % (f(C - 8 * scale), f(C - 9 * scale), f(5 * scale), f(3.5 * scale))
    if outline:
        body += '<path d="%s" fill="none" stroke="%s" stroke-width="%d" stroke-linejoin="round"/>' % (d, outline, STROKE)
    return "", body


def feather(p):
    d = "M50 8 C58 24 46 44 22 54 L14 58 C18 40 30 18 50 8 Z"
    body = '<path d="%s" fill="%s"/>' % (d, WHITE)
    body += '<path d="M50 8 C56 26 44 44 22 54 C34 40 44 26 50 8 Z" fill="%s" opacity="0.7"/>' % SHADE
    body += '<path d="%s" fill="none" stroke="%s" stroke-width="%d" stroke-linejoin="round"/>' % (d, OUTLINE, STROKE)
    body += '<path d="M10 60 L48 12 M30 36 L24 30 M38 26 L33 20 M22 46 L16 42" fill="none" stroke="%s" stroke-width="2" stroke-linecap="round"/>' % OUTLINE
    return "", body


def gem(p):
    outer = [(20, 12), (44, 12), (56, 26), (32, 56), (8, 26)]
    body = '<polygon points="%s" fill="%s"/>' % (pts(outer), WHITE)
    body += '<polygon points="8,26 56,26 32,56" fill="%s" opacity="0.8"/>' % LIGHT
    body += '<polygon points="32,26 56,26 32,56" fill="%s" opacity="0.8"/>' % SHADE
    body += '<polygon points="20,12 26,26 8,26" fill="#ffffff"/>'
    body += '<path d="M8 26 H56 M20 12 L26 26 L32 56 L38 26 L44 12 M26 26 L32 12 L38 26" fill="none" stroke="%s" stroke-width="1.5" stroke-linejoin="round" opacity="0.7"/>' % OUTLINE
    body += '<polygon points="%s" fill="none" stroke="%s" stroke-width="%d" stroke-linejoin="round"/>' % (pts(outer), OUTLINE, STROKE)
    return "", body


def shard(p):
    outer = [(30, 6), (50, 40), (36, 58), (14, 34)]
    body = '<polygon points="%s" fill="%s"/>' % (pts(outer), WHITE)
    body += '<polygon points="30,6 50,40 36,58 32,30" fill="%s" opacity="0.8"/>' % SHADE
    body += '<polygon points="%s" fill="none" stroke="%s" stroke-width="%d" stroke-linejoin="round"/>' % (pts(outer), OUTLINE, STROKE)
    return "", body


def antlers(p):
    d = ("M32 58 C30 48 30 40 26 34 C20 28 12 26 8 16 M22 30 C18 22 20 14 16 6 M12 24 C8 24 6 22 4 20 "
         "M32 58 C34 48 34 40 38 34 C44 28 52 26 56 16 M42 30 C46 22 44 14 48 6 M52 24 C56 24 58 22 60 20")
    body = '<g transform="translate(32 32) scale(0.82) translate(-32 -32)">'
    body += '<path d="%s" fill="none" stroke="%s" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>' % (d, OUTLINE)
    body += '<path d="%s" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/></g>' % (d, WHITE)
    return "", body


def bat(p):
    body_c, shade = "#4b3a5e", "#33263f"
    d = ("M32 22 C36 22 38 26 38 30 C44 22 54 20 62 24 C56 28 56 34 58 40 C52 36 48 38 44 44 C42 40 38 40 36 44 "
         "L32 40 L28 44 C26 40 22 40 20 44 C16 38 12 36 6 40 C8 34 8 28 2 24 C10 20 20 22 26 30 C26 26 28 22 32 22 Z")
    body = '<path d="%s" fill="%s"/>' % (d, body_c)
    body += '<path d="M38 30 C44 24 54 22 62 24 C56 28 56 34 58 40 C52 34 46 32 38 30 Z" fill="%s"/>' % shade
    body += '<path d="M28 23 L27 16 L31 21 M36 23 L37 16 L33 21" fill="%s" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>' % (body_c, OUTLINE)
    body += '<path d="%s" fill="none" stroke="%s" stroke-width="%d" stroke-linejoin="round"/>' % (d, OUTLINE, STROKE)
    body += '<circle cx="29.5" cy="28" r="1.8" fill="#fff1a8"/><circle cx="34.5" cy="28" r="1.8" fill="#fff1a8"/>'
    return "", body


def clover(p):
    body = '<path d="M32 34 C34 44 38 52 44 58" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round"/>' % OUTLINE
    body += '<path d="M32 34 C34 44 38 52 44 58" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % FOREST
    # The leaves are turned in their coordinates rather than by a transform, so that the clip
    # runtime measures each leaf itself and not the turned box around it.
    leaf_points = [(24, 28), (16, 20), (22, 13), (26, 9), (31, 12), (32, 17), (33, 12), (38, 9), (42, 13),
                   (48, 20), (40, 28), (32, 32)]
    leaves = ""
    for a in (0, 90, 180, 270):
        t = math.radians(a + 45)
        q = [(C + (x - C) * math.cos(t) - (y - C) * math.sin(t), C + (x - C) * math.sin(t) + (y - C) * math.cos(t))
             for x, y in leaf_points]
        d = "M32 32 " + " ".join("C%s %s" % (pts(q[i:i + 2]).replace(",", " "), "%s %s" % (f(q[i + 2][0]), f(q[i + 2][1])))
                                 for i in range(0, len(q), 3)) + " Z"
        leaves += ('<path d="%s" fill="%s" stroke="%s" stroke-width="%d" stroke-linejoin="round"/>' % (d, GRASS, OUTLINE, STROKE))
    body += leaves
    body += '<path d="M32 32 L22 22 M32 32 L42 22 M32 32 L42 42 M32 32 L22 42" stroke="%s" stroke-width="1.5" opacity="0.8"/>' % FOREST
    body += '<circle cx="25" cy="17" r="2.5" fill="#c8e6a8"/>'
    return "", body


def bubble(p):
    fill = p.get("fill", "#bfe0f5")
    body = '<circle cx="32" cy="32" r="24" fill="%s" fill-opacity="%s" stroke="%s" stroke-width="%d"/>' % (
        fill, f(p.get("opacity", 0.45)), p.get("edge", GOOD_BLUE), STROKE)
    body += '<path d="M18 26 A16 16 0 0 1 30 15" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>'
    body += '<circle cx="41" cy="44" r="3" fill="#ffffff" opacity="0.8"/>'
    return "", body


def moon(p):
    d = "M40 8 A24 24 0 1 0 56 42 A20 20 0 1 1 40 8 Z"
    body = '<path d="%s" fill="%s" stroke="%s" stroke-width="%d" stroke-linejoin="round"/>' % (d, GOLD_HI, OUTLINE, STROKE)
    return "", body


SHAPES = {
    "glow": glow, "flame": flame, "ring": ring, "star": star, "sparkle": sparkle, "flake": flake, "puff": puff,
    "smoke": smoke, "leaf": leaf, "confetti": confetti, "drop": drop, "streak": streak, "heart": heart, "plus": plus,
    "coin": coin, "z": letter_z, "note": note, "spiral": spiral, "blob": blob, "feather": feather, "gem": gem,
    "shard": shard, "antlers": antlers, "bat": bat, "clover": clover, "bubble": bubble, "moon": moon,
}

# The 42 pictures, by number. Emitters name them by these numbers.
PICTURES = {
    1: ("flame", {}),                                               # a tongue of fire, tinted by its emitter
    2: ("confetti", {"kind": "square"}),
    3: ("confetti", {"kind": "ribbon"}),
    4: ("puff", {}),                                                # a comic cloud puff
    5: ("glow", {"r": 12, "core": 0.35, "fall": 1.5}),              # a small hard dot of light
    6: ("glow", {"r": 31, "core": 0.0, "peak": 0.6, "fall": 2.5}),             # a wide faint glow
    7: ("z", {}),                                                   # the sleeper's Z
    8: ("note", {}),
    9: ("sparkle", {"n": 4, "outer": 30, "inner": 4, "halo": 18}),
    10: ("ring", {"r": 24, "w": 3}),
    11: ("drop", {}),
    12: ("streak", {"w": 4, "h": 30}),
    13: ("smoke", {}),
    14: ("star", {"n": 5, "outer": 28, "inner": 12}),               # a gold star
    15: ("spiral", {}),
    16: ("sparkle", {"n": 4, "outer": 22, "inner": 7, "halo": 26, "rot": -45}),  # a soft spark
    17: ("ring", {"r": 20, "soft": 10}),
    18: ("glow", {"r": 30, "core": 0.05, "fall": 2.2}),
    19: ("glow", {"r": 14, "core": 0.3, "fall": 1.5, "color": "#ffb347", "inner": "#fff6d8"}),  # an ember
    20: ("sparkle", {"n": 4, "outer": 20, "inner": 3, "halo": 8}),
    21: ("sparkle", {"n": 4, "outer": 30, "inner": 3, "halo": 14, "second": True}),
    22: ("coin", {}),
    23: ("glow", {"r": 30, "core": 0.2, "fall": 1.6}),              # a bright round glow
    24: ("leaf", {"soft": True}),                                   # a soft leaf: leaves, flames, smoke
    25: ("ring", {"r": 20, "soft": 8}),
    26: ("blob", {"scale": 0.45, "fill": "#f3e2b3", "shade": "#d9c08a"}),  # a grain of sand
    27: ("flake", {}),
    28: ("heart", {}),
    29: ("plus", {}),
    30: ("streak", {"w": 30, "h": 7}),                              # a trail streak, lying along the flight
    31: ("feather", {}),
    32: ("gem", {}),
    33: ("blob", {"fill": GRASS, "shade": FOREST}),                 # a drop of sludge
    34: ("heart", {"fill": CRIMSON, "hi": "#f4a3a6", "shade": "#7d1a1f"}),  # a kiss
    35: ("ring", {"r": 22, "w": 5}),
    36: ("shard", {}),
    37: ("antlers", {}),
    38: ("bat", {}),
    39: ("leaf", {"fill": "#f7b6cf", "shade": "#e98fb2", "edge": OUTLINE}),  # a flower petal
    40: ("sparkle", {"n": 4, "outer": 31, "inner": 6, "halo": 22, "color": "#fff1a8"}),  # a gold glint
    41: ("clover", {}),
    42: ("bubble", {}),
}


def svg_for(number):
    """The picture as a plain 64 x 64 SVG document (the canvas's corner at the origin)."""
    shape, params = PICTURES[number]
    defs, body = SHAPES[shape](params)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<defs>%s</defs>%s</svg>\n' % (SIZE, SIZE, SIZE, SIZE, defs, body))


def frame_for(number):
    """The picture as frame `number` of ParticleMC: the same drawing, moved so that the canvas's
    middle is the registration point, over a clear square that gives every frame the canvas's
    bounds (the measure is librsvg's, which may give a thick stroke a little more room). The PNG is rasterised from this document too, so both are one drawing."""
    shape, params = PICTURES[number]
    defs, body = SHAPES[shape](params)
    h = f(C)
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="-%s -%s %d %d">\n'
            '  <defs>%s</defs>\n'
            '  <rect x="-%s" y="-%s" width="%d" height="%d" fill="#000000" fill-opacity="0"/>\n'
            '  <g transform="translate(-%s -%s)">%s</g>\n'
            '</svg>\n' % (h, h, SIZE, SIZE, defs, h, h, SIZE, SIZE, h, h, body))


def png_size(path):
    """(width, height) from a PNG's header, or None when the file is not a PNG."""
    try:
        with open(path, "rb") as fh:
            head = fh.read(24)
    except OSError:
        return None
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def check(png_dir, clip_dir):
    """Lists what is out of date; returns the exit code."""
    problems = []
    for n in sorted(PICTURES):
        path = os.path.join(clip_dir, "%d.svg" % n)
        try:
            with open(path, encoding="utf-8") as fh:
                current = fh.read()
        except OSError:
            current = None
        if current != frame_for(n):
            problems.append("%s frame %d (%s) is %s" % (CLIP_CLASS, n, path, "missing" if current is None else "stale"))
        png = os.path.join(png_dir, "particle%d.png" % n)
        if png_size(png) != (SIZE, SIZE):
            problems.append("%s is missing or not a %d x %d PNG" % (png, SIZE, SIZE))
    # A file past the last picture would add a frame to the clip.
    extra = os.path.join(clip_dir, "%d.svg" % (len(PICTURES) + 1))
    if os.path.exists(extra):
        problems.append("%s would make a frame %d" % (extra, len(PICTURES) + 1))
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print("run tools/particles/make_pictures.py to draw them anew", file=sys.stderr)
        return 1
    print("%d particle pictures are up to date" % len(PICTURES))
    return 0


def rasterise(svg_path, png_path, size=SIZE):
    subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", png_path, svg_path], check=True)


def contact_sheet(numbers, out_path, tmp):
    cols, cell = 14, 80
    grounds = ["#1c2340", "#77b255", "#f3e2b3"]
    rows = (len(numbers) + cols - 1) // cols
    h = rows * cell * len(grounds)
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" height="%d">' % (cols * cell, h)]
    for gi, ground in enumerate(grounds):
        y0 = gi * rows * cell
        parts.append('<rect x="0" y="%d" width="%d" height="%d" fill="%s"/>' % (y0, cols * cell, rows * cell, ground))
        for i, n in enumerate(numbers):
            x, y = (i % cols) * cell + 8, y0 + (i // cols) * cell + 8
            parts.append('<image x="%d" y="%d" width="64" height="64" xlink:href="file://%s"/>' % (x, y, os.path.join(tmp, "particle%d.png" % n)))
            parts.append('<text x="%d" y="%d" font-size="9" fill="#ff00ff">%d</text>' % (x - 6, y + 2, n))
    parts.append("</svg>")
    sheet = os.path.join(tmp, "sheet.svg")
    with open(sheet, "w") as fh:
        fh.write("".join(parts))
    subprocess.run(["rsvg-convert", "-o", out_path, sheet], check=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=DEFAULT_OUT, help="folder of the PNGs")
    ap.add_argument("--clip-out", default=DEFAULT_CLIP_OUT, help="folder of the clip's frames")
    ap.add_argument("--only", nargs="*", type=int)
    ap.add_argument("--check", action="store_true", help="compare with the committed files instead of writing")
    ap.add_argument("--svg-out")
    ap.add_argument("--sheet")
    args = ap.parse_args()
    if PICTURES.keys() != set(range(1, len(PICTURES) + 1)):
        sys.exit("the pictures must be numbered 1..n without gaps")
    if args.check:
        return check(args.out, args.clip_out)
    if not shutil.which("rsvg-convert"):
        sys.exit("rsvg-convert is missing (Debian: apt-get install librsvg2-bin)")
    numbers = sorted(args.only) if args.only else sorted(PICTURES)
    unknown = [n for n in numbers if n not in PICTURES]
    if unknown:
        sys.exit("no picture %s" % ", ".join(map(str, unknown)))
    os.makedirs(args.out, exist_ok=True)
    os.makedirs(args.clip_out, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for n in numbers:
            frame = frame_for(n)
            frame_path = os.path.join(args.clip_out, "%d.svg" % n)
            with open(frame_path, "w", encoding="utf-8") as fh:
                fh.write(frame)
            if args.svg_out:
                os.makedirs(args.svg_out, exist_ok=True)
                with open(os.path.join(args.svg_out, "%d.svg" % n), "w", encoding="utf-8") as fh:
                    fh.write(svg_for(n))
            png = os.path.join(tmp, "particle%d.png" % n)
            rasterise(frame_path, png)
            shutil.copy(png, os.path.join(args.out, "particle%d.png" % n))
        if args.sheet:
            contact_sheet(numbers, os.path.abspath(args.sheet), tmp)
    print("%d particle pictures written to %s and %s" % (len(numbers), args.clip_out, args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
