"""The appearance editor's clips.

- ColorPickerSprite1 (hair colours for a new knight), ColorPickerSprite2 (skin colours) and
  ColorPickerSprite3 (the barber's hair colours): flat square swatches on a grid with empty gaps,
  registration point at the top-left corner of the first swatch, so a point of the palette's
  bitmap is the same point of the clip. A touch reads the swatch's colour exactly; a gap reads as
  white. The colours, row by row, are the tables below (docs/palettes.md lists them).
- CreateCharacterImage: the new knight's dressing tent, 872 x 600 from x -60 (the editor lays its
  right edge 12 units past the visible screen's, so its left part covers a wide window's side).
- ShopImage: the shops' interior (wooden walls, shelves, a counter), the same size; the barber's
  background."""

from . import palette as P
from .svg import Art, el, num, poly, rect_d, svg_document

SWATCH, GAP, COLUMNS = 48, 8, 5

HAIR = [
    0x1B1B1B, 0x3B2A1E, 0x5A3A22, 0x8A6120, 0xA0522D,
    0xB5651D, 0xC8702A, 0xE08A3C, 0xD9A441, 0xE8C872,
    0xF3E2A0, 0x8E8E8E, 0xBDBDBD, 0xF2F2F2, 0x6B4423,
    0x4A2F1B, 0x9C7A4D, 0x7B3F00, 0xC0A080, 0x2E2320,
]
SKIN = [
    0xFFE0D0, 0xFFCBBF, 0xF5C09A, 0xE8B08A, 0xD9A077,
    0xC68A64, 0xB07850, 0x9A6440, 0x7E5030, 0x5E3A22,
    0x4A2C1A, 0xF2D4B8, 0xE6BFA0, 0xCFA080, 0xA8805C,
    0x8CC08C, 0x9FB8D8, 0xC8A8D8, 0xB0B0A0, 0xF0E0A0,
]
BARBER = [
    0x1B1B1B, 0x5A3A22, 0x8A6120, 0xC8702A, 0xE8C872,
    0xF2F2F2, 0x8E8E8E, 0xE0307A, 0xFF80C0, 0xB3262D,
    0xE8782A, 0xE8B730, 0x77B255, 0x2E9E6E, 0x4A9FD8,
    0x2F5D9F, 0x7A2A8C, 0xB070E0, 0x40E0D0, 0x101060,
]
PALETTES = {"ColorPickerSprite1": HAIR, "ColorPickerSprite2": SKIN, "ColorPickerSprite3": BARBER}


def swatch_origin(i):
    """The top-left corner of swatch i."""
    return (i % COLUMNS) * (SWATCH + GAP), (i // COLUMNS) * (SWATCH + GAP)


def palette(colours):
    rows = (len(colours) + COLUMNS - 1) // COLUMNS
    w = COLUMNS * SWATCH + (COLUMNS - 1) * GAP
    h = rows * SWATCH + (rows - 1) * GAP
    out = []
    for i, c in enumerate(colours):
        x, y = swatch_origin(i)
        out.append(el("rect", x=str(x), y=str(y), width=str(SWATCH), height=str(SWATCH), fill=f"#{c:06x}"))
    return svg_document((0, 0, w, h), "".join(out),
                        f"colour palette: {len(colours)} flat {SWATCH}-unit swatches, {GAP}-unit empty gaps, "
                        "registration point at the top-left corner")


def tent():
    a = Art("cc", stroke=P.PROP_STROKE)
    out = [el("rect", x="-60", y="0", width="872", height="600", fill=P.tint(P.CRIMSON, 0.15))]
    for x in range(-58, 812, 58):
        out.append(a.fill(rect_d(x, 0, 29, 600), P.tint(P.PARCHMENT, 0.1), opacity="0.9"))
    out.append(a.shape("M-60,0 L812,0 L812,60 Q376,120 -60,60 Z", P.CRIMSON, rim=8))
    out.append(a.shape(rect_d(-60, 520, 872, 90), P.WOOD, rim=6))
    # The tall mirror the knight stands before.
    mirror = "M500,520 L500,180 C500,90 700,90 700,180 L700,520 Z"
    out.append(a.shape(mirror, P.GOLD, rim=6))
    out.append(a.shape("M516,510 L516,184 C516,110 684,110 684,184 L684,510 Z", P.tint(P.HONOUR_GOOD, 0.7),
                       shade=P.tint(P.HONOUR_GOOD, 0.45), rim=-10))
    out.append(a.line("M540,200 L590,150 M560,240 L640,160", P.WHITE, 5, opacity="0.7"))
    # A rack of looks on the left, behind the buttons' panel.
    out.append(a.shadow(rect_d(40, 140, 360, 370, 16)))
    out.append(a.shape(rect_d(40, 140, 360, 370, 16), P.PARCHMENT, shade=P.PARCHMENT_SHADE, rim=6))
    return svg_document((-60, 0, 872, 600), "".join(out),
                        "dressing tent, 872 x 600 from x -60, registration point at the stage origin")


FLOOR_Y = 428   # where the wall meets the floor


def shop():
    a = Art("sh", stroke=P.PROP_STROKE)
    out = [el("rect", x="-60", y="0", width="872", height="600", fill=P.WOOD)]
    for x in range(0, 812, 70):
        out.append(a.line(f"M{x},0 L{x},{FLOOR_Y}", P.WOOD_SHADE, 3))
    for y in (110, 230):
        out.append(a.shape(rect_d(420, y, 380, 16, 3), P.WOOD_SHADE, rim=3))
        for k, c in enumerate((P.CRIMSON, P.BLUE, P.GOLD, P.GRASS, P.HONOUR_EVIL, P.STONE)):
            out.append(a.shape(rect_d(440 + k * 58, y - 44, 34, 44, 6), c, rim=3))
    # The floor: boards running back to the wall's foot, which stands above the customers' feet
    # (the knight is laid with his feet at y 460 in the shops, 480 at the barber's).
    floor = P.mix(P.WOOD, P.OUTLINE, 0.2)
    out.append(a.shape(rect_d(-60, FLOOR_Y, 872, 600 - FLOOR_Y + 10), floor, rim=6))
    for k in range(-6, 16):
        x = 400 + (k - 5) * 70
        out.append(a.line(f"M{num(400 + (x - 400) * 0.55)},{FLOOR_Y + 8} L{num(400 + (x - 400) * 1.6)},600",
                          P.shade(floor, 0.25), 2.5))
    out.append(a.shape(rect_d(-60, FLOOR_Y - 12, 872, 20, 4), P.WOOD_SHADE, rim=3))
    return svg_document((-60, 0, 872, 600), "".join(out),
                        "shop interior, 872 x 600 from x -60, registration point at the stage origin")
