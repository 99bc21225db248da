"""The duel screen's own pictures: the projectiles (BulletMC), the Battle Lust overlay and its
banner, the anvil that ends a stalled duel, and the arena's caption.

Registration points:
- BulletMC: the middle of the shaft; frame 1 the player's arrow, 2 the opponent's, frames 3-20
  fireworks, all pointing right.
- BattleLustOverlayMC: the stage origin, 800 x 600 (the screen stretches it over what shows).
- BattleLustTextMC: the stage origin; the banner stands across the upper stage.
- MassiveAnvilMC: the centre of the anvil.
- BattleLocationTextMC: the middle of its top edge (the screen centres it by its bounds).

The fireworks are a table of colours (FIREWORK_COLOURS): frame n takes row n - 2."""

import math

from . import palette as P
from .svg import Art, circle_d, el, frame, group, num, poly, rect_d, star_points, svg_document, text_field

TITLE_FACE = "ZuvadivAvaza34"
CAPTION_FACE = "ZuvadivAvaza24"
IRON = P.mix(P.STONE, P.NIGHT, 0.45)
FIREWORK_COLOURS = [P.CRIMSON, P.BLUE, P.GOLD, P.FOREST, P.HONOUR_EVIL, "#e8782a", P.SKY_BLUE, P.GRASS,
                    P.tint(P.CRIMSON, 0.3), P.shade(P.BLUE, 0.2), P.GOLD_LIGHT, P.tint(P.HONOUR_EVIL, 0.3),
                    "#d8322a", P.tint(P.FOREST, 0.35), P.shade(P.GOLD, 0.15), "#e85aa0", P.tint(P.SKY_BLUE, 0.4),
                    P.shade(P.CRIMSON, 0.2), P.STONE]
BULLET_FRAMES = 1 + len(FIREWORK_COLOURS)


def _arrow(a, fletch):
    out = a.line("M-34,0 L26,0", P.WOOD_SHADE, 5) + a.line("M-34,0 L26,0", P.WOOD, 3)
    out += a.shape(poly([(24, -7), (40, 0), (24, 7), (28, 0)]), P.STONE)
    for dy in (-1, 1):
        out += a.shape(poly([(-36, 0), (-26, 0), (-20, 8 * dy), (-32, 9 * dy)]), fletch)
    return out


def _rocket(a, colour):
    out = a.line("M-40,0 L-14,0", P.WOOD, 3)
    out += a.shape(rect_d(-16, -8, 36, 16, 3), colour)
    out += a.line("M-8,-8 L-2,8 M4,-8 L10,8", P.tint(colour, 0.55), 2.5)
    out += a.shape(poly([(20, -9), (36, 0), (20, 9)]), P.GOLD)
    for k in range(5):
        t = math.radians(150 + k * 15)
        out += a.dot(-42 + 6 * math.cos(t), 6 * math.sin(t), 2.4, P.GOLD_LIGHT)
    out += a.dot(-44, 0, 4, "#e8782a")
    return out


def bullet():
    a = Art("bul", stroke=P.ICON_STROKE)
    # Frame 1 is the player's arrow (blue fletching), frame 2 the opponent's (red): the archery
    # duel shoots both; the duel's fireworks are the frames above 10.
    frames = [frame(1, _arrow(a, P.BLUE), "arrow"), frame(2, _arrow(a, P.CRIMSON), "opponentArrow")]
    for i, colour in enumerate(FIREWORK_COLOURS[1:], start=1):
        frames.append(frame(i + 2, _rocket(a, colour), f"firework{i + 1}"))
    return svg_document((-50, -14, 92, 28), "".join(frames),
                        "the projectiles: 1 the player's arrow, 2 the opponent's, 3-20 fireworks")


def battle_lust_overlay():
    gid = "blGlow"
    defs = el("defs", el("radialGradient",
                         el("stop", offset="0.45", stop_color=P.CRIMSON, stop_opacity="0")
                         + el("stop", offset="0.8", stop_color=P.CRIMSON, stop_opacity="0.35")
                         + el("stop", offset="1", stop_color=P.shade(P.CRIMSON, 0.3), stop_opacity="0.75"),
                         id=gid, cx="400", cy="300", r="520", gradientUnits="userSpaceOnUse"))
    flames = []
    for k in range(24):
        x = k * 800 / 23
        h = 40 + 26 * ((k * 7) % 5)
        flames.append(poly([(x - 24, 600), (x, 600 - h), (x + 24, 600)]))
        flames.append(poly([(x - 20, 0), (x + 4, h * 0.6), (x + 26, 0)]))
    body = (defs + el("rect", x="0", y="0", width="800", height="600", fill=f"url(#{gid})")
            + el("path", d=" ".join(flames), fill="#e8782a", opacity="0.35"))
    return svg_document((0, 0, 800, 600), body, "the red rage over the whole stage while Battle Lust lasts")


def _mini_star(a):
    frames = []
    for n, colour in enumerate([P.STONE, P.BLUE, P.FOREST, P.GOLD, P.CRIMSON], start=1):
        frames.append(frame(n, a.shape(poly(star_points(0, 0, 26, 11)), colour, rim=3)))
    return group("".join(frames), id="miniStar", transform="translate(170 118)")


def battle_lust_text():
    a = Art("blt", stroke=P.PROP_STROKE)
    ribbon = poly([(150, 80), (650, 80), (630, 118), (650, 156), (150, 156), (170, 118)])
    tails = poly([(120, 96), (170, 96), (170, 150), (120, 150), (136, 123)]) + " " + \
        poly([(630, 96), (680, 96), (664, 123), (680, 150), (630, 150)])
    body = (a.shadow(ribbon) + a.shape(tails, P.shade(P.CRIMSON, 0.25)) + a.shape(ribbon, P.CRIMSON, rim=5)
            + a.line("M182,90 L618,90", P.GOLD, 2) + a.line("M182,146 L618,146", P.GOLD, 2)
            + _mini_star(a)
            + text_field("charText", (200, 84, 420, 68), CAPTION_FACE, "Sir Percival triggers\nBattle Lust (100% hit chance!)",
                         align="center", valign="middle", wrap="false", fill=P.GOLD_LIGHT, outline=P.OUTLINE,
                         outline_width=4))
    return svg_document((0, 0, 800, 600), body, "the Battle Lust banner: charText and the miniStar")


def massive_anvil():
    a = Art("anv", stroke=P.PROP_STROKE)
    top = "M-120,-70 L110,-70 Q150,-70 170,-50 L110,-40 L80,-40 L60,-10 L-60,-10 L-80,-40 L-120,-40 Z"
    waist = poly([(-50, -10), (50, -10), (40, 30), (-40, 30)])
    foot = poly([(-90, 30), (90, 30), (100, 70), (-100, 70)])
    body = (a.shadow(foot) + a.shape(foot, IRON, rim=6) + a.shape(waist, P.shade(IRON, 0.15), rim=5)
            + a.shape(top, IRON, rim=7, gloss="M-110,-62 L100,-62")
            + a.line("M-96,50 L96,50", P.tint(IRON, 0.3), 2)
            + text_field("weightText", (-60, 36, 120, 30), CAPTION_FACE, "10 TONS", align="center", valign="middle",
                         wrap="false", fill=P.GOLD_LIGHT, outline=P.OUTLINE, outline_width=3))
    return svg_document((-130, -80, 310, 160), body, "the anvil that ends a stalled duel")


def battle_location_text():
    a = Art("loc", stroke=P.PROP_STROKE)
    plate = rect_d(-230, 0, 460, 110, 14)
    body = (a.shadow(plate) + a.shape(plate, P.PARCHMENT, shade=P.PARCHMENT_SHADE, rim=5)
            + a.line("M-200,64 L200,64", P.WOOD, 2)
            + text_field("mainText", (-220, 8, 440, 56), TITLE_FACE, "Great Oak Hill", align="center", valign="middle",
                         wrap="false", fill=P.OUTLINE)
            + text_field("subText", (-220, 68, 440, 36), CAPTION_FACE, "Morning", align="center", valign="middle",
                         wrap="false", fill=P.WOOD_SHADE))
    return svg_document((-240, -6, 480, 126), body, "the arena's caption: mainText over subText")
