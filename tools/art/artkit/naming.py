"""The naming screen's background, NameCharacterImage: the herald's table, 800 x 600 stage units
(registration point at the stage origin). A parchment sheet (60..740 x 90..262) lies where the
name field stands (80..680 x 164..244, raised to 100..700 x 104..184 while it has the focus),
under the heading; the keyboard's rows (y 290 to 594) stand on the dark wooden table below."""

from . import palette as P
from .svg import Art, el, rect_d, svg_document, text_field


def background():
    a = Art("nc", stroke=P.PROP_STROKE)
    out = [el("rect", x="0", y="0", width="800", height="600", fill=P.WOOD_SHADE)]
    for y in range(0, 600, 60):
        out.append(a.line(f"M0,{y} L800,{y + 8}", P.shade(P.WOOD_SHADE, 0.25), 2))
    # The table's edge under the keyboard.
    out.append(a.shape(rect_d(-10, 276, 820, 330, 6), P.WOOD, rim=6))
    for x in range(40, 800, 160):
        out.append(a.line(f"M{x},280 Q{x + 30},420 {x - 10},600", P.WOOD_SHADE, 2))
    sheet = rect_d(60, 90, 680, 172, 12)
    out += [a.shadow(sheet), a.shape(sheet, P.PARCHMENT, shade=P.PARCHMENT_SHADE, rim=6),
            a.line("M90,248 L710,248", P.PARCHMENT_SHADE, 3),
            a.circle(80, 110, 7, P.CRIMSON, rim=2), a.circle(720, 110, 7, P.CRIMSON, rim=2)]
    # A quill in its inkpot on the sheet's corner, leaning out past the name field's right end
    # (x 700), so a long name never runs over it.
    out.append(a.shape("M744,254 L772,254 L768,228 L748,228 Z", P.OUTLINE, mode="flat"))
    out.append(a.shape("M758,230 Q752,180 728,126 Q766,158 764,228 Z", P.WHITE, shade=P.PARCHMENT_SHADE, rim=3))
    out.append(text_field("heading", (100, 20, 600, 56), "ZuvadivAvaza34", "What shall thy knight be called?", size=34,
                          align="center", valign="middle", wrap="false", fill=P.GOLD_LIGHT, outline=P.OUTLINE,
                          outline_width=6))
    return svg_document((0, 0, 800, 600), "".join(out), "naming screen background, 800 x 600 stage units")
