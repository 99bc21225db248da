"""The five button clips. Every button has two frames: 1 "up" and 2 "pressed"; the pressed frame
is one shade darker and sits 2 units lower on its shadow. Text fields keep one path in both
frames, so a caption set once shows up and pressed.

Registration points: the round button's is its centre (screens place round buttons by their
middle); the others' is their top-left corner (keyboard keys, slots and hit areas are laid out on
grids by their corners)."""

from . import palette as P
from .svg import Art, circle_d, el, frame, group, num, rect_d, svg_document, text_field

PRESS_DROP = 2.0
PRESS_DARKEN = 0.16          # opacity of the outline colour laid over a pressed face
CAPTION_FILL = P.tint(P.PARCHMENT, 0.6)
CAPTION_FACE = "ZuvadivAvaza24"
LABEL_FACE = "ZuvadivAvaza24"
KEY_FACE = "ZuvadivAvaza34"
QTY_FACE = "Albertus-Medium18"

ROUND_RADIUS = 40
ROUND_FACE = 31
ROUND_ICON_SCALE = 0.8
# The round caption lies on the lower rim: its letters start over the ring and end a little below
# it, so that a button of the bottom row (its centre 60 above the stage's foot) keeps them whole,
# pressed too. It is as wide as a button's share of a row (110 apart) less a gap, and as wide as a
# button 60 in from the screen's edge may have; a longer caption draws smaller to fit.
ROUND_CAPTION_BOX = (-52, 30, 104, 28)
ROUND_CAPTION_SIZE = 20
# Room between a boxed caption and its frame, so that a long caption never touches it.
RECT_CAPTION_PAD = 10
SQUARE_CAPTION_PAD = 3
RECT_W, RECT_H = 200, 56
SQUARE = 64
SLOT = 80
INVIS = 80

# The icon sets an inventory slot can show, in frame order: the inventory kinds followed by
# "Icons", and the round pictograms for the weapon-kind switches.
ICON_SETS = ["battleIcons", "entourageIcons", "joustingIcons", "roundIcons"]


def _pressed(body_up, body_down):
    return frame(1, body_up, "up") + frame(2, body_down, "pressed")


def _framed_panel(a, x, y, w, h, r, rim_colour, face_colour, border, pressed):
    """A rounded frame of `border` units around a face, lit from the upper left."""
    rim = P.shade(rim_colour, 0.14) if pressed else rim_colour
    outer = rect_d(x, y, w, h, r)
    inner = rect_d(x + border, y + border, w - 2 * border, h - 2 * border, max(2, r - border))
    return "".join([
        a.shape(outer, rim, rim=2.5, sw=P.PROP_STROKE),
        a.line(f"M{num(x + r)},{num(y + 2.5)} H{num(x + w - r)}", P.tint(rim, 0.55), 2, opacity=0.9),
        a.shape(inner, face_colour, shade=P.shade(face_colour, 0.1), rim=-2.5, sw=P.PROP_STROKE * 0.5),
    ])


def round_caption():
    """The round button's caption, `txt`: light letters with a dark outline on the lower rim. Every
    picture of a round button (the reward panel's skill too) uses it."""
    return text_field("txt", ROUND_CAPTION_BOX, CAPTION_FACE, size=ROUND_CAPTION_SIZE, align="center",
                      valign="middle", wrap="false", fill=CAPTION_FILL, outline=P.OUTLINE, outline_width=4)


def button_round():
    a = Art("r", stroke=P.PROP_STROKE)

    def body(pressed):
        ring = P.shade(P.GOLD, 0.14) if pressed else P.GOLD
        parts = [
            a.shape(circle_d(0, 0, ROUND_RADIUS), ring, rim=4, sw=P.PROP_STROKE),
            a.line("M-27,-26 A37,37 0 0 1 9,-36", P.tint(ring, 0.6), 2.5, opacity=0.9),
            a.shape(circle_d(0, 0, ROUND_FACE), P.PARCHMENT, shade=P.PARCHMENT_SHADE, rim=-3,
                    sw=P.PROP_STROKE * 0.8),
            el("g", "", id="icon", transform=f"scale({num(ROUND_ICON_SCALE)})", data_clip="roundIcons"),
        ]
        if pressed:
            parts.append(el("circle", r=num(ROUND_FACE), fill=P.OUTLINE, opacity=num(PRESS_DARKEN)))
        parts.append(round_caption())
        inner = "".join(parts)
        shadow = a.shadow(circle_d(0, 0, ROUND_RADIUS))
        return shadow + (group(inner, transform=f"translate(0 {num(PRESS_DROP)})") if pressed else inner)

    bx, by, bw, bh = ROUND_CAPTION_BOX
    return svg_document((bx - 4, -46, bw + 8, by + bh + 46 + PRESS_DROP + 4), _pressed(body(False), body(True)),
                        "round button: frame ring, an icon per button name, caption on the lower rim")


def _boxed_button(width, height, radius, border, pad, face, size, wrap, comment, id_prefix):
    a = Art(id_prefix, stroke=P.PROP_STROKE)

    def body(pressed):
        parts = [_framed_panel(a, 0, 0, width, height, radius, P.GOLD, P.PARCHMENT, border, pressed)]
        if pressed:
            parts.append(el("path", d=rect_d(border, border, width - 2 * border, height - 2 * border,
                                             max(2, radius - border)), fill=P.OUTLINE, opacity=num(PRESS_DARKEN)))
        parts.append(text_field("txt", (border + pad, border, width - 2 * (border + pad), height - 2 * border), face,
                                size=size, align="center", valign="middle", wrap=wrap, fill=P.OUTLINE))
        inner = "".join(parts)
        shadow = a.shadow(rect_d(0, 0, width, height, radius))
        return shadow + (group(inner, transform=f"translate(0 {num(PRESS_DROP)})") if pressed else inner)

    return svg_document((-4, -4, width + 8, height + 12), _pressed(body(False), body(True)), comment)


def button_rectangle():
    return _boxed_button(RECT_W, RECT_H, 12, 7, RECT_CAPTION_PAD, LABEL_FACE, 24, "false",
                         "rectangle button with its caption", "q")


def button_square():
    return _boxed_button(SQUARE, SQUARE, 10, 6, SQUARE_CAPTION_PAD, KEY_FACE, 28, "false",
                         "square key with its label as written", "k")


def button_invis():
    """An invisible hit area: a rectangle of opacity 0 gives the picture its size, and its caption
    (a label some screens give their hotspots) is laid out but never seen."""
    def body():
        return (el("rect", x="0", y="0", width=str(INVIS), height=str(INVIS), fill=P.OUTLINE, opacity="0")
                + text_field("txt", (0, 0, INVIS, INVIS), LABEL_FACE, size=24, align="center", valign="middle",
                             wrap="false", fill=P.OUTLINE, opacity="0"))
    return svg_document((0, 0, INVIS, INVIS), _pressed(body(), body()),
                        "invisible hit area; stretched by its width and height")


def button_inventory():
    a = Art("v", stroke=P.PROP_STROKE)
    c = SLOT / 2

    def icon_sets():
        frames = "".join(frame(i + 1, el("g", "", id=name, data_clip=name), name) for i, name in enumerate(ICON_SETS))
        return el("g", "\n" + frames, id="itemIcons", transform=f"translate({num(c)} {num(c)})")

    def body(pressed):
        parts = [_framed_panel(a, 0, 0, SLOT, SLOT, 12, P.WOOD, P.PARCHMENT_SHADE, 6, pressed),
                 icon_sets()]
        if pressed:
            parts.append(el("path", d=rect_d(6, 6, SLOT - 12, SLOT - 12, 6), fill=P.OUTLINE,
                            opacity=num(PRESS_DARKEN)))
        parts.append(text_field("qty", (6, SLOT - 30, SLOT - 12, 26), QTY_FACE, size=20, align="right",
                                valign="bottom", wrap="false", fill=CAPTION_FILL, outline=P.OUTLINE,
                                outline_width=4))
        inner = "".join(parts)
        shadow = a.shadow(rect_d(0, 0, SLOT, SLOT, 12))
        return shadow + (group(inner, transform=f"translate(0 {num(PRESS_DROP)})") if pressed else inner)

    return svg_document((-4, -4, SLOT + 8, SLOT + 12), _pressed(body(False), body(True)),
                        "inventory slot: an item icon from one of the icon sets, and its quantity")
