"""The joust's props (the start flags, the press circle and its ring) and the tavern's magic cups
game (the cup with its lifting frames and the table under the heading panel)."""

import math

from . import palette as P
from . import town
from .svg import Art, circle_d, el, frame, group, num, poly, rect_d, star_points, svg_document, text_field
from .widgets import BODY_FACE, HEADING_FACE, panel, rivets

# ----------------------------------------------------------------------------- the joust

# The target circle's radius at scale 1; the ring (PressCircleSelectorMC) matches it at scale 1.
RING_R = 60.0
WINDOW_LOWER = 0.85
# Frame = the aim's points: 1 shield, 2 torso, 3 head; each shows its aim's window of ring scales.
AIMS = {1: ("shield", 1.43, P.GRASS), 2: ("torso", 1.30, P.BLUE), 3: ("head", 1.17, P.CRIMSON)}


def _annulus(r_in, r_out):
    return circle_d(0, 0, r_out) + " " + circle_d(0, 0, r_in)


def press_circle():
    frames = []
    for points in (1, 2, 3):
        name, upper, colour = AIMS[points]
        a = Art(f"pc{points}_")
        band = el("path", d=_annulus(WINDOW_LOWER * RING_R, upper * RING_R), fill=colour, fill_rule="evenodd",
                  opacity="0.45")
        edges = (el("path", d=circle_d(0, 0, upper * RING_R), fill="none", stroke=P.OUTLINE, stroke_width="3")
                 + el("path", d=circle_d(0, 0, WINDOW_LOWER * RING_R), fill="none", stroke=P.OUTLINE,
                      stroke_width="3"))
        target = (el("path", d=circle_d(0, 0, RING_R), fill="none", stroke=P.WHITE, stroke_width="4",
                     stroke_dasharray="10 6")
                  + el("path", d=circle_d(0, 0, 20), fill=P.tint(colour, 0.2), stroke=P.OUTLINE, stroke_width="3"))
        pips = "".join(a.circle(-12 * (points - 1) / 2 + 12 * k, 0, 4.5, P.GOLD_LIGHT) for k in range(points))
        frames.append(frame(points, band + edges + target + pips, name))
    r = 1.43 * RING_R + 6
    return svg_document((-r, -r, 2 * r, 2 * r), "".join(frames),
                        "the joust's target circle, centred: frame = aim points (1 shield, 2 torso, 3 head); the "
                        "coloured band is the ring scales that hit")


def press_circle_selector():
    # Light so that the screen's tint (blue while running, green or red when stopped) shows true.
    body = (el("path", d=circle_d(0, 0, RING_R), fill="none", stroke=P.OUTLINE, stroke_width="7")
            + el("path", d=circle_d(0, 0, RING_R), fill="none", stroke=P.WHITE, stroke_width="4"))
    r = RING_R + 6
    return svg_document((-r, -r, 2 * r, 2 * r), body, "the shrinking ring of the joust, centred; white to take a tint")


def joust_flag():
    a = Art("jf", stroke=P.PROP_STROKE)
    pole = a.shape(rect_d(-4, -70, 8, 150, 3), P.WOOD, mode="half", split=0)
    knob = a.circle(0, -74, 8, P.GOLD)
    cloth = "M4,-64 C30,-72 54,-56 84,-62 L78,-30 L86,2 C56,8 32,-8 4,0 Z"
    banner = a.shape(cloth, P.CRIMSON)
    stripe = a.fill("M4,-40 C30,-46 54,-32 80,-38 L81,-26 C54,-20 30,-34 4,-28 Z", P.GOLD)
    star = a.fill(poly(star_points(44, -14, 9, 4)), P.GOLD_LIGHT)
    body = a.shadow(cloth) + pole + banner + stripe + star + knob
    return svg_document((-20, -90, 120, 180), body, "a start flag of the lists: pole and pennant, centred on the pole")


# ----------------------------------------------------------------------------- the magic cups

CUP_H = 150.0
CUP_FRAMES = 8
BRASS, BRASS_SHADE = "#c9962f", "#8f6620"


def _cup(a):
    bell = "M-30,14 C-30,2 30,2 30,14 L56,132 C60,146 -60,146 -56,132 Z"
    out = a.shadow(bell)
    out += a.shape(bell, BRASS, BRASS_SHADE, rim=8)
    out += a.shape("M-56,122 C-20,132 20,132 56,122 L58,134 C20,146 -20,146 -58,134 Z", P.CRIMSON)
    out += a.shape("M-36,48 C-12,56 12,56 36,48 L39,62 C12,70 -12,70 -39,62 Z", P.BLUE)
    for x in (-26, 0, 26):
        out += a.fill(poly(star_points(x, 92, 8, 3.5)), P.GOLD_LIGHT)
    out += a.line("M-20,24 C-26,60 -34,96 -40,126", P.tint(BRASS, 0.6), 4, opacity="0.8")
    out += a.shape(rect_d(-10, -2, 20, 12, 4), BRASS, BRASS_SHADE)
    out += a.circle(0, -6, 9, P.GOLD)
    return out


def cup():
    frames = []
    for n in range(1, CUP_FRAMES + 1):
        t = (n - 1) / (CUP_FRAMES - 1)
        a = Art(f"cup{n}_", stroke=P.PROP_STROKE)
        # Lifted, the cup tips back about its far rim, showing a glint of its dark mouth.
        tilt = -18 * math.sin(t * math.pi / 2)
        body = a.place(_cup, 0, 0, 1.0, tilt)
        if n > 1:
            puff = 0.25 + 0.5 * (1 - t)
            body = "".join(a.dot(x, CUP_H - 6 + 4 * t, 7 + 10 * t, P.PARCHMENT, opacity=num(puff))
                           for x in (-60, 62)) + body
        frames.append(frame(n, body))
    return svg_document((-90, -30, 180, CUP_H + 50), "".join(frames),
                        "a magic cup, registration point at its top centre; frames lift and tip it")


# The heading board across the top, low enough that the back row's cup, lifted 150 units off
# y 250, clears it: (x, y, w, h).
CUPS_HEADING = (24, 4, 752, 88)


def _cups_heading(a):
    """bigHeadingMC, drawn in place: the capital's tile, headingText and subText, each line well
    inside the frame."""
    x, y, w, h = CUPS_HEADING
    body = (panel(a, x, y, w, h, rim=P.WOOD, border=8) + rivets(a, x, y, w, h, 5, P.GOLD)
            + town.fancy_letter(a, x + 14, y + 10, size=68) + town.fancy_letter_text(x + 14, y + 10, size=68)
            + text_field("headingText", (x + 96, y + 9, w - 120, 36), HEADING_FACE, "eading", size=26,
                         valign="middle", wrap="false")
            + text_field("subText", (x + 96, y + 46, w - 120, 36), BODY_FACE, "The line beneath.", size=16))
    return el("g", body, id="bigHeadingMC")


def wooden_panel():
    a = Art("wp", stroke=P.PROP_STROKE)
    wall = a.fill(rect_d(-160, -20, 1120, 300), P.shade(P.WOOD, 0.45))
    beams = "".join(a.fill(rect_d(x, -20, 26, 300), P.shade(P.WOOD, 0.6)) for x in (-120, 180, 480, 780))
    lamp = (a.dot(60, 200, 70, P.GOLD_LIGHT, opacity="0.18") + a.dot(740, 200, 70, P.GOLD_LIGHT, opacity="0.18")
            + a.shape(rect_d(52, 180, 16, 40, 3), P.PARCHMENT) + a.shape(rect_d(732, 180, 16, 40, 3), P.PARCHMENT)
            + a.fill("M60,162 C52,172 56,180 60,180 C64,180 68,172 60,162 Z", P.GOLD)
            + a.fill("M740,162 C732,172 736,180 740,180 C744,180 748,172 740,162 Z", P.GOLD))
    top = "M-160,250 L960,250 L960,620 L-160,620 Z"
    table = a.shape(top, P.WOOD, P.WOOD_SHADE, rim=10, stroke=False)
    planks = "".join(a.line(f"M-160,{y} L960,{y}", P.WOOD_SHADE, 3) for y in (320, 400, 490, 580))
    grain = "".join(a.line(f"M{x},{y} C{x + 40},{y - 6} {x + 90},{y + 6} {x + 140},{y}", P.shade(P.WOOD, 0.15), 2,
                           opacity="0.7")
                    for x, y in ((-100, 290), (220, 360), (520, 300), (40, 450), (640, 440), (300, 540), (-60, 610)))
    edge = a.line("M-160,250 L960,250", P.OUTLINE, 4) + a.line("M-160,256 L960,256", P.tint(P.WOOD, 0.4), 3)
    cloth = a.shape("M40,300 L760,300 L790,600 L10,600 Z", P.shade(P.CRIMSON, 0.1), rim=6)
    trim = a.line("M40,306 L760,306", P.GOLD, 3) + a.line("M14,592 L786,592", P.GOLD, 3)
    heading = _cups_heading(a)
    body = wall + beams + lamp + table + planks + grain + edge + cloth + trim + heading
    return svg_document((-160, -20, 1120, 640), body,
                        "the magic cups' table under the heading board (bigHeadingMC); origin at the stage's corner")
