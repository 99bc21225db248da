"""What every figure picture shares: the kit's drawing context at the figures' outline width, the
neutral greys that code tints, and the step from a drawing to one SVG file around its joint."""

import sys
from pathlib import Path

ART = Path(__file__).resolve().parents[2] / "art"
if str(ART) not in sys.path:
    sys.path.insert(0, str(ART))

from artkit import palette as P  # noqa: E402,F401
from artkit.svg import (Art, bounds_of, circle_d, ellipse_d, num, poly, rect_d, star_d,  # noqa: E402,F401
                        svg_document)

# Parts that code tints are drawn in light neutral greys: a multiplied tint gives the catalogue's
# colour on the lit face and a darker one in the shade. The far side of the body is a step darker.
GREY = "#f4f4f4"
GREY_SHADE = "#c4c4c4"
GREY_FAR = "#dadada"
GREY_FAR_SHADE = "#aaaaaa"
GREY_LINE = "#9a9a9a"   # creases and strands inside a tinted part


def capsule_d(x0, y0, x1, y1, r0, r1=None):
    """A limb from (x0, y0) to (x1, y1): round ends of radius r0 and r1, straight sides."""
    import math
    r1 = r0 if r1 is None else r1
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy) or 1.0
    nx, ny = -dy / length, dx / length
    a0 = (x0 + nx * r0, y0 + ny * r0)
    b0 = (x0 - nx * r0, y0 - ny * r0)
    a1 = (x1 + nx * r1, y1 + ny * r1)
    b1 = (x1 - nx * r1, y1 - ny * r1)
    return (f"M{num(a0[0])},{num(a0[1])} L{num(a1[0])},{num(a1[1])} "
            f"A{num(r1)},{num(r1)} 0 0 0 {num(b1[0])},{num(b1[1])} L{num(b0[0])},{num(b0[1])} "
            f"A{num(r0)},{num(r0)} 0 0 0 {num(a0[0])},{num(a0[1])} Z")


def picture(name, draw, **kw):
    """One part picture: `draw(a, **kw)` around the joint at the origin, framed by its extent."""
    a = Art(name.replace("/", "_") + "_", stroke=P.PROP_STROKE)
    body = draw(a, **kw)
    b = bounds_of(body) or (-1, -1, 1, 1)
    pad = 2
    box = (b[0] - pad, b[1] - pad, b[2] - b[0] + 2 * pad, b[3] - b[1] + 2 * pad)
    return svg_document(box, body)


def empty_picture():
    """A picture that shows nothing (the bald head's hair)."""
    return svg_document((-1, -1, 2, 2), "")
