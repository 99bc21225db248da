"""The credits' clips.

- CreditsSheetBGImage: a night sky over the castle's silhouette, 800 x 600 stage units,
  registration point at the stage origin.
- CreditsSheetImage: the credits on a long parchment scroll, 800 x 1600, taller than the stage,
  registration point at its top-left corner; text field versionText. The two web addresses stand
  where the screen's fixed hotspots are while the sheet is at its top: the studio's at
  (584, 142), the composer's at (508, 264), each 180 x 30."""

import random

from . import palette as P
from .svg import Art, el, rect_d, svg_document, text_field

SHEET_H = 1600
INK = P.OUTLINE
LINK = P.BLUE
PAPER_RIGHT = 730
LINK_RIGHT = PAPER_RIGHT - 14  # inside the paper's rim

# (y, heading, lines) of the scroll's sections, below the two linked lines.
SECTIONS = [
    (330, "Game Design", ["Oswin Tarrowby"]),
    (450, "Illustration and Animation", ["Mirelle Vantacourt"]),
    (570, "Music and Sound", ["Bram Ellingsworth"]),
    (690, "Programming", ["Oswin Tarrowby", "Tamsin Harrowgate"]),
    (850, "Writing", ["Mirelle Vantacourt", "Oswin Tarrowby"]),
    (1010, "Testing", ["The Knights of the Long Table", "Hollowmarch playtesters"]),
    (1170, "Published by", ["Hollowmarch"]),
    (1290, "Special Thanks", ["Every squire who ever held a lance", "and you, brave knight!"]),
]


def night():
    a = Art("cb", stroke=P.PROP_STROKE)
    rnd = random.Random(8113)
    out = [el("rect", x="0", y="0", width="800", height="600", fill=P.NIGHT)]
    for _ in range(70):
        out.append(a.dot(rnd.uniform(0, 800), rnd.uniform(0, 460), rnd.uniform(1, 2.6), P.GOLD_LIGHT,
                         opacity=f"{rnd.uniform(0.4, 0.95):.2f}"))
    out.append(a.circle(680, 90, 36, P.GOLD_LIGHT, shade=P.PARCHMENT_SHADE, rim=6))
    skyline = ("M0,600 L0,500 L60,500 L60,440 L90,440 L90,500 L200,500 L200,420 L230,390 L260,420 L260,500 "
               "L540,500 L540,410 L570,380 L600,410 L600,500 L710,500 L710,450 L740,450 L740,500 L800,500 L800,600 Z")
    out.append(a.shape(skyline, P.mix(P.NIGHT, P.OUTLINE, 0.4), mode="flat"))
    return svg_document((0, 0, 800, 600), "".join(out), "credits background: night sky, 800 x 600 stage units")


def line(id_, y, text, size=22, face="Albertus-Medium18", fill=INK, x=100, w=600, align="center", decoration=None):
    return text_field(id_, (x, y, w, size + 10), face, text, size=size, align=align, valign="middle", wrap="false",
                      fill=fill, decoration=decoration)


def sheet():
    a = Art("cs", stroke=P.PROP_STROKE)
    scroll = rect_d(70, 10, PAPER_RIGHT - 70, SHEET_H - 20, 18)
    # A transparent frame gives the picture the sheet's whole size, so that its corner is the
    # stage's while it scrolls.
    out = [el("rect", x="0", y="0", width="800", height=str(SHEET_H), fill=P.OUTLINE, opacity="0"),
           a.shadow(scroll), a.shape(scroll, P.PARCHMENT, shade=P.PARCHMENT_SHADE, rim=8)]
    for y in (10, SHEET_H - 40):
        out.append(a.shape(rect_d(50, y, 700, 30, 14), P.WOOD, rim=4))
    out.append(line("creditsTitle", 50, "Galdimere", size=54, face="Albertus-Bold50"))
    out.append(line("studioLine", 142, "A Quenfold Studios game", size=22, x=150, w=420, align="left"))
    # The links are underlined under their words alone; the studio's stops at the paper's edge (its
    # hotspot runs on past it).
    out.append(line("studioLink", 140, "quenfold-studios", size=18, x=584, w=LINK_RIGHT - 584, align="left",
                    fill=LINK, decoration="underline"))
    out.append(line("composerLine", 264, "Music by Bram Ellingsworth", size=22, x=150, w=350, align="left"))
    out.append(line("composerLink", 262, "bram-ellingsworth", size=18, x=508, w=180, align="left", fill=LINK,
                    decoration="underline"))
    n = 0
    for y, heading, names in SECTIONS:
        out.append(line(f"heading{n}", y, heading, size=26, face="ZuvadivAvaza24", fill=P.CRIMSON))
        for k, name in enumerate(names):
            out.append(line(f"name{n}_{k}", y + 40 + k * 36, name, size=24))
        n += 1
    out.append(line("versionText", SHEET_H - 110, "Version", size=18, fill=P.WOOD_SHADE))
    return svg_document((0, 0, 800, SHEET_H), "".join(out),
                        "credits sheet: 800 x 1600, registration point at the top-left corner")
