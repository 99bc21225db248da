"""The splash screen's clips: the winter dawn behind it, the credit line, two cloud banks and the
rainbow.

- SplashScreenMC: 1120 x 840, registration point at the top-left corner; the screen stretches it
  over the visible screen, so the middle stays open sky for the credit lines.
- Creator_CreditMC: a name over its role (text fields nameText and roleText), centred on the
  registration point.
- SplashScreenClouds1MC: a cloud bank with its registration point at its top-left corner;
  SplashScreenClouds2MC one with it at its top-right corner (the screen anchors it by its right
  edge).
- RainbowMC: drawn so that at scale 1.5 from the stage origin it arches over the whole stage."""

import random

from . import palette as P
from .scenery import _wave, hill, tree
from .svg import Art, el, num, svg_document, text_field

W, H = 1120, 840
HORIZON = 600
DAWN_TOP = P.mix(P.NIGHT, P.BLUE, 0.55)
DAWN_MID = P.mix(P.HONOUR_GOOD, P.tint(P.CRIMSON, 0.6), 0.45)
DAWN_LOW = P.tint(P.GOLD_LIGHT, 0.3)
SNOW = P.WHITE
SNOW_SHADE = P.tint(P.HONOUR_GOOD, 0.55)
RAINBOW = [P.CRIMSON, "#e8782a", P.GOLD, P.GRASS, P.HONOUR_GOOD, P.BLUE, P.HONOUR_EVIL]


def dawn_sky():
    stops = (el("stop", offset="0", stop_color=DAWN_TOP) + el("stop", offset="0.55", stop_color=DAWN_MID)
             + el("stop", offset="0.9", stop_color=DAWN_LOW))
    return (el("defs", el("linearGradient", stops, id="dawn", x1="0", y1="0", x2="0", y2=str(HORIZON),
                          gradientUnits="userSpaceOnUse"))
            + el("rect", x="0", y="0", width=str(W), height=str(HORIZON + 80), fill="url(#dawn)"))


def stars(a, rnd):
    out = []
    for _ in range(40):
        x, y = rnd.uniform(10, W - 10), rnd.uniform(10, 230)
        out.append(a.dot(x, y, rnd.uniform(1.2, 2.6), P.GOLD_LIGHT, opacity=num(rnd.uniform(0.4, 0.9))))
    return "".join(out)


def mountains(a):
    far = Art("spf", stroke=2.0, outline=P.mix(P.OUTLINE, DAWN_MID, 0.5))
    peaks = [(0, 560), (90, 470), (170, 520), (300, 400), (420, 500), (520, 440), (640, 520), (760, 380),
             (880, 480), (980, 430), (1120, 520)]
    ridge = "M" + " L".join(f"{x},{y}" for x, y in peaks)
    area = ridge + f" L{W},{H} L0,{H} Z"
    out = [far.shape(area, P.mix(P.STONE, P.BLUE, 0.4), shade=P.mix(P.STONE_SHADE, P.BLUE, 0.4), mode="half", split=560)]
    # Snow caps on the three high peaks.
    for px, py in ((300, 400), (760, 380), (520, 440)):
        cap = f"M{px - 44},{py + 40} L{px},{py} L{px + 44},{py + 40} L{px + 24},{py + 32} L{px + 8},{py + 44} L{px - 12},{py + 32} Z"
        out.append(far.shape(cap, SNOW, shade=SNOW_SHADE, mode="half", split=px))
    return "".join(out)


def background():
    a = Art("sp", stroke=P.PROP_STROKE)
    rnd = random.Random(8110)
    layers = [dawn_sky(), stars(a, rnd),
              a.dot(900, HORIZON - 40, 150, P.GOLD_LIGHT, opacity="0.25"),
              a.dot(900, HORIZON - 40, 90, P.GOLD_LIGHT, opacity="0.35"),
              mountains(a)]
    layers.append(hill(a, _wave(HORIZON + 90, 4, 60, 0.8), P.tint(SNOW_SHADE, 0.35), band=14))
    for x, s in ((70, 1.3), (140, 1.0), (990, 1.2), (1060, 1.45), (900, 0.9)):
        layers.append(tree(a, x, HORIZON + 100, s, "pine"))
    layers.append(hill(a, _wave(HORIZON + 170, 3, 50, 2.2), SNOW))
    for x, s in ((30, 1.6), (1090, 1.7)):
        layers.append(tree(a, x, HORIZON + 200, s, "pine"))
    return svg_document((0, 0, W, H), "\n".join(layers),
                        "splash background: a winter dawn, 1120 x 840, registration point at the top-left corner")


def credit_line():
    a = Art("cr", stroke=P.PROP_STROKE)
    flourish = "".join(a.line(f"M{sx * 90},{40} Q{sx * 150},{30} {sx * 210},{40}", P.GOLD, 3) +
                       a.dot(sx * 214, 40, 4, P.GOLD) for sx in (-1, 1))
    body = (flourish
            + text_field("nameText", (-340, -40, 680, 60), "Albertus-Bold50", "Name", size=46, align="center",
                         valign="middle", wrap="false", fill=P.GOLD_LIGHT, outline=P.OUTLINE, outline_width=7)
            + text_field("roleText", (-300, 24, 600, 32), "ZuvadivAvaza24", "ROLE", size=24, align="center",
                         valign="middle", wrap="false", fill=P.WHITE, outline=P.OUTLINE, outline_width=5))
    return svg_document((-340, -44, 680, 104), body, "credit line: nameText over roleText, centred on the registration point")


def cloud_bank(x0, x1, top, bottom, bumps, seed):
    """One outlined cloud: a row of round bumps over a softly rounded underside."""
    a = Art("cl", stroke=P.PROP_STROKE)
    rnd = random.Random(seed)
    xs = [x0 + (x1 - x0) * i / bumps for i in range(bumps + 1)]
    base = [top + (bottom - top) * (0.45 + 0.3 * abs(i - bumps / 2) / (bumps / 2)) for i in range(bumps + 1)]
    d = f"M{num(xs[0])},{num(bottom - 16)} Q{num(xs[0] - 24)},{num(base[0])} {num(xs[0] + 6)},{num(base[0])}"
    for i in range(bumps):
        r = (xs[i + 1] - xs[i]) * rnd.uniform(0.52, 0.6)
        d += f" A{num(r)},{num(r)} 0 0 1 {num(xs[i + 1])},{num(base[i + 1])}"
    d += (f" Q{num(xs[-1] + 30)},{num(bottom - 8)} {num(xs[-1] - 20)},{num(bottom)}"
          f" Q{num((x0 + x1) / 2)},{num(bottom + 14)} {num(xs[0] + 20)},{num(bottom)} Z")
    return (a.shadow(d, dy=6)
            + a.shape(d, SNOW, shade=SNOW_SHADE, rim=14))


def clouds1():
    body = cloud_bank(40, 520, 20, 230, 5, 11)
    return svg_document((0, 0, 560, 250), body, "cloud bank, registration point at its top-left corner")


def clouds2():
    body = cloud_bank(-440, -30, 20, 210, 4, 12)
    return svg_document((-480, 0, 480, 230), body, "cloud bank, registration point at its top-right corner")


def rainbow():
    a = Art("rb", stroke=P.PROP_STROKE)
    cx, cy, outer, band = 267, 400, 250, 12
    out = []
    for i, colour in enumerate(RAINBOW):
        r = outer - i * band - band / 2
        out.append(a.line(f"M{cx - r},{cy} A{r},{r} 0 0 1 {cx + r},{cy}", colour, band, cap="butt", opacity="0.85"))
    return svg_document((0, 140, 534, 270), "".join(out),
                        "rainbow: at scale 1.5 from the stage origin it arches over the stage, feet at y 600")
