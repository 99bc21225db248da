"""The load screen's clips.

- LoadGameMenuImage: the knights' hall, a stone room with banners and a wooden floor, 800 x 600
  in stage units (registration point at the stage origin); the launch background beneath fills
  the sides of a wide window.
- LoadGameMenuHeader: a wooden sign in stage units, its text field loadCharacterText; the screen
  lays it 20 units above this place.
- LoadCharacterPanelMC: one saved knight's parchment panel, 600 x 92, registration point at the
  top-left corner; the screen's Delete and Load buttons come to rest over its left part (at 60 and
  180 units from its left edge), the texts characterNameText, characterLevelText and saveDateText
  stand to their right."""

from . import gear
from . import palette as P
from .svg import Art, el, poly, rect_d, svg_document, text_field

X0, Y0, W, H = 0, 0, 800, 600
WALL = P.tint(P.STONE, 0.15)
FLOOR_Y = 470


def hall():
    a = Art("lh", stroke=P.PROP_STROKE)
    out = [el("rect", x=str(X0), y=str(Y0), width=str(W), height=str(H), fill=WALL)]
    # Stone courses.
    for row, y in enumerate(range(Y0, FLOOR_Y, 48)):
        out.append(a.line(f"M{X0},{y} L{X0 + W},{y}", P.shade(WALL, 0.18), 2))
        off = 0 if row % 2 == 0 else 50
        for x in range(X0 + off, X0 + W, 100):
            out.append(a.line(f"M{x},{y} L{x},{y + 48}", P.shade(WALL, 0.18), 2))
    # Banners between arched windows.
    for x, colour in ((120, P.CRIMSON), (680, P.BLUE)):
        out.append(a.shape(poly([(x - 34, -40), (x + 34, -40), (x + 34, 250), (x, 220), (x - 34, 250)]), colour,
                           mode="half", split=x + 8))
        out.append(a.place(gear.shield, x=x, y=60, s=1.0, field=colour, device="stars"))
    for x in (300, 500):
        arch = f"M{x - 46},300 L{x - 46},120 C{x - 46},40 {x + 46},40 {x + 46},120 L{x + 46},300 Z"
        out.append(a.shape(arch, P.mix(P.NIGHT, P.BLUE, 0.5), rim=-6, shade=P.NIGHT))
        out.append(a.line(f"M{x},60 L{x},300 M{x - 46},180 L{x + 46},180", P.WOOD_SHADE, 4))
    # The wooden floor with its boards.
    out.append(a.shape(rect_d(X0 - 10, FLOOR_Y, W + 20, Y0 + H - FLOOR_Y + 10), P.WOOD, mode="flat"))
    for x in range(X0, X0 + W, 70):
        out.append(a.line(f"M{x + 40},{FLOOR_Y} L{x},{Y0 + H}", P.WOOD_SHADE, 2.5))
    out.append(a.shape(rect_d(X0 - 10, FLOOR_Y - 14, W + 20, 18), P.WOOD_SHADE, mode="flat"))
    return svg_document((X0, Y0, W, H), "".join(out),
                        "load screen hall: 800 x 600 stage units, registration point at the stage origin")


def header():
    a = Art("lhd", stroke=P.PROP_STROKE)
    board = rect_d(130, 26, 540, 50, 12)
    out = [a.line("M200,0 L210,28 M600,0 L590,28", P.OUTLINE, 3),
           a.shadow(board), a.shape(board, P.WOOD, rim=5),
           a.shape(rect_d(140, 32, 520, 38, 9), P.tint(P.WOOD, 0.2), mode="flat"),
           text_field("loadCharacterText", (150, 33, 500, 36), "ZuvadivAvaza24", "Select a character to load",
                      size=24, align="center", valign="middle", wrap="false", fill=P.GOLD_LIGHT, outline=P.OUTLINE,
                      outline_width=5)]
    return svg_document((120, 0, 560, 84), "".join(out), "load screen header sign in stage units")


def panel():
    a = Art("lp", stroke=P.PROP_STROKE)
    card = rect_d(0, 0, 600, 92, 12)
    out = [a.shadow(card), a.shape(card, P.PARCHMENT, shade=P.PARCHMENT_SHADE, rim=5),
           a.shape(rect_d(8, 8, 236, 76, 9), P.shade(P.PARCHMENT, 0.12), mode="flat"),
           text_field("characterNameText", (258, 8, 330, 42), "Albertus-Bold50", "Name", size=30, align="left",
                      valign="middle", wrap="false"),
           text_field("levelLabel", (258, 54, 60, 26), "Albertus-Medium18", "Level", size=18, align="left",
                      valign="middle", wrap="false", fill=P.WOOD_SHADE),
           text_field("characterLevelText", (316, 54, 50, 26), "Albertus-Medium18", "1", size=18, align="left",
                      valign="middle", wrap="false"),
           text_field("saveDateText", (370, 54, 218, 26), "Albertus-Medium18", "", size=16, align="right",
                      valign="middle", wrap="false", fill=P.WOOD_SHADE)]
    return svg_document((0, 0, 600, 96), "".join(out), "saved knight panel, 600 x 92, registration point top-left")
