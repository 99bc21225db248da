"""The knight's career between fights: the promotion screen and the talent points screen.

- CongratulationsImageA: the throne hall in royal blue with crimson curtains and a carpet,
  800 x 600 from its top-left registration point; the screen stretches it over the visible screen.
- CongratulationsImageB: a gold starburst of 24 soft rays, radius 420, centred on its registration
  point (it turns behind everything at the stage's centre).
- LogoGaldimereBigMC: the title emblem at full size, centred on its registration point.
- CongratulationsTextMC: a ribbon banner across the top of the stage with levelupText and
  rankText, drawn at y 150 (its art reaches up to the stage's top, above the giant caption).
- RewardMC: the reward panel, 440 x 130 (frame 10, the knighting, 540 x 130), top-left corner at
  its registration point, one frame per kind of reward with headingText and subText; frames 1
  (a skill or shop, `buttonSkill` with `icon` showing roundIcons and `txt`) and 9 (a new arena,
  `buttonSkill` around a castle) hold the round button picture on the left.
- LevelUpImage: the training yard with the four shields (strength top left, agility top right,
  wits bottom left, vitality bottom right), the medallion of unspent points, levelupText and
  titleText; 1120 x 640 around the stage, registration point at the stage origin."""

import math

from . import buttons, gear, things
from . import palette as P
from .logo import CX, CY, emblem, title
from .scenery import castle, pennant, tree
from .svg import Art, circle_d, el, frame, num, poly, rect_d, star_d, svg_document, text_field
from .widgets import divider, panel, rivets

HEADING_FACE = "Albertus-Bold50"
BODY_FACE = "Albertus-Medium18"
CAPTION_FACE = "ZuvadivAvaza24"
WIDE = (-160, -20, 1120, 640)
HALL = P.shade(P.BLUE, 0.18)
CURTAIN = P.CRIMSON
CARPET = P.shade(P.CRIMSON, 0.12)
STEEL = "#c9ced6"


# ----------------------------------------------------------------------------- the hall

def _to_edge(cx, cy, deg, box):
    """Where a ray from (cx, cy) at deg degrees leaves the box (x0, y0, x1, y1)."""
    x0, y0, x1, y1 = box
    dx, dy = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    ts = []
    if dx > 1e-9:
        ts.append((x1 - cx) / dx)
    if dx < -1e-9:
        ts.append((x0 - cx) / dx)
    if dy > 1e-9:
        ts.append((y1 - cy) / dy)
    if dy < -1e-9:
        ts.append((y0 - cy) / dy)
    t = min(ts)
    return cx + t * dx, cy + t * dy


def _rays(a, cx, cy, box, n, colour, opacity):
    """Rays from (cx, cy) out to the edges of the box, so the picture keeps the box's size."""
    d = []
    for k in range(n):
        mid = k * 360 / n
        half = 360 / n / 4
        d.append(poly([(cx, cy)] + [_to_edge(cx, cy, mid + s * half, box) for s in (-1, 1)]))
    return el("path", d=" ".join(d), fill=colour, opacity=num(opacity))


def _curtain(a, x, facing):
    """A crimson curtain hanging from the top, gathered towards the side it is tied to."""
    w = 190
    x0, x1 = (x, x + w) if facing > 0 else (x - w, x)
    inner = x1 if facing > 0 else x0
    outer = x0 if facing > 0 else x1
    d = (f"M{outer},2 L{inner},2 C{inner - facing * 40},160 {inner - facing * 120},300 {outer + facing * 30},360 "
         f"C{outer + facing * 50},430 {outer + facing * 60},540 {outer + facing * 40},598 L{outer},598 Z")
    out = [a.shape(d, CURTAIN, shade=P.shade(CURTAIN, 0.3), rim=10)]
    for k in range(1, 4):
        fx = outer + facing * k * 38
        out.append(a.line(f"M{fx},-10 C{fx + facing * 10},150 {fx - facing * 6},280 {outer + facing * (20 + k * 6)},360",
                          P.shade(CURTAIN, 0.35), 3))
    # The gold tie-back with its tassel.
    tx = outer + facing * 42
    out.append(a.shape(rect_d(tx - 24, 350, 48, 16, 6), P.GOLD, rim=3))
    out.append(a.shape(f"M{tx - 8},366 L{tx + 8},366 L{tx + 14},410 L{tx - 14},410 Z", P.GOLD, rim=3))
    return "".join(out)


def _bunting(a, y):
    out = [a.line(f"M0,{y} Q400,{y + 50} 800,{y}", P.OUTLINE, 3)]
    for k in range(16):
        x = 4 + k * 50
        t = x / 800
        yy = y + 50 * 4 * t * (1 - t) * 0.5 + 2
        colour = (P.GOLD, P.CRIMSON, P.WHITE)[k % 3]
        out.append(a.shape(poly([(x, yy), (x + 34, yy + 2), (x + 17, yy + 34)]), colour, mode="flat", sw=2))
    return "".join(out)


def congratulations_background():
    a = Art("cga", stroke=P.PROP_STROKE)
    out = [el("path", d=rect_d(0, 0, 800, 600), fill=HALL)]
    out.append(_rays(a, 400, 300, (0, 0, 800, 600), 20, P.tint(P.BLUE, 0.25), 0.45))
    # The back wall's arches and the throne dais.
    for x in (120, 680):
        arch = f"M{x - 70},470 L{x - 70},200 Q{x},110 {x + 70},200 L{x + 70},470 Z"
        out.append(a.shape(arch, P.shade(HALL, 0.35), rim=-6))
        out.append(a.place(lambda a: gear.shield(a, field=P.CRIMSON, device="stars"), x=x, y=290, s=1.6))
    out.append(pennant(a, 260, 120, P.GOLD, length=60))
    out.append(pennant(a, 540, 120, P.GOLD, length=60, facing=-1))
    floor = "M0,470 L800,470 L800,600 L0,600 Z"
    out.append(a.shape(floor, P.STONE, shade=P.STONE_SHADE, mode="flat"))
    for k in range(1, 14):
        x = k * 60 - 20
        out.append(a.line(f"M{x},470 L{min(max(x + (x - 400) * 0.5, 4), 796)},600", P.STONE_SHADE, 2))
    out.append(a.line("M0,520 L800,520 M0,568 L800,568", P.STONE_SHADE, 2))
    out.append(a.shape("M330,470 L470,470 L550,600 L250,600 Z", CARPET, rim=6))
    out.append(a.line("M342,470 L262,600 M458,470 L538,600", P.GOLD, 4))
    out.append(_curtain(a, 2, 1))
    out.append(_curtain(a, 798, -1))
    out.append(_bunting(a, 10))
    for x, y, r in ((60, 140, 10), (740, 120, 12), (220, 60, 7), (600, 70, 8), (30, 420, 7), (770, 430, 8)):
        out.append(things.sparkle(a, x, y, r))
    return svg_document((0, 0, 800, 600), "".join(out),
                        "promotion background: the throne hall, 800 x 600 (the screen stretches it over the visible "
                        "screen), registration point at the top-left corner")


BURST_R = 420
BURST_RAYS = 24


def congratulations_starburst():
    gid = "cgbRay"
    stops = "".join(el("stop", offset=o, stop_color=c, stop_opacity=num(op))
                    for o, c, op in (("0", P.GOLD_LIGHT, 0.85), ("0.5", P.GOLD, 0.45), ("1", P.GOLD, 0)))
    defs = el("defs", el("radialGradient", stops, id=gid, gradientUnits="userSpaceOnUse", cx="0", cy="0",
                         r=num(BURST_R)))
    rays = []
    for k in range(BURST_RAYS):
        mid = k * 360 / BURST_RAYS
        half = (360 / BURST_RAYS) * (0.28 if k % 2 else 0.2)
        r = BURST_R if k % 2 == 0 else BURST_R * 0.8
        rays.append(poly([(0, 0)] + [(r * math.cos(math.radians(mid + s * half)), r * math.sin(math.radians(mid + s * half)))
                                     for s in (-1, 1)]))
    return svg_document((-BURST_R, -BURST_R, 2 * BURST_R, 2 * BURST_R),
                        defs + el("path", d=" ".join(rays), fill=f"url(#{gid})"),
                        "promotion starburst: 24 soft gold rays, radius 420, no outline, centred")


def big_logo():
    a = Art("lgb", stroke=P.PROP_STROKE)
    body = emblem(a) + title(P.GOLD, P.OUTLINE)
    return svg_document((-320, -200, 640, 440), f'<g transform="translate({-CX} {-CY - 20})">{body}</g>',
                        "the big title logo: the emblem and the name at full size, centred on the registration point")


def congratulations_text():
    a = Art("cgt", stroke=P.PROP_STROKE)
    y0, y1 = -138, -36
    band = f"M90,{y0} Q400,{y0 - 22} 710,{y0} L710,{y1} Q400,{y1 - 22} 90,{y1} Z"
    out = []
    for sx in (-1, 1):
        x0 = 400 + sx * 310
        x1 = 400 + sx * 380
        tail = (f"M{x0},{y0 + 16} L{x1},{y0 + 20} L{x1 - sx * 24},{y0 + 52} L{x1},{y1 + 14} L{x0},{y1 + 8} Z")
        out.append(a.shape(tail, P.shade(P.PARCHMENT, 0.2), mode="flat"))
    out.append(a.shadow(band))
    out.append(a.shape(band, P.PARCHMENT, shade=P.PARCHMENT_SHADE, rim=8))
    out.append(divider(a, 230, 570, -82, P.WOOD))
    out.append(text_field("levelupText", (110, -128, 580, 40), HEADING_FACE, "Congratulations", size=24,
                          align="center", valign="middle", wrap="false", fill=P.OUTLINE))
    out.append(text_field("rankText", (110, -76, 580, 30), BODY_FACE, "You have been promoted", size=18,
                          align="center", valign="middle", wrap="false", fill=P.shade(P.WOOD, 0.2)))
    return svg_document((0, -170, 800, 150), "".join(out),
                        "promotion texts: a ribbon banner from y -160 to -30 with levelupText and rankText; the "
                        "screen places it at y 150")


# ----------------------------------------------------------------------------- the reward panel

PANEL_W, PANEL_H = 440, 130
KNIGHTING_W = 540
EMBLEM_X, EMBLEM_Y = 66, 65


def _medallion(a, ring, body):
    return (a.shadow(circle_d(EMBLEM_X, EMBLEM_Y, 46)) + a.shape(circle_d(EMBLEM_X, EMBLEM_Y, 46), ring, rim=4)
            + a.shape(circle_d(EMBLEM_X, EMBLEM_Y, 36), P.PARCHMENT, shade=P.PARCHMENT_SHADE, rim=-3)
            + a.place(body, x=EMBLEM_X, y=EMBLEM_Y, s=1.0))


def _skill_button(a, icon):
    """The round button picture with its icon child and its caption, as a panel shows a skill."""
    ring = (a.shape(circle_d(0, 0, 40), P.GOLD, rim=4) + a.line("M-27,-26 A37,37 0 0 1 9,-36", P.tint(P.GOLD, 0.6), 2.5)
            + a.shape(circle_d(0, 0, 31), P.PARCHMENT, shade=P.PARCHMENT_SHADE, rim=-3))
    return el("g", a.shadow(circle_d(0, 0, 40)) + ring + icon + buttons.round_caption(), id="buttonSkill",
              transform=f"translate({EMBLEM_X} {EMBLEM_Y})")


def _kind_picture(a, kind):
    if kind == "skill":
        return _skill_button(a, el("g", "", id="icon", transform="scale(0.8)", data_clip="roundIcons"))
    if kind == "arena":
        castle = el("g", a.place(things.castle, s=0.8), id="icon")
        return _skill_button(a, castle)
    pictures = {
        "slot": (P.WOOD, lambda a: a.place(things.plus, x=12, y=12, s=0.5) + a.place(gear.breastplate, x=-6, y=-4, s=0.7)),
        "gold": (P.GOLD, lambda a: a.place(things.coin_stack, s=0.9)),
        "scroll": (P.WOOD, lambda a: a.place(things.scroll, s=0.9)),
        "stars": (P.GOLD, lambda a: a.place(things.star, x=-10, y=4, s=0.7) + a.place(things.star, x=12, y=-8, s=0.55)
                  + a.place(things.star, x=10, y=16, s=0.4)),
        "critical": (P.CRIMSON, lambda a: a.place(things.burst, s=0.9) + a.place(gear.sword, rot=45, s=0.7)),
        "firework": (P.BLUE, lambda a: a.place(lambda a: gear.shield(a, device="star"), s=1.0)
                     + things.sparkle(a, 20, -20, 7) + things.sparkle(a, -22, -16, 5)),
        "order": (P.GOLD, lambda a: a.place(things.crown, y=-8, s=0.8) + a.place(things.coin, x=-14, y=18, r=10)
                  + a.place(things.coin, x=14, y=18, r=10)),
        "king": (P.GOLD, lambda a: a.place(things.crown, s=0.95)),
        "steed": (P.BLUE, lambda a: a.place(gear.horse_head, s=0.8) + things.sparkle(a, 22, -18, 8)
                  + things.sparkle(a, -20, 16, 5)),
    }
    ring, body = pictures[kind]
    return _medallion(a, ring, body)


# The panel's frames by kind of reward: skill or shop, battle or follower slot, gold, a scroll,
# stars, critical hit, firework avoidance, new order, new arena, the knighting, the steed.
REWARD_KINDS = ["skill", "slot", "gold", "scroll", "stars", "critical", "firework", "order", "arena", "king", "steed"]


def _reward_frame(n, kind):
    a = Art(f"rw{n}", stroke=P.PROP_STROKE)
    w = KNIGHTING_W if kind == "king" else PANEL_W
    rim = P.GOLD if kind in ("order", "king") else P.WOOD
    body = panel(a, 0, 0, w, PANEL_H, rim=rim, border=8) + rivets(a, 0, 0, w, PANEL_H, 5, P.GOLD_LIGHT)
    body += _kind_picture(a, kind)
    body += text_field("headingText", (126, 14, w - 142, 34), HEADING_FACE, "Reward", size=22, align="left",
                       valign="middle", wrap="false", fill=P.CRIMSON)
    body += divider(a, 126, w - 22, 52, P.WOOD)
    body += text_field("subText", (126, 58, w - 142, 60), BODY_FACE, "", size=14, align="left", valign="top",
                       fill=P.OUTLINE)
    return frame(n, body, kind)


def reward_mc():
    body = "".join(_reward_frame(i + 1, kind) for i, kind in enumerate(REWARD_KINDS))
    return svg_document((-4, -4, KNIGHTING_W + 8, PANEL_H + 14), body,
                        "reward panel, 440 x 130 (frame 10: 540 x 130), top-left registration point; frames "
                        + ", ".join(f"{i + 1} {k}" for i, k in enumerate(REWARD_KINDS))
                        + "; headingText, subText; buttonSkill (icon, txt) on frames 1 and 9")


# ----------------------------------------------------------------------------- the talent points

SHIELDS = [  # centre, field, device colour, emblem
    ((162, 196), P.CRIMSON, "strength"),
    ((388, 196), P.GRASS, "agility"),
    ((162, 432), P.BLUE, "wits"),
    ((388, 432), P.HONOUR_EVIL, "vitality"),
]
STAT_LABELS = {"strength": "STRENGTH", "agility": "AGILITY", "wits": "WITS", "vitality": "VITALITY"}


def _stat_emblem(a, stat):
    if stat == "strength":
        return a.place(gear.sword, rot=-30, s=0.6)
    if stat == "agility":
        return a.place(things.feather, s=0.6)
    if stat == "wits":
        return a.place(things.book, s=0.6)
    return a.place(things.heart, s=0.6)


def _stat_shield(a, cx, cy, colour, stat):
    big = lambda a: gear.shield(a, field=colour, device="none")
    out = [a.place(lambda a: a.shadow("M-24,-26 Q0,-31 24,-26 L24,-4 Q24,18 0,30 Q-24,18 -24,-4 Z", dy=1), x=cx, y=cy,
                   s=2.9),
           a.place(big, x=cx, y=cy, s=2.9),
           # The emblem sits in the shield's lower right; the number stands in its middle.
           a.circle(cx + 40, cy + 36, 20, P.PARCHMENT, rim=3),
           a.place(lambda a: _stat_emblem(a, stat), x=cx + 40, y=cy + 36),
           el("path", d=rect_d(cx - 70, cy + 94, 140, 26, 8), fill=P.OUTLINE, opacity="0.55"),
           text_field(f"{stat}Label", (cx - 70, cy + 94, 140, 26), CAPTION_FACE, STAT_LABELS[stat], size=18,
                      align="center", valign="middle", wrap="false", fill=P.GOLD_LIGHT)]
    return "".join(out)


def level_up_image():
    a = Art("lu", stroke=P.PROP_STROKE)
    out = [el("path", d=rect_d(-160, -20, 1120, 640), fill=P.SKY_BLUE)]
    out.append(_rays(a, 400, 620, (-160, -20, 960, 620), 18, P.tint(P.SKY_BLUE, 0.3), 0.5))
    # The yard: a striped tent wall behind, the palisade and the sand.
    for k in range(-4, 24):
        x = k * 50
        colour = P.CRIMSON if k % 2 == 0 else P.PARCHMENT
        out.append(a.shape(f"M{x},90 L{x + 50},90 L{x + 50},560 L{x},560 Z", colour, mode="flat", stroke=False))
    out.append(a.line("M-160,90 L960,90", P.OUTLINE, 4))
    for k in range(-4, 24):
        x = k * 50
        out.append(a.shape(f"M{x},90 Q{x + 25},118 {x + 50},90 Z", P.GOLD, mode="flat", sw=2))
    out.append(a.shape("M-160,560 L960,560 L960,620 L-160,620 Z", P.mix(P.PARCHMENT_SHADE, P.WOOD, 0.3), mode="flat"))
    out.append(a.shape(rect_d(-160, 24, 1120, 66, 0), P.WOOD, shade=P.WOOD_SHADE, mode="flat"))
    # The headings on a board across the top.
    board = rect_d(40, 4, 720, 84, 12)
    out.append(panel(a, 40, 4, 720, 84, rim=P.WOOD, border=6))
    out.append(text_field("levelupText", (60, 12, 680, 38), HEADING_FACE, "What sort of a knight are you?", size=26,
                          align="center", valign="middle", wrap="false", fill=P.CRIMSON))
    out.append(text_field("titleText", (60, 50, 680, 30), BODY_FACE, "Tap the shields", size=16, align="center",
                          valign="middle", wrap="false", fill=P.OUTLINE))
    del board
    for (cx, cy), colour, stat in SHIELDS:
        out.append(_stat_shield(a, cx, cy, colour, stat))
    # The unspent points: a gold medallion on a post.
    mx, my = 628, 212
    out.append(a.shape(rect_d(mx - 10, my + 40, 20, 50, 4), P.WOOD, rim=3))
    out.append(a.shadow(circle_d(mx, my, 62)))
    out.append(a.shape(circle_d(mx, my, 62), P.GOLD, rim=6))
    out.append(a.shape(circle_d(mx, my, 48), P.shade(P.BLUE, 0.1), rim=-4))
    for k in range(8):
        ang = math.radians(k * 45 + 22.5)
        out.append(a.shape(star_d(mx + 55 * math.cos(ang), my + 55 * math.sin(ang), 5, 2.3), P.GOLD_LIGHT, mode="flat",
                           sw=1.5))
    out.append(el("path", d=rect_d(mx - 80, 112, 160, 28, 8), fill=P.OUTLINE, opacity="0.55"))
    out.append(text_field("pointsLabel", (mx - 80, 112, 160, 28), CAPTION_FACE, "POINTS LEFT", size=18, align="center",
                          valign="middle", wrap="false", fill=P.GOLD_LIGHT))
    return svg_document(WIDE, "".join(out),
                        "talent points: four shields (strength, agility, wits, vitality), the points medallion at "
                        "(628, 212), levelupText and titleText; 1120 x 640 around the stage, registration point at "
                        "the stage origin")


# ----------------------------------------------------------------------------- the middle screens

def big_heading(a, x, y, w, h, sample="Heading"):
    """The heading group: a crimson drop capital, the rest of the heading and a paragraph, on
    parchment (x, y, w, h)."""
    cap = rect_d(x + 18, y + 16, 66, 72, 8)
    body = (panel(a, x, y, w, h, rim=P.WOOD, border=8) + rivets(a, x, y, w, h, 5, P.GOLD_LIGHT)
            + el("g", a.shadow(cap) + a.shape(cap, P.CRIMSON, rim=4)
                 + text_field("firstLetter", (x + 18, y + 16, 66, 72), HEADING_FACE, sample[0], size=54,
                              align="center", valign="middle", wrap="false", fill=P.GOLD_LIGHT, outline=P.OUTLINE,
                              outline_width=5), id="fancyLetter")
            + text_field("headingText", (x + 90, y + 28, w - 110, 48), HEADING_FACE, sample[1:], size=30,
                         align="left", valign="middle", wrap="false", fill=P.CRIMSON)
            + divider(a, x + 90, x + w - 24, y + 82, P.WOOD)
            + text_field("subText", (x + 24, y + 94, w - 48, h - 108), BODY_FACE, "", size=16, align="left",
                         valign="top", fill=P.OUTLINE))
    return el("g", body, id="bigHeading")


def _cheering(a, x, y, tabard, s=1.0):
    """A townsfolk head and raised arms in the crowd."""
    def draw(a):
        return (a.line("M-14,6 L-26,-22 M14,6 L26,-22", "#f2c7a6", 7)
                + a.shape("M-18,40 Q-18,4 0,2 Q18,4 18,40 Z", tabard, mode="half", split=0)
                + a.circle(0, -8, 13, "#f2c7a6", rim=3))
    return a.place(draw, x=x, y=y, s=s)


def nickname_image():
    a = Art("nk", stroke=P.PROP_STROKE)
    out = [_bunting(a, 6)]
    out.append(big_heading(a, 60, 40, 680, 170, "The people have spoken!"))
    # The nickname on a scroll in the middle, the knight's name under it.
    scroll = "M150,270 Q400,250 650,270 L650,380 Q400,360 150,380 Z"
    out.append(a.shadow(scroll))
    out.append(a.shape(scroll, P.PARCHMENT, shade=P.PARCHMENT_SHADE, rim=8))
    for x, f in ((150, -1), (650, 1)):
        out.append(a.shape(f"M{x},262 Q{x + f * 24},262 {x + f * 24},325 Q{x + f * 24},388 {x},388 Z", P.PARCHMENT_SHADE,
                           rim=4))
    out.append(text_field("nicknameText", (170, 270, 460, 66), HEADING_FACE, "'the Bold'", size=40, align="center",
                          valign="middle", wrap="false", fill=P.CRIMSON, outline=P.GOLD_LIGHT, outline_width=3))
    out.append(text_field("characterNameText", (170, 334, 460, 34), CAPTION_FACE, "Sir Knight", size=24,
                          align="center", valign="middle", wrap="false", fill=P.OUTLINE))
    # The cheering crowd along the bottom.
    tabards = (P.BLUE, P.CRIMSON, P.GRASS, P.GOLD, P.HONOUR_EVIL, P.WOOD)
    for k in range(14):
        out.append(_cheering(a, 20 + k * 58, 560 - (k % 2) * 18, tabards[k % len(tabards)], 1.3))
    for k in range(13):
        out.append(_cheering(a, 48 + k * 58, 600, tabards[(k + 3) % len(tabards)], 1.5))
    for x, y, r in ((110, 430, 9), (690, 420, 11), (400, 440, 8)):
        out.append(things.sparkle(a, x, y, r))
    return svg_document((0, 0, 800, 600), "".join(out),
                        "nickname: bigHeading at the top, nicknameText and characterNameText on the scroll, the "
                        "crowd below; no backdrop of its own (the starburst and the game background show through)")


def _sorcerer(a):
    robe = "M-40,120 Q-30,10 0,0 Q30,10 40,120 Z"
    return (a.shape(robe, P.HONOUR_EVIL, rim=8)
            + a.shape("M-22,2 L0,-78 L22,2 Z", P.HONOUR_EVIL, rim=6)
            + a.shape(star_d(0, -30, 7, 3), P.GOLD_LIGHT, mode="flat", sw=1.5)
            + a.circle(0, 12, 16, "#f2c7a6", rim=3)
            + a.shape("M-14,18 Q0,70 14,18 Q0,30 -14,18 Z", P.WHITE, shade=P.PARCHMENT_SHADE)
            + a.line("M38,120 L56,-10", P.WOOD, 6) + a.circle(56, -16, 9, P.HONOUR_GOOD, rim=3))


def upgrade_horse_image():
    a = Art("uh", stroke=P.PROP_STROKE)
    out = [el("path", d=rect_d(-160, -20, 1120, 640), fill=P.NIGHT)]
    for x, y, r in ((-60, 60, 2.5), (120, 30, 2), (300, 80, 2.5), (620, 40, 2), (880, 90, 2.5), (480, 20, 2)):
        out.append(a.dot(x, y, r, P.GOLD_LIGHT))
    out.append(a.circle(690, 110, 46, P.GOLD_LIGHT, rim=5))
    out.append(a.shape("M-160,470 C100,430 500,500 960,450 L960,620 L-160,620 Z", P.shade(P.FOREST, 0.3), rim=8))
    # The town's rooftops against the night.
    for k, x in enumerate(range(-150, 960, 110)):
        h = 90 + (k * 37) % 60
        out.append(a.shape(rect_d(x, 470 - h, 90, h, 2), P.shade(P.STONE, 0.45), mode="flat"))
        out.append(a.shape(poly([(x - 8, 470 - h), (x + 45, 430 - h), (x + 98, 470 - h)]), P.shade(P.CRIMSON, 0.4),
                           mode="flat"))
        out.append(a.shape(rect_d(x + 36, 490 - h, 18, 22, 2), P.GOLD, mode="flat", sw=2))
    # The campfire between the sorcerer and the horse.
    out.append(a.place(things.flame, x=250, y=520, s=1.6))
    out.append(a.line("M205,548 L295,530 M205,530 L295,548", P.WOOD, 9))
    out.append(a.place(_sorcerer, x=120, y=420, s=1.0))
    out.append(a.place(gear.horse_head, x=380, y=460, s=2.4, coat=P.STONE))
    for x, y, r in ((330, 380, 10), (430, 400, 7), (350, 450, 6)):
        out.append(things.sparkle(a, x, y, r, P.HONOUR_GOOD))
    out.append(big_heading(a, 20, 20, 480, 210, "You have earnt a legendary steed!"))
    return svg_document(WIDE, "".join(out),
                        "steed: the night town, the sorcerer by the campfire and the horse, bigHeading on the upper "
                        "left; the four buttons stand in a column at x 530; 1120 x 640 around the stage")


ARENA_TINTS = {1: P.GRASS, 2: P.STONE, 3: P.STONE_SHADE, 4: P.FOREST, 5: P.HONOUR_EVIL, 6: P.CRIMSON, 7: P.BLUE,
               8: P.GRASS}


def dungeon_preview_heading():
    frames = ""
    for n in range(1, 9):
        a = Art(f"dpb{n}", stroke=P.PROP_STROKE)
        tint = ARENA_TINTS[n]
        ribbon = rect_d(110, 36, 580, 18, 6)
        body = (a.shape(ribbon, tint, rim=3) + big_heading(a, 100, 50, 600, 250, "Arena"))
        frames += frame(n, body, f"arena{n}")
    return svg_document((90, 20, 620, 300), frames,
                        "new arena heading panel: one frame per arena number (a ribbon in the arena's colour), "
                        "bigHeading from (100, 50), 600 x 250, in stage units")


# ----------------------------------------------------------------------------- the graveyard

def _tombstone(a, x, y, w, h, colour=P.STONE):
    d = f"M{x},{y + h} L{x},{y + w / 2} Q{x},{y} {x + w / 2},{y} Q{x + w},{y} {x + w},{y + w / 2} L{x + w},{y + h} Z"
    return a.shadow(d) + a.shape(d, colour, shade=P.STONE_SHADE, rim=6)


def end_game_image():
    a = Art("eg", stroke=P.PROP_STROKE)
    out = []
    # No sky of its own: the evening sky of the outdoor screen shows above the hills.
    out.append(a.shape("M-160,360 C60,320 300,380 520,340 C700,310 860,350 960,330 L960,620 L-160,620 Z",
                       P.shade(P.FOREST, 0.35), rim=8))
    out.append(a.shape("M-160,470 C100,440 500,490 960,455 L960,620 L-160,620 Z", P.shade(P.GRASS, 0.3), rim=8))
    # A bare tree and the iron fence along the back.
    out.append(a.line("M90,470 L100,300 M100,330 L60,270 M100,310 L150,250 M124,284 L150,290", P.WOOD_SHADE, 10))
    for x in range(-150, 960, 34):
        out.append(a.line(f"M{x},440 L{x},392", P.NIGHT, 4))
        out.append(a.shape(poly([(x - 5, 394), (x, 382), (x + 5, 394)]), P.NIGHT, mode="flat", sw=1.5))
    out.append(a.line("M-160,402 L960,402 M-160,432 L960,432", P.NIGHT, 4))
    for x, y, w, h in ((-120, 420, 50, 60), (200, 440, 44, 56), (300, 410, 36, 46), (470, 430, 48, 58),
                       (860, 420, 52, 64)):
        out.append(_tombstone(a, x, y, w, h))
    # The knight's grave on the right, with his name, level and nickname.
    stone = _tombstone(a, 560, 300, 200, 240, P.tint(P.STONE, 0.15))
    grave = (stone + a.shape(rect_d(650, 318, 20, 60, 3), P.STONE_SHADE, mode="flat")
             + a.shape(rect_d(630, 334, 60, 18, 3), P.STONE_SHADE, mode="flat")
             + text_field("characterNameText", (572, 390, 176, 36), HEADING_FACE, "Sir Knight", size=22,
                          align="center", valign="middle", wrap="false", fill=P.OUTLINE)
             + text_field("nicknameText", (572, 426, 176, 26), BODY_FACE, "'the Bold'", size=16, align="center",
                          valign="middle", wrap="false", fill=P.shade(P.STONE_SHADE, 0.3))
             + text_field("levelLabel", (572, 458, 176, 20), CAPTION_FACE, "LEVEL", size=14, align="center",
                          valign="middle", wrap="false", fill=P.OUTLINE)
             + text_field("levelText", (572, 478, 176, 40), HEADING_FACE, "1", size=30, align="center",
                          valign="middle", wrap="false", fill=P.OUTLINE))
    out.append(el("g", grave, id="grave"))
    # The stone is sunk in a fresh mound of earth, a posy of flowers laid on it.
    out.append(a.shape("M518,568 C548,526 600,518 660,518 C720,518 772,526 802,568 Z", P.WOOD_SHADE, rim=5))
    out.append(a.line("M560,536 L572,532 M640,526 L654,524 M716,528 L730,532 M752,544 L764,550",
                      P.shade(P.WOOD_SHADE, 0.35), 2.5))
    for x0, x1, y1, colour in ((584, 570, 502, P.WHITE), (590, 592, 496, P.GOLD), (596, 612, 504, P.CRIMSON)):
        out.append(a.line(f"M{x0},530 Q{(x0 + x1) / 2},{y1 + 20} {x1},{y1}", P.FOREST, 3))
        petals = "".join(circle_d(x1 + 5 * math.cos(k * 1.2566), y1 + 5 * math.sin(k * 1.2566), 3.6)
                         for k in range(5))
        out.append(a.shape(petals, colour, mode="flat", sw=1.6) + a.dot(x1, y1, 2.4, P.GOLD if colour != P.GOLD
                                                                     else P.WOOD))
    out.append(a.shape("M572,530 C578,520 588,516 598,520 L590,532 Z", P.GRASS, mode="flat", sw=1.6))
    out.append(a.shape("M-160,560 L960,560 L960,620 L-160,620 Z", P.shade(P.GRASS, 0.4), mode="flat"))
    return svg_document(WIDE, "".join(out),
                        "graveyard: the evening hills, the fence and the stones (no sky of its own), the knight's "
                        "grave on the right holding characterNameText, nicknameText and levelText; 1120 x 640 "
                        "around the stage, registration point at the stage origin")


def thou_art_dead():
    a = Art("tad", stroke=P.PROP_STROKE)
    w, h = 780, 270
    body = panel(a, 0, 0, w, h, rim=P.STONE_SHADE, border=9) + rivets(a, 0, 0, w, h, 6, P.STONE)
    body += text_field("title", (20, 14, w - 40, 50), HEADING_FACE, "Thou art dead!", size=38, align="center",
                       valign="middle", wrap="false", fill=P.CRIMSON, outline=P.GOLD_LIGHT, outline_width=2)
    body += divider(a, 160, w - 160, 72, P.STONE_SHADE)
    body += text_field("causeOfDeathText", (34, 84, w - 68, 110), BODY_FACE, "", size=18, align="center",
                       valign="top", fill=P.OUTLINE)
    body += el("path", d=rect_d(30, 196, w - 60, 58, 10), fill=P.shade(P.PARCHMENT, 0.12))
    body += text_field("resCostText", (44, 198, w - 88, 54), BODY_FACE, "", size=16, align="center",
                       valign="middle", fill=P.shade(P.WOOD, 0.3))
    return svg_document((-4, -4, w + 8, h + 12), body,
                        "the death panel, 780 x 270 from its top-left corner: causeOfDeathText and resCostText")


# ----------------------------------------------------------------------------- the outro

OUTRO_PAGE_2 = ("...ears have passed since the humble peasant first picked up a sword. The castle the King granted "
                "him stands complete at last, its towers reaching for the clouds, its halls full of feasting, song and "
                "the snoring of well-fed hounds.")
OUTRO_PAGE_3 = ("...ow the Zuvuzes of Legend themselves gather at the castle gates: not to fight, but to bow, for a "
                "new legend has been born. Let the trumpets sound and the fireworks fly, for the realm has found its "
                "champion!")


def _outro_panel(a, text):
    card = rect_d(330, 24, 450, 210, 12)
    return "".join([
        a.shadow(card), a.shape(card, P.PARCHMENT, shade=P.PARCHMENT_SHADE, rim=6),
        el("g", a.shadow(rect_d(346, 40, 70, 76, 8)) + a.shape(rect_d(346, 40, 70, 76, 8), P.BLUE, rim=4)
           + text_field("firstLetter", (346, 40, 70, 76), HEADING_FACE, "A", size=56, align="center", valign="middle",
                        wrap="false", fill=P.GOLD_LIGHT, outline=P.OUTLINE, outline_width=5), id="fancyLetter"),
        text_field("mainText", (426, 42, 340, 184), BODY_FACE, text, size=15, align="left", valign="top",
                   fill=P.OUTLINE),
    ])


def _outro_sky(a, top, bottom):
    gid = a.uid()
    grad = el("linearGradient", el("stop", offset="0", stop_color=top) + el("stop", offset="1", stop_color=bottom),
              id=gid, x1="0", y1="0", x2="0", y2="1")
    return el("defs", grad) + el("path", d=rect_d(-160, -20, 1120, 640), fill=f"url(#{gid})")


def outro_page1():
    a = Art("o1", stroke=P.PROP_STROKE)
    out = []
    # No sky of its own: the outdoor screen's sky shows above the hills.
    out.append(a.shape("M-160,380 C100,340 400,400 960,350 L960,620 L-160,620 Z", P.mix(P.FOREST, P.GRASS, 0.4),
                       rim=8))
    out.append(a.place(lambda a: castle(a, cx=560, base=430), s=1.0))
    out.append(a.shape("M-160,470 C200,440 600,490 960,460 L960,620 L-160,620 Z", P.GRASS, rim=8))
    for x, colour in ((300, P.CRIMSON), (760, P.BLUE)):
        out.append(pennant(a, x, 470, colour, length=40))
    out.append(_outro_panel(a, ""))
    return "".join(out)


def outro_page2():
    a = Art("o2", stroke=P.PROP_STROKE)
    out = [_outro_sky(a, "#f0a35c", "#ffe4a8")]
    out.append(a.circle(200, 300, 70, P.GOLD_LIGHT, rim=6))
    out.append(a.shape("M-160,420 C100,380 400,430 960,390 L960,620 L-160,620 Z", P.mix(P.FOREST, P.CRIMSON, 0.15),
                       rim=8))
    for x, s in ((40, 1.1), (140, 0.9), (260, 1.0)):
        out.append(tree(a, x, 450, s))
    # The tower the knight stands on rises on the right; its battlements (the castle top) stand in front.
    out.append(a.shape(rect_d(340, 360, 440, 280, 0), P.STONE, shade=P.STONE_SHADE, mode="half", split=560))
    out.append(_outro_panel(a, OUTRO_PAGE_2))
    return "".join(out)


def outro_page3():
    a = Art("o3", stroke=P.PROP_STROKE)
    out = [_outro_sky(a, P.NIGHT, P.mix(P.NIGHT, P.HONOUR_EVIL, 0.4))]
    for x, y, r, c in ((120, 120, 40, P.GOLD), (260, 260, 30, P.CRIMSON), (80, 330, 26, P.HONOUR_GOOD),
                       (700, 320, 34, P.GRASS)):
        out.append(a.place(lambda a, c=c: things.burst(a, colour=c), x=x, y=y, s=r / 28))
    out.append(a.place(lambda a: castle(a, cx=400, base=520), s=1.0))
    # The legends' banners before the gate.
    for k in range(8):
        x = 40 + k * 104
        colour = (P.CRIMSON, P.BLUE, P.GOLD, P.HONOUR_EVIL, P.GRASS, P.STONE, P.WOOD, P.WHITE)[k]
        out.append(a.line(f"M{x},600 L{x},470", P.WOOD, 6))
        out.append(a.shape(f"M{x},472 L{x + 40},478 L{x + 34},500 L{x + 40},522 L{x},518 Z", colour, rim=3))
    out.append(a.shape("M-160,560 L960,560 L960,620 L-160,620 Z", P.shade(P.GRASS, 0.35), mode="flat"))
    out.append(_outro_panel(a, OUTRO_PAGE_3))
    return "".join(out)


def outro_image():
    return svg_document((0, 0, 800, 600),
                        frame(1, outro_page1(), "realm") + frame(2, outro_page2(), "castleTop")
                        + frame(3, outro_page3(), "legends"),
                        "outro pages: 1 the realm (no sky: the outdoor sky shows), 2 the castle's top at sunset, 3 the "
                        "legends at the gate; fancyLetter/firstLetter and mainText on each, pages 2 and 3 written in")


def castle_top_front():
    a = Art("ctf", stroke=P.PROP_STROKE)
    w = 475
    out = []
    merlons = []
    for k in range(6):
        x = 10 + k * 80
        merlons.append(rect_d(x, 40, 50, 50, 3))
    out.append(a.shape(rect_d(0, 90, w, 190, 0), P.STONE, shade=P.STONE_SHADE, mode="half", split=w / 2))
    for d in merlons:
        out.append(a.shape(d, P.STONE, shade=P.STONE_SHADE, mode="half", split=0))
    for row, y in enumerate(range(120, 280, 40)):
        off = 0 if row % 2 == 0 else 40
        out.append(a.line(f"M0,{y} L{w},{y}", P.STONE_SHADE, 2))
        for x in range(off, w, 80):
            out.append(a.line(f"M{x},{y} L{x},{y + 40}", P.STONE_SHADE, 2))
    out.append(pennant(a, 440, 40, P.CRIMSON, length=50, facing=-1))
    out.append(a.place(lambda a: gear.shield(a, field=P.BLUE, device="stars"), x=120, y=170, s=1.4))
    return svg_document((0, 0, w, 280), "".join(out),
                        "the castle top's battlements that stand in front of the knight on the outro's page 2, "
                        "475 x 280 from the top-left corner")


# ----------------------------------------------------------------------------- the final victory

def win_game():
    a = Art("wg", stroke=P.PROP_STROKE)
    out = [el("path", d=rect_d(0, 0, 800, 600), fill=P.NIGHT)]
    out.append(_rays(a, 400, 300, (0, 0, 800, 600), 24, P.GOLD, 0.25))
    rnd = [(37 * k) % 800 for k in range(1, 40)]
    for k, x in enumerate(rnd):
        y = (k * 53) % 560 + 20
        colour = (P.GOLD, P.CRIMSON, P.HONOUR_GOOD, P.GRASS, P.WHITE)[k % 5]
        out.append(a.shape(rect_d(x, y, 10, 6, 1), colour, mode="flat", sw=1.2))
    out.append(a.shape("M0,520 C200,490 600,540 800,505 L800,600 L0,600 Z", P.shade(P.GRASS, 0.2), rim=6))
    return svg_document((0, 0, 800, 600), "".join(out),
                        "final victory background (the colour field covers it): a night of gold rays and confetti, "
                        "800 x 600 from the top-left corner")
