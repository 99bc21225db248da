"""The title emblem: a crowned shield over two crossed lances, the name on a ribbon.

The grey title logo is the emblem with every colour turned to a warm grey of the same lightness.
A leaving screen lays it over itself at the screen's origin, so it is drawn in stage units
(800 x 600, registration point at the top-left corner) and centred on the stage."""

import re

from . import gear, things
from . import palette as P
from .svg import Art, num, svg_document, text_field

STAGE_W, STAGE_H = 800, 600
CX, CY = STAGE_W / 2, 280
TITLE = "Galdimere"
TITLE_FACE = "Albertus-Bold50"


def ribbon(a, y=452):
    band = f"M180,{y - 34} Q400,{y - 66} 620,{y - 34} L620,{y + 36} Q400,{y + 4} 180,{y + 36} Z"
    out = []
    for sx in (-1, 1):
        x0 = CX + sx * 196
        x1 = CX + sx * 290
        tail = (f"M{num(x0)},{y - 20} L{num(x1)},{y - 14} L{num(x1 - sx * 28)},{y + 16} L{num(x1)},{y + 48} "
                f"L{num(x0)},{y + 44} Z")
        out.append(a.shape(tail, P.shade(P.CRIMSON, 0.22), mode="flat"))
    out.append(a.shadow(band))
    out.append(a.shape(band, P.CRIMSON, rim=8, gloss=f"M196,{y - 32} Q400,{y - 60} 604,{y - 32}"))
    return "".join(out)


def emblem(a):
    """The emblem in full colour, in stage units."""
    parts = [
        a.place(gear.long_lance, x=CX - 250, y=CY + 205, rot=-36, s=1.35, length=440, stripe=P.CRIMSON,
                pennant=P.BLUE, pennant_at=0.7),
        a.place(gear.long_lance, x=CX + 250, y=CY + 205, rot=36, s=1.35, flip=True, length=440, stripe=P.BLUE,
                pennant=P.CRIMSON, pennant_at=0.7),
        a.place(lambda a: a.shadow(
            "M-24,-26 Q0,-31 24,-26 L24,-4 Q24,18 0,30 Q-24,18 -24,-4 Z", dy=1.2), x=CX, y=CY, s=4.6),
        a.place(gear.shield, x=CX, y=CY, s=4.6, device="stars"),
        a.place(things.crown, x=CX, y=CY - 150, s=2.8),
    ]
    for x, y, r in ((CX - 170, CY - 150, 12), (CX + 160, CY - 130, 10), (CX - 200, CY + 40, 8), (CX + 205, CY + 50, 8)):
        parts.append(things.sparkle(a, x, y, r))
    parts.append(ribbon(a))
    return "".join(parts)


def title(fill, outline):
    box = (CX - 200, 414, 400, 72)
    return (text_field("titleShadow", box, TITLE_FACE, TITLE, size=68, align="center", valign="middle", wrap="false",
                       fill=outline, outline=outline, outline_width=10, transform_="translate(0 4)",
                       opacity=str(P.SHADOW_OPACITY))
            + text_field("title", box, TITLE_FACE, TITLE, size=68, align="center", valign="middle", wrap="false",
                         fill=fill, outline=outline, outline_width=9))


_COLOUR = re.compile(r"#[0-9a-fA-F]{6}\b")


def greyed(svg):
    return _COLOUR.sub(lambda m: P.grey(m.group(0)), svg)


def grey_logo():
    a = Art("g", stroke=P.PROP_STROKE)
    body = greyed(emblem(a) + title(P.GOLD, P.OUTLINE))
    return svg_document((0, 0, STAGE_W, STAGE_H), body,
                        "grey title logo, laid over a leaving screen at its origin: stage units, centred on the stage")
