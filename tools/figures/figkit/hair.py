"""Hairstyles (50) and facial hair (24), drawn around the head in light greys for the hair colour's
tint. Each family is a table of parameters: a style is one row."""

import math

from . import body as B
from .common import GREY, GREY_LINE, GREY_SHADE, num, poly

CX, CY = B.HEAD_C
R = B.HEAD_R


def _pt(t, r):
    """The point at angle t (degrees, counter-clockwise from the front, y up) and radius r."""
    a = math.radians(t)
    return (CX + r * math.cos(a), CY - r * math.sin(a))


# Base styles: the hair's extent over the head (from angle t0 at the front to t1 at the back),
# its volume, bumps (count, depth), spikes (count, length), fringe depth, hanging length behind,
# and extras.
BASES = [
    dict(name="crop", t0=40, t1=205, vol=3, bumps=(9, 1.5), fringe=4),
    dict(name="bowl", t0=18, t1=215, vol=6, bumps=(0, 0), fringe=14, flat=True),
    dict(name="spiky", t0=35, t1=210, vol=4, spikes=(7, 12), fringe=6),
    dict(name="curly", t0=30, t1=225, vol=8, bumps=(12, 4), fringe=8),
    dict(name="long", t0=30, t1=230, vol=5, bumps=(6, 1.2), fringe=8, hang=58),
    dict(name="mohawk", t0=60, t1=150, vol=2, spikes=(6, 18), fringe=0, mohawk=True),
    dict(name="ponytail", t0=35, t1=215, vol=3, bumps=(0, 0), fringe=5, tail=40),
    dict(name="wild", t0=25, t1=235, vol=10, spikes=(11, 9), fringe=10, hang=20),
    dict(name="topknot", t0=40, t1=210, vol=2, bumps=(0, 0), fringe=3, bun=11),
    dict(name="fringe-ring", t0=125, t1=235, vol=3, bumps=(8, 2), fringe=0),
]
VARIANTS = [
    dict(vol=0, fringe=0, hang=0),
    dict(vol=2, fringe=4, hang=0),
    dict(vol=-1, fringe=-2, hang=14),
    dict(vol=4, fringe=2, hang=28),
    dict(vol=1, fringe=8, hang=-10, part=True),
]


def style(n):
    base = dict(BASES[(n - 1) % len(BASES)])
    v = VARIANTS[(n - 1) // len(BASES)]
    base["vol"] = max(0, base["vol"] + v["vol"])
    base["fringe"] = max(0, base.get("fringe", 0) + v["fringe"])
    if base.get("hang") or v["hang"] > 0:
        base["hang"] = max(0, base.get("hang", 0) + v["hang"])
    base["part"] = v.get("part", False)
    base["seed"] = n
    return base


def _outer(s, t):
    r = R + s["vol"]
    bumps = s.get("bumps", (0, 0))
    if bumps[0]:
        r += bumps[1] * abs(math.sin(math.radians((t - s["t0"]) * bumps[0] * 180 / (s["t1"] - s["t0"]))))
    return r


def hair(a, n):
    s = style(n)
    t0, t1 = s["t0"], s["t1"]
    steps = 48
    outer = []
    spikes = s.get("spikes", (0, 0))
    for i in range(steps + 1):
        t = t0 + (t1 - t0) * i / steps
        r = _outer(s, t)
        if spikes[0]:
            phase = (i * spikes[0] * 2 / steps) % 2
            r += spikes[1] * (1 - abs(phase - 1)) * (0.6 + 0.4 * math.sin(s["seed"] + i))
        outer.append(_pt(t, r))
    inner = []
    for i in range(steps + 1):
        t = t1 - (t1 - t0) * i / steps
        # Inside the skull, lower over the forehead where the fringe hangs.
        front = max(0.0, 1 - (t - t0) / 50)
        r = R - 5 - s["fringe"] * front
        if s.get("mohawk"):
            r = R - 2
        inner.append(_pt(t, r))
    pts = outer + inner
    out = []
    if s.get("hang"):
        # Hair falling behind the head and neck.
        h = s["hang"]
        back = _pt(t1 - 20, R + s["vol"])
        nape = _pt(t1, R - 6)
        d = (f"M{num(back[0])},{num(back[1])} C{num(back[0] - 14)},{num(back[1] + 20)} {num(back[0] - 10)},"
             f"{num(nape[1] + h * 0.7)} {num(back[0] + 2)},{num(nape[1] + h)} "
             f"C{num(back[0] + 12)},{num(nape[1] + h * 0.9)} {num(nape[0] + 12)},{num(nape[1] + h * 0.4)} "
             f"{num(nape[0] + 10)},{num(nape[1])} Z")
        out.append(a.shape(d, GREY, shade=GREY_SHADE, rim=3))
    if s.get("tail"):
        top = _pt(165, R + 2)
        L = s["tail"] + (s["seed"] % 3) * 6
        d = (f"M{num(top[0])},{num(top[1])} C{num(top[0] - 22)},{num(top[1] - 4)} {num(top[0] - 30)},"
             f"{num(top[1] + L * 0.6)} {num(top[0] - 20)},{num(top[1] + L)} C{num(top[0] - 16)},{num(top[1] + L * 0.6)} "
             f"{num(top[0] - 10)},{num(top[1] + 12)} {num(top[0] + 2)},{num(top[1] + 10)} Z")
        out.append(a.shape(d, GREY, shade=GREY_SHADE, rim=3))
    if s.get("bun"):
        bx, by = _pt(105, R + s["vol"] + s["bun"] * 0.6)
        r = s["bun"] + (s["seed"] % 2) * 2
        out.append(a.circle(bx, by, r, GREY, shade=GREY_SHADE, rim=3))
    out.append(a.shape(poly(pts), GREY, shade=GREY_SHADE, rim=4))
    # Strands: a few lines following the style.
    strands = []
    for k in range(3):
        t = t0 + (t1 - t0) * (0.25 + 0.25 * k)
        p0, p1 = _pt(t, R + s["vol"] - 2), _pt(t - 12, R - 2)
        strands.append(f"M{num(p0[0])},{num(p0[1])} L{num(p1[0])},{num(p1[1])}")
    if s.get("part"):
        p0, p1 = _pt(70, R + s["vol"]), _pt(60, R - 8)
        strands.append(f"M{num(p0[0])},{num(p0[1])} L{num(p1[0])},{num(p1[1])}")
    out.append(a.line(" ".join(strands), GREY_LINE, a.sw * 0.6))
    return "".join(out)


# ------------------------------------------------------------------------------ facial hair

FACE_STYLES = ["walrus", "handlebar", "goatee", "chops", "short", "full", "forked", "braided"]


def _moustache(a, kind, size):
    x, y = B.MOUTH[0] + 10, B.MOUTH[1] - 6
    s = size
    if kind == "handlebar":
        d = (f"M{num(x)},{num(y - 3)} C{num(x - 8 * s)},{num(y - 4)} {num(x - 18 * s)},{num(y + 2)} {num(x - 20 * s)},"
             f"{num(y - 6 * s)} C{num(x - 22 * s)},{num(y + 6)} {num(x - 8)},{num(y + 5)} {num(x)},{num(y + 2)} "
             f"C{num(x + 8)},{num(y + 5)} {num(x + 16 * s)},{num(y + 4)} {num(x + 16 * s)},{num(y - 6 * s)} "
             f"C{num(x + 14 * s)},{num(y + 1)} {num(x + 6)},{num(y - 4)} {num(x)},{num(y - 3)} Z")
    else:
        droop = 10 * s if kind == "walrus" else 5 * s
        d = (f"M{num(x)},{num(y - 4)} C{num(x - 10 * s)},{num(y - 6)} {num(x - 16 * s)},{num(y)} {num(x - 16 * s)},"
             f"{num(y + droop)} C{num(x - 8)},{num(y + 6)} {num(x - 4)},{num(y + 4)} {num(x)},{num(y + 3)} "
             f"C{num(x + 4)},{num(y + 4)} {num(x + 10)},{num(y + 6)} {num(x + 12 * s)},{num(y + droop)} "
             f"C{num(x + 12 * s)},{num(y)} {num(x + 8 * s)},{num(y - 6)} {num(x)},{num(y - 4)} Z")
    return a.shape(d, GREY, shade=GREY_SHADE, rim=2.5)


def facehair(a, n):
    kind = FACE_STYLES[(n - 1) % len(FACE_STYLES)]
    size = 1 + 0.3 * ((n - 1) // len(FACE_STYLES))  # three lengths
    out = []
    L = 14 * size
    if kind in ("short", "full", "forked", "braided", "chops"):
        # Along the jaw from the ear to the chin, and down by the beard's length.
        if kind == "chops":
            d = (f"M-4,-32 C2,-30 8,-26 14,-20 C18,-16 16,{num(-8 + L * 0.2)} 10,{num(-6 + L * 0.2)} "
                 f"C2,-6 -6,-14 -10,-22 C-10,-28 -8,-32 -4,-32 Z")
        else:
            chin = -2 + (L if kind != "short" else L * 0.45)
            tip = (f"L{num(30)},{num(chin)} L{num(36)},{num(chin - 8)} L{num(40)},{num(chin)}" if kind == "forked"
                   else f"Q{num(34)},{num(chin + 4)} {num(40)},{num(chin - 2)}")
            d = (f"M-6,-32 C0,-28 6,-22 14,-20 C22,-18 28,-14 38,-14 C44,-14 48,-18 48,-22 "
                 f"C50,-14 48,-6 44,{num(chin - 6)} {tip} C24,{num(chin)} 8,{num(chin - 6)} -2,-10 "
                 f"C-8,-16 -10,-26 -6,-32 Z")
        out.append(a.shape(d, GREY, shade=GREY_SHADE, rim=3))
        if kind == "braided":
            y0 = -2 + L
            out.append(a.shape(f"M30,{num(y0 - 4)} L38,{num(y0 - 4)} L36,{num(y0 + 14)} L32,{num(y0 + 14)} Z", GREY,
                               shade=GREY_SHADE, rim=1.5))
            out.append(a.line(f"M30,{num(y0 + 2)} L38,{num(y0 + 2)} M31,{num(y0 + 8)} L37,{num(y0 + 8)}", GREY_LINE,
                              a.sw * 0.7))
        # The mouth shows through: a gap where the lips are.
        out.append(a.line(f"M{B.MOUTH[0] - 8},{B.MOUTH[1] - 1} Q{B.MOUTH[0]},{B.MOUTH[1] + 4} "
                          f"{B.MOUTH[0] + 10},{B.MOUTH[1] - 2}", GREY_LINE, a.sw * 0.8))
    if kind == "goatee":
        y0 = B.MOUTH[1] + 6
        d = (f"M22,{num(y0)} C26,{num(y0 - 2)} 34,{num(y0 - 2)} 38,{num(y0)} C38,{num(y0 + L * 0.7)} 32,"
             f"{num(y0 + L)} 30,{num(y0 + L)} C28,{num(y0 + L)} 22,{num(y0 + L * 0.7)} 22,{num(y0)} Z")
        out.append(a.shape(d, GREY, shade=GREY_SHADE, rim=2.5))
    if kind in ("walrus", "handlebar", "full", "forked", "braided", "goatee"):
        out.append(_moustache(a, "handlebar" if kind == "handlebar" else "walrus" if kind == "walrus" else "plain",
                              size if kind in ("walrus", "handlebar") else 0.85))
    return "".join(out)
